#pragma once

/** An FM voice's glide: the offset in semitones from the pitch it last played to its new note's,
    taken back at the glide's speed, and the frequency it last played. A plain value inside the
    voice; allocates nothing. Thread: audio (one owner). */
class FmGlide
{
public:
    /** A new note at `cible` Hz: it glides from the last frequency when `fromLast` and both are
        known, otherwise it starts in place. */
    void start (double cible, bool fromLast) noexcept;
    /** Moves the offset on by n samples at rate sr, taking `glideMs` (at least 1 ms, otherwise
        no glide) for the whole move it started with. */
    void advance (int n, float glideMs, float sr) noexcept;
    /** What the note's frequency is multiplied by now. */
    double factor() const noexcept;
    /** The voice played `f` Hz. */
    void played (double f) noexcept { derniereFrequence = (float) f; }
    /** The voice let its note go: the next note starts in place. */
    void forget() noexcept { derniereFrequence = 0.0f; }
    /** Remaining offset in semitones. */
    float remaining() const noexcept { return glisse; }

private:
    float glisse = 0.0f;
    float vitesseGlisse = 0.0f;
    float derniereFrequence = 0.0f;
};
