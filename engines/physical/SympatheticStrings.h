#pragma once
#include <vector>

namespace Physique
{
/** One sympathetic string: a delay loop with a two-point average. */
struct CordeSympathique
{
    std::vector<float> ligne;
    int ecriture = 0;
    float retard = 2, gain = 0, etat = 0, energie = 0, ouverture = 0;
    bool libre = false;
};

/** The piano stage's 88 sympathetic strings, one a key from 21 to 108: each tuned to its key
    and ringing as long as its damper is lifted, all hearing the same excitation and summed into
    one output. Strings whose damper is down and whose ringing has fallen below the floor are
    left out of a block. Thread: allocate on the message thread; the rest on the audio thread
    (allocates nothing). */
class SympatheticStrings
{
public:
    static constexpr int count = 88, longueur = 8192;
    /** The longest stretch run at once. */
    static constexpr int chunk = 256;

    /** Allocates the strings' lines. Thread: message. */
    void allocate();
    bool allocated() const noexcept { return ! cordes[0].ligne.empty(); }
    /** Clears every line and state (the tuning stays). */
    void clear() noexcept;
    /** The next tune() tunes every string. */
    void untune() noexcept { cordesAccordees = false; }
    /** Tunes the strings whose damper moved (`ouverture`: keys 21..108, 1 = damper up) for the
        piano model at rate sr; every string after a change of model. */
    void tune (int modele, float sr, const float (&ouverture)[count]) noexcept;
    /** Picks the strings that can sound in this block, in key order: a damped string whose
        ringing has fallen below the floor is skipped until its damper lifts. */
    void selectSounding() noexcept;
    /** Runs the picked strings over m (up to chunk) samples of excitation and adds what each
        gives beyond its input to somme, string after string in key order per sample. */
    void run (const float* excitation, float* somme, int m) noexcept;

    // Read by tests.
    const CordeSympathique& corde (int k) const noexcept { return cordes[k]; }

private:
    /** Runs up to eight strings (`nb`, key order) side by side over m samples and adds what each
        string gives beyond its input to somme, string after string per sample.
        The lanes past nb are left empty: nothing reads or writes a line for them. */
    static void runTogether (CordeSympathique* const* groupe, int nb, const float* excitation, float* somme, int m) noexcept;

    CordeSympathique cordes[count];
    bool cordesAccordees = false;
    int modeleCordes = -1;
    CordeSympathique* soundingStrings[count] {};
    int soundingCount = 0;
};
} // namespace Physique
