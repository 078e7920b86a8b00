#pragma once
#include "engines/physical/TablePiano.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <memory>
#include <vector>

struct ContexteVoix;
class PhysiqueVoice;

/** The acoustic piano's parts on the voice sum: its MIDI read for the pedals and the held keys,
    the resonance sends the voices write and the soundboard with
    its damper map. Run by the piano's engine only. Thread: build and prepare on the message
    thread, never during a block (they allocate); the rest on the audio thread. */
class PianoEngineStages
{
public:
    /** Builds the soundboard (first prepare of the piano's engine). */
    void build();
    /** Sizes the MIDI copy and the sends (at least 8192 samples or one block). */
    void prepare (float sampleRate, int blockSize);
    /** No key held. Thread: audio (silencing). */
    void rest() noexcept;
    /** Points the block record's sends at the cleared send buffer when the resonance or the
        per-key table's resonance column is in use and the block fits. */
    void openSends (ContexteVoix& c, int n) noexcept;
    /** Reads the block's MIDI: the sustain (CC 64) and soft (CC 67) pedals into the block record,
        the held keys counted (cleared by CC 120 and 123), `derniereNote` the last key struck.
        Returns what the voices play: the block's MIDI without the sustain pedal. */
    const juce::MidiBuffer& readMidi (const juce::MidiBuffer& midi, ContexteVoix& c, int& derniereNote) noexcept;
    /** The soundboard over the voice sum g, d; `voices` make the damper map. */
    void sound (float* g, float* d, int n, const ContexteVoix& c, const std::vector<PhysiqueVoice*>& voices) noexcept;

    std::unique_ptr<Physique::TablePiano> table;   ///< the soundboard; null before build
    juce::MidiBuffer midiPiano;                     ///< the block's MIDI without the sustain pedal
    int notesTenues[128] {};                        ///< keys held, by note

private:
    float sustainValeur = 0.0f, sourdineValeur = 0.0f;
    juce::AudioBuffer<float> tamponResonance;
    bool resonanceClean = false;
};
