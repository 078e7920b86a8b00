#pragma once
#include "engines/physical/PhysiqueParams.h"

/** Key-by-key sculpting of the two piano models, without any UI: the first 13 columns of the
    engine's per-key table edited as curves over the 88 keys. A cell is read and written through a
    normalised value in -1..1 (cell / the column's range), and changed by a Gaussian brush,
    smoothing, a random unevenness and resets. Also the key and value geometry the sculpt page
    draws and hit-tests with. Thread: message (the table's cells are single atomic stores). */
class KeySculpt
{
public:
    static constexpr int first = 21, last = 108, columns = 13, tuneColumn = 12, whiteKeys = 52;

    /** The texts of one column: tab caption, tooltip, and the words at the top and bottom of the graph. */
    struct Column
    {
        const char* caption;
        const char* tooltip;
        const char* up;
        const char* down;
    };
    static const Column& column (int c, bool ePiano) noexcept;

    KeySculpt (Physique::PianoParNote& table, bool ePiano) noexcept;

    /** The column's range: 50 cents for the tuning column, else its parameter's max - min. */
    float range (int column) const noexcept;
    /** clamp(cell / range, -1, 1); 0 outside the keys. */
    float normalised (int column, int note) const noexcept;
    /** One brush step: `value` (normalised) at `note`, neighbours pulled toward it with
        exp(-0.5 (d / width)^2) while that weight is 0.02 or more; width 0 writes the key alone. */
    void brush (int column, int note, float value, float width) noexcept;
    /** Every cell of the column moves toward its neighbours (0.25, 0.5, 0.25; the ends use their
        own value for the missing neighbour). */
    void smooth (int column) noexcept;
    /** Every cell of the column becomes a uniform random value within +-4 cents (tuning) or
        +-0.04 of the parameter's range. */
    void uneven (int column, juce::Random& random) noexcept;
    /** The column's cells to 0, or the whole table (all 48 columns) when `everything`. */
    void reset (int column, bool everything) noexcept;

    /** The key's place along the keyboard in white keys: white keys at their middle (A0 0.5),
        black keys on the border between two white keys. */
    static float position (int note) noexcept;
    static bool isBlack (int note) noexcept;
    /** The key whose place is nearest to `pos` (white keys); ties go to the lower key. */
    static int nearestKey (float pos) noexcept;
    /** The key under a point of the keyboard strip, both coordinates as fractions of the strip:
        a black key within 0.35 key widths in its upper 62 %, else the white key there. */
    static int keyAt (float xFraction, float yFraction) noexcept;

    /** The normalised value at height y of a graph whose zero line is y0 and whose half height is
        h: (y0 - y) / h clamped to -1..1, snapped to 0 within 4 px of the zero line. */
    static float valueAt (float y, float y0, float h) noexcept;
    /** A fine drag of dy pixels on a graph `graphHeight` tall moves `value` by one tenth of the
        absolute scale; on a graph of 44 px or less it changes nothing. */
    static float fineDrag (float value, float dy, float graphHeight) noexcept;

    Physique::PianoParNote& table;
    const bool ePiano;
};
