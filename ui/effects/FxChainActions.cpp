/*
 * Turns a batch action's name and argument string into the calls and mouse gestures a user would
 * cause on the chain editor. run() refuses a null editor, then compares the name with each known
 * action; the two-number actions pass through pair() and number(), which check the ranges before
 * the editor is touched. Arguments count rows from 1 while the editor counts from 0, so the
 * branches subtract one. A false return comes with an error text, but a failed write returns true
 * with one, so a caller has to look at both.
 */
#include "ui/effects/FxChainActions.h"
#include "effects/FxSlotType.h"
#include "state/FxChainFiles.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/kit/PeerInput.h"

namespace FxChainActions
{
namespace
{
bool number (const juce::String& text, int lo, int hi, int& value, const juce::String& what, juce::String& erreur)
{
    const auto t = text.trim();
    // Only digits pass, so a sign is refused as well: "-1" and "+3" both fail. On failure `value`
    // keeps what it held, and `erreur` starts with `what`, which run() relies on.
    if (t.isEmpty() || ! t.containsOnly ("0123456789") || t.getIntValue() < lo || t.getIntValue() > hi)
    {
        erreur = what + " \"" + text + "\" is not " + juce::String (lo) + ".." + juce::String (hi);
        return false;
    }
    value = t.getIntValue();
    return true;
}

/** Splits "A:B" into two numbers in the given ranges. */
bool pair (const juce::String& arg, int hiA, int loB, int hiB, int& a, int& b, const juce::String& whatA,
           const juce::String& whatB, juce::String& erreur)
{
    if (! arg.contains (":"))
    {
        erreur = "expected " + whatA + ":" + whatB;
        return false;
    }
    // The split is at the first colon, so "3:5:6" leaves "5:6" for the second number, which fails
    // on its colon. The second half is read only if the first was valid, so `a` may be set even
    // when the result is false.
    return number (arg.upToFirstOccurrenceOf (":", false, false), 1, hiA, a, whatA, erreur)
        && number (arg.fromFirstOccurrenceOf (":", false, false), loB, hiB, b, whatB, erreur);
}
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray n { "fx-type", "fx-move", "fxchain-save", "fxchain-load" };
    return n;
}

bool dragRow (FxSlotChainEditor& chainEditor, int from, int to)
{
    auto* source = chainEditor.row (from);
    auto* target = chainEditor.row (to);
    // row() gives null for an index outside the rows, so a bad index ends here instead of being
    // dereferenced.
    if (source == nullptr || target == nullptr)
        return false;
    const juce::Point<int> grip (10, FxSlotChainEditor::rowHeight / 2);
    return PeerInput::glisser (*source, grip, *target, grip, 8);
}

bool run (FxSlotChainEditor* chainEditor, const juce::String& name, const juce::String& arg, juce::StringArray& out,
          juce::String& erreur)
{
    if (chainEditor == nullptr)
    {
        erreur = name + ": the page shows no effect chain (pages fx, sampler/fx, synth/fx)";
        return false;
    }
    if (name == "fx-type")
    {
        // The type is its number or its name as the type menu shows it (case ignored).
        int row = 0, type = -1;
        auto typeText = arg.fromFirstOccurrenceOf (":", false, false).trim();
        // Without a colon the loop never runs and `type` stays -1; pair() then reports the missing
        // colon.
        for (int t = 0; t < kFxSlotTypeCount && arg.contains (":"); ++t)
            if (typeText.equalsIgnoreCase (fxSlotTypeInfo (t).name))
                type = t;
        // A recognised name is swapped for its number, so both spellings share one range check: if
        // the name found is type 5, "3:Name" becomes "3:5".
        const auto numbers = type >= 0 ? arg.upToFirstOccurrenceOf (":", true, false) + juce::String (type) : arg;
        if (! pair (numbers, FxSlotChain::numSlots, 0, kFxSlotTypeCount - 1, row, type, "row", "type", erreur))
        {
            // The error begins with "type" only when the second number was refused, so a bad row
            // does not get this addition.
            if (erreur.startsWith ("type"))
                erreur += " nor a type's name";
            return false;
        }
        // Combo ids lie one above the type, since JUCE keeps id 0 for "nothing selected". The
        // synchronous notification runs the combo's change handler before the result is printed.
        chainEditor->row (row - 1)->typeCombo.setSelectedId (type + 1, juce::sendNotificationSync);
        out.add ("fxRow" + juce::String (row) + ": " + fxSlotTypeInfo (type).name);
        return true;
    }
    if (name == "fx-move")
    {
        int from = 0, to = 0;
        if (! pair (arg, FxSlotChain::numSlots, 1, FxSlotChain::numSlots, from, to, "row", "row", erreur))
            return false;
        if (! dragRow (*chainEditor, from - 1, to - 1))
        {
            erreur = "fx-move: the rows are not on screen";
            return false;
        }
        return true;
    }
    if (name == "fxchain-save")
    {
        // saveAs() returns false both for an unusable name and for a failed write. Ruling out the
        // name first means a false below can only be the write.
        if (FxChainFiles::fileForName (arg) == juce::File())
        {
            erreur = "fxchain-save: \"" + arg + "\" leaves no file name";
            return false;
        }
        if (! chainEditor->saveAs (arg))
        {
            // Tried and failed (the alert said why): the run ends with 1.
            erreur = "fxchain-save: " + FxChainFiles::fileForName (arg).getFullPathName() + " could not be written";
            return true;
        }
        // saveAs() is also true when replacing was declined or is still unanswered, so this prints
        // the name the header holds, which need not be `arg`.
        out.add ("fxchain: " + chainEditor->getPresetName());
        return true;
    }
    if (name == "fxchain-load")
    {
        const auto files = FxChainFiles::list();
        for (int i = 0; i < files.size(); ++i)
            if (files[i].getFileNameWithoutExtension() == arg)
            {
                // Menu results count from 1, so the file at index 2 is passed as 3, together with
                // the list it was found in.
                if (! chainEditor->takeMenuResult (i + 1, files))
                {
                    erreur = "fxchain-load: " + files[i].getFullPathName() + " is not an FX chain preset";
                    return false;
                }
                out.add ("fxchain: " + chainEditor->getPresetName());
                return true;
            }
        erreur = "fxchain-load: no preset \"" + arg + "\" in " + FxChainFiles::folder().getFullPathName();
        return false;
    }
    erreur = "unknown action " + name;
    return false;
}
} // namespace FxChainActions
