// The SAMPLER page in the editor's real window: selection and captions, the commands heard through
// the processor, undo and paste across layers, the zone map's gestures through the peer, dropped
// files, sample replacement cancelled, the layout, and a layer switch re-pointing the knobs.
#include "support/EditorHarness.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SamplerSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include "PeerDrag.h"
#include "core/settings/PluginSettings.h"
#include "engines/sampler/ZoneSelection.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/sampler/SamplerEditor.h"
#include "ui/kit/SliderBinding.h"
#include <gtest/gtest.h>
#include <cmath>
#include "ui/sampler/SamplerPage.h"

namespace
{
/** A mono sine written as a WAV file in the test home. */
juce::File writeSine (const juce::String& name, double hz, int frames)
{
    // `name` may hold a subfolder, as in "sfzdrop/a.wav"; the test that uses one creates the
    // folder first.
    return testsupport::writeSineWav (testsupport::testHome().getChildFile (name), hz, frames);
}

// Fixture that opens a fresh editor for each test and reaches the sound engine from both ends. A
// test changes a layer directly or through the page's controls, then checks the layer's data, what
// the page shows, or a render of the processor. Changes made directly on a layer need
// `page->refreshFromEngine()` before the page is asked about them.
struct SamplerPageTest : ::testing::Test
{
    void SetUp() override
    {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the tests can
        // use `h` and `page` without checking them.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
        if (! bank.existsAsFile())
            GTEST_SKIP() << "timgm6mb-soundfont missing";
        // Deleted before the editor is built, so settings saved by an earlier test are not there
        // when it starts.
        PluginSettings::getSettingsFile().deleteFile();
        h = std::make_unique<guitest::EditorHarness>();
        page = guitest::child<SamplerEditor> (*h->editor, "samplerPage");
        ASSERT_NE (page, nullptr);
        // Only the sampler layers sound in these renders.
        MixerValues mixer (h->processor);
        // `playDb` measures the output of the whole processor, so another part sounding would
        // spoil both the level comparisons and the check for silence below -90 dB.
        for (auto* part : { &mixer.synthPartMuted, &mixer.physPartMuted, &mixer.fmPartMuted, &mixer.dnaMuted })
            *part = true;
    }

    // The SamplerSide made here is a temporary view onto the processor: what is written through
    // one, such as `editLayer`, is seen through the next. The reference returned therefore
    // outlives the view, but not `h`. `i` counts from 0 and is not range-checked.
    SamplerEngine& layer (int i = 0) { return SamplerSide (h->processor).samplerLayers[(size_t) i]; }

    /** TimGM6mb preset 0 in layer `i`, reduced to the one zone that plays key 60, full range. */
    void loadPianoZone (int i = 0)
    {
        juce::String error;
        // An ASSERT in a helper leaves only the helper. The calling test goes on, so a test that
        // depends on the sound checks it again, as ZoneEditsAreHeardAtTheNextBlock does with its
        // -50 dB floor.
        ASSERT_TRUE (layer (i).loadSF2 (bank, error)) << error;
        layer (i).selectPreset (0);
        // Key 60 at velocity 100 is the note `playDb` sends by default, so the zone kept is one
        // that answers to it. A negative result means no zone matched.
        const int z = ZoneSelection::narrowestZoneFor (layer (i).layerZones, 60, 100, -1);
        ASSERT_GE (z, 0);
        // A copy, not a reference: the list it comes from is replaced a few lines down. Opening
        // its ranges to 0-127 lets the tests play other keys, such as 64, and narrow the range
        // themselves.
        auto only = layer (i).layerZones[(size_t) z];
        only.keyLo = 0;
        only.keyHi = 127;
        only.velLo = 0;
        only.velHi = 127;
        // Written straight to the layer rather than through `page->commands`, so loading leaves no
        // undo step. The paste test counts on that when it expects undo in the first layer to
        // bring nothing back.
        layer (i).restoreZoneSnapshot ({ only });
        page->refreshFromEngine();
    }

    /** Stops every voice of every layer, so one render's tail never reaches the next. */
    void silence()
    {
        // This only asks for the notes to stop; the short render after it gives the engine blocks
        // in which to act on the request. 0.05 s at 48 kHz is 2400 frames, several blocks of 512.
        for (auto& l : SamplerSide (h->processor).samplerLayers)
            l.requestAllNotesOff();
        testsupport::render (audioProcessor (h->processor), {}, 48000.0, 512, 0.05);
    }

    /** RMS (dB) of key `key` held for 0.4 s on channel 2 through the whole processor. */
    double playDb (int key = 60)
    {
        silence();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (2, key, (juce::uint8) 100), 0);
        // 0.4 s at 48 kHz is 19200 frames.
        midi.addEvent (juce::MidiMessage::noteOff (2, key), 19200);
        const auto out = testsupport::render (audioProcessor (h->processor), midi, 48000.0, 512, 0.6);
        // Measures the left channel up to the note-off only, so the length of the release has no
        // effect on the level.
        const double r = testsupport::rms (out.getReadPointer (0), 19200);
        // The small offset keeps the logarithm finite: pure silence reads as -240 dB instead of
        // minus infinity.
        return 20.0 * std::log10 (r + 1e-12);
    }

    // The SoundFont that `loadPianoZone` reads; SetUp skips the test when it is not installed.
    juce::File bank;
    std::unique_ptr<guitest::EditorHarness> h;
    // Not owned: it points into the editor held by `h` and is valid only as long as that editor.
    SamplerEditor* page = nullptr;
};

} // namespace

// Takes one layer from empty, through stacked, single and sampleless zones, back to empty,
// checking what the page shows at each stage.
TEST_F (SamplerPageTest, AnEmptyLayerShowsNoZoneAndSelectionOutOfRangeChangesNothing)
{
    page->refreshFromEngine();
    EXPECT_EQ (page->getZoneCaption(), "(no preset)");
    for (auto* c : std::initializer_list<juce::Component*> { &page->zoneForm.loopButton, &page->zoneForm.noteOffButton, &page->zoneForm.fixedPitchButton,
                                                             &page->zoneForm.previewButton, &page->zoneForm.xfadeSlider, &page->zoneForm.volumeKnob,
                                                             &page->zoneForm.noteMinSlider, &page->zoneForm.noteMaxSlider, &page->zoneForm.velMinSlider,
                                                             &page->zoneForm.velMaxSlider, &page->zoneForm.zoneCoarseKnob, &page->zoneForm.zoneFineKnob,
                                                             &page->zoneForm.zonePanKnob })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    // No zone shown: the ZONE card's knobs show a dash, in their value boxes and in the tree.
    const std::initializer_list<juce::Slider*> zoneKnobs { &page->zoneForm.volumeKnob, &page->zoneForm.noteMinSlider, &page->zoneForm.noteMaxSlider,
                                                           &page->zoneForm.velMinSlider, &page->zoneForm.velMaxSlider, &page->zoneForm.zoneCoarseKnob,
                                                           &page->zoneForm.zoneFineKnob, &page->zoneForm.zonePanKnob, &page->zoneForm.xfadeSlider };
    // The bytes are marked as UTF-8 explicitly because a juce::String built from a plain char
    // pointer expects ASCII.
    const juce::String dash (juce::CharPointer_UTF8 ("\xe2\x80\x94"));
    // Checks the same state in two places, the slider's own value box and the component tree dump,
    // so one cannot go blank without the other. `when` only labels a failure with the stage
    // reached.
    const auto expectBlank = [&] (const char* when)
    {
        const auto tree = ComponentTree::dump (*page);
        for (auto* k : zoneKnobs)
        {
            EXPECT_FALSE (k->isEnabled()) << when << ": " << k->getName();
            EXPECT_EQ (guitest::valueBoxText (*k), dash) << when << ": " << k->getName();
            EXPECT_EQ (guitest::treeNode (tree, k->getName())["text"].toString(), dash) << when << ": " << k->getName();
        }
    };
    expectBlank ("an empty layer");

    // Three stacked zones over one sample, then one apart.
    const auto wav = writeSine ("stack.wav", 440.0, 4410);
    const int s = layer().importSampleFile (wav);
    ASSERT_GE (s, 0);
    // Zones 0 to 2 all cover keys 36-48 and so form a stack; zone 3 covers 70-82 and overlaps none
    // of them.
    for (int lo : { 36, 36, 36, 70 })
    {
        SF2Zone z;
        z.keyLo = lo;
        z.keyHi = lo + 12;
        z.sampleIndex = s;
        layer().addZone (z);
    }
    page->refreshFromEngine();
    // With nothing selected before, a refresh that finds zones selects the first one.
    EXPECT_EQ (page->getSelectedZone(), 0);
    page->selectZone (1);
    // Zone 1 is the second of the three stacked zones, hence "layer 2/3".
    EXPECT_EQ (page->getZoneCaption(), "stack   (Vel 0-127)   layer 2/3  (click again to cycle)");
    EXPECT_TRUE (page->zoneForm.volumeKnob.isEnabled());
    const auto before = page->getZoneCaption();
    const double minBefore = page->zoneForm.noteMinSlider.getValue();
    // Four zones make 0 to 3 the valid indices, so -1 and 4 lie just outside at either end. Both
    // calls must leave the selection, the caption and the knob values as they were.
    page->selectZone (-1);
    page->selectZone (4);
    EXPECT_EQ (page->getSelectedZone(), 1);
    EXPECT_EQ (page->getZoneCaption(), before);
    EXPECT_EQ (page->zoneForm.noteMinSlider.getValue(), minBefore);
    page->selectZone (3);
    // Zone 3 shares its keys with no other zone, so the caption has no layer count and no hint to
    // cycle.
    EXPECT_EQ (page->getZoneCaption(), "stack   (Vel 0-127)");
    EXPECT_EQ (page->zoneForm.noteMinSlider.getTextFromValue (60), "C4");

    // A zone without a sample: its ranges show, the zone controls are off.
    SF2Zone none;
    layer().addZone (none);
    // Index 4 was refused above and is accepted now that a fifth zone exists. No refresh comes in
    // between, so the limit has to follow the layer's current list.
    page->selectZone (4);
    EXPECT_EQ (page->getZoneCaption(), "(sample missing)");
    EXPECT_FALSE (page->zoneForm.volumeKnob.isEnabled());
    // The note range belongs to the zone, not to its sample, so it is still shown: a new zone
    // reaches up to key 127, which reads G9.
    EXPECT_EQ (page->zoneForm.noteMaxSlider.getValue(), 127.0);
    EXPECT_EQ (guitest::valueBoxText (page->zoneForm.noteMaxSlider), "G9");

    // The zones gone again: nothing is shown, and the knobs go blank once more.
    layer().restoreZoneSnapshot ({});
    page->refreshFromEngine();
    // Zone 4 was selected when the list was emptied; the refresh has to drop that index back to -1
    // rather than keep pointing past the end.
    EXPECT_EQ (page->getSelectedZone(), -1);
    expectBlank ("the zones removed");
}

// Each edit goes through a page control and is then judged by ear, comparing a new render with the
// level of the untouched zone.
TEST_F (SamplerPageTest, ZoneEditsAreHeardAtTheNextBlock)
{
    loadPianoZone();
    const double full = playDb();
    ASSERT_GT (full, -50.0) << "the piano zone sounds";

    // VOLUME 12 dB down.
    page->zoneForm.volumeKnob.setValue (page->zoneForm.volumeKnob.getValue() - 12.0, juce::sendNotificationSync);
    EXPECT_NEAR (playDb() - full, -12.0, 0.5);
    page->zoneForm.volumeKnob.setValue (page->zoneForm.volumeKnob.getValue() + 12.0, juce::sendNotificationSync);

    // NOTE MAX below the key silences it; the map and the layer agree on the range.
    page->zoneForm.noteMaxSlider.setValue (50, juce::sendNotificationSync);
    EXPECT_EQ (layer().layerZones[0].keyHi, 50);
    EXPECT_LT (playDb(), -90.0);
    page->zoneForm.noteMaxSlider.setValue (127, juce::sendNotificationSync);
    EXPECT_NEAR (playDb(), full, 0.5);

    // NOTE MAX under NOTE MIN orders the bounds.
    page->zoneForm.noteMinSlider.setValue (70, juce::sendNotificationSync);
    page->zoneForm.noteMaxSlider.setValue (65, juce::sendNotificationSync);
    EXPECT_EQ (layer().layerZones[0].keyLo, 65);
    EXPECT_EQ (layer().layerZones[0].keyHi, 70);
}

// Checks that the sliders take their range, text and reset value from the row they are bound to,
// then that a move reaches the layer.
TEST_F (SamplerPageTest, ZoneSlidersAreBoundToTheirRows)
{
    loadPianoZone();
    auto& f = page->zoneForm;
    // Range, text and double-click value from the zone's rows; each bound slider has a tooltip.
    struct RowCase { juce::Slider* slider; const char* id; double value; const char* text; double reset; };
    // The first element names its type so that the braced list can be deduced; the others convert
    // to it.
    for (auto c : { RowCase { &f.noteMinSlider, "keyLo", 61, "C#4", 0 }, { &f.noteMaxSlider, "keyHi", 127, "G9", 127 },
                    { &f.velMinSlider, "velLo", 100, "100", 0 }, { &f.velMaxSlider, "velHi", 127, "127", 127 },
                    { &f.rootSlider, "rootKey", 60, "C4 60", 60 } })
    {
        // A null result means the slider has no row. The assertion stops here because the next
        // line reads through the pointer.
        const auto* bound = boundRow (*c.slider);
        ASSERT_NE (bound, nullptr) << c.id;
        // Compares the characters: two equal C strings need not share an address.
        EXPECT_STREQ (bound->desc.id, c.id);
        EXPECT_EQ (c.slider->getMinimum(), 0.0) << c.id;
        EXPECT_EQ (c.slider->getMaximum(), 127.0) << c.id;
        EXPECT_EQ (c.slider->getInterval(), 1.0) << c.id;
        EXPECT_EQ (c.slider->getTextFromValue (c.value), c.text) << c.id;
        ASSERT_TRUE (c.slider->isDoubleClickReturnEnabled()) << c.id;
        EXPECT_EQ (c.slider->getDoubleClickReturnValue(), c.reset) << c.id;
        EXPECT_TRUE (c.slider->getTooltip().isNotEmpty()) << c.id;
    }
    // The root reads a typed note or key number, and a move writes the shown zone.
    EXPECT_EQ (f.rootSlider.getValueFromText ("C#4"), 61.0);
    f.velMinSlider.setValue (20, juce::sendNotificationSync);
    EXPECT_EQ (layer().layerZones[0].velLo, 20);
    // Sets the double-click value directly instead of simulating the mouse, which shows that the
    // reset value also gets through to the zone.
    f.velMinSlider.setValue (f.velMinSlider.getDoubleClickReturnValue(), juce::sendNotificationSync);
    EXPECT_EQ (layer().layerZones[0].velLo, 0);
}

// Covers the loop a sample gets when LOOP is first switched on, then the zone list commands, then
// how undo and redo treat a zone that was added outside them.
TEST_F (SamplerPageTest, LoopDefaultsAndZoneListCommands)
{
    // 1000 frames keep the expected loop easy to read: it starts 100 frames in and ends 100 frames
    // before the end.
    const int s = layer().importSampleFile (writeSine ("short.wav", 441.0, 1000));
    ASSERT_GE (s, 0);
    SF2Zone z;
    z.sampleIndex = s;
    z.keyLo = 40;
    z.keyHi = 45;
    layer().addZone (z);
    page->refreshFromEngine();
    ASSERT_TRUE (guitest::click (page->zoneForm.loopButton));
    const auto& smp = layer().layerSamples[(size_t) s];
    EXPECT_TRUE (smp.hasLoop);
    EXPECT_EQ (smp.loopStart, 100);
    EXPECT_EQ (smp.loopEnd, 900);
    EXPECT_EQ (smp.xfadeLen, 200);
    EXPECT_EQ ((int) page->zoneForm.xfadeSlider.getValue(), 200);

    ASSERT_TRUE (guitest::click (page->addZoneButton));   // a copy of the shown zone at the end
    ASSERT_EQ (layer().layerZones.size(), 2u);
    EXPECT_EQ (layer().layerZones[1].keyLo, 40);
    SF2Zone other;
    other.keyLo = other.keyHi = 90;
    // Added on the layer itself, so no undo step records it. The lowest keys of the list are now
    // 40, 40, 90.
    layer().addZone (other);
    page->refreshFromEngine();
    page->selectZone (2);
    // Duplicating zone 2 gives 40, 40, 90, 90. The copy sits next to its source, which here is
    // also the end of the list.
    ASSERT_TRUE (guitest::click (page->duplicateZoneButton));   // right after the copied zone
    ASSERT_EQ (layer().layerZones.size(), 4u);
    EXPECT_EQ (layer().layerZones[3].keyLo, 90);
    EXPECT_EQ (page->getSelectedZone(), 0) << "the page shows zone 0 after a list command";
    page->selectZone (1);
    // Removing zone 1 leaves 40, 90, 90, so index 1 now holds a zone at key 90.
    ASSERT_TRUE (guitest::click (page->removeZoneButton));
    EXPECT_EQ (layer().layerZones.size(), 3u);
    EXPECT_EQ (layer().layerZones[1].keyLo, 90);

    // Undo and redo walk back through the three commands.
    page->commands.undo();
    EXPECT_EQ (layer().layerZones.size(), 4u);
    page->commands.undo();
    page->commands.undo();
    EXPECT_EQ (layer().layerZones.size(), 1u) << "+ ZONE undone; the zone added by hand stays out of the history";
    // Each undo saves the list it replaces for redo. The last one replaced 40, 40, 90, so redo
    // brings back three zones, including the one added by hand.
    page->commands.redo();
    EXPECT_EQ (layer().layerZones.size(), 3u) << "the list as it was before that undo";
    page->selectZone (0);
    // Makes a fresh edit while a redo step is still waiting. If the edit did not drop that step,
    // the redo below would bring back the list of four zones.
    ASSERT_TRUE (guitest::click (page->zoneForm.noteOffButton));
    EXPECT_TRUE (layer().layerZones[0].releaseMode);
    page->commands.redo();
    EXPECT_EQ (layer().layerZones.size(), 3u) << "an edit with a snapshot ends the redo";
}

// Samples are numbered per layer, so a paste has to bring the sample along and point the new zone
// at its number in the target layer.
TEST_F (SamplerPageTest, AZonePastedIntoAnotherLayerSoundsLikeItsSource)
{
    loadPianoZone (0);
    // Taken before anything is pasted, as the level that the second layer has to match later on
    // its own.
    const double source = playDb (64);
    page->commands.copyZones();

    // `editLayer` counts from 0, so 1 is the layer called "layer 2" in the messages below. The
    // refresh has to come before the paste, so that the page has moved to that layer.
    SamplerSide (h->processor).editLayer = 1;
    page->refreshFromEngine();
    page->commands.pasteZones();
    ASSERT_EQ (layer (1).layerZones.size(), 1u);
    const int s = layer (1).layerZones[0].sampleIndex;
    ASSERT_GE (s, 0);
    // The index has to be valid in the second layer's own sample list; comparing names then shows
    // that it leads to the same sample as in the first.
    ASSERT_LT ((size_t) s, layer (1).layerSamples.size());
    EXPECT_EQ (layer (1).layerSamples[(size_t) s].name, layer (0).layerSamples[(size_t) layer (0).layerZones[0].sampleIndex].name);

    // With the source layer emptied, whatever sounds comes from the pasted zone; otherwise both
    // layers would add up.
    layer (0).restoreZoneSnapshot ({});
    EXPECT_NEAR (playDb (64), source, 0.5) << "layer 2 alone plays the pasted zone";

    // Undo in layer 2 removes exactly the pasted zone; layer 1's history is its own.
    page->commands.undo();
    EXPECT_TRUE (layer (1).layerZones.empty());
    SamplerSide (h->processor).editLayer = 0;
    page->refreshFromEngine();
    // The first layer was emptied outside the commands, so its history is blank. A history shared
    // between layers could put zones back here.
    page->commands.undo();
    EXPECT_TRUE (layer (0).layerZones.empty()) << "layer 1 had no snapshot: nothing to undo";
}

// Clicks and drags go through the window at points taken from `zoneBounds`, so the test holds
// whatever size the map has.
TEST_F (SamplerPageTest, MapGesturesSelectCycleAndResize)
{
    const int s = layer().importSampleFile (writeSine ("map.wav", 440.0, 4410));
    ASSERT_GE (s, 0);
    SF2Zone wide, flat;
    wide.keyLo = 0;
    wide.keyHi = 63;
    wide.sampleIndex = s;
    flat = wide;
    // Starts one key above the wide zones, so a click on this zone cannot land on the stack.
    flat.keyLo = 64;
    flat.keyHi = 100;
    flat.velLo = flat.velHi = 64;   // one velocity: a 3-px band
    layer().addZone (wide);
    layer().addZone (wide);         // stacked on the first
    layer().addZone (flat);
    page->refreshFromEngine();
    // `zoneBounds` depends on the size of the map, so the layout has to be settled before a box is
    // read from it.
    h->editor->resized();
    guitest::runFor (50);
    auto& map = page->regionMap;
    ASSERT_GT (map.getWidth(), 200);

    // The box is taller than a single velocity step would be, so its centre is only hit if the hit
    // test uses the drawn box.
    const auto flatBox = map.zoneBounds (2);
    ASSERT_TRUE (guitest::click (map, flatBox.getCentre()));
    EXPECT_EQ (page->getSelectedZone(), 2) << "a one-velocity zone is hit where it is drawn";

    const auto wideBox = map.zoneBounds (0);
    const auto inside = wideBox.getCentre();
    ASSERT_TRUE (guitest::click (map, inside));
    EXPECT_EQ (page->getSelectedZone(), 1) << "the highest index under the point";
    EXPECT_TRUE (page->getZoneCaption().contains ("layer 2/2"));
    // The same point as the first click: the selection steps down the stack from zone 1 to zone 0.
    ASSERT_TRUE (guitest::click (map, inside));
    EXPECT_EQ (page->getSelectedZone(), 0) << "a second click steps to the next stacked zone";
    EXPECT_TRUE (page->getZoneCaption().contains ("layer 1/2"));

    // Dragging the right edge of the focused zone widens it, and the layer hears it.
    const juce::Point<int> edge { wideBox.getRight() - 2, wideBox.getCentreY() };
    // The width of ten keys in pixels, rounded up, plus one to spare. On a map 824 px wide that is
    // 64.4, so 65 + 1 = 66 px, which takes the top key from 63 to at least 73.
    const int tenKeys = (int) std::ceil (map.getWidth() * 10.0 / 128.0) + 1;
    samplertest::drag (map, edge, edge.translated (tenKeys, 0));
    EXPECT_GE (layer().layerZones[0].keyHi, 73);
    EXPECT_EQ (layer().layerZones[0].keyLo, 0);
    // A drag passes through many positions. One undo leading straight back to 63 shows that the
    // steps in between were not recorded separately.
    page->commands.undo();
    EXPECT_EQ (layer().layerZones[0].keyHi, 63) << "the drag took one snapshot";
}

// Drops an audio file, an SFZ instrument and an unreadable file on the map in turn; the zones of
// each step are still there for the next.
TEST_F (SamplerPageTest, DroppedWavAndSfzBecomeZones)
{
    const auto wav = writeSine ("Pad C3.wav", 130.81, 8820);
    page->regionMap.filesDropped ({ wav.getFullPathName() }, 10, 10);
    // Audio files are imported in the background, so the zones may be read only once the import
    // has ended. The wait gives up after 10 seconds and fails the test.
    ASSERT_TRUE (guitest::runUntil ([this] { return ! page->commands.isImporting(); }, 10000));
    ASSERT_EQ (layer().layerZones.size(), 1u);
    // With C4 as key 60, the C3 in the file name is key 48.
    EXPECT_EQ (layer().layerZones[0].rootKey, 48) << "the note in the name";
    EXPECT_EQ (layer().layerZones[0].keyLo, 0);
    EXPECT_EQ (layer().layerZones[0].keyHi, 127);

    const auto dir = testsupport::testHome().getChildFile ("sfzdrop");
    dir.createDirectory();
    // The SFZ text names its sample relative to its own folder, so the WAV has to lie beside
    // inst.sfz, in a folder that already exists.
    writeSine ("sfzdrop/a.wav", 220.0, 4410);
    const auto sfz = dir.getChildFile ("inst.sfz");
    ASSERT_TRUE (sfz.replaceWithText ("<region> sample=a.wav lokey=10 hikey=20 pitch_keycenter=15\n"));
    page->regionMap.filesDropped ({ sfz.getFullPathName() }, 10, 10);
    // Searches by key range instead of by index, so the test does not depend on where in the list
    // the new zone lands. The SFZ drop is checked without a wait: its zones have to be there when
    // `filesDropped` returns.
    bool found = false;
    for (const auto& z : layer().layerZones)
        found = found || (z.keyLo == 10 && z.keyHi == 20);
    EXPECT_TRUE (found);

    // An unreadable file changes nothing and is named.
    const auto bad = testsupport::testHome().getChildFile ("broken.wav");
    bad.replaceWithText ("not audio");
    // Counted just before the drop, so the comparison does not depend on how many zones the
    // earlier drops left.
    const auto count = layer().layerZones.size();
    page->regionMap.filesDropped ({ bad.getFullPathName() }, 10, 10);
    ASSERT_TRUE (guitest::runUntil ([this] { return ! page->commands.isImporting(); }, 10000));
    EXPECT_EQ (layer().layerZones.size(), count);
    EXPECT_EQ (page->getStatus().contains ("broken.wav"), true) << page->getStatus();
    const auto tree = ComponentTree::dump (*page);
    EXPECT_EQ ((int) tree["zoneCount"], (int) count);
    EXPECT_TRUE (tree["zoneCaption"].toString().isNotEmpty());
}

// Previews another sample in place of the piano's, cancels, and expects exactly the output from
// before. Three renders of the same note are compared: before, during the preview and after.
TEST_F (SamplerPageTest, ReplaceThenCancelRendersBitForBit)
{
    loadPianoZone();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    // The key is released at 0.2 s and the render lasts 0.3 s, so part of the release is compared
    // as well.
    midi.addEvent (juce::MidiMessage::noteOff (2, 60), 9600);
    // Repeated before each of the three renders: a voice left over from the one before would break
    // the exact comparison.
    silence();
    const auto before = testsupport::render (audioProcessor (h->processor), midi, 48000.0, 512, 0.3);

    auto& table = page->sampleTable;
    // Opens a replacement for sample 0. It stays open through the preview until `finishReplace`
    // closes it.
    ASSERT_TRUE (table.beginReplace (0));
    table.previewReplace (writeSine ("other.wav", 880.0, 22050));
    silence();
    const auto previewed = testsupport::render (audioProcessor (h->processor), midi, 48000.0, 512, 0.3);
    // Without this check, a preview that never reached the sound would let the comparison after
    // Cancel pass while proving nothing.
    EXPECT_NE (testsupport::rms (previewed.getReadPointer (0), 9600), testsupport::rms (before.getReadPointer (0), 9600));
    // An empty file stands for "nothing chosen", so the original sample has to come back.
    table.finishReplace ({});   // Cancel
    silence();
    const auto after = testsupport::render (audioProcessor (h->processor), midi, 48000.0, 512, 0.3);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < before.getNumSamples(); ++i)
            ASSERT_EQ (before.getSample (c, i), after.getSample (c, i)) << "channel " << c << " frame " << i;
}

// Most checks run on the computed layout alone, which needs only a width, a height and the
// full-screen flag. The end of the test checks that the real page follows it.
TEST_F (SamplerPageTest, LayoutMatchesTheDesignAtBothWidths)
{
    using R = juce::Rectangle<int>;
    const auto wide = SamplerPageLayout::compute (1200, 880, false);
    EXPECT_TRUE (wide.wide);
    // Rectangles are x, y, width, height. Cards are 6 px apart: the zone card ends at 6 + 574 =
    // 580 and the layer card starts at 586. The right margin is 16 px: the filter card ends at 986
    // + 198 = 1184, in a page 1200 wide.
    const std::pair<const char*, R> wideCases[] = {
        { "fileButton", { 6, 34, 88, 26 } }, { "addZoneButton", { 108, 34, 62, 26 } }, { "removeZoneButton", { 174, 34, 62, 26 } },
        { "duplicateZoneButton", { 240, 34, 42, 26 } }, { "renameButton", { 296, 34, 86, 26 } },
        { "tunerButton", { 1128, 35, 26, 24 } }, { "mapFullscreenButton", { 1158, 35, 26, 24 } },
        { "zoneCard", { 6, 64, 574, 266 } }, { "layerCard", { 586, 64, 394, 130 } }, { "outputCard", { 586, 200, 394, 130 } },
        { "filterCard", { 986, 64, 198, 266 } }, { "volumeKnobCaption", { 14, 108, 88, 16 } }, { "rootSliderCaption", { 108, 108, 88, 16 } },
        { "rootSlider", { 108, 124, 88, 80 } }, { "noteMaxSlider", { 296, 124, 88, 80 } },
        { "loopButton", { 392, 111, 52, 20 } }, { "findButton", { 448, 111, 42, 20 } }, { "layerModeButton", { 494, 111, 50, 20 } },
        { "noteOffButton", { 392, 134, 68, 20 } }, { "velButton", { 464, 134, 36, 20 } }, { "previewButton", { 504, 134, 60, 20 } },
        { "followButton", { 392, 157, 74, 20 } }, { "fixedPitchButton", { 470, 157, 80, 20 } },
        { "xfadeSliderCaption", { 484, 208, 88, 16 } }, { "xfadeSlider", { 484, 224, 88, 80 } },
        { "glideKnobCaption", { 594, 90, 88, 16 } }, { "fineKnob", { 782, 106, 88, 80 } },
        { "monoButton", { 878, 107, 92, 28 } }, { "legatoButton", { 878, 141, 92, 28 } },
        { "filterButton", { 994, 96, 52, 20 } }, { "lpButton", { 1051, 96, 30, 20 } }, { "hpButton", { 1083, 96, 30, 20 } },
        { "bpButton", { 1115, 96, 30, 20 } }, { "resoKnobCaption", { 1088, 122, 88, 16 } }, { "cutoffKnob", { 994, 138, 88, 80 } },
        { "filterKeyKnobCaption", { 994, 222, 88, 16 } }, { "gainKeyKnob", { 1088, 238, 88, 80 } },
        { "gainKnobCaption", { 594, 226, 88, 16 } }, { "outputKnob", { 782, 242, 88, 80 } },
        { "tablePanel", { 6, 336, 340, 538 } }, { "sampleTable", { 10, 340, 332, 530 } },
        { "waveformPanel", { 352, 336, 832, 317 } }, { "waveform", { 356, 340, 824, 309 } },
        { "mapPanel", { 352, 659, 832, 215 } }, { "regionMap", { 356, 663, 824, 207 } } };
    for (const auto& [name, r] : wideCases)
        EXPECT_EQ (wide[name], r) << name;

    // Every column stays inside its card, however the cards grow.
    const auto columnsInsideCards = [] (const SamplerPageLayout& l, const char* size)
    {
        for (const auto& [card, names] : std::vector<std::pair<const char*, std::vector<const char*>>> {
                 { "zoneCard", { "volumeKnob", "rootSlider", "velButton", "previewButton", "fixedPitchButton", "xfadeSlider" } },
                 { "layerCard", { "glideKnob", "fineKnob", "monoButton", "legatoButton" } },
                 { "outputCard", { "gainKnob", "outputKnob" } },
                 { "filterCard", { "cutoffKnob", "resoKnob", "gainKeyKnob", "bpButton" } } })
            for (auto* name : names)
                EXPECT_TRUE (l[card].contains (l[name])) << size << ": " << name << " inside " << card;
    };
    // Too narrow for one row of cards: the zone and filter cards form the first band, the layer
    // and output cards the second. Both bands end at 784, which is 800 - 16.
    const auto narrow = SamplerPageLayout::compute (800, 880, false);
    EXPECT_FALSE (narrow.wide);
    EXPECT_EQ (narrow["zoneCard"], R (6, 64, 574, 258));
    EXPECT_EQ (narrow["filterCard"], R (586, 64, 198, 258));
    EXPECT_EQ (narrow["layerCard"], R (6, 328, 394, 130));
    EXPECT_EQ (narrow["outputCard"], R (406, 328, 378, 130));
    // The second band ends at 328 + 130 = 458, and the panels start 6 px below it.
    EXPECT_EQ (narrow["tablePanel"].getY(), 464);
    columnsInsideCards (narrow, "800 wide");

    // The two bands fill a page wider than their design too (a page at 1000x700): both bands and
    // the panels reach the right margin the wide layout keeps.
    const auto filled = SamplerPageLayout::compute (1000, 880, false);
    EXPECT_FALSE (filled.wide);
    for (auto* name : { "filterCard", "outputCard", "mapPanel", "waveformPanel" })
        EXPECT_EQ (filled[name].getRight(), 1000 - 16) << name;
    EXPECT_EQ (filled["filterCard"].getX(), filled["zoneCard"].getRight() + 6);
    EXPECT_EQ (filled["outputCard"].getX(), filled["layerCard"].getRight() + 6);
    columnsInsideCards (filled, "1000 wide");

    // Wider than its design, the page is filled: the cards and panels reach its right margin,
    // the cards keep their order without a gap growing between them.
    const auto wider = SamplerPageLayout::compute (1700, 1000, false);
    EXPECT_EQ (wider["filterCard"].getRight(), 1700 - 16);
    EXPECT_EQ (wider["mapPanel"].getRight(), 1700 - 16);
    EXPECT_EQ (wider["layerCard"].getX(), wider["zoneCard"].getRight() + 6);
    EXPECT_EQ (wider["filterCard"].getX(), wider["layerCard"].getRight() + 6);
    EXPECT_GT (wider["tablePanel"].getWidth(), 340);
    columnsInsideCards (wider, "1700 wide");
    // At 1200 px the gap between these two knobs is exactly 6: cutoff ends at 994 + 88 = 1082 and
    // reso starts at 1088. Anything more shows that the extra width also reaches the columns.
    EXPECT_GT (wider["resoKnob"].getX() - wider["cutoffKnob"].getRight(), 6) << "the columns spread";

    // Pins the exact switch: 1190 is the first width that gets the wide layout.
    EXPECT_FALSE (SamplerPageLayout::compute (1189, 880, false).wide);
    EXPECT_TRUE (SamplerPageLayout::compute (1190, 880, false).wide);
    const auto full = SamplerPageLayout::compute (1200, 880, true);
    EXPECT_EQ (full["mapFullscreenButton"], R (1166, 34, 28, 22));
    EXPECT_EQ (full["regionMap"], R (6, 60, 1188, 814));
    // A page far smaller than the layout needs must give empty rectangles, never negative sizes.
    // `places` is a member of a temporary, and the loop keeps that temporary alive; behind a
    // function returning a reference it would be gone before the first pass.
    for (const auto& [name, r] : SamplerPageLayout::compute (300, 200, false).places)
        EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << name;

    // The page places its children as computed, and the full-screen map hides the rest.
    page->setSize (1200, 880);
    EXPECT_EQ (page->regionMap.getBounds(), R (356, 663, 824, 207));
    EXPECT_EQ (page->velButton.getBounds(), R (464, 134, 36, 20));
    ASSERT_TRUE (guitest::click (page->mapFullscreenButton));
    EXPECT_EQ (page->regionMap.getBounds(), R (6, 60, 1188, 814));
    EXPECT_FALSE (page->zoneForm.volumeKnob.isVisible());
    EXPECT_EQ (page->mapFullscreenButton.getButtonText(), "[x]");
    page->setMapFullscreen (false);
    EXPECT_TRUE (page->zoneForm.volumeKnob.isVisible());
}

// Switches to the third layer and checks that the knobs, their modulation targets and the filter
// buttons now work on that layer and not on the first.
TEST_F (SamplerPageTest, ALayerSwitchRepointsEveryKnob)
{
    SamplerSide sampler (h->processor);
    h->editor->getSamplerPage().layerBar.switchEditLayer (2);
    auto& l = layer (2);
    // The expected targets are addresses inside layer 2. Comparing pointers catches a knob still
    // tied to another layer, even when the amounts in both are equal.
    const std::pair<ModulatableSlider*, ModAmounts*> knobs[] = {
        { &page->panKnob, &l.panMod }, { &page->glideKnob, &l.glideMod }, { &page->tuneKnob, &l.tuneMod },
        { &page->fineKnob, &l.fineMod }, { &page->cutoffKnob, &l.voiceFx.cutoffModAll },
        { &page->resoKnob, &l.voiceFx.resoModAll }, { &page->filterKeyKnob, &l.voiceFx.filterKeytrackMod },
        { &page->gainKeyKnob, &l.voiceFx.volKeytrackMod }, { &page->gainKnob, &l.gainMod },
        { &page->outputKnob, &l.outputGainMod }, { &page->zoneForm.volumeKnob, &l.zoneVolumeMod },
        { &page->zoneForm.zoneCoarseKnob, &l.zoneCoarseMod }, { &page->zoneForm.zoneFineKnob, &l.zoneFineMod },
        { &page->zoneForm.zonePanKnob, &l.zonePanMod } };
    for (auto [knob, amounts] : knobs)
    {
        ASSERT_NE (knob->target, nullptr) << knob->getName();
        EXPECT_EQ (knob->target->amounts, amounts) << knob->getName();
    }
    // Writes through the page while layer 2 is being edited; the first layer must keep its glide
    // of 0.
    page->glideKnob.setValue (300.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (l.glideMs.load(), 300.0f);
    EXPECT_FLOAT_EQ (layer (0).glideMs.load(), 0.0f);
    EXPECT_EQ (page->filterKeyKnob.paramId, "sampler_filtKey");
    EXPECT_EQ (page->zoneForm.volumeKnob.paramId, "zone_vol");
    // The per-voice filter's knobs read as the synth's voice FX panel reads them.
    EXPECT_EQ (page->resoKnob.getTextFromValue (0.3), "0.30");
    EXPECT_EQ (page->filterKeyKnob.getTextFromValue (0.25), "25%");
    EXPECT_EQ (page->gainKeyKnob.getTextFromValue (-0.5), "-50%");

    // A filter mode out of range lights LP, the mode the voices play.
    l.voiceFx.filterType = 7;
    page->refreshFromEngine();
    EXPECT_TRUE (page->lpButton.getToggleState());
    EXPECT_FALSE (page->bpButton.getToggleState());
    ASSERT_TRUE (guitest::click (page->hpButton));
    EXPECT_EQ (l.voiceFx.filterType.load(), 1);
    EXPECT_EQ (sampler.editLayer.load(), 2);
}

// The layers here are groups of zones inside one sampler layer, told apart by `layerIndex`; they
// are not the engines that `layer()` returns. The map has a tab for each group.
TEST_F (SamplerPageTest, MapLayerTabsShowSoloAndDeleteALayer)
{
    const int s = layer().importSampleFile (writeSine ("tabs.wav", 440.0, 4410));
    ASSERT_GE (s, 0);
    for (int i = 0; i < 3; ++i)
    {
        SF2Zone z;
        z.sampleIndex = s;
        z.keyLo = 20 * i;
        z.keyHi = 20 * i + 10;
        // Zones 0 and 1 go into group 0, which has no name, and zone 2 into group 1, "Strings". A
        // group without a name is shown as its index plus one, so "Layer 1".
        z.layerIndex = i == 2 ? 1 : 0;
        z.layerName = i == 2 ? "Strings" : "";
        layer().addZone (z);
    }
    page->refreshFromEngine();
    h->editor->resized();
    guitest::runFor (50);
    auto& map = page->regionMap;
    ASSERT_TRUE (map.tabsShown());
    ASSERT_EQ (map.layers.size(), 2u);
    EXPECT_EQ (map.layers[0].second, "Layer 1");
    EXPECT_EQ (map.layers[1].second, "Strings");
    // The first tab is showing, so a zone of the second group cannot be hit, even at the centre of
    // its own box.
    EXPECT_EQ (map.hitZone (map.zoneBounds (2).getCentreX(), map.zoneBounds (2).getCentreY()), -1) << "another layer's zone";

    // Two tabs share the width of the map, so `tw + tw / 2` is the middle of the second one.
    const int tw = map.getWidth() / 2;
    ASSERT_TRUE (guitest::click (map, { tw + tw / 2, 11 }));
    EXPECT_EQ (map.shownLayer, 1);
    EXPECT_EQ (map.hitZone (map.zoneBounds (2).getCentreX(), map.zoneBounds (2).getCentreY()), 2);
    // The spot at the right end of the second tab toggles solo for that group: the first click
    // stores its index 1, the second stores -1, meaning no solo.
    ASSERT_TRUE (guitest::click (map, { map.getWidth() - 9, 9 }));
    EXPECT_EQ (layer().soloLayer.load(), 1);
    ASSERT_TRUE (guitest::click (map, { map.getWidth() - 9, 9 }));
    EXPECT_EQ (layer().soloLayer.load(), -1);

    // Has to exist before the question is asked. It records the dialog and lets the deletion go
    // ahead, so the result can be checked right after the call.
    guitest::FakeDialogs dialogs;
    map.confirmDeleteLayer (0, "Layer 1");
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Delete Layer");
    EXPECT_TRUE (dialogs.asked.back().text.startsWith ("Delete layer \"Layer 1\" and its 2 zones?")) << dialogs.asked.back().text;
    ASSERT_EQ (layer().layerZones.size(), 1u);
    // The remaining group keeps index 1; deleting the group before it does not renumber it.
    EXPECT_EQ (layer().layerZones[0].layerIndex, 1);
    // Both deleted zones come back in one step, so deleting a group counts as a single command.
    page->commands.undo();
    EXPECT_EQ (layer().layerZones.size(), 3u);
}

// Paints the map into an image and probes single pixels of its keyboard, then checks the label
// shown while files are dragged over it.
TEST_F (SamplerPageTest, MapKeyboardShowsCoveringZonesTheRootAndTheDropKey)
{
    const int s = layer().importSampleFile (writeSine ("keys.wav", 440.0, 4410));
    const int t = layer().importSampleFile (writeSine ("keys2.wav", 220.0, 4410));
    ASSERT_GE (t, 0);
    SF2Zone low, high;
    low.sampleIndex = s;
    low.keyLo = 24;
    low.keyHi = 47;
    low.rootKey = 36;
    high = low;
    high.sampleIndex = t;
    high.keyLo = 48;
    high.keyHi = 59;
    high.rootKey = 55;
    layer().addZone (low);
    layer().addZone (high);
    page->refreshFromEngine();
    h->editor->resized();
    guitest::runFor (50);
    auto& map = page->regionMap;
    ASSERT_EQ (map.focusedZone, 0);
    // The keyboard takes the bottom 36 px of the map. Its black keys reach down 62 percent of
    // that: 36 * 62 / 100 is 22 in whole pixels.
    const int W = map.getWidth(), kbTop = map.getHeight() - 36, blackH = 36 * 62 / 100;
    // At more than 400 px each of the 128 keys is over 3 px wide, so the middle of a key stays
    // clear of its neighbours.
    ASSERT_GT (W, 400);
    // The left edge of key `k`, cut down to a whole pixel. On a map 824 px wide, key 29 starts at
    // 186 and key 30 at 193, so the centre of key 29 is 189.
    auto keyX = [W] (int k) { return (int) ((float) k * (1.0f / 128.0f) * (float) W); };
    auto centre = [&] (int k) { return (keyX (k) + keyX (k + 1)) / 2; };
    // Keeps num/den of each channel's distance to 255. With 10/13, a channel of 130 is 125 away,
    // 96 of that remains, and the result is 159.
    auto lighten = [] (juce::Colour c, int num, int den)
    {
        auto up = [=] (juce::uint8 v) { return (juce::uint8) (255 - (255 - v) * num / den); };
        return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()));
    };
    // Built from the map's own zone colour, so the test fixes how the keys are tinted from it but
    // not which colour a zone gets.
    auto whiteKey = [] (const SF2Zone& z) { return juce::Colour::fromHSV (RegionMap::zoneColour (z).getHue(), 0.3f, 0.88f, 1.0f); };
    auto blackKey = [] (const SF2Zone& z)
    {
        const auto c = RegionMap::zoneColour (z);
        return juce::Colour ((juce::uint8) (c.getRed() * 20 / 33), (juce::uint8) (c.getGreen() * 20 / 33), (juce::uint8) (c.getBlue() * 20 / 33));
    };

    auto img = guitest::paint (map);
    // White keys are probed 3 px below the end of the black ones, where no black key can cover
    // them. Black keys are probed near their top, just under the row used for the root bar.
    const int whiteY = kbTop + blackH + 3, blackY = kbTop + 4;
    struct Probe { const char* what; int x, y; juce::Colour expected; };
    // Keys 29, 53 and 77 are F and the key after each is F sharp, so each pair compares a white
    // and a black key under the same zone. Zone `low` covers 24-47, `high` covers 48-59, and 77
    // and 78 are free.
    const Probe probes[] = {
        { "a white key of the focused zone", centre (29), whiteY, lighten (whiteKey (low), 10, 13) },
        { "a black key of the focused zone", centre (30), blackY, lighten (blackKey (low), 20, 27) },
        { "a white key of another zone", centre (53), whiteY, whiteKey (high) },
        { "a black key of another zone", centre (54), blackY, blackKey (high) },
        { "a white key no zone covers", centre (77), whiteY, juce::Colour (0xffbec8d8) },
        { "a black key no zone covers", centre (78), blackY, juce::Colour (0xff0c1018) },
        { "the focused zone's root bar", centre (36), kbTop + 2, juce::Colour (0xffcc7700) },
    };
    for (const auto& p : probes)
        EXPECT_TRUE (guitest::near (img.getPixelAt (p.x, p.y), p.expected, 3))
            << p.what << ": " << guitest::hex (img.getPixelAt (p.x, p.y)) << " not " << guitest::hex (p.expected);

    // The root bar follows the focused zone.
    page->selectZone (1);
    img = guitest::paint (map);
    EXPECT_TRUE (guitest::near (img.getPixelAt (centre (55), kbTop + 2), juce::Colour (0xffcc7700), 3));
    // Uses a much wider tolerance than the match above, so the old root must have clearly lost the
    // bar's colour, not just shifted a little.
    EXPECT_FALSE (guitest::near (img.getPixelAt (centre (36), kbTop + 2), juce::Colour (0xffcc7700), 30));
    EXPECT_TRUE (guitest::near (img.getPixelAt (centre (53), whiteY), lighten (whiteKey (high), 10, 13), 3));

    // Files dragged over an empty part of the map name the key under the pointer.
    auto whiteText = [&] (const juce::Image& im, int x)
    {
        int n = 0;
        for (int y = 4; y < 18; ++y)
            for (int px = x + 4; px < juce::jmin (W, x + 54); ++px)
                n += im.getPixelAt (px, y).getBrightness() > 0.9f ? 1 : 0;
        return n;
    };
    // `keyX` rounds down, so its pixel can still belong to the key below. At 824 px, key 100
    // starts at 643.75: pixel 643 is still key 99, and 644 is key 100.
    const int dropX = keyX (100) + 1;
    EXPECT_EQ (map.keyAtX (dropX), 100);
    // Positions beyond either side of the map give the first or the last key, never a number
    // outside 0-127.
    EXPECT_EQ (map.keyAtX (-20), 0);
    EXPECT_EQ (map.keyAtX (W + 20), 127);
    const juce::StringArray files { writeSine ("over.wav", 440.0, 441).getFullPathName() };
    // No label may be there before the drag, or the count after it would prove nothing. Leaving
    // the map has to bring it back to 0.
    EXPECT_EQ (whiteText (guitest::paint (map), dropX), 0);
    map.fileDragEnter (files, dropX, 40);
    EXPECT_GT (whiteText (guitest::paint (map), dropX), 4) << "the drop key's name";
    map.fileDragExit (files);
    EXPECT_EQ (whiteText (guitest::paint (map), dropX), 0);
}
