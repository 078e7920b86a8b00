/*
 * Runs the DNA tab's named actions by calling the handlers and buttons the panel itself uses.
 * run() compares the name with each branch in turn and returns false with a message in erreur when
 * an argument is rejected. True means the action was attempted, not that it succeeded: a failed
 * dna-new also returns true, with erreur set.
 */
#include "ui/dna/DnaActions.h"
#include "engines/dna/DNAEngine.h"
#include "ui/dna/DNAPanel.h"
#include "ui/kit/PeerInput.h"

namespace DnaActions
{
const juce::StringArray& names()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const juce::StringArray n { "dna-zone", "dna-knob", "dna-scope", "dna-reset", "dna-open", "dna-new", "dna-clear", "dna-drop", "dna-compare" };
    return n;
}

bool run (DNAPanel& tab, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    auto* panel = &tab;
    if (name == "dna-zone")
    {
        const auto instrument = panel->moteur.slot.courant();
        const int zones = instrument != nullptr ? (int) instrument->zones.size() : 0;
        // Digits only, which rules out negative numbers; the empty test is separate because
        // containsOnly() accepts an empty string. With 12 zones, 0 to 11 pass.
        if (! arg.trim().containsOnly ("0123456789") || arg.trim().isEmpty() || arg.getIntValue() >= zones)
        {
            erreur = "bad zone \"" + arg + "\" (0 to " + juce::String (zones - 1) + ")";
            return false;
        }
        panel->grille.onCell (arg.getIntValue());
        // Reports the selection the panel ended up with, not the argument.
        out.add ("dna: zone " + juce::String (panel->zoneChoisie));
        return true;
    }
    if (name == "dna-knob")
    {
        const auto setting = arg.upToFirstOccurrenceOf (":", false, false);
        const auto value = arg.fromFirstOccurrenceOf (":", false, false).trim();
        // moveKnob() comes last because it acts on the panel and must run only once the text has
        // passed. For example, x:1.5e-1 asks for setting x at 0.15.
        if (! arg.contains (":") || value.isEmpty() || ! value.containsOnly ("0123456789.-+eE")
            || ! panel->reglages.moveKnob (setting, value.getDoubleValue()))
        {
            erreur = "bad model knob \"" + arg + "\" (SETTING:VALUE on a ready cell)";
            return false;
        }
        // Written at once, so the edit does not stay pending after the action.
        panel->reglages.ecrireReglages();
        return true;
    }
    if (name == "dna-scope")
    {
        const juce::StringArray scopes { "one", "global", "follow" };
        const int k = scopes.indexOf (arg.trim());
        if (k < 0)
        {
            erreur = "bad scope \"" + arg + "\" (one, global or follow)";
            return false;
        }
        // Same order as scopes, since k indexes both. The synchronous notification runs the
        // button's handlers before this action returns.
        juce::TextButton* buttons[] { &panel->reglages.boutonUneCase, &panel->reglages.boutonGlobal, &panel->reglages.boutonSuivre };
        buttons[k]->setToggleState (true, juce::sendNotificationSync);
        return true;
    }
    // The folder operations answer their chooser, prompt or confirmation with the argument (Clear: yes).
    if (name == "dna-open")
    {
        // A relative path starts from the working directory; an absolute one is used as it is.
        panel->folders.onFolderChosen (juce::File::getCurrentWorkingDirectory().getChildFile (arg.trim()));
        return true;
    }
    if (name == "dna-new")
    {
        juce::String why;
        const bool made = panel->folders.onNameChosen (arg, &why);
        if (! made)
        {
            erreur = "dna-new: " + why;
            return true;   // tried and failed: the run ends with 1
        }
        // On success why can still carry a remark, which goes to the output instead of erreur.
        if (why.isNotEmpty())
            out.add ("dna-new: " + why);
        return true;
    }
    if (name == "dna-drop")
    {
        juce::StringArray files;
        // The argument is split at each colon and empty pieces are dropped, so a.wav::b.wav gives
        // two files.
        for (const auto& path : juce::StringArray::fromTokens (arg, ":", {}))
            if (path.isNotEmpty())
                files.add (juce::File::getCurrentWorkingDirectory().getChildFile (path).getFullPathName());
        if (files.isEmpty() || ! PeerInput::drop (*panel, files))
        {
            erreur = "dna-drop:FILE[:FILE] (wav, aif, aiff or flac files, the DNA tab showing)";
            return false;
        }
        // The drop arrives on a later turn of the loop; from then on the batch waits on the busy mark.
        const auto before = panel->texteScoreModele;
        const auto start = juce::Time::getMillisecondCounter();
        // Runs the message loop in 20 ms slices until the status text changes, the panel is busy
        // or 2000 ms have passed. The unsigned subtraction stays right when the counter wraps.
        while (panel->texteScoreModele == before && ! panel->occupe() && juce::Time::getMillisecondCounter() - start < 2000)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        panel->publishProperties();   // the batch waits on the busy mark before its next action
        return true;
    }
    if (name == "dna-compare")
    {
        // Without a selected zone this does nothing, and the action still returns true.
        panel->comparison.compareWith (juce::File::getCurrentWorkingDirectory().getChildFile (arg.trim()));
        return true;
    }
    if (name == "dna-clear")
    {
        panel->folders.onClearConfirmed();
        return true;
    }
    // Reached by dna-reset and by any name not matched above, so a new action needs its own branch
    // before this point.
    panel->reglages.remettre();
    return true;
}
} // namespace DnaActions
