// What plays, named alike by every place of the editor that names the sound: a preset with its
// sidecar, then a SoundFont dropped on the window, then the preset again; a SoundFont loaded into
// a layer that is off is heard; and each way of loading a sound names it in the bars, the mixer
// and the status line.
#include "support/EditorHarness.h"
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/MixerTitles.h"
#include "instrument/MixerValues.h"
#include "ui/editor/PageTable.h"
#include "instrument/SamplerSide.h"
#include "instrument/SoundEngines.h"
#include "ui/bank/PresetBrowserPanel.h"
#include "ui/editor/BankPanels.h"
#include "ui/sampler/SamplerEditor.h"
#include "ui/sampler/SampleTable.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "instrument/InstrumentService.h"
#include "instrument/PlayingSound.h"
#include "ui/editor/FrameActions.h"
#include "ui/editor/PluginEditor.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/routing/MacroPanel.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/savedialog/SaveDialogPage.h"
#include <gtest/gtest.h>

namespace
{
/** What each place shows of the sound. */
struct Shown
{
    // Any field whose component isn't found stays an empty string, so a missing panel shows up as
    // a failed comparison rather than a crash.
    juce::String bar, layerBar, macro, card, status, saveName, saveDescription;
};

// Takes one snapshot without waiting for anything. Callers that have just started a load therefore
// poll it with runUntil, or wait first and then read the remaining places from a single snapshot.
Shown shown (guitest::EditorHarness& h)
{
    Shown s;
    auto& editor = *h.editor;
    s.bar = editor.getPresetBar().getCurrentName();
    s.layerBar = editor.getSamplerPage().layerPresetBar.nameButton.getButtonText();
    auto* macros = guitest::child<MacroPanel> (editor, "macroPanel");
    if (macros != nullptr)
    {
        s.macro = macros->presetNameLabel.getText();
        s.card = macros->cardNameLabel.getText();
    }
    s.status = editor.getStatusLine().getText();
    // The save page is built anew on every call from the processor's present state and is gone on
    // return, so its two fields tell what a save dialog opened at this moment would propose.
    auto save = SaveDialogPage::build ("save", h.processor);
    if (auto* name = guitest::child<juce::TextEditor> (*save, "nameField"))
        s.saveName = name->getText();
    if (auto* description = guitest::child<juce::TextEditor> (*save, "descriptionField"))
        s.saveDescription = description->getText();
    return s;
}
} // namespace

TEST (PlayingSound, EveryPlaceNamesThePresetThenTheSoundFontThenThePresetAgain)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! bank.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont is not installed";
    guitest::EditorHarness h;
    auto& service = h.editor->getService();

    // A preset with a sidecar, as a delivered or an installed catalogue sound arrives.
    ASSERT_TRUE (service.savePreset ("Amber Glass", false, "keys, bright", "A glass harp over a warm pad.", "Ulvan"));
    // Puts a new preset between the save and the load, so that the waits below look for the name
    // the load brings and not the one just saved.
    service.newPreset();
    service.loadPresetFromList (InstrumentService::presetsFolder().getChildFile ("Amber Glass.xml"));
    // Two waits in turn: first the processor must name the sound, then the editor's macro label
    // must have followed. The other places are then read once, with no wait of their own.
    ASSERT_TRUE (guitest::runUntil ([&] { return PlayingSound::of (h.processor).name == "Amber Glass"; }, 5000));
    ASSERT_TRUE (guitest::runUntil ([&] { return shown (h).macro == "Amber Glass"; }, 5000)) << shown (h).macro;
    auto s = shown (h);
    EXPECT_EQ (PlayingSound::of (h.processor).from, PlayingSound::From::preset);
    EXPECT_EQ (PlayingSound::of (h.processor).designer, "Ulvan");
    EXPECT_EQ (s.bar, "Amber Glass");
    EXPECT_EQ (s.card, "Amber Glass");
    EXPECT_EQ (s.saveName, "Amber Glass");
    EXPECT_EQ (s.saveDescription, "A glass harp over a warm pad.");

    // A SoundFont dropped on the window: it is what plays, and no place keeps the preset's name,
    // description or designer.
    juce::StringArray out;
    juce::String error;
    // The action reports in two ways, by its result and by the error text, and both must be good.
    // No wait follows, so the places must already name the new sound when run returns.
    ASSERT_TRUE (FrameActions::run (*h.editor, "drop", bank.getFullPathName(), out, error)) << error;
    ASSERT_TRUE (error.isEmpty()) << error;
    // The expected name comes from PlayingSound instead of being written out here. The checks that
    // it is neither empty nor the preset's name keep the comparisons below from passing when every
    // place is blank or stale.
    const auto playing = PlayingSound::of (h.processor);
    ASSERT_EQ (playing.from, PlayingSound::From::soundFont);
    EXPECT_TRUE (playing.name.isNotEmpty());
    EXPECT_NE (playing.name, "Amber Glass");
    s = shown (h);
    EXPECT_EQ (s.bar, playing.name);
    EXPECT_EQ (s.layerBar, playing.name);
    EXPECT_EQ (s.macro, playing.name);
    EXPECT_EQ (s.card, playing.name);
    EXPECT_EQ (s.saveName, playing.name);
    // The preset's text must not linger in the save page once a SoundFont plays: a save now would
    // otherwise store it with the wrong sound.
    EXPECT_EQ (s.saveDescription, "");
    EXPECT_TRUE (s.status.contains ("TimGM6mb.sf2")) << s.status;

    // The preset again: every place follows back.
    service.loadPresetFromList (InstrumentService::presetsFolder().getChildFile ("Amber Glass.xml"));
    ASSERT_TRUE (guitest::runUntil ([&] { return shown (h).macro == "Amber Glass"; }, 5000)) << shown (h).macro;
    s = shown (h);
    EXPECT_EQ (s.bar, "Amber Glass");
    EXPECT_EQ (s.saveName, "Amber Glass");
    EXPECT_EQ (s.saveDescription, "A glass harp over a warm pad.");
}

namespace
{
juce::File timGm()
{
    return testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

/** The peak of a held middle C through the whole processor, 20 blocks of 512 after the note-on. */
float heldNotePeak (OndavellProcessor& processor)
{
    // The blocks are run by hand on the calling thread: 20 x 512 = 10240 samples per channel are
    // looked at.
    auto& p = audioProcessor (processor);
    juce::AudioBuffer<float> buffer (2, 512);
    float peak = 0.0f;
    for (int block = 0; block < 20; ++block)
    {
        // A fresh MIDI buffer for each block, so the note-on goes out once, at sample 0 of the
        // first block, and the key then stays down for the rest.
        juce::MidiBuffer midi;
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        // processBlock takes its input from the same buffer it writes to; without the clear, the
        // last block's output would go in again as input and could be measured twice.
        buffer.clear();
        p.processBlock (buffer, midi);
        peak = juce::jmax (peak, buffer.getMagnitude (0, 0, 512), buffer.getMagnitude (1, 0, 512));
    }
    // One more block, left out of the peak, releases the note. The same processor is measured
    // again after a load, and a key still held from the first call would blur that second figure.
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    buffer.clear();
    p.processBlock (buffer, off);
    return peak;
}

/** Notes a repaint asked of the component or of anything inside it; it paints as usual. */
struct RepaintWatch : juce::CachedComponentImage
{
    // Installed with setCachedComponentImage, which takes ownership: create it with new and never
    // delete it by hand.
    explicit RepaintWatch (juce::Component& c) : owner (c) {}
    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    // Returning true lets the repaint carry on to the parent as it would without the watch; false
    // would stop it here and the screen would go stale.
    bool invalidateAll() override { asked = true; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { asked = true; return true; }
    void releaseResources() override {}
    juce::Component& owner;
    // Stays set until the reader clears it, so a waiting loop has to reset it before each period
    // it wants to judge.
    bool asked = false;
};

/** What the window names: the top bar, the SAMPLER page's layer bar, the first mixer strip, the
    status line, and one more thing a way of loading is about (empty when none). */
struct Names
{
    juce::String bar, layerBar, strip, status, more;
};

// Gives the row's index in the page table, which is also its tab number. A name that matches no
// row gives 0, the same answer as for the first row.
int tabOf (const char* name)
{
    const auto& rows = pageRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (juce::String (rows[i].name) == name)
            return (int) i;
    return 0;
}

// The bars and the status line are read before the tabs are switched, so that the switching can't
// alter what is reported. The call leaves the editor on the SAMPLER tab, and `more` is worked out
// by the caller before any of this happens.
Names namesIn (guitest::EditorHarness& h, juce::String more = {})
{
    Names n { h.editor->getPresetBar().nameButton.getButtonText(), h.editor->getSamplerPage().layerPresetBar.nameButton.getButtonText(),
              {}, h.editor->getStatusLine().getText(), std::move (more) };
    // The mixer's first strip, once the MIXER tab shows it.
    h.editor->switchTab (tabOf ("mixer"));
    if (auto* strip = guitest::child (*h.editor, "strip1"))
    {
        const auto shownTitle = [strip] { return strip->getProperties()["title"].toString(); };
        // The result of the wait is dropped on purpose: after 3 seconds the title is taken as it
        // stands, and the caller's comparison then reports the wrong text.
        guitest::runUntil ([&] { return strip->isShowing() && shownTitle() == MixerTitles::title (h.processor, 0); }, 3000);
        n.strip = shownTitle();
    }
    h.editor->switchTab (tabOf ("sampler"));
    return n;
}

// The counterpart of namesIn for an application run as a separate process: the same places are
// looked up in the component tree it printed, and the last field holds the bank panel's selected
// entry behind a fixed prefix.
Names namesInTree (const juce::var& tree)
{
    return { guitest::treeNode (guitest::treeNode (tree, "presetBar"), "nameButton")["text"].toString(),
             guitest::treeNode (guitest::treeNode (tree, "layerPresetBar"), "nameButton")["text"].toString(),
             guitest::treeNode (tree, "strip1")["props"]["title"].toString(), guitest::treeNode (tree, "statusLabel")["text"].toString(),
             "SoundFont list: " + guitest::treeNode (tree, "bankPanel")["props"]["selected"].toString() };
}

bool drop (guitest::EditorHarness& h, const juce::File& f)
{
    juce::StringArray out;
    juce::String error;
    return FrameActions::run (*h.editor, "drop", f.getFullPathName(), out, error) && error.isEmpty();
}

/** FILE > Load SF2... on the SAMPLER page, the chooser answering `f`; waits for the worker. */
bool loadFromFileMenu (guitest::EditorHarness& h, guitest::FakeDialogs& dialogs, const juce::File& f)
{
    auto* page = guitest::child<SamplerEditor> (*h.editor, "samplerPage");
    if (page == nullptr)
        return false;
    // The chooser's answer has to be in place before the menu item runs, because the item asks for
    // the file while it is being carried out.
    dialogs.answer = true;
    dialogs.file = f;
    page->files().run (SamplerFileMenu::loadSf2);
    // Both conditions are needed: not being busy could also hold before the worker has begun, and
    // the path in layer 0 shows that it was this file that was loaded.
    return guitest::runUntil ([&] { return ! page->files().busy() && SamplerSide (h.processor).samplerLayers[0].sf2 == f.getFullPathName(); },
                              20000);
}
} // namespace

TEST (PlayingSound, ASoundFontLoadedIntoALayerThatIsOffIsHeard)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    if (! timGm().existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont is not installed";
    guitest::FakeDialogs dialogs;
    const struct { const char* way; std::function<bool (guitest::EditorHarness&)> load; } ways[] = {
        { "a drop on the window", [] (guitest::EditorHarness& h) { return drop (h, timGm()); } },
        { "FILE > Load SF2...", [&dialogs] (guitest::EditorHarness& h) { return loadFromFileMenu (h, dialogs, timGm()); } },
    };
    for (const auto& w : ways)
    {
        SCOPED_TRACE (w.way);
        // A new editor for each way, so a layer switched on by the first way can't make the second
        // one pass.
        guitest::EditorHarness h;
        // A synth sound: every sampler layer off, and nothing else that plays.
        const MixerValues mixer (h.processor);
        // With all of these off, any sound measured after the load must come from the load.
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.layerActive[i] = false;
            mixer.moogActive[i] = false;
        }
        SoundEngines (h.processor).fmEngine.params.set (FmIdx::enabled, 0.0f);
        // 1.0e-5 is -100 dB, while the check after the load asks for more than -40 dB, a peak of
        // 0.01. The wide gap keeps residual noise from counting as a note.
        ASSERT_LT (heldNotePeak (h.processor), 1.0e-5f) << "silent before the load";

        ASSERT_TRUE (w.load (h));
        // `mixer` was made before the load and is read after it, so the test relies on it reaching
        // the processor's live values and not a copy.
        EXPECT_TRUE (mixer.layerActive[0].load()) << "the layer loaded into is switched on";
        EXPECT_FALSE (mixer.layerActive[1].load()) << "the others stay as they were";
        const float peak = heldNotePeak (h.processor);
        EXPECT_GT (juce::Decibels::gainToDecibels (peak), -40.0f) << "peak " << peak;
        // The layer bar's D button shows it on.
        auto* disable = h.find ("samplerDisableButton1");
        ASSERT_NE (disable, nullptr);
        // The button is a disable button, so toggled off means the layer is on. It is polled
        // because the editor may follow the processor a little later.
        ASSERT_TRUE (guitest::runUntil ([&] { return ! dynamic_cast<juce::Button&> (*disable).getToggleState(); }, 3000));
    }
}

TEST (PlayingSound, EveryWayOfLoadingASoundNamesItInTheBarsTheMixerAndTheStatusLine)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto tim = timGm();
    if (! tim.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont is not installed";
    SF2Parser parsed;
    ASSERT_TRUE (parsed.load (tim));
    // Names read straight from the file by a parser of the test's own, independent of the
    // application. `i` is a position in the parser's list and must lie within it.
    const auto filePreset = [&parsed] (int i) { return juce::String::fromUTF8 (parsed.presets[(size_t) i].name.c_str()).trim(); };
    guitest::FakeDialogs dialogs;
    // A player's preset of a synth sound, with a sidecar.
    juce::File amber;
    {
        guitest::EditorHarness h;
        ASSERT_TRUE (h.editor->getService().savePreset ("Amber Glass", false, "keys", "A glass harp.", "Ulvan"));
        amber = InstrumentService::presetsFolder().getChildFile ("Amber Glass.xml");
    }
    // Asks the parser held by the processor's first layer, so it may be called only after a
    // SoundFont has been loaded there and while that harness lives.
    const auto layerPreset = [] (guitest::EditorHarness& h, int i)
    { return juce::String::fromUTF8 (SamplerSide (h.processor).samplerLayers[0].parser.presets[(size_t) i].name.c_str()).trim(); };
    // Stands for a place whose text a way doesn't fix; the check at the end passes over it.
    const juce::String any = "*";

    // `run` carries out the loading, fills in `expected` and returns what was shown. The
    // expectation is an out parameter because many of the names are known only once the sound is
    // loaded.
    struct Way
    {
        const char* what;
        std::function<Names (Names& expected)> run;
    };
    const Way ways[] = {
        { "--sf2 FILE --preset 5",
          [&] (Names& e)
          {
              guitest::deliveredSoundsHandled (ONDAVELL_APP_BINARY);
              const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--sf2", tim.getFullPathName(), "--preset", "5", "--page", "sampler" });
              EXPECT_EQ (run.code, 0) << run.out;
              e = { filePreset (5), filePreset (5), filePreset (5), "SoundFont: " + filePreset (5), "SoundFont list: " + filePreset (5) };
              return namesInTree (run.tree);
          } },
        { "a restart that restores a SoundFont",
          [&] (Names& e)
          {
              // Outlives the first editor, which is closed at the end of the inner block, so the
              // second one has nothing but these bytes to restore the sound from.
              juce::MemoryBlock stored;
              {
                  guitest::EditorHarness before;
                  EXPECT_TRUE (drop (before, tim));
                  before.editor->getBankPanels().onSf2PresetChosen (7);
                  // Filled in here because layerPreset needs the first processor, which is gone
                  // once the block ends.
                  e = { layerPreset (before, 7), layerPreset (before, 7), layerPreset (before, 7), any, {} };
                  audioProcessor (before.processor).getStateInformation (stored);
              }
              guitest::EditorHarness after (stored);
              guitest::runFor (300);
              return namesIn (after);
          } },
        { "two picks on the bank panel",
          [&] (Names& e)
          {
              guitest::EditorHarness h;
              EXPECT_TRUE (drop (h, tim));
              // The second pick must win everywhere: a place still showing entry 10 after entry 20
              // was chosen fails.
              for (int pick : { 10, 20 })
              {
                  juce::StringArray out;
                  juce::String error;
                  EXPECT_TRUE (FrameActions::run (*h.editor, "bank-select", juce::String (pick), out, error)) << error;
              }
              e = { layerPreset (h, 20), layerPreset (h, 20), layerPreset (h, 20), "Preset: " + layerPreset (h, 20), {} };
              return namesIn (h);
          } },
        { "the ROOT knob",
          [&] (Names& e)
          {
              guitest::EditorHarness h;
              EXPECT_TRUE (drop (h, tim));
              auto* page = guitest::child<SamplerEditor> (*h.editor, "samplerPage");
              page->selectZone (0);
              guitest::runFor (100);
              // The table owns the watch from the next line on; this pointer is good only until
              // the cached image is taken off again below.
              auto* watch = new RepaintWatch (page->sampleTable);
              page->sampleTable.setCachedComponentImage (watch);
              // Once the drop's own repaints are over, the table is quiet.
              const bool quiet = guitest::runUntil ([&] { watch->asked = false; guitest::runFor (250); return ! watch->asked; }, 5000);
              // Each try clears the flag and listens for 250 ms. Without one such silent period, a
              // repaint seen after the knob moves would prove nothing about the knob.
              EXPECT_TRUE (quiet) << "the table keeps repainting by itself";
              // Note 60 is C4 in this naming, so 48 is C3 and 53, five semitones up, is F3. The
              // synchronous notification runs the slider's listeners before setValue returns; only
              // the repaint has to be waited for.
              page->zoneForm.rootSlider.setValue (53.0, juce::sendNotificationSync);   // F3
              const bool repainted = guitest::runUntil ([&] { return watch->asked; }, 2000);
              // No preset is picked after the drop, so the name expected is that of the sound the
              // load itself selects in this bank.
              e = { "Flute TB", "Flute TB", "Flute TB", "L1: TimGM6mb.sf2", "F3 shown" };
              const auto root = page->sampleTable.cellText (0, 3);
              // Deletes the watch, so `repainted` was copied out beforehand and `watch` must not
              // be used from here on.
              page->sampleTable.setCachedComponentImage (nullptr);
              return namesIn (h, root + (repainted ? " shown" : " not repainted"));
          } },
        { "an import, then another sound from FILE > Load SF2...",
          [&] (Names& e)
          {
              guitest::EditorHarness h;
              h.editor->getService().loadPresetFromFile (amber);
              // The import has to be finished before the SoundFont is loaded; if it ended later,
              // its name could replace the one this way is about.
              EXPECT_TRUE (guitest::runUntil ([&] { return h.editor->getStatusLine().getText() == "Imported: Amber Glass"; }, 5000));
              EXPECT_TRUE (loadFromFileMenu (h, dialogs, tim));
              e = { "Flute TB", "Flute TB", "Flute TB", "L1: TimGM6mb.sf2", {} };
              return namesIn (h);
          } },
        { "the full-window panel with a preset loaded",
          [&] (Names& e)
          {
              guitest::EditorHarness h;
              h.editor->getService().loadPresetFromList (amber);
              EXPECT_TRUE (guitest::runUntil ([&] { return h.editor->getPresetBar().getCurrentName() == "Amber Glass"; }, 5000));
              h.editor->getBankPanels().openFullScreenBrowser();
              auto* overlay = h.editor->getBankPanels().getBrowserOverlay();
              // The page reads its list in the background, so its selection is asked for only once
              // that is done.
              EXPECT_TRUE (guitest::runUntil ([&] { return ! overlay->myPresetsPage.isReadingList(); }, 5000));
              // The last field is the preset's path: the panel must open with the loaded preset
              // selected. The layer bar and the strip are left open, as this way is about the
              // preset's name.
              e = { "Amber Glass", any, any, "Preset: Amber Glass", amber.getFullPathName() };
              return namesIn (h, overlay->myPresetsPage.selectedFile().getFullPathName());
          } },
    };
    for (const auto& w : ways)
    {
        SCOPED_TRACE (w.what);
        Names expected;
        const auto shownNames = w.run (expected);
        // Uses EXPECT and not ASSERT, so one wrong place doesn't hide the others or the ways still
        // to run.
        const auto check = [] (const juce::String& shownText, const juce::String& wanted, const char* place)
        {
            if (wanted != "*")
                EXPECT_EQ (shownText, wanted) << place;
        };
        check (shownNames.bar, expected.bar, "top bar");
        check (shownNames.layerBar, expected.layerBar, "layer bar");
        check (shownNames.strip, expected.strip, "mixer strip 1");
        check (shownNames.status, expected.status, "status line");
        check (shownNames.more, expected.more, "what the way is about");
    }
}
