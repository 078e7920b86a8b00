#pragma once
#include "core/mixing/MixFrame.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

class NoteSources;
class OndavellProcessor;
class PhysicalRoad;
struct FxChainContext;
struct ModAmounts;

/** The audio road: everything the processor does once per block, in order. The MIDI stage (the
    note sources), the global modulation, the parts that can play and their solo state, then
    sampler layer i and synth layer i for i = 0..3, the physical layers (the physical road), DNA,
    FM and the song's click, each part through its frame (latency compensation, level, meter, pan
    and sum); then the master stage: the master chain, the latency announcement, the master gain,
    the smooth switch's ramp, the audition and comparison players, the output safety, peaks,
    meter, scope and tuner. Owns its work buffers (one per kind of part, the zone MIDI, the piece
    of a block larger than prepared), the latency lines and the chains' contexts; reads the
    processor's engines and mixer values and writes its published figures.
    Thread: built and prepared on the message thread; process on the audio thread, where it never
    allocates once prepared. */
class AudioRoad
{
public:
    /** `chainContexts`: the 17 effect chains' contexts in the road's order (sampler 1, synth 1, ...
        synth 4, physical models 0-6, FM, master); null entries are skipped. */
    AudioRoad (OndavellProcessor& processor, NoteSources& noteSources, PhysicalRoad& physicalRoad,
               const std::array<FxChainContext*, 17>& chainContexts) noexcept;

    /** Sizes the work buffers for blocks of `blockSize` and prepares the latency lines.
        Thread: message (audio stopped; allocates). */
    void prepare (int blockSize);
    /** One host block through the road: in prepared-size pieces when larger than prepared.
        Thread: audio. */
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    /** True when `midi` holds a message that may change the instrument's state (a controller, a
        program change, a SysEx or any other system message); false for notes, key and channel
        pressure and pitch bend alone, which only play. Thread: any. */
    static bool mayChangeState (const juce::MidiBuffer& midi) noexcept;

    //==============================================================================
    // The part frame, shared by every stretch of the road that renders parts.

    /** Work buffers, one per kind of part. */
    enum Scratch { samplerScratch = 0, synthScratch, physScratch, dnaScratch, fmScratch };
    /** Part scratch buffer `index`, as it is. */
    juce::AudioBuffer<float>& scratch (int index) noexcept { return partScratch[(size_t) index]; }
    /** Part scratch buffer `index` with the output's channel count (at least 1) and n samples,
        cleared; keeps its allocation when large enough. */
    juce::AudioBuffer<float>& clearedScratch (int index, int outChannels, int n) noexcept;

    /** What the mixing frame needs to know of one part for this block. */
    struct PartFrame
    {
        juce::AudioBuffer<float>* scratch = nullptr;
        int delayLine = -1;        ///< index into the latency lines
        int ownLatency = 0;        ///< the part's own chain latency
        float gain = 1.0f;         ///< level x group factor
        MixFrame::PanFactors pan;
        bool silent = false;       ///< muted by its own or its part-wide flag
        bool soloed = false;
        int meter = -1;            ///< index into the processor's meters, -1 for none
        bool spreadMono = false;   ///< a one-channel scratch feeds every output channel
    };
    /** Latency compensation, meter, pan and sum of one rendered part. */
    void finishPart (juce::AudioBuffer<float>& out, int n, const PartFrame& part, bool anySolo, int alignmentTarget) noexcept;
    /** A mixer value of this block: the plain sum of its base and its modulation, limited. */
    float mixerBlockValue (float base, const ModAmounts& mod, float lo, float hi) const noexcept;

private:
    friend struct RoadAccess;

    /** The parts that can play in this block (each engine's own in-use rule). */
    struct PartsInUse
    {
        std::array<bool, 4> sampler {}, synth {}, phys {};
        bool dna = false, fm = false;
    };

    /** One block of at most the prepared size through the whole road. */
    void runRoad (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    /** Global retrigger scan, block averages, routes, envelopes, host position, LFOs, the global
        modulation block and the chains' contexts. */
    void runGlobalModulation (const juce::MidiBuffer& midi, int n, double sampleRate) noexcept;
    /** The block's legato flag for the retrigger rules. */
    bool blockLegato() const noexcept;
    /** True when any part in use is soloed; a solo flag of a part not in use is ignored, so that
        soloing an empty layer never silences the others. */
    bool computeAnySolo (const PartsInUse& inUse) const noexcept;
    /** Group factor of a sampler or synth layer's group (1 A, 2 B, else none). */
    float groupFactor (int group) const noexcept;

    /** The frame of synth layer i: zone MIDI, block work (with sampler layer i's block as an FM
        source when given), then latency, level, meter, pan and sum. */
    void renderSynthLayer (int i, juce::AudioBuffer<float>& out, juce::MidiBuffer& midi, int n, bool anySolo,
                           int alignmentTarget, const float* samplerBlock, int samplerLength) noexcept;
    /** The DNA part: the engine's block into the DNA scratch buffer, then (while on) latency, level,
        meter 13, pan and sum with the DNA strip's values. */
    void renderDna (juce::AudioBuffer<float>& out, const juce::MidiBuffer& midi, int n, bool anySolo,
                    int alignmentTarget) noexcept;
    /** The FM part: the engine's block into the FM scratch buffer, then the sum at unity. */
    void renderFm (juce::AudioBuffer<float>& out, const juce::MidiBuffer& midi, int n, bool anySolo,
                   int alignmentTarget) noexcept;
    void runMasterStage (juce::AudioBuffer<float>& out, int n, int alignmentTarget);

    OndavellProcessor& processor;
    NoteSources& noteSources;
    PhysicalRoad& physicalRoad;
    const std::array<FxChainContext*, 17> chainContexts;

    int preparedBlock = 0;
    juce::MidiBuffer splitMidi;   ///< the MIDI of one piece of a block larger than prepared
    std::array<juce::AudioBuffer<float>, 5> partScratch;
    std::array<juce::MidiBuffer, 8> zoneMidi;
    /** Latency compensation: one line per summed part (sampler 0-3, synth 4-7, physical 8-11,
        DNA 12, FM 13). */
    std::array<MixFrame::LatencyLine, 14> latencyDelays;
    int lastAnnouncedLatency = -1;

    JUCE_DECLARE_NON_COPYABLE (AudioRoad)
};
