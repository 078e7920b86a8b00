#pragma once

namespace Physique
{
class Piano;
struct ReglagesPiano;
}

/** A piano voice's way out: the strings go to the dry outputs and, by the voice's own send amount,
    to the resonance send. Without a send the
    piano renders straight into the outputs; with one it renders in chunks of 512 samples into its
    own buffers, which it then shares out. A plain value inside the voice; allocates nothing.
    Thread: audio (one owner). */
class PianoSend
{
public:
    /** Where a block goes, each from the voice's first sample: the dry left and right (right may be
        null) and the send (null: none). */
    struct Outputs
    {
        float* g = nullptr;
        float* d = nullptr;
        float* envoiG = nullptr;
        float* envoiD = nullptr;
    };

    /** Renders n samples of `piano` with settings r, in calls of at most 32 samples, and adds them
        to `o`, the send taking `sendAmount` of them. */
    void render (Physique::Piano& piano, const Physique::ReglagesPiano& r, const Outputs& o, int n, float sendAmount) noexcept;

private:
    float tamponPiano[2][512] {};
};
