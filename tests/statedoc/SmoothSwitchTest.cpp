#include "StateDocTestSupport.h"
#include "instrument/DriverSide.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/synth/MoogEngine.h"
#include "tools/render/PacedRoad.h"
#include "instrument/document/PresetFile.h"
#include "effects/FxEffectRegistry.h"
#include <chrono>
#include <thread>
#include "effects/FxSlotParams.h"

// The smooth switch against a road that runs like a device: a thread calls processBlock at real-time
// pace while the test's main thread, as the message thread, asks for switches and runs the timers.
namespace
{
constexpr double rate = 48000.0;
constexpr int note = 57;   // 220 Hz before any transposition

/** Plays the note in the first block and again in the block after each state change that brings
    the count to at least `state0 + replayFrom`, so a new document sounds as soon as it is applied.
    (With two documents applied a few blocks apart, replaying only for the last keeps the first
    one's voice from sounding on beside the second's.) */
PacedRoad::MidiSource replayingNote (int state0, int replayFrom = 1)
{
    return [seen = state0, state0, replayFrom] (juce::MidiBuffer& midi, juce::int64, int,
                                                const PacedRoad::Block* previous) mutable {
        if (previous == nullptr || (previous->stateCount != seen && previous->stateCount >= state0 + replayFrom))
            midi.addEvent (juce::MidiMessage::noteOn (2, note, (juce::uint8) 110), 0);
        if (previous != nullptr)
            seen = previous->stateCount;
    };
}

/** A processor that plays only synth layer 1, prepared for `block`. */
OwnedProcessor synthOnlyProcessor (int block)
{
    auto p = statedoc::freshProcessor();
    SoundEngines engines (*p);
    for (size_t i = 1; i < 4; ++i)
        MixerValues (*p).moogActive[i] = false;
    engines.synthLayers[0].params.enabled = true;
    engines.synthLayers[0].params.ampSustain = 1.0f;
    audioProcessor (*p).setRateAndBufferSizeDetails (rate, block);
    audioProcessor (*p).prepareToPlay (rate, block);
    return p;
}

/** The processor's document with synth layer 1 transposed by `semis`. */
std::unique_ptr<juce::XmlElement> transposedDocument (OndavellProcessor& p, float semis)
{
    SoundEngines engines (p);
    const float kept = engines.synthLayers[0].params.tuneSemis.load();
    engines.synthLayers[0].params.tuneSemis = semis;
    auto doc = DocumentSide (p).createStateXml ("T");
    engines.synthLayers[0].params.tuneSemis = kept;
    return doc;
}

double pitchAt (const PacedRoad& road, int firstBlock)
{
    const int start = firstBlock * road.block;
    const int n = 4096;
    if (start + n > road.audio.getNumSamples())
        return 0.0;
    return testsupport::peakFrequency (road.audio.getReadPointer (0, start), n, rate);
}

double hz (float semis) { return 440.0 * std::pow (2.0, (note + semis - 69) / 12.0); }

constexpr float minus60dB = 0.001f;
} // namespace

class SmoothSwitchPaced : public ::testing::TestWithParam<int>
{
protected:
    /** Starts the paced road on `p`, waits `leadSeconds` running the message loop, and returns the
        index of the block in progress. */
    int startRoad (OndavellProcessor& p, int replayFrom = 1, double leadSeconds = 0.4)
    {
        road = std::make_unique<PacedRoad> (p, rate, GetParam(), (juce::int64) (1.2 * rate),
                                            replayingNote (DocumentSide (p).stateChangeCounter.load(), replayFrom));
        EXPECT_TRUE (testsupport::waitFor ("the road's lead-in", [&] { return road->blocksDone() * GetParam() >= (int) (leadSeconds * rate); },
                                           roadWaitMs, testsupport::WhileWaiting::runMessages));
        return road->blocksDone();
    }
    /** Runs the message loop until the road has played every block. */
    void finishRoad()
    {
        EXPECT_TRUE (testsupport::waitFor ("the road's last block", [&] { return road->finished(); },
                                           roadWaitMs, testsupport::WhileWaiting::runMessages));
        road->join();
    }
    /** The most a road of 1.2 s is waited for: far above its pace on a busy machine. */
    static constexpr int roadWaitMs = 60000;
    std::unique_ptr<PacedRoad> road;
};

TEST_P (SmoothSwitchPaced, NewDocumentIsSilentUntilTheRampUp)
{
    const int block = GetParam();
    auto p = synthOnlyProcessor (block);
    DocumentSide doc (*p);
    const auto newDoc = transposedDocument (*p, 19.0f);
    const int state0 = doc.stateChangeCounter.load();
    bool completed = false;

    const int callBlock = startRoad (*p);
    {
        auto copy = std::make_unique<juce::XmlElement> (*newDoc);
        doc.applyStateXmlSmooth (*copy, [&] { completed = true; });
        copy.reset();   // the caller may drop its document at once
    }
    finishRoad();

    ASSERT_TRUE (completed);
    EXPECT_FLOAT_EQ (SoundEngines (*p).synthLayers[0].params.tuneSemis.load(), 19.0f);
    EXPECT_EQ (DriverSide (*p).masterGainTarget.load(), 1.0f);
    const auto& blocks = road->blocks;
    const int up = road->rampUpBlock (callBlock);
    ASSERT_GE (up, 0) << "the output came back";
    EXPECT_GT (blocks[(size_t) up].stateCount, state0) << "the ramp-up follows the apply";
    // Every block that started after the apply and before the ramp-up (those the new document can
    // reach, its note played again at once) is silent.
    for (int b = 1; b < up; ++b)
        if (blocks[(size_t) b - 1].stateCount != state0)
            EXPECT_LT (blocks[(size_t) b].peak, minus60dB) << "block " << b << " of " << block;

    EXPECT_NEAR (pitchAt (*road, callBlock - 4096 / block - 1), hz (0.0f), hz (0.0f) * 0.03) << "the old sound";
    EXPECT_NEAR (pitchAt (*road, up + 1), hz (19.0f), hz (19.0f) * 0.03) << "the new sound after the ramp-up";
}

TEST_P (SmoothSwitchPaced, OverlappingSwitchesStaySilentUntilTheLastAndApplyInOrder)
{
    const int block = GetParam();
    auto p = synthOnlyProcessor (block);
    DocumentSide doc (*p);
    const auto first = transposedDocument (*p, 19.0f);
    const auto second = transposedDocument (*p, 7.0f);
    const int state0 = doc.stateChangeCounter.load();
    std::vector<int> completions;

    const int callBlock = startRoad (*p, 2);
    doc.applyStateXmlSmooth (*first, [&] { completions.push_back (1); });
    const auto firstCall = juce::Time::getMillisecondCounter();
    // The second call 10 ms later, without running the message loop in between.
    while (juce::Time::getMillisecondCounter() - firstCall < 10)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    doc.applyStateXmlSmooth (*second, [&] { completions.push_back (2); });
    finishRoad();

    EXPECT_EQ (completions, (std::vector<int> { 1, 2 }));
    EXPECT_FLOAT_EQ (SoundEngines (*p).synthLayers[0].params.tuneSemis.load(), 7.0f) << "the second state wins";
    const auto& blocks = road->blocks;
    const int up = road->rampUpBlock (callBlock);
    ASSERT_GE (up, 0);
    EXPECT_GE (blocks[(size_t) up].stateCount, state0 + 2) << "no ramp-up before the second apply";
    bool silentYet = false;
    for (int b = callBlock; b < up; ++b)
    {
        if (silentYet)
            EXPECT_LT (blocks[(size_t) b].peak, minus60dB) << "block " << b << " of " << block;
        silentYet = silentYet || blocks[(size_t) b].gainAfter == 0.0f;
    }
    EXPECT_NEAR (pitchAt (*road, up + 1), hz (7.0f), hz (7.0f) * 0.03);
}

INSTANTIATE_TEST_SUITE_P (Blocks, SmoothSwitchPaced, ::testing::Values (64, 512, 2048));

TEST (SmoothSwitch, WithoutAudioTheMessageThreadAppliesTheDocument)
{
    // Never prepared and never run; then prepared, run a little and stopped. Once no block has come
    // for the idle wait, the message thread applies the document itself (how soon is a matter of
    // the machine's load, so only that it happens is checked here).
    for (const bool ranBefore : { false, true })
    {
        auto p = statedoc::freshProcessor();
        DriverSide driver (*p);
        if (ranBefore)
        {
            audioProcessor (*p).setRateAndBufferSizeDetails (rate, 512);
            audioProcessor (*p).prepareToPlay (rate, 512);
            juce::AudioBuffer<float> b (2, 512);
            juce::MidiBuffer midi;
            for (int i = 0; i < 4; ++i)
                audioProcessor (*p).processBlock (b, midi);
        }
        const auto doc = transposedDocument (*p, 5.0f);
        DocumentSide (*p).applyStateXmlSmooth (*doc, {});
        EXPECT_EQ (driver.masterGainTarget.load(), 0.0f);
        EXPECT_TRUE (testsupport::waitFor ("the document applied on the message thread",
                                           [&] { return SoundEngines (*p).synthLayers[0].params.tuneSemis.load() == 5.0f; },
                                           20000, testsupport::WhileWaiting::runMessages))
            << "ran before: " << ranBefore;
        EXPECT_EQ (driver.masterGainTarget.load(), 1.0f);
    }
}

TEST (SmoothSwitch, RendererReportsTheGapOfASwitchMidRender)
{
    const auto dir = testsupport::testHome().getChildFile ("switch-render");
    dir.createDirectory();
    const auto preset = dir.getChildFile ("target.xml");
    {
        auto p = statedoc::freshProcessor();
        SoundEngines (*p).synthLayers[0].params.tuneSemis = 12.0f;
        ASSERT_TRUE (PresetFile::ecrire (*p, preset, "target").wasOk());
    }
    const auto wav = dir.getChildFile ("switch.wav");
    auto r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--switch-to", preset.getFullPathName(), "--switch-at", "0.3",
                                                                "--seconds", "0.8", "--block", "256", "--out", wav.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto line = r.output.fromFirstOccurrenceOf ("switch gap: ", false, false).upToFirstOccurrenceOf (" ms", false, false);
    EXPECT_TRUE (line.isNotEmpty() && line.containsOnly ("0123456789.")) << r.output;
    EXPECT_TRUE (wav.existsAsFile());

    // A file that is not a preset: its reason, exit 1, nothing written.
    wav.deleteFile();
    r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--switch-to", dir.getChildFile ("none.xml").getFullPathName(),
                                                           "--switch-at", "0.1", "--seconds", "0.5", "--out", wav.getFullPathName() });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (r.output.contains ("--switch-to")) << r.output;
    EXPECT_FALSE (wav.existsAsFile());
}

TEST (SmoothSwitch, EffectObjectsAreBuiltBeforeTheFadeAndNoBlockAllocates)
{
    // The new document's chains hold objects built on the message thread (Cloud Seed, a beat-slot
    // effect) and slot-resident effects with memory of their own (reverb, phaser). They are built
    // when the switch is asked for, while the old sound plays; from the start of the fade to the
    // completion nothing is built, and the blocks, played on this thread between the message
    // loop's turns, never allocate.
    const auto doc = []
    {
        auto source = synthOnlyProcessor (512);
        SoundEngines sourceEngines (*source);
        const auto set = [] (FxSlotChain& chain, int index, FxSlotType type) {
            chain.slots[(size_t) index].type = (int) type;
            chain.slots[(size_t) index].enabled = true;
            chain.slots[(size_t) index].mix = 0.5f;
        };
        set (sourceEngines.masterFxChain, 0, FxSlotType::CloudSeed);
        sourceEngines.masterFxChain.slots[0].csMode = 4;
        set (sourceEngines.masterFxChain, 1, FxSlotType::Reverb);
        set (sourceEngines.masterFxChain, 2, FxSlotType::SlotsChorus);
        set (sourceEngines.synthLayers[0].chain, 3, FxSlotType::Phaser);
        set (sourceEngines.synthLayers[0].chain, 4, FxSlotType::CloudSeed);
        return DocumentSide (*source).createStateXml ("Chains");
    }();   // the source processor is gone before the switch

    auto p = synthOnlyProcessor (512);
    SoundEngines engines (*p);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi, none;
    midi.addEvent (juce::MidiMessage::noteOn (2, note, (juce::uint8) 110), 0);
    for (int b = 0; b < 8; ++b)
        audioProcessor (*p).processBlock (buffer, b == 0 ? midi : none);

    const int before = FxEffectRegistry::objectsMade();
    int atCompletion = -1;
    DocumentSide (*p).applyStateXmlSmooth (*doc, [&] { atCompletion = FxEffectRegistry::objectsMade(); });
    const int atFade = FxEffectRegistry::objectsMade();
    EXPECT_EQ (DriverSide (*p).masterGainTarget.load(), 0.0f);
    EXPECT_GE (atFade - before, 5) << "the chains' objects are built before the fade";

    long allocations = 0;
    for (int b = 0, after = 0; b < 200 && after < 8; ++b)
    {
        {
            testsupport::ScopedAllocationCount count;
            audioProcessor (*p).processBlock (buffer, none);
            allocations += count.count();
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        after += atCompletion >= 0 ? 1 : 0;
    }
    ASSERT_GE (atCompletion, 0) << "the switch completed";
    EXPECT_EQ (atCompletion, atFade) << "nothing was built between the fade and the completion";
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (engines.masterFxChain.slots[0].type.load(), (int) FxSlotType::CloudSeed);
    EXPECT_EQ (engines.synthLayers[0].chain.slots[3].type.load(), (int) FxSlotType::Phaser);
    for (auto* chain : { &engines.masterFxChain, &engines.synthLayers[0].chain })
    {
        juce::String why;
        EXPECT_TRUE (chain->builtEffectsInUse (why)) << why;
    }
}
