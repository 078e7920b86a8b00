#pragma once
#include "effects/proeq/ProEqBandFilter.h"
#include "effects/proeq/ProEqCalc.h"
#include "effects/proeq/ProEqLineaire.h"
#include "effects/proeq/ProEqParametres.h"
#include "effects/proeq/ProEqTravailleur.h"
#include "core/realtime/Handover.h"
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace ProEq
{
/** The audio processor of one Zav AV: 24 bands in series, each up to eight biquad sections in
    double precision over sub-blocks of at most 32 samples, with per-band modulation, dynamic bands,
    stereo / left / right / mid / side work, a band solo, an output gain and the analyser feed.
    In phase modes 1..3 the static bands run as linear-phase FIRs designed by the shared worker
    (`useTimeSlice`) and the dry signal is delayed by N/2.

    The worker publishes each new filter set through a `PublishedSlot`: the audio thread takes the
    newest one at every chunk, and a replaced set is freed on the worker only after the audio thread
    has acknowledged its successor. A redesign of the same length goes out as a `Recharge` whose
    convolutions the audio thread runs beside the playing ones for N samples, then cross-fades to
    over 50 ms (it takes no newer recharge meanwhile). A set's convolutions have no latency of their
    own, so the wet path lines up with the N/2 dry delay.
    Thread: construction, prepare and destruction on the message thread; process, reset and the
    band functions on the audio thread (no allocation, no lock); useTimeSlice on the worker. */
class Moteur final : public juce::TimeSliceClient
{
public:
    static constexpr int subBlock = BandFilter::subBlock;
    static constexpr int tailleRetard = 16384;

    /** Joins the worker. Thread: message. */
    Moteur();
    /** Leaves the worker (waiting for a slice in progress), then frees the sets. Thread: message. */
    ~Moteur() override;

    /** Sets the rate (48000 when not positive) and the largest chunk, sizes the delay rings and
        buffers, discards every filter set and clears every memory. Thread: message (allocates). */
    void prepare (double sampleRate, int blockSize);

    /** Clears band, solo, delay and convolution memories (a cross-fade in progress ends on the
        newer responses); the filter sets stay. Thread: audio. */
    void reset() noexcept;

    /** One block in place. `right` may be null; `stereo` says whether it is a real second channel.
        `sources` is the slot's 14 modulation sources or null. Thread: audio. */
    void process (float* left, float* right, int n, const Parametres& p, bool stereo, float wet, float dry,
                  float outputOffsetDb, float scaleOffset, const float* sources) noexcept;

    /** The 24 bands in order over one sub-block of the work buffers (n <= 32). Thread: audio. */
    void iir (int n, const Parametres& p, float scale, bool stereo) noexcept;
    /** One band over the work buffers (its filter in `bandes`), its dynamic gain published.
        Thread: audio. */
    void traiterBande (int index, const Bande& b, const Parametres& p, int n, float scale, bool stereo) noexcept;
    /** The band heard alone over the work buffers. Thread: audio. */
    void ecouterSolo (const Parametres& p, int band, int n) noexcept;
    /** The linear path over a chunk of n <= blocMax samples, in place. Thread: audio. */
    void lineaire (float* left, float* right, int n, const Parametres& p, int firLength, float scale,
                   float outputGain, float wet, float dry, int soloBand, bool stereo) noexcept;

    /** The modulation offset of one target (the 14 sources in the slot's order; slews unused). */
    static float sommeMod (const ModAmounts& m, const float* sources) noexcept;
    /** Feeds an analyser ring with the mono signal, in chunks of 512. Thread: audio. */
    static void pousserMono (Tampon& ring, const float* left, const float* right, int n) noexcept;

    /** The worker's slice: redesigns the filter set when what shapes it changed; returns the ms
        until the next call (100 before any block, 60 in phase mode 0, else 25). Thread: worker
        (tests call it directly; slices never overlap). */
    int useTimeSlice() override;

    /** Designs the set for these settings now, as the next block will see them with no knob
        modulation, so that the first block is already linear-phase (the renderer's wait).
        Thread: message. */
    void concevoirPour (const Parametres& p);

    /** True when a set of this FIR length is published for the current settings. Thread: any. */
    bool ensemblePretPour (int longueur) const;
    /** Number of FIR designs made since construction. Thread: any. */
    int conceptions() const noexcept { return nbConceptions.load(); }
    /** Sets held by this engine (published or waiting to be freed). Thread: any. */
    size_t ensemblesTenus() const;
    double getSampleRate() const noexcept { return fs; }

private:
    void effacerTout() noexcept;
    int tranche();
    /** The set's convolutions over n samples into humG / humD, cross-fading while a recharge
        comes in. */
    void convoluer (Lineaire& set, const float* left, const float* right, int n) noexcept;
    /** Ends a cross-fade: the incoming convolutions play, the replaced ones go back to the recharge
        that brought their successors (freed with it on the worker). */
    void finirTransition (Lineaire& set) noexcept;

    TravailleurLineaire::Ref travailleur;
    double fs = 48000.0;
    int blocMax = 512;
    std::array<double, subBlock> travG {}, travD {}, travM {};
    std::array<BandFilter, nbBandes> bandes;
    std::array<std::array<float, 3>, nbBandes> modBande {};

    // Band solo.
    std::array<Section, 2> soloG, soloD;
    int soloNb = 0, soloForme = -1, soloIndex = -1;
    double soloFreq = -1.0, soloQ = -1.0;

    // Linear phase.
    mutable std::mutex verrou;
    PublishedSlot<Lineaire> ensembles;
    PublishedSlot<Recharge> recharges;
    Recharge* derniereRecharge = nullptr;   // audio thread: the last one taken
    uint64_t empreinteCourante = 0;
    std::atomic<int> nbConceptions { 0 };
    std::vector<float> retardG, retardD;
    int posRetard = 0;
    std::vector<float> secG, secD, humG, humD, croiseG, croiseD, entrantG, entrantD;
    int dureeFondu = 2400;   // samples of a recharge's cross-fade (50 ms)
    std::array<bool, nbBandes> vivantes {};

    std::atomic<const Parametres*> derniersParametres { nullptr };
    std::atomic<float> echelleCourante { 1.0f };

    JUCE_DECLARE_NON_COPYABLE (Moteur)
};
} // namespace ProEq
