#pragma once
#include "core/modulation/ModEnvEngine.h"
#include "core/modulation/ModLfoEngine.h"
#include "core/midi/MpeChannelState.h"
#include "core/modulation/RoutingMatrix.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <cstdint>

struct FxChainContext;

/** What the audio road hands the global modulation step each block. */
struct GlobalModInput
{
    const juce::MidiBuffer* midi = nullptr;         ///< the block's final MIDI
    const MpeChannelState* channels = nullptr;      ///< 16 entries, index = MIDI channel - 1
    float modWheel = 0.0f, breath = 0.0f, expression = 0.0f;  ///< channel-1 controllers, 0..1
    std::array<float, 4> macros { 0.5f, 0.5f, 0.5f, 0.5f };  ///< the macro values of the block
    bool legato = false;                            ///< a mono-legato layer (or override) is on
    juce::AudioPlayHead* playHead = nullptr;        ///< may be null
    int numSamples = 0;
    double sampleRate = 0.0;
};

/** The global modulation of one processor, run once per block on the audio road: the note-on
    scan with its retriggers, the MPE block averages, the routing matrix, the four envelopes, the
    host position, the four LFOs, the global modulation block and the effect chains' contexts.

    Process-wide live values (MpeLiveSource, EnvLiveSource, LfoLiveSource, LfoLivePhase) have one
    writer: the instance whose processor last had a note held. Another instance (a preview
    renderer) keeps its own copies and reads those, but does not overwrite the live values while
    it is idle. Before any instance has had a note, the first one to run takes the role.

    Thread: prepare on the message thread while audio is stopped; processBlock and
    writeChainContexts on the audio thread, without allocation or locks. The settings records
    (modEnvs, modLfos, routeSlots) are written by editors on the message thread. */
class GlobalModulation
{
public:
    static constexpr int blockSize = 14;  ///< entries of globalModBlock

    GlobalModulation();
    ~GlobalModulation();

    /** Sets the rates of the envelopes and LFOs and resets the LFOs; clears the live LFO values
        when this instance is their writer. Thread: message. */
    void prepare (double sampleRate);

    /** Runs the whole per-block step. Thread: audio. */
    void processBlock (const GlobalModInput& in) noexcept;

    /** Writes the block's values into each context, in the order given. Thread: audio. */
    void writeChainContexts (FxChainContext* const* chains, int numChains) const noexcept;

    /** True when this instance writes the process-wide live values. Thread: any. */
    bool isLiveWriter() const noexcept;

    // Settings (saved with the state).
    std::array<ModEnvData, 4> modEnvs;
    std::array<ModLfoData, 4> modLfos;
    RoutingMatrix routeSlots;
    /** The macro values of a processor that plays without the process's macro manager (an
        offline render): 0.5 each until the document it plays sets them. Written on the message
        thread, read once per block by the audio road. */
    std::array<std::atomic<float>, 4> ownMacros { { 0.5f, 0.5f, 0.5f, 0.5f } };

    // Run state.
    ModEnvEngine envEngine;
    ModLfoEngine lfoEngine;
    int heldNoteCount = 0;
    float heldKeyTrack = 0.0f, heldVelocity = 0.0f;
    float hostBpm = 120.0f;
    double hostPpqPosition = -1.0;
    bool hostIsPlaying = false;

    // Block results (audio thread; plain values read by the road).
    std::array<float, RoutingMatrix::numSources> routeSources {};
    std::array<float, RoutingMatrix::numDests> routeSums {};
    std::array<float, blockSize> globalModBlock {};
    std::array<float, 4> routingDepth {};
    int noteCount = 0;  ///< member channels holding a note in this block

    /** Sums of destinations 7..12 (cutoff, resonance, gain, env amount, tune, fine) for the synth
        layers. Thread: written by audio, read by any. */
    std::array<std::atomic<float>, 6> synthRouteOffsets {};

    // For the editors.
    std::atomic<int> lastPlayedNote { -1 };
    std::atomic<int> lastPlayedVelocity { 0 };
    std::atomic<int> noteOnCounter { 0 };

private:
    struct Averages { float timbre = 0, pressure = 0, bend = 0, velocity = 0, keyTrack = 0; };

    void scanNoteOns (const juce::MidiBuffer& midi, bool legato) noexcept;
    Averages blockAverages (const GlobalModInput& in) noexcept;
    void readHostPosition (juce::AudioPlayHead* playHead) noexcept;

    const uint64_t instanceId;
    Averages current;
    float currentWheel = 0.0f;
};
