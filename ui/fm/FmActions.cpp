/*
 * Checks a batch action's name and argument, then drives the same cards and preset bar the user
 * would. Bad arguments return false before anything on the page is touched. Once an action is
 * tried the result is true, a failure showing only in `erreur`, and the page's state is printed
 * either way.
 */
#include "ui/fm/FmActions.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmPreset.h"
#include "ui/fm/FmEditor.h"
#include "ui/kit/Page.h"

namespace FmActions
{
namespace
{
// Digits only, so "-1" and "2.5" are refused.
bool entier (const juce::String& t) { return t.isNotEmpty() && t.containsOnly ("0123456789"); }
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray n { "fm-syx", "fm-voice", "fm-algo", "fm-save", "fm-load" };
    return n;
}

bool run (FmEditor& page, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    auto* fm = &page;
    if (! names().contains (name))
    {
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    const auto a = arg.trim();
    if (a.isEmpty())
    {
        erreur = name + (name == "fm-save" ? ":NAME" : name == "fm-voice" || name == "fm-algo" ? ":N" : ":FILE");
        return false;
    }
    if ((name == "fm-voice" || name == "fm-algo") && ! entier (a))
    {
        erreur = name + ": \"" + a + "\" is not a whole number";
        return false;
    }
    // Stays true for fm-voice and fm-algo: algorithm 99 becomes 32, and voice 0 becomes index -1,
    // which keeps the current voice but still enables the engine.
    bool ok = true;
    if (name == "fm-syx")
        ok = fm->bankCard.chargerBanque (Page::actionFile (a));
    else if (name == "fm-voice")
        fm->bankCard.chooseVoice (a.getIntValue() - 1);
    else if (name == "fm-algo")
        fm->algorithmCard.chooseAlgorithm (a.getIntValue());
    else if (name == "fm-save")
    {
        ok = fm->savePreset (a);
        if (ok)
            out.add ("fm preset: " + FmPreset::fichierPour (FmPreset::dossierParDefaut(), a).getFullPathName());
    }
    else
    {
        // Last branch, so a name added to names() without its own test would run as fm-load.
        const auto f = Page::actionFile (a);
        fm->presetBar.refresh();
        // When the bar does not take the file, the page loads it directly; otherwise the engine's
        // preset name tells whether the load took effect.
        if (! fm->presetBar.loadFile (f))
            ok = fm->chargerPreset (f);
        else
            ok = fm->engine.nomPreset == f.getFileNameWithoutExtension();
    }
    if (! ok)
        erreur = name + ": " + a + " not " + (name == "fm-save" ? "saved" : "loaded");
    out.add ("fm: algo " + juce::String (fm->currentAlgorithm()) + ", voice " + juce::String (fm->engine.voixChoisie + 1) + " \""
             + fm->engine.nomVoixChoisie + "\", bank \"" + fm->engine.banque.nom + "\", preset \"" + fm->engine.nomPreset + "\"");
    return true;
}
} // namespace FmActions
