#pragma once
#include "core/dsp/DcBlocker.h"
#include "engines/common/FiltreStereo.h"
#include <juce_audio_basics/juce_audio_basics.h>

struct ContexteVoix;

/** The last stages of a physical engine's voice sum: the offset taken out, the safety knee, the
    output filter (when no voice filters its own note) and the output level, ramped across each
    block from where the last block left it. Thread: prepare on the message thread, never during a
    block; the rest on the audio thread. */
class EngineOutputStage
{
public:
    void prepare (double sampleRate);
    /** Whether the voices filter their own notes this block; a change clears the shared filter. */
    void filterPerVoice (bool perVoice, bool before) noexcept;
    /** The stages over `buffer` (g and d its first two channels, or null), for the block record `c`
        with filter mode `mode`; `first` is the first block since the engine was switched on. */
    void run (juce::AudioBuffer<float>& buffer, float* g, float* d, const ContexteVoix& c, int mode, bool first,
              double sampleRate) noexcept;

    /** How often the safety knee bent: the samples it bent and the samples that sounded (above
        -60 dBFS) at its input, since the last `clearKneeCount`. Thread: audio, or any while no
        block runs. */
    struct KneeCount
    {
        long long bent = 0, sounding = 0;
    };
    KneeCount kneeCount() const noexcept { return knee; }
    void clearKneeCount() noexcept { knee = {}; }

    Sortie::FiltreStereo filtre;

private:
    /** The safety knee over n samples of one channel, counted. */
    void kneeChannel (float* x, int n) noexcept;

    KneeCount knee;
    float gainSortie = -1.0f;   ///< output gain reached at the end of the last block; -1 = none
    DcBlocker dcBlocker;        ///< takes the output's offset out
};
