/*
 * Turns the command line into the fields of an Options and refuses what it can't accept with a
 * text that lists the valid choices. The work goes in two passes: a loop over the arguments fills
 * the fields, checking style, size and seed on the spot, then the page, the sound options and the
 * actions are checked once everything has been read. The known actions are gathered from the
 * classes that declare them, so the check and its error text draw on one list.
 */
#include "app/Options.h"
#include "app/AppPages.h"
#include "app/PresetActions.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/editor/FrameActions.h"
#include "ui/effects/FxWindowPages.h"
#include "ui/front/CalibrationPage.h"
#include "ui/midi/SongActions.h"
#include "ui/online/BrowserActions.h"
#include "ui/publish/PublishHost.h"
#include "ui/savedialog/SaveDialogPage.h"
#include "ui/style/Styles.h"

namespace
{
// The list is built on the first call and kept for the rest of the run, so the returned reference
// stays valid.
const juce::StringArray& actionsConnues()
{
    static const juce::StringArray names = []
    {
        juce::StringArray n { "click", "style", "menu", "info", "click-at" };
        n.addArray (FrameActions::names());
        n.addArray (PresetActions::names());
        n.addArray (SongActions::names());
        n.addArray (CalibrationPage::names());
        n.addArray (SaveDialogPage::actionNames());
        n.addArray (PublishHost::actionNames());
        n.addArray (BrowserActions::names());
        return n;
    }();
    return names;
}

/** "0 Morlix, 1 Army, 2 DAW". */
juce::String stylesConnus()
{
    juce::StringArray list;
    // The bound is fixed: a style added to the table appears in the error texts only once it is
    // raised.
    for (int k = 0; k < 3; ++k)
        list.add (juce::String (k) + " " + Styles::tous()[(size_t) k].nom);
    return list.joinIntoString (", ");
}

juce::String usage()
{
    return "usage: Tactivane [--page PAGE] [--style N] [--size WxH] [--load FILE | SOUND OPTIONS] [--do ACTION[:ARG...]]... "
           "[--seed N] [--dump-tree OUT.json] [--screenshot OUT.png | --quit] | --headless [SOUND OPTIONS] | --help-dump | --help-text KEY\n"
           "sound options: the renderer's instrument options (--sf2 FILE [--preset N], --sfz, --akp, --sample FILE [--root N], "
           "--synth, --wavetable FILE, --fm [--syx FILE --voice N], --physical ..., --dna FOLDER, --scl FILE [--root N] "
           "[--root-hz HZ], --master-fx ..., --import-pack FILE); a sound given so plays on a fresh instrument, not over the stored state; in a batch run --midi FILE --seconds S plays the file's first S seconds first";
}
} // namespace

// The code is 2 from the start, so every early return reports failure without setting it; only the
// last lines make it 0. On an error, the fields read so far stay set.
juce::String Options::lire (const juce::StringArray& args, int& code)
{
    auto& o = *this;
    code = 2;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto a = args[i];
        // Moves i onto the value, so the loop doesn't read it again as an option. The next
        // argument is taken whatever it looks like: in "--page --quit" the page is "--quit". At
        // the end of the line the value is empty.
        auto valeur = [&]() -> juce::String { return i + 1 < args.size() ? args[++i] : juce::String(); };
        if (a == "--page") o.page = valeur();
        else if (a == "--style")
        {
            const auto v = valeur();
            o.style = Styles::indexOf (v);
            if (o.style < 0)
                return "bad style \"" + v + "\"; styles: " + stylesConnus();
        }
        else if (a == "--size")
        {
            const auto v = valeur();
            // "800x600" gives 800 and 600, and a capital X works too. "800" alone gives a height
            // of 0 and is refused below.
            const int w = v.upToFirstOccurrenceOf ("x", false, true).getIntValue();
            const int h = v.fromFirstOccurrenceOf ("x", false, true).getIntValue();
            if (w <= 0 || h <= 0)
                return "bad size \"" + v + "\" (WxH)";
            if (w < FacadeEditor::minimumWidth || h < FacadeEditor::minimumHeight)
                return "size " + v + " is below the editor's minimum " + juce::String (FacadeEditor::minimumWidth) + "x"
                       + juce::String (FacadeEditor::minimumHeight);
            o.size = { 0, 0, w, h };
        }
        else if (a == "--load") o.load = valeur();
        else if (a == "--do") o.actions.add (valeur());
        else if (a == "--dump-tree") o.dumpTree = valeur();
        else if (a == "--screenshot") o.screenshot = valeur();
        else if (a == "--quit") o.quit = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--seed")
        {
            const auto v = valeur();
            // Eighteen digits always fit in a signed 64-bit integer, whose maximum has nineteen.
            // The empty test is separate because containsOnly accepts an empty string.
            if (v.isEmpty() || ! v.containsOnly ("0123456789") || v.length() > 18)
                return "--seed must be a whole number";
            o.seed = v.getLargeIntValue();
        }
        else if (a == "--help-dump") o.helpDump = true;
        else if (a == "--help-text") { o.helpText = true; o.helpKey = valeur(); }
        else if (o.sound.take (args, i)) continue;
        else if (a.startsWith ("-psn") || a.isEmpty()) continue;
        else return "unknown option \"" + a + "\"\n" + usage();
    }
    if (FxWindowPages::handles (o.page))
    {
        const auto refus = FxWindowPages::check (o.page);
        if (refus.isNotEmpty())
            return refus;
    }
    else if (o.page.isNotEmpty() && ! AppPages::allPages().contains (o.page))
        return "unknown page \"" + o.page + "\"; pages: " + AppPages::allPages().joinIntoString (" ");
    // batch() depends on options that may stand anywhere on the line, such as a final --quit, so
    // this check must follow the loop.
    if (const auto refused = o.sound.check (o.batch(), o.load.isNotEmpty()); refused.isNotEmpty())
        return refused;
    for (const auto& action : o.actions)
    {
        // "style:1" gives the name "style"; without a colon the whole text is the name. Apart from
        // the style's, arguments aren't checked here.
        const auto name = action.upToFirstOccurrenceOf (":", false, false);
        if (! actionsConnues().contains (name))
            return "unknown action \"" + name + "\"; actions: " + actionsConnues().joinIntoString (" ");
        if (name == "style" && Styles::indexOf (action.fromFirstOccurrenceOf (":", false, false)) < 0)
            return "bad style in \"" + action + "\"; styles: " + stylesConnus();
    }
    code = 0;
    return {};
}
