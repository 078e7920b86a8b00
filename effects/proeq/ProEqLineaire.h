#pragma once
#include "effects/PartitionedConvolution.h"
#include "effects/proeq/ProEqParametres.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace ProEq
{
/** The four responses of one design, convolved with no latency: `direct` takes left to left
    (engine 0) on its channel 0 and right to right (engine 3) on its channel 1; `cross` takes
    right to left (engine 1) and left to right (engine 2), and exists only when a band works on
    mid or side. Thread: built and freed off the audio thread; processed on the audio thread. */
struct Convolutions
{
    /** Convolves the four responses (engine order). Thread: worker (allocates, plans). */
    Convolutions (const std::array<juce::AudioBuffer<float>, 4>& reponses, bool avecMS);

    /** Clears the convolution memories. Thread: audio. */
    void reset() noexcept;

    /** The set's output over n samples: left and right of the input into outL and outR, the
        cross terms through crossL and crossR (scratch). Thread: audio. */
    void process (const float* left, const float* right, float* outL, float* outR, float* crossL, float* crossR,
                  int n) noexcept;

    /** The partition block: the head summed directly in the time domain. */
    static constexpr int bloc = 64;

    std::unique_ptr<PartitionedConvolution> direct, cross;
};

/** One linear-phase filter set of `longueur` taps.

    After publication only the audio thread touches the convolutions. A redesign of the same
    length reaches the set as a `Recharge`: the audio thread moves its convolutions into `entrantes`
    and runs them beside `jouees` until their memories hold a whole response, then cross-fades to
    them; at the end the replaced convolutions go back into the recharge, which the worker frees
    once the audio thread has moved past it. Thread: built and freed on the worker thread;
    processed on the audio thread. */
struct Lineaire
{
    /** Takes the set's first convolutions. Thread: worker. */
    Lineaire (int longueur, std::unique_ptr<Convolutions> premieres);
    ~Lineaire();

    const int longueur;
    const uint64_t serie;                      // unique in the process
    std::unique_ptr<Convolutions> jouees;      // heard
    std::unique_ptr<Convolutions> entrantes;   // audio thread: the recharge being faded in, or null
    int transition = 0;                        // audio thread: samples since `entrantes` came in

    /** Sets alive in the process (for the resource tests). Thread: any. */
    static int vivants() noexcept;

    JUCE_DECLARE_NON_COPYABLE (Lineaire)
};

/** New convolutions for a published set. */
struct Recharge
{
    uint64_t serie = 0;   // the set they are for; any other set ignores them
    std::unique_ptr<Convolutions> convolutions;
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

/** A linear-phase FIR of N taps (a power of two) centred on N/2 from N/2 + 1 real amplitudes
    (negative values allowed): inverse real FFT of a_k e^(-j pi k), then a periodic Blackman window. */
void fir (const std::vector<double>& amplitudes, int n, juce::AudioBuffer<float>& out);
} // namespace conception
} // namespace ProEq
