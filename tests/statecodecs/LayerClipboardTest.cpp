// The layer clipboard: the tree of a layer pair, its paste over another pair, and paste and
// import while another thread plays the processor.
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "state/PresetFxSnapshots.h"
#include "instrument/operations/LayerBundle.h"
#include "core/settings/Produits.h"
#include "samplerfiles/SamplerFilesTestUtil.h"
#include "instrument/operations/LayerClipboard.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
// Pair 1 gets a sampler bank, a synth setting, an engine name and mixer values, so a copy of it
// has something to carry; the other pairs stay as a new processor makes them. The engines, the
// values and the EditingSide and DocumentSide temporaries reach the state of the same processor,
// which is why a write through one shows up in a copy.
struct ClipboardFixture : ::testing::Test
{
    // Declared first because engines and values are built from *p. Members are destroyed in
    // reverse order, so the processor also outlives them.
    OwnedProcessor p;
    SoundEngines engines { *p };
    MixerValues values { *p };
    juce::File bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");

    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs against a pair without its
        // bank.
        ASSERT_TRUE (bank.existsAsFile());
        juce::String error;
        ASSERT_TRUE (engines.samplerLayers[1].loadSF2 (bank, error)) << error;
        engines.samplerLayers[1].selectPreset (5);
        engines.synthLayers[1].params.filterCutoff = 0.3f;
        EditingSide (*p).engineName[1] = "Warm";
        // Each mixer value set here differs from the default an absent attribute pastes (volume
        // 0.5 against 1, high velocity 100 against 127), so a value lost on the way shows up as a
        // difference.
        values.layerVolume[1] = 0.5f;
        values.layerPan[1] = -0.25f;
        values.layerMuted[1] = true;
        values.layerGroup[1] = 2;
        values.layerName[1] = "Keys";
        values.layerKeyLo[1] = 36;
        values.moogVolume[1] = 0.75f;
        values.moogActive[1] = false;
        values.moogName[1] = "Pad";
        values.moogVelHi[1] = 100;
    }

    // Imported samples are kept in this folder. gtest calls TearDown after a failed assertion too,
    // so one test's files do not reach the next.
    void TearDown() override { Produits::sousDossier ("Samples").deleteRecursively(); }

    /** Pair n as a tree without the copied index, for comparing two pairs. */
    juce::String pairText (int n)
    {
        // The result is dereferenced unchecked, so n must be a valid pair: copy gives null for a
        // bad index. Without removing `i`, pairs 1 and 3 would differ by their index alone.
        auto tree = LayerClipboard::copy (*p, n);
        tree->removeAttribute ("i");
        return tree->toString();
    }
};
} // namespace

TEST_F (ClipboardFixture, ACopyPastedOnAnotherPairMakesItTheSame)
{
    const auto tree = LayerClipboard::copy (*p, 1);
    ASSERT_NE (tree, nullptr);
    EXPECT_EQ (tree->getTagName(), "OndavellLayerClipboard");
    EXPECT_EQ (tree->getIntAttribute ("i"), 1);
    juce::StringArray tags;
    for (auto* c : tree->getChildIterator())
        tags.add (c->getTagName());
    // Joining the tags checks their names, number and order in one comparison; the attribute names
    // below are checked the same way, ten for the layer and ten for the moog.
    EXPECT_EQ (tags.joinIntoString (" "), "Layer Moog Mixer");
    juce::StringArray names;
    const auto* mixer = tree->getChildByName ("Mixer");
    for (int i = 0; i < mixer->getNumAttributes(); ++i)
        names.add (mixer->getAttributeName (i));
    EXPECT_EQ (names.joinIntoString (" "), "layerVolume layerPan layerMuted layerActive layerGroup layerName layerKeyLo "
                                           "layerKeyHi layerVelLo layerVelHi moogVolume moogPan moogMuted moogActive "
                                           "moogGroup moogName moogKeyLo moogKeyHi moogVelLo moogVelHi");

    // The copied index plays no part: the pair lands on index 3 whatever `i` says.
    ASSERT_TRUE (LayerClipboard::paste (*p, tree.get(), 3));
    EXPECT_EQ (pairText (3), pairText (1));
    // Both texts above come from copy, so a value that copy left out would be equal in both. These
    // lines look at the live state of pair 3 instead.
    EXPECT_EQ (engines.samplerLayers[3].preset, 5);
    EXPECT_EQ (engines.samplerLayers[3].sf2, bank.getFullPathName());
    EXPECT_FLOAT_EQ (engines.synthLayers[3].params.filterCutoff.load(), 0.3f);
    EXPECT_EQ (EditingSide (*p).engineName[3], "Warm");
    EXPECT_EQ (values.layerName[3], "Keys");
    EXPECT_FALSE (values.moogActive[3].load());
    EXPECT_EQ (values.moogVelHi[3].load(), 100);
    // The bank exists on disk, so the report for the pasted layer is empty.
    EXPECT_EQ (DocumentSide (*p).layerMissingSamples[3], 0);
    EXPECT_TRUE (DocumentSide (*p).layerMissingSf2[3].isEmpty());
    EXPECT_FALSE (engines.samplerLayers[0].hasSoundSource());   // the others are left alone
}

TEST_F (ClipboardFixture, AbsentMixerAttributesPasteTheirDefaults)
{
    // The getter runs after the paste and gives text, so floats, flags, integers and names share
    // one comparison: a flag that is on reads as "1".
    struct Case { const char* attribute; std::function<juce::String()> pasted; const char* expected; };
    const Case cases[] = {
        { "layerVolume", [&] { return juce::String (values.layerVolume[2].load()); }, "1" },
        { "layerPan", [&] { return juce::String (values.layerPan[2].load()); }, "0" },
        { "layerMuted", [&] { return juce::String ((int) values.layerMuted[2].load()); }, "0" },
        { "layerActive", [&] { return juce::String ((int) values.layerActive[2].load()); }, "1" },
        { "layerGroup", [&] { return juce::String (values.layerGroup[2].load()); }, "0" },
        { "layerName", [&] { return values.layerName[2]; }, "" },
        { "layerKeyLo", [&] { return juce::String (values.layerKeyLo[2].load()); }, "0" },
        { "layerKeyHi", [&] { return juce::String (values.layerKeyHi[2].load()); }, "127" },
        { "moogVolume", [&] { return juce::String (values.moogVolume[2].load()); }, "1" },
        { "moogActive", [&] { return juce::String ((int) values.moogActive[2].load()); }, "1" },
        { "moogName", [&] { return values.moogName[2]; }, "" },
        { "moogVelHi", [&] { return juce::String (values.moogVelHi[2].load()); }, "127" },
    };
    // The pair is filled again for each case, because the paste of the case before has left a
    // default in it.
    for (const auto& c : cases)
    {
        // Pair 2 starts from values unlike every default.
        values.layerVolume[2] = 0.1f; values.layerPan[2] = 0.5f; values.layerMuted[2] = true; values.layerActive[2] = false;
        values.layerGroup[2] = 1; values.layerName[2] = "x"; values.layerKeyLo[2] = 9; values.layerKeyHi[2] = 9;
        values.moogVolume[2] = 0.1f; values.moogActive[2] = false; values.moogName[2] = "y"; values.moogVelHi[2] = 9;
        auto tree = LayerClipboard::copy (*p, 2);
        // Only this attribute goes, and the pair is pasted onto itself. With layerKeyHi removed,
        // the 9 must become 127; a paste that skipped absent attributes would leave 9.
        tree->getChildByName ("Mixer")->removeAttribute (c.attribute);
        ASSERT_TRUE (LayerClipboard::paste (*p, tree.get(), 2)) << c.attribute;
        EXPECT_EQ (c.pasted(), c.expected) << c.attribute;
    }
    // Flags read any non-zero integer as on; tags are found whatever their case.
    auto tree = LayerClipboard::copy (*p, 2);
    tree->getChildByName ("Mixer")->setAttribute ("layerMuted", "7");
    // A Mixer that is not found makes paste return false, so the assertion below settles the
    // question of case.
    tree->getChildByName ("Mixer")->setTagName ("MIXER");
    ASSERT_TRUE (LayerClipboard::paste (*p, tree.get(), 2));
    EXPECT_TRUE (values.layerMuted[2].load());
}

TEST_F (ClipboardFixture, ATreeMissingAPartPastesNothing)
{
    const auto before = pairText (0);
    for (const char* missing : { "Layer", "Moog", "Mixer" })
    {
        // A fresh copy for each round, so exactly one part is absent at a time.
        auto tree = LayerClipboard::copy (*p, 1);
        tree->deleteAllChildElementsWithTagName (missing);
        EXPECT_FALSE (LayerClipboard::paste (*p, tree.get(), 0)) << missing;
        // The whole pair is compared, so a paste that wrote the Layer before noticing that the
        // Mixer was absent would fail here.
        EXPECT_EQ (pairText (0), before) << missing;
    }
    EXPECT_FALSE (LayerClipboard::paste (*p, nullptr, 0));
    auto tree = LayerClipboard::copy (*p, 1);
    // Pairs run from 0 to 3: 4 is the first index past the end, and paste refuses it even with a
    // complete tree.
    EXPECT_FALSE (LayerClipboard::paste (*p, tree.get(), 4));
    EXPECT_EQ (LayerClipboard::copy (*p, -1), nullptr);
}

TEST_F (ClipboardFixture, PastingAPairOntoItselfForgetsItsSnapshotsAndRebuildsTheMissingReport)
{
    // Filed under layer 1, the bank's path and preset 5, which is the sound the pair already has.
    // Pasting the same sound back must still drop it.
    EditingSide (*p).presetFxSnapshots.store (1, bank.getFullPathName(), 5, "<PresetFx/>");
    // A stale count: the paste has to replace the 9 with its own result, not add to it.
    DocumentSide (*p).layerMissingSamples[1] = 9;
    auto tree = LayerClipboard::copy (*p, 1);
    ASSERT_TRUE (LayerClipboard::paste (*p, tree.get(), 1));
    EXPECT_FALSE (EditingSide (*p).presetFxSnapshots.contains (1, bank.getFullPathName(), 5));
    EXPECT_EQ (DocumentSide (*p).layerMissingSamples[1], 0);

    // A tree whose bank has gone: the report names it for the layer pasted on.
    tree->getChildByName ("Layer")->getChildByName ("Sampler")->setAttribute ("sf2", "/nowhere/Gone.sf2");
    // An absent bank does not make the paste fail; it returns true and the loss is told through
    // the report.
    ASSERT_TRUE (LayerClipboard::paste (*p, tree.get(), 1));
    EXPECT_TRUE (DocumentSide (*p).layerMissingSf2[1].contains ("Gone.sf2")) << DocumentSide (*p).layerMissingSf2[1];
}

TEST_F (ClipboardFixture, PasteAndImportWhileTheAudioThreadPlaysNeverAllocateThere)
{
    constexpr int block = 512;
    audioProcessor (*p).setRateAndBufferSizeDetails (48000.0, block);
    audioProcessor (*p).prepareToPlay (48000.0, block);
    const auto folder = sftest::freshFolder ("clipboardAudio");
    ASSERT_TRUE (LayerBundle::exportLayer (*p, folder, "Keys", 1));
    auto tree = LayerClipboard::copy (*p, 1);
    ASSERT_TRUE (LayerClipboard::paste (*p, tree.get(), 0));

    std::atomic<bool> stop { false }, warmedUp { false };
    std::atomic<long> allocations { 0 };
    std::atomic<int> blocks { 0 };
    // A plain bool is enough: the audio thread alone writes it, and it is read here only after
    // join. The atomics above are used by both threads while they run.
    bool finite = true;
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        // Reserved before the counter is armed, so that adding the events below does not allocate
        // and get blamed on the processor.
        midi.ensureSize (4096);
        for (int b = 0; ! stop.load(); ++b)
        {
            midi.clear();
            // Chords on every layer's keys, renewed every 8 blocks.
            if (b % 8 == 0)
                for (int k = 0; k < 4; ++k)
                    midi.addEvent (juce::MidiMessage::noteOn (2 + k, 48 + 7 * k + (b / 8) % 5, (juce::uint8) 100), 0);
            // Block 14 gives 14 % 8 = 6 and 14 / 8 = 1, so it releases 49, 56, 63 and 70, the
            // notes pressed at block 8. Both blocks share the same b / 8, which is what makes the
            // notes match.
            if (b % 8 == 6)
                for (int k = 0; k < 4; ++k)
                    midi.addEvent (juce::MidiMessage::noteOff (2 + k, 48 + 7 * k + (b / 8) % 5), 0);
            buffer.clear();
            // Blocks 0 to 31 go uncounted, which leaves room for what is allocated on first use.
            // The counter is armed and disarmed on the audio thread itself.
            if (b == 32)
            {
                testsupport::AllocationCounter::arm();
                warmedUp = true;
            }
            audioProcessor (*p).processBlock (buffer, midi);
            // Once false it stays false, so one bad block is remembered until the end.
            finite = finite && testsupport::allFinite (buffer);
            ++blocks;
        }
        // If stop comes before block 32 the counter was not armed, and there is nothing to disarm.
        if (warmedUp)
            allocations = testsupport::AllocationCounter::disarm();
    });
    // EXPECT, not ASSERT, until the join: a return from here would destroy a joinable std::thread,
    // which ends the whole program.
    EXPECT_TRUE (testsupport::waitFor ("the audio thread's warm-up blocks", [&] { return warmedUp.load(); }));

    // Each operation lands while blocks are running.
    auto waitBlocks = [&] (int n)
    {
        // Counted from now: at 40 finished blocks and n = 4, the wait ends at 44.
        const int target = blocks.load() + n;
        EXPECT_TRUE (testsupport::waitFor ("audio blocks after the operation", [&] { return blocks.load() >= target; }));
    };
    for (int round = 0; round < 3; ++round)
    {
        // The three rounds paste on pairs 0, 1 and 2 and import on 2, 3 and 2, so a playing pair
        // is overwritten, pair 1 by its own copy.
        EXPECT_TRUE (LayerClipboard::paste (*p, tree.get(), round % 4));
        waitBlocks (4);
        EXPECT_TRUE (LayerBundle::importLayer (*p, folder.getChildFile ("Keys.ovak"), 2 + round % 2));
        waitBlocks (4);
    }
    // The join must come before finite and allocations are read: the thread stores the count as
    // its last act.
    stop = true;
    audio.join();
    EXPECT_TRUE (finite);
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_TRUE (engines.samplerLayers[2].hasSoundSource());
    EXPECT_TRUE (engines.samplerLayers[3].hasSoundSource());
}
