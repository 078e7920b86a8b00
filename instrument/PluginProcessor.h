#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "core/modulation/ModAmounts.h"
#include "core/metering/LUFSMeter.h"
#include "core/modulation/GlobalModulation.h"
#include "core/midi/MicrotonalTuning.h"
#include "core/modulation/GlobalPerformanceParams.h"
#include "core/modulation/Macros808.h"
#include "core/realtime/KeyboardQueue.h"
#include "core/realtime/RelaxedValue.h"
#include "core/realtime/ConstructionPrivee.h"
#include "instrument/AnnonceLatence.h"
#include "instrument/EngineDemand.h"
#include "instrument/OwnedProcessor.h"
#include <array>
#include <atomic>
#include <functional>
#include <memory>

class ArpeggiatorEngine;
class AudioRoad;
class DNAEngine;
class EcouteHote;
class FmEngine;
class FxSlotChain;
class MidiFilePlayer;
class MoogEngine;
class NoteSources;
class PhysicalRoad;
class PitchAnalyzer;
class PresetFxSnapshots;
class SamplerEngine;
class SmoothSwitch;
class StagedDocument;
class StateDocument;
class StepSeqEngine;
struct ArpData;
struct MoteursPhysiques;
namespace Seq { class Engine; class Song; }

/** The one audio processor of the instrument: owns every engine, chain, meter and mixer value by
    value for its whole life, and runs the audio road once per block.
    Editors hold a reference and read and write its members directly; every member the audio thread
    reads while editors write is an atomic. The engines, chains and note sources are named here by
    reference only: a file that uses one includes that one's own header.
    Thread: constructed, prepared and destroyed on the message thread; processBlock on the audio thread.
    A private processor (an offline rendering's) is built, driven and destroyed on one worker thread. */
class OndavellProcessor : private ConstructionPrivee, public juce::AudioProcessor
{
    /** The engines, chains and note sources, and the audio road and its physical stretch that run
        them (instrument/AudioRoad.h, PhysicalRoad.h, NoteSources.h); built first and destroyed
        last; the members below that name them are references into it. */
    struct Parts;
    std::unique_ptr<Parts> parts;

public:
    /** A live processor does the whole start-up work (built-in tables and DNA instrument
        installed, the macro manager built, the DNA folder watched). A private one skips it: it
        loads the DNA instrument folder once, starts no timer, posts nothing to the message thread
        (its chains are synced by whoever drives it), never writes the settings, keeps the macros
        at their start value and does not load a Soundbank SoundFont at prepare. Thread: message (live) or the
        rendering's worker (private). */
    explicit OndavellProcessor (ProcessorMode mode = ProcessorMode::live);
    ~OndavellProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Ondavell"; }
    /** Sizes every buffer and hands the rate to every engine. Thread: message (audio stopped). */
    void prepareToPlay (double sampleRate, int blockSize) override;
    void releaseResources() override;
    /** The audio road. Thread: audio. */
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 1.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;

    //==============================================================================
    /** The whole-instrument document `OndavellPreset` named `name` (see instrument/document/StateDocument.h):
        every block in its fixed order, then the carried unknown elements. The caller owns it.
        Only reads the processor (atomic loads; the one lock is niveauPour's). Thread: message, or
        a preview renderer's own thread for its private processor. Allocates. */
    std::unique_ptr<juce::XmlElement> createStateXml (const juce::String& name) const;
    /** Applies a document: a root that is not `OndavellPreset` (any case) changes nothing;
        otherwise every block in the reading order, what could not be loaded collected in
        loadReport, and stateChangeCounter raised once at the end. Nothing is refused half-way.
        Thread: as createStateXml; the audio thread may keep running (the smooth switch fades the
        output around it). `staged`, when not null, holds parts read ahead from this very `root`
        (see instrument/document/StagedDocument.h), taken instead of reading them again. */
    void applyStateXml (const juce::XmlElement& root, const StagedDocument* staged = nullptr);
    /** Applies a document behind a fade (see instrument/operations/SmoothSwitch.h): the output goes silent, the
        document (copied here, so the caller may delete it at once) is applied on the message thread
        once the road has played a block at gain 0, then the output fades back in and `done` (may be
        empty) runs. Switches apply in call order; the output stays silent until the last one.
        Returns at once. Thread: message. Allocates. */
    void applyStateXmlSmooth (const juce::XmlElement& document, std::function<void()> done);

    /** The document's writer and reader, with what the last apply carried and could not load
        (instrument/document/StateDocument.h). Thread: message. */
    StateDocument& stateDocument() noexcept;
    /** Set for the application's own processor only: its applies keep `dnaOn` of the settings file
        up to date. A private processor (preview, tools, tests) never writes settings. */
    bool writesSettings = false;
    /** The 808 macro block of synth layer 1. */
    Macros808 macros808;

    //==============================================================================
    // Run-time timing values in ms, written by the road once per block, read by the CPU profile
    // without a lock (each a whole value).
    RelaxedValue<float> midiStageMs { 0.0f }, masterFxRenderMs { 0.0f }, blockDurationMs { 1.0f };
    std::array<RelaxedValue<float>, 4> layerRenderMs {}, moogRenderMs {}, physRenderMs {};

    // Physical-layer selection.
    std::atomic<int> modelShown { 0 };
    std::array<std::atomic<int>, 4> layerPhysModel { 0, 1, 2, 3 };
    std::atomic<int> physEditLayer { 0 };

    // Names.
    std::array<juce::String, 4> layerName, moogName, engineName;

    // Mixer values of the four sampler and the four synth layers.
    std::array<std::atomic<float>, 4> layerVolume { 1.0f, 1.0f, 1.0f, 1.0f }, layerPan {};
    std::array<std::atomic<bool>, 4> layerMuted {}, layerSolo {}, layerActive { true, true, true, true };
    std::array<std::atomic<float>, 4> moogVolume { 1.0f, 1.0f, 1.0f, 1.0f }, moogPan {};
    std::array<std::atomic<bool>, 4> moogMuted {}, moogSolo {}, moogActive { true, true, true, true };
    std::array<std::atomic<bool>, 4> physMuted {}, physSolo {};
    std::atomic<bool> samplerPartMuted { false }, samplerPartSolo { false }, synthPartMuted { false }, synthPartSolo { false },
                      physPartMuted { false }, physPartSolo { false }, fmPartMuted { false }, fmPartSolo { false },
                      dnaMuted { false }, dnaSolo { false };

    // Key and velocity zones.
    std::array<std::atomic<int>, 4> layerKeyLo {}, layerKeyHi { 127, 127, 127, 127 }, layerVelLo {}, layerVelHi { 127, 127, 127, 127 };
    std::array<std::atomic<int>, 4> moogKeyLo {}, moogKeyHi { 127, 127, 127, 127 }, moogVelLo {}, moogVelHi { 127, 127, 127, 127 };

    // Master and groups.
    std::atomic<float> masterVolume { 1.0f }, niveauDb { 0.0f }, masterPan { 0.0f };
    std::atomic<bool> masterMuted { false };
    std::array<std::atomic<int>, 4> layerGroup {}, moogGroup {};
    std::atomic<float> groupAVolume { 1.0f }, groupBVolume { 1.0f };

    /** The text saved with niveauDb in presets. Thread: message, under its own lock. */
    juce::String getLevelFor() const { const juce::ScopedLock l (niveauPourLock); return niveauPour; }
    void setLevelFor (const juce::String& s) { const juce::ScopedLock l (niveauPourLock); niveauPour = s; }

    // Modulation records of the mixer values.
    std::array<ModAmounts, 4> layerVolumeMod, layerPanMod, moogVolumeMod, moogPanMod;
    ModAmounts masterVolumeMod, masterPanMod, groupAVolumeMod, groupBVolumeMod;

    // Physical layers and DNA output.
    std::array<std::atomic<float>, 4> physVolume { 1.0f, 1.0f, 1.0f, 1.0f }, physPan {};
    std::array<ModAmounts, 4> physVolumeMod, physPanMod;
    std::atomic<float> dnaVolume { 1.0f }, dnaPan { 0.0f };
    ModAmounts dnaVolumeMod, dnaPanMod;

    // Published for the editors.
    std::atomic<float> masterPeakL { 0.0f }, masterPeakR { 0.0f };
    std::atomic<int> stateChangeCounter { 0 };

    // Per-block values the road keeps.
    double hostBpm = 120.0, hostPpqPosition = -1.0;
    bool hostIsPlaying = false;

    // Per-channel MPE state (index = MIDI channel - 1), one writer (the audio thread), read by the
    // editor's views without a lock; and the channel-1 controllers, kept by the note sources.
    std::array<MpeChannelState, 16> mpeChannels {};
    float modWheelValue = 0.0f, breathValue = 0.0f, expressionValue = 0.0f;

    /** The four global envelopes and LFOs, the routing matrix, the block averages and the host
        position, run once per block; the settings below are its records. */
    GlobalModulation globalMod;
    std::array<ModEnvData, 4>& modEnvs = globalMod.modEnvs;
    std::array<ModLfoData, 4>& modLfos = globalMod.modLfos;
    RoutingMatrix& routeSlots = globalMod.routeSlots;
    std::atomic<int>& lastPlayedNote = globalMod.lastPlayedNote;
    std::atomic<int>& lastPlayedVelocity = globalMod.lastPlayedVelocity;
    std::atomic<int>& noteOnCounter = globalMod.noteOnCounter;

    /** The arpeggiator's settings, written by the ARP page, preset loads and the state reader. */
    ArpData& arpData;
    /** The arpeggiator: run by the note sources every block; switched on, its output becomes the
        block's MIDI. Thread: audio. */
    ArpeggiatorEngine& arpEngine;

    /** The Scala tuning; switched and changed on the message thread, then propagateTuning(). */
    MicrotonalTuning tuning;
    /** The tuning the voices use: `tuning` when it is on, else null. Thread: any. */
    std::atomic<const MicrotonalTuning*> tuningInUse { nullptr };
    /** Hands the tuning (or none, when it is off) to the voices. Thread: message. */
    void propagateTuning();

    /** The audition player, mixed at unity after the master ramp. */
    EcouteHote& auditionPlayer;
    /** The tuner, fed with the mono sum of the final output. */
    PitchAnalyzer& pitchAnalyzer;
    juce::String presetFacade;
    /** The front panel's first start: set when a panel on this processor picked its first sound,
        so a second panel does not pick again. Thread: message. */
    bool facadeStarted = false;
    /** The first start's check: set once prepareToPlay has looked for the Soundbank SoundFont, and
        by a restored state or a preset given at start-up, which take its place. Thread: message. */
    bool soundbankChecked = false;
    /** The application's start-up step (a preset given on its command line): run once, on the
        message thread, after the shell's restore and before the audio starts, by the first
        prepareToPlay or by the shell itself when no device prepares the processor; then cleared. */
    std::function<void()> startupStep;
    /** Runs and clears startupStep when it is set. Thread: message. */
    void runStartupStep();

    // Output ring of the last 8,192 mono samples for the front panel's display.
    static constexpr int scopeSize = 8192;
    std::array<RelaxedValue<float>, scopeSize> scopeRing {};
    std::atomic<int> scopeWriteIndex { 0 };

    /** The total latency the road last found (longest part chain plus the master chain), for the
        latency notifier. */
    std::atomic<int> pendingLatency { 0 };

    /** The latency notifier (instrument/AnnonceLatence.h); its callback, installed by the
        constructor, hands pendingLatency to the host when it differs. */
    AnnonceLatence annonceLatence;

    std::unique_ptr<juce::XmlElement> layerClipboard;   ///< empty until the first layer copy
    std::atomic<int> editLayer { 0 };
    /** The synth layer (0-3) that the editor's synth pages are bound to; kept for the next editor. */
    std::atomic<int> editSynthLayer { 0 };

    /** The framework's block-load measurer (smoothed proportion of the block's time budget). */
    juce::AudioProcessLoadMeasurer loadMeasurer;

    FxSlotChain& masterFxChain;

    /** The global mono, legato, glide, tune and fine override that the sampler and synth layers follow. */
    GlobalPerformanceParams globalPerf;

    /** The four sampler layers (SAMPLER 1 to 4). */
    std::array<SamplerEngine, 4>& samplerLayers;

    /** The per-preset effect snapshots of the sampler layers. Thread: message. */
    PresetFxSnapshots& presetFxSnapshots;

    /** Steps sampler layer `layer` (0..3) to preset `index` of its bank with the per-preset
        effect memory (PresetFxSnapshots::switchPreset), then raises stateChangeCounter so that
        every page resynchronises. Returns the chosen preset's name, for "Preset: " + name.
        Thread: message. */
    juce::String switchSamplerPreset (int layer, int index);

    /** The four synth layers (SYNTH 1-4), each rendered right after the sampler layer of the same
        index. Editors write their parameter records; the road runs their block work. */
    std::array<MoogEngine, 4>& synthLayers;

    /** The seven physical-modelling engines, one per model (objects, epiano, sax, piano, flute,
        brass, guitar); each physical layer plays the engine of its model (layerPhysModel).
        Editors read and write their members. */
    MoteursPhysiques& physiqueEngines;
    /** The physical layers' binding to their models' engines, made by the road every block. */
    const PhysicalRoad& physicalRoad() const noexcept;

    /** The six-operator FM engine, rendered after the other parts into the FM scratch buffer with
        the whole block's MIDI and summed at unity. Editors read and write its members. */
    FmEngine& fmEngine;

    /** The DNA engine: its instrument slot is taken at the top of every block; it renders into the
        DNA scratch buffer with the whole block's MIDI and is mixed through the DNA strip while on. */
    DNAEngine& dnaEngine;
    /** Which engines are prepared, and when (all at prepareToPlay, or on demand: the offline
        renderer); the audio road renders only prepared sampler layers, synth layers and FM. */
    EngineDemand engineDemand;
    /** The on-screen keyboards' state. Its notes reach the road through the note sources' queue
        (the audio thread never takes the state's lock); keys played from MIDI input are shown
        from heldNotes. */
    juce::MidiKeyboardState keyboardState;
    HeldNotes heldNotes;

    /** The note sources: the take player (started only by the offline preview renderer), the
        song and its engine, the demo player (jouerDemo). */
    MidiFilePlayer& takePlayer;
    Seq::Song& song;
    Seq::Engine& songEngine;
    MidiFilePlayer& demoPlayer;
    /** The step-sequencer store: built and cleared, never played, shown or saved. */
    StepSeqEngine& stepSeq;
    /** Loads a demo MIDI file into the demo player and starts it from the beginning; false (demo
        stopped) when the file cannot be read. Thread: message. */
    bool jouerDemo (const juce::File& file);
    /** When set, every block's MIDI after the note sources is appended here (offline tools only;
        it allocates). Thread: set before rendering. */
    juce::MidiBuffer* noteSourcesTap = nullptr;

    /** Loudness and peak meters: sampler layers 0-3, synth layers 4-7, master 8,
        physical layers 9-12, DNA 13. */
    static constexpr int masterMeter = 8;
    std::array<LUFSMeter, 14> meters;
    /** Whether the road feeds the loudness meters, the scope ring and the tuner ring. Only the
        editor reads them: an offline driver with no editor clears this before rendering and
        saves their work on every block. The sound is the same either way. Thread: set before
        rendering. */
    bool feedMeters = true;

    std::atomic<float> masterGainTarget { 1.0f };
    float masterGainCurrent = 1.0f;
    /** Raised by the road after every block it finishes at gain 0 with a target of 0, and the
        millisecond counter at the end of the last block: what the smooth switch waits for. */
    std::atomic<uint32_t> silentBlockCount { 0 }, lastBlockEndMs { 0 };
    /** Blocks the road has finished (wraps). */
    std::atomic<uint32_t> blocksEnded { 0 };
    /** The pending smooth switches (made on the first one). Thread: message. */
    std::shared_ptr<SmoothSwitch> smoothSwitch;

    /** Total latency the host was last told (samples). Thread: message. */
    int getAnnouncedLatency() const noexcept { return getLatencySamples(); }

private:
    friend struct RoadAccess;
    /** The road and its note sources (see Parts). */
    AudioRoad& audioRoad() noexcept;
    NoteSources& noteSources() noexcept;

    juce::CriticalSection niveauPourLock;
    juce::String niveauPour;
public:
    /** True for a processor built with ProcessorMode::privateRender. */
    const bool privateMode;
private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OndavellProcessor)
};
