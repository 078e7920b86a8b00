#pragma once
#include "effects/proeq/ProEqParametres.h"
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace ProEq
{
/** One linear-phase filter set: four mono convolution engines with no latency of their own
    (0 left to left, 1 right to left, 2 left to right, 3 right to right) on a loader queue of the
    set's own. The cross engines always hold a response (zeros when no band works on mid or side)
    so that `avecMS` can rise without a gap.

    A loader queue takes commands from one thread at a time, and a playing engine pushes there
    itself (to retire a replaced response), so the worker loads a set only before publishing it;
    later responses reach the set as a `Recharge` that the audio thread loads.
    Thread: built and freed on the worker thread; processed on the audio thread. */
struct Lineaire
{
    /** Builds the four engines and their queue. Thread: worker. */
    explicit Lineaire (int longueur);
    ~Lineaire();

    juce::dsp::ConvolutionMessageQueue file;   // before the engines: outlives them
    const int longueur;
    const uint64_t serie;                      // unique in the process
    std::atomic<bool> avecMS { false };
    std::array<std::unique_ptr<juce::dsp::Convolution>, 4> convolutions;

    /** Sets alive in the process (for the resource tests). Thread: any. */
    static int vivants() noexcept;

    JUCE_DECLARE_NON_COPYABLE (Lineaire)
};

/** New responses for a published set, in the engines' order, loaded by the audio thread. */
struct Recharge
{
    uint64_t serie = 0;   // the set they are for; any other set ignores them
    std::array<juce::AudioBuffer<float>, 4> reponses;
    bool avecMS = false;
};

/** The FIR design of the linear-phase modes. Thread: worker (allocates). */
namespace conception
{
/** True for a band that the FIR takes: in use, not bypassed, not a dynamic gain-bearing band and
    not modulated. Thread: any. */
bool figee (const Bande& b) noexcept;
/** True for a band that runs live after the convolution in the linear modes (modulated, or
    dynamic with a gain-bearing shape); in use and not bypassed. Thread: any. */
bool vivante (const Bande& b) noexcept;

/** The hash of what shapes a set: N, the scale's bits, and for each band its use and, when in use
    and not bypassed, shape, slope, channel, dynamic flag, modulation flag, frequency, gain, Q. */
uint64_t empreinte (int n, float echelle, const Parametres& p) noexcept;

/** The amplitude curves of one design: N/2 + 1 bins each. */
struct Courbes
{
    std::vector<double> gauche, droite, milieu, cote;
    bool avecMS = false;
};

/** Multiplies the response of every frozen band into the curves of its channel. */
void courbes (const Parametres& p, float echelle, double fs, int n, Courbes& out);

/** The four engines' amplitude arrays from the curves (cross terms zero without mid/side). */
void amplitudes (const Courbes& c, std::array<std::vector<double>, 4>& out);

/** A linear-phase FIR of N taps centred on N/2 from N/2 + 1 real amplitudes (negative values
    allowed): inverse real FFT of a_k e^(-j pi k), then a periodic Blackman window. */
void fir (const std::vector<double>& amplitudes, int n, juce::AudioBuffer<float>& out);
} // namespace conception
} // namespace ProEq
