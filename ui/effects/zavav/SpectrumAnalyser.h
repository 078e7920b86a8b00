#pragma once
#include "effects/proeq/ProEqParametres.h"
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <vector>

namespace ProEqUI
{
/** The Zav AV graph's analyser: the spectrum of the 4096 newest samples of an analyser ring
    (Hann window, one peak per pixel column over 10 Hz .. 30 kHz, +3 dB per octave above 1 kHz),
    rising at once and falling by a quarter of the gap each update. It keeps its FFT and work
    buffer, so an update allocates nothing once the column count is steady. The ring is read
    without a lock while the audio thread writes it. Thread: message. */
class SpectrumAnalyser
{
public:
    SpectrumAnalyser();

    /** Updates `out` (one value per pixel column of a graph `width` wide, dB) from `ring`
        recorded at `fs`. */
    void calculerSpectre (const ProEq::Tampon& ring, std::vector<float>& out, int width, double fs);

private:
    juce::dsp::FFT fft { 12 };
    std::array<float, 8192> travailFft {};
    std::vector<float> hannWindow;
};
} // namespace ProEqUI
