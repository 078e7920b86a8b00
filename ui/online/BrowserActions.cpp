/*
 * Carries out named actions on the open browser and brings it to a named page. run() adds a line
 * to `out` on success, or sets `erreur` and returns false. Apart from the search, an action first
 * looks its sound up by name, so that lookup fails before the action's own checks.
 */
#include "ui/online/BrowserActions.h"
#include "ui/online/BrowserHeader.h"
#include "ui/online/NavigateurTactivane.h"

namespace BrowserActions
{
const juce::StringArray& names()
{
    static const juce::StringArray n { "browser-search", "browser-get", "browser-play" };
    return n;
}

const juce::StringArray& pages()
{
    static const juce::StringArray p { "browser", "browser/tags", "browser/cloud" };
    return p;
}

void showPage (NavigateurTactivane& nav, const juce::String& page)
{
    // openTagSheet() is a toggle: called on a visible sheet it would close it.
    if (page == "browser/tags" && ! nav.feuille.isVisible())
        BrowserHeader::openTagSheet (nav);
    if (page == "browser/cloud" && nav.filtres.source != 2)
    {
        nav.filtres.source = 2;
        nav.filtrer();
    }
}

bool run (NavigateurTactivane& nav, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    if (name == "browser-search")
    {
        // The field announces its change later (a posted message): the count is the filter's now;
        // the dropdown follows that message.
        nav.champRecherche.setText (arg, true);
        nav.filtres.texte = nav.champRecherche.getText();
        nav.filtrer();
        out.add ("browser-search: " + juce::String (nav.getNumRows()) + " sounds");
        return true;
    }
    const auto* son = nav.trouver (arg);
    if (son == nullptr)
    {
        erreur = name + ": no sound named \"" + arg + "\" in the browser";
        return false;
    }
    // The copy stays valid whatever the calls below do to the entry behind the pointer.
    const auto copy = *son;
    if (name == "browser-get")
    {
        // Being installed decides the message first: an installed sound that is not from the site
        // reads "already installed".
        if (! copy.duSite || copy.installe)
        {
            erreur = name + ": \"" + arg + "\" is " + (copy.installe ? "already installed" : "not in the catalogue");
            return false;
        }
        nav.askInstall (copy);
        out.add ("browser-get: " + arg + " queued");
        return true;
    }
    if (name == "browser-play")
    {
        if (copy.prises.isEmpty())
        {
            erreur = name + ": \"" + arg + "\" has no preview";
            return false;
        }
        // Unforced, so a second play of the sound being heard stops it.
        nav.audition.ecouter (copy, 0, false);
        out.add ("browser-play: " + arg);
        return true;
    }
    erreur = "unknown action " + name;
    return false;
}
} // namespace BrowserActions
