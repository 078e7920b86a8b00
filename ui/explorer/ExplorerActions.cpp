/*
 * Runs named text commands on a sound explorer through the explorer's own methods, then reports
 * the resulting list. run checks the name, then the explorer, then the argument. A bad name or
 * argument returns false, while a missing explorer or an unlisted sound returns true with erreur
 * filled, so a caller has to look at both. Sounds are found by name among the rows now listed, so
 * an earlier search or tab decides what can be reached.
 */
#include "ui/explorer/ExplorerActions.h"
#include "ui/explorer/NavigateurPresets.h"

namespace ExplorerActions
{
namespace
{
// Returns a row of lignes, not an index into sons. Case is ignored and the first of several equal
// names wins.
int nameRow (const NavigateurPresets& n, const juce::String& nom)
{
    const auto& b = n.library;
    for (int r = 0; r < b.lignes.size(); ++r)
        if (b.sons[(size_t) b.lignes[r]].nom.equalsIgnoreCase (nom))
            return r;
    return -1;
}
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray n { "explorer-search", "explorer-tab", "explorer-sort", "explorer-open", "explorer-fav" };
    return n;
}

bool run (NavigateurPresets* shown, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    if (! names().contains (name))
    {
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    if (shown == nullptr)
    {
        erreur = name + ": no sound explorer";
        return true;
    }
    auto& n = *shown;
    const auto a = arg.trim();
    // The search gets the untrimmed text, so its outer spaces count and an empty text is accepted.
    if (name == "explorer-search")
        n.chercher (arg);
    else if (name == "explorer-tab")
    {
        // The position in this array is the tab number given to chooseTab, so the order matters.
        const int tab = juce::StringArray { "all", "fav", "packs" }.indexOf (a);
        if (tab < 0)
        {
            erreur = "explorer-tab:all|fav|packs";
            return false;
        }
        n.chooseTab (tab);
    }
    else if (name == "explorer-sort")
    {
        const int tri = BibliothequeSons::triDeCle (a);
        if (tri < 0)
        {
            juce::StringArray keys;
            for (int t = BibliothequeSons::nomAZ; t <= BibliothequeSons::parNote; ++t)
                keys.add (BibliothequeSons::cleDuTri (t));
            erreur = "explorer-sort: \"" + a + "\" is not a sort (" + keys.joinIntoString (", ") + ")";
            return false;
        }
        n.chooseSort (tri);
    }
    else
    {
        if (a.isEmpty())
        {
            erreur = name + ":NAME";
            return false;
        }
        const int row = nameRow (n, a);
        if (row < 0)
        {
            erreur = name + ": no sound named \"" + a + "\" in the list";
            return true;
        }
        if (name == "explorer-open")
        {
            n.choisirLigne (row);
            if (n.fermer)
                n.fermer();
        }
        else
            n.fileActions.basculerLike (n.library.lignes[row]);
    }
    juce::StringArray rows;
    for (int i : n.library.lignes)
        rows.add (n.library.sons[(size_t) i].nom);
    out.add ("explorer: " + juce::String (rows.size()) + (rows.size() == 1 ? " sound" : " sounds")
             + (rows.isEmpty() ? juce::String() : ": " + rows.joinIntoString (", ")));
    return true;
}
} // namespace ExplorerActions
