#pragma once
#include "engines/physical/EPianoTremolo.h"
#include "engines/physical/PedaleTiges.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

struct ContexteVoix;
struct FxChainContext;
class PhysiqueVoice;

/** The electric piano's stages on the voice sum: the sustain pedal's stage (the free tines
    ringing with the pedal down, and its noise), the expression pedal (CC 11) and the tremolo /
    auto-pan. Each keeps its running state from block to block. Run by the electric piano's
    engine only. Thread: prepare on the message thread, never during a block; the rest on the
    audio thread (no allocation). */
class EPianoEngineStages
{
public:
    /** The sustain-pedal stage over the block, in MIDI time order; the keys `voices` sound are
        not free. */
    void sustain (float* g, float* d, int n, const juce::MidiBuffer& midi, const std::vector<PhysiqueVoice*>& voices,
                  const ContexteVoix& c) noexcept;
    /** The expression pedal (CC 11): squared, 10 ms smoothing, over every channel of `buffer`. */
    void expression (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double sampleRate) noexcept;
    /** The tremolo / auto-pan, free or locked to the song position of `chain`. */
    void tremolo (float* g, float* d, int n, const ContexteVoix& c, const FxChainContext& chain, double sampleRate) noexcept;

    Physique::PedaleTiges tiges;        ///< the sustain-pedal stage
    float volumePedale = 1.0f;          ///< the smoothed expression (CC 11) value
    float volumePedaleCible = 1.0f;     ///< the last CC 11 value / 127 seen
    Physique::EPianoTremolo ampTremolo; ///< the tremolo / auto-pan
};
