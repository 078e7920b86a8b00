/*
 * Edits the per-key table in normalised steps and maps between keys, keyboard positions and graph
 * heights. brush reads cells through normalised() and writes them back multiplied by range(),
 * while smooth, uneven and reset work on the raw cells. The key geometry rests on counting white
 * keys: position() places a key, and nearestKey() and keyAt() search the 88 keys with it. The
 * geometry and drag functions are static and keep no state between calls.
 */
#include "engines/physical/KeySculpt.h"
#include <algorithm>
#include <cmath>

namespace
{
// The row order is the column index used by the table, so the tuning row must stay at index 12
// (tuneColumn) here and in the electric piano's list.
const KeySculpt::Column piano[KeySculpt::columns] = {
    { "HARD", "The felt of each hammer: soft and round, or hard and punchy", "HARDER", "SOFTER" },
    { "VEL", "How much each key follows your velocity", "MORE VELOCITY", "LESS VELOCITY" },
    { "STRIKE", "Where each hammer strikes its strings", "TOWARD THE END", "TOWARD THE MIDDLE" },
    { "THUMP", "How much you hear each hammer and key", "MORE THUMP", "LESS THUMP" },
    { "DAMPER", "How fast each damper stops its note", "CUTS FASTER", "RINGS ON" },
    { "KEY OFF", "The thud of each damper landing", "LOUDER KEY OFF", "SOFTER KEY OFF" },
    { "UNISON", "How far apart the strings of each note are tuned", "MORE BEATING", "LESS BEATING" },
    { "STIFF", "How stiff each string is (its partials climb)", "STIFFER", "LOOSER" },
    { "DECAY", "How long each note rings", "RINGS LONGER", "SHORTER" },
    { "TONE", "How long the highs of each string ring", "BRIGHTER", "DARKER" },
    { "RESO", "How much each key makes the soundboard sing", "MORE BOARD", "DRIER" },
    { "GAIN", "How loud each key is", "LOUDER", "SOFTER" },
    { "TUNE", "The tuning of each key, -50 to +50 cents", "SHARP", "FLAT" },
};
const KeySculpt::Column ePianoColumns[KeySculpt::columns] = {
    { "HARD", "The felt of each hammer: soft and round, or hard and punchy", "HARDER", "SOFTER" },
    { "FORCE", "How hard each hammer hits its tine (it barks more)", "HARDER HIT", "SOFTER HIT" },
    { "STRIKE", "Where each hammer strikes its tine", "TOWARD THE TIP", "TOWARD THE BASE" },
    { "NOISE", "The click of each hammer on its tine", "MORE NOISE", "LESS NOISE" },
    { "BELL", "The bell of each tine at the attack", "BRIGHTER BELL", "DARKER BELL" },
    { "DECAY", "How long each note sings", "RINGS LONGER", "SHORTER" },
    { "BAR", "How much fundamental each tone bar adds", "MORE FUNDAMENTAL", "LESS FUNDAMENTAL" },
    { "BARK", "How much each pickup barks", "BARKS MORE", "BARKS LESS" },
    { "VOICING", "Where each pickup sits: centred, or off-centre (more growl)", "OFF-CENTRE", "CENTRED" },
    { "MAGNET", "How much each note has the octave and fifth of a magnetic pickup", "MORE MAGNET", "LESS MAGNET" },
    { "THUMP", "The thump of each key falling back when you let go", "LOUDER THUMP", "SOFTER THUMP" },
    { "GAIN", "How loud each key is", "LOUDER", "SOFTER" },
    { "TUNE", "The tuning of each key, -50 to +50 cents", "SHARP", "FLAT" },
};

int whitesBelow (int note) noexcept
{
    // Counts from A0 up to, but not including, `note`: 0 for note 21, 1 for 22, 2 for 24. A note
    // at or below the first key gives 0.
    int n = 0;
    for (int k = KeySculpt::first; k < note; ++k)
        n += KeySculpt::isBlack (k) ? 0 : 1;
    return n;
}
} // namespace

const KeySculpt::Column& KeySculpt::column (int c, bool ePiano) noexcept
{
    c = std::clamp (c, 0, columns - 1);
    return ePiano ? ePianoColumns[c] : piano[c];
}

KeySculpt::KeySculpt (Physique::PianoParNote& t, bool ep) noexcept : table (t), ePiano (ep) {}

float KeySculpt::range (int c) const noexcept
{
    // Tuning has no parameter behind it, so it takes the same 50 cent path as a column for which
    // idParNote returns a negative id.
    const int id = c == tuneColumn ? -1 : PhysiqueParams::idParNote (c, ePiano);
    if (id < 0)
        return 50.0f;
    const auto& d = PhysiqueParams::desc (id);
    return (float) (d.maximum - d.minimum);
}

float KeySculpt::normalised (int c, int note) const noexcept
{
    return std::clamp (table.lire (c, note) / range (c), -1.0f, 1.0f);
}

void KeySculpt::brush (int c, int note, float value, float width) noexcept
{
    // The finite test must come before the clamp: std::clamp lets a NaN through, and it would then
    // be written into the table.
    if (note < 0 || ! std::isfinite (value))
        return;
    value = std::clamp (value, -1.0f, 1.0f);
    const float r = range (c);
    const int span = (int) std::ceil (2.0f * std::max (width, 0.0f));
    for (int d = -span; d <= span; ++d)
    {
        const int k = note + d;
        if (k < first || k > last)
            continue;
        float g = 1.0f;
        if (width <= 0.0f)
        {
            if (d != 0)
                continue;
        }
        else
        {
            const float x = (float) std::abs (d) / width;
            g = std::exp (-0.5f * x * x);
            if (g < 0.02f)
                continue;
        }
        // A cell at 0.2 painted with 1.0 at width 2, one key away, has weight exp(-0.125) = 0.88
        // and ends near 0.91. The centre key takes the value itself, so the blend cannot round it.
        const float o = normalised (c, k);
        const float v = d == 0 ? value : o + g * (value - o);
        table.ecrire (c, k, v * r);
    }
}

void KeySculpt::smooth (int c) noexcept
{
    constexpr int n = Physique::PianoParNote::touches;
    float v[n];
    // The column is copied first, so that each average uses the old neighbours and not cells
    // already smoothed in this pass.
    for (int i = 0; i < n; ++i)
        v[i] = table.lire (c, first + i);
    for (int i = 0; i < n; ++i)
    {
        // A lone cell of 1 becomes 0.5 and gives 0.25 to each side; at an end key it keeps 0.75.
        // The column's sum is unchanged.
        const float before = v[std::max (i - 1, 0)], after = v[std::min (i + 1, n - 1)];
        table.ecrire (c, first + i, 0.25f * before + 0.5f * v[i] + 0.25f * after);
    }
}

void KeySculpt::uneven (int c, juce::Random& random) noexcept
{
    // The draw replaces the old cell instead of adding to it, so repeated calls do not build up.
    const float a = c == tuneColumn ? 4.0f : 0.04f * range (c);
    for (int k = first; k <= last; ++k)
        table.ecrire (c, k, (2.0f * random.nextFloat() - 1.0f) * a);
}

void KeySculpt::reset (int c, bool everything) noexcept
{
    if (everything)
    {
        // This path ignores the column index.
        table.toutAZero();
        return;
    }
    for (int k = first; k <= last; ++k)
        table.ecrire (c, k, 0.0f);
}

bool KeySculpt::isBlack (int note) noexcept
{
    // The second modulo brings negative notes into 0..11, since % keeps the sign in C++: -1 gives
    // 11.
    const int pc = ((note % 12) + 12) % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

float KeySculpt::position (int note) noexcept
{
    // A0 gives 0.5, the black key above it 1.0 and B0 1.5.
    const int c = whitesBelow (note);
    return isBlack (note) ? (float) c : (float) c + 0.5f;
}

int KeySculpt::nearestKey (float pos) noexcept
{
    int best = first;
    float distance = std::abs (position (first) - pos);
    for (int k = first + 1; k <= last; ++k)
    {
        // The strict comparison keeps the lower key on a tie: 0.75 lies midway between A0 and the
        // black key above it, and gives A0.
        const float d = std::abs (position (k) - pos);
        if (d < distance)
        {
            distance = d;
            best = k;
        }
    }
    return best;
}

int KeySculpt::keyAt (float xFraction, float yFraction) noexcept
{
    const float pos = xFraction * (float) whiteKeys;
    // The clamp makes the right edge (fraction 1, index 52) land on the last white key.
    const int index = std::clamp ((int) pos, 0, whiteKeys - 1);
    int white = first;
    // i advances on white keys alone, because && skips the increment for a black one.
    for (int k = first, i = 0; k <= last; ++k)
        if (! isBlack (k) && i++ == index)
        {
            white = k;
            break;
        }
    // Black keys are tested first since they lie over the white ones. Their positions are at least
    // 1 apart, so at most one can be within 0.35.
    if (yFraction < 0.62f)
        for (int b = first + 1; b <= last; ++b)
            if (isBlack (b) && std::abs (position (b) - pos) < 0.35f)
                return b;
    return white;
}

float KeySculpt::valueAt (float y, float y0, float h) noexcept
{
    // Returning here for h <= 0 also guards the division below. With y0 = 100 and h = 80, y = 60
    // gives 0.5 and y = 97 gives 0.
    if (std::abs (y - y0) < 4.0f || h <= 0.0f)
        return 0.0f;
    return std::clamp ((y0 - y) / h, -1.0f, 1.0f);
}

float KeySculpt::fineDrag (float value, float dy, float graphHeight) noexcept
{
    // A graph 244 px tall leaves 100 px, so moving up 10 px (dy = -10) adds 0.01. The negated test
    // below also turns away a NaN height.
    const float denominator = graphHeight * 0.5f - 22.0f;
    if (! (denominator > 0.0f) || ! std::isfinite (dy))
        return value;
    return std::clamp (value + dy * -0.1f / denominator, -1.0f, 1.0f);
}
