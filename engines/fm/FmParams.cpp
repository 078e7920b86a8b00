/*
 * Builds the table describing the 163 settings once, and checks reads and writes against it.
 * construireTable lays down 31 engine rows, then 22 rows for each of six operators; set, ref and
 * the reset take their ranges, defaults and flags from those rows through desc. The row order is
 * shared with the indices in FmIdx, so a row added or moved here must change there too. The live
 * values sit apart from the table, one atomic per setting.
 */
#include "engines/fm/FmParams.h"
#include "engines/fm/FmLecture.h"
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
struct LigneOp { const char* suffixe; const char* titre; float defaut, min, max; bool modulable, entier; };

// Rows follow the order of FmIdx::Ligne, since FmIdx::op computes an index from it: Level of
// operator 2 is 31 + 22 * 1 + 5 = 58.
constexpr LigneOp lignesOp[22] = {
    { "On", "On", 1, 0, 1, false, true },
    { "Fixed", "Fixed", 0, 0, 1, false, true },
    { "Coarse", "Coarse", 1, 0, 31, true, false },
    { "Fine", "Fine", 0, 0, 99, true, false },
    { "Detune", "Detune", 0, -7, 7, true, false },
    { "Level", "Level", 99, 0, 99, true, false },
    { "Vel", "Velocity", 0, 0, 7, true, false },
    { "R1", "Attack Rate", 99, 0, 99, true, false },
    { "R2", "Decay Rate", 99, 0, 99, true, false },
    { "R3", "Sustain Rate", 99, 0, 99, true, false },
    { "R4", "Release Rate", 99, 0, 99, true, false },
    { "L1", "Attack Level", 99, 0, 99, true, false },
    { "L2", "Decay Level", 99, 0, 99, true, false },
    { "L3", "Sustain Level", 99, 0, 99, true, false },
    { "L4", "Release Level", 0, 0, 99, true, false },
    { "Bp", "Break", 39, 0, 99, false, true },
    { "Ld", "Left Depth", 0, 0, 99, true, false },
    { "Rd", "Right Depth", 0, 0, 99, true, false },
    { "Lc", "Left Curve", 0, 0, 3, false, true },
    { "Rc", "Right Curve", 0, 0, 3, false, true },
    { "Rs", "Rate Scaling", 0, 0, 7, true, false },
    { "Ams", "Tremolo", 0, 0, 3, true, false },
};

/** The rows, with the texts of the per-operator ids and labels they point into. */
struct Table
{
    std::vector<ParamDesc> rows;
    // Owns the characters behind the operator rows' raw pointers, so it must live as long as rows
    // does.
    std::vector<juce::String> texts;
};

Table construireTable()
{
    Table table;
    auto& t = table.rows;
    t.reserve (FmParams::nombre);
    auto g = [&t] (const char* id, const char* nom, const char* unite, float def, float lo, float hi, bool mod, bool ent)
    { t.push_back (ParamDesc { id, nom, unite, def, lo, hi, mod, ent ? 1.0f : 0.0f }.withText (FmUI::texteValeur)); };

    g ("enabled", "On", "", 0, 0, 1, false, true);
    g ("levelDb", "Level", "dB", 0, -60, 12, true, false);
    g ("algo", "Algorithm", "", 1, 1, 32, false, true);
    g ("feedback", "Feedback", "", 0, 0, 7, true, false);
    g ("transpose", "Transpose", "st", 0, -24, 24, false, true);
    g ("oscSync", "Osc Sync", "", 1, 0, 1, false, true);
    g ("lfoWave", "LFO Wave", "", 0, 0, 5, false, true);
    g ("lfoSpeed", "LFO Speed", "", 35, 0, 99, true, false);
    g ("lfoDelay", "LFO Delay", "", 0, 0, 99, true, false);
    g ("lfoPmd", "Vibrato", "", 0, 0, 99, true, false);
    g ("lfoAmd", "Tremolo", "", 0, 0, 99, true, false);
    g ("lfoSync", "Key Sync", "", 1, 0, 1, false, true);
    g ("lfoPms", "Vib Range", "", 3, 0, 7, true, false);
    for (const char* id : { "pegR1", "pegR2", "pegR3", "pegR4" })
        g (id, "Pitch Env Rate", "", 99, 0, 99, false, true);
    for (const char* id : { "pegL1", "pegL2", "pegL3", "pegL4" })
        g (id, "Pitch Env Level", "", 50, 0, 99, false, true);
    g ("pressBright", "Pressure > Bright", "", 0.3f, 0, 1, false, false);
    g ("pressVib", "Pressure > Vibrato", "", 0, 0, 1, false, false);
    g ("slideAmt", "Slide", "", 0.4f, 0, 1, false, false);
    g ("slideDest", "Slide Destination", "", 0, 0, 3, false, true);
    g ("playMode", "Voices", "", 0, 0, 2, false, true);
    g ("glide", "Glide", "ms", 0, 0, 2000, true, false);
    // back() is the Glide row only because this directly follows its g call; the same holds for
    // Cutoff below.
    t.back().skew = ParamDesc::skewAt (0, 2000, 200);
    g ("bend", "Bend", "st", 48, 1, 96, false, true);
    g ("filterType", "Filter", "", 0, 0, 3, false, true);
    g ("cutoff", "Cutoff", "Hz", 20000, 20, 20000, true, false);
    t.back().skew = ParamDesc::skewAt (20, 20000, 1000);
    g ("reso", "Resonance", "", 0, 0, 1, true, false);

    // juce::String keeps its characters in place when the vector moves it.
    for (int n = 1; n <= 6; ++n)
        for (const auto& l : lignesOp)
        {
            table.texts.push_back ("op" + juce::String (n) + l.suffixe);
            table.texts.push_back ("OP " + juce::String (n) + " " + l.titre);
            // Both texts go in before the row, which takes their addresses: the id is second to
            // last, the label last.
            const auto count = table.texts.size();
            t.push_back (ParamDesc { table.texts[count - 2].toRawUTF8(), table.texts[count - 1].toRawUTF8(), "",
                                     l.defaut, l.min, l.max, l.modulable, l.entier ? 1.0f : 0.0f }.withText (FmUI::texteValeur));
        }
    // 31 + 6 * 22 = 163; a row added without changing nombre stops a debug build here.
    jassert ((int) t.size() == FmParams::nombre);
    return table;
}

// Bad indices land on an end row: -1 gives 0 and 200 gives 162.
int borneIndex (int i) noexcept { return i < 0 ? 0 : (i >= FmParams::nombre ? FmParams::nombre - 1 : i); }
} // namespace

FmParams::FmParams() noexcept
{
    resetToDefaults();
}

const ParamDesc& FmParams::desc (int i)
{
    // Built by the first caller while other threads wait. Constructing an FmParams already
    // triggers it through resetToDefaults, so later calls on that object find it ready.
    static const Table table = construireTable();
    return table.rows[(size_t) borneIndex (i)];
}

int FmParams::indexDe (const juce::String& id)
{
    for (int i = 0; i < nombre; ++i)
        if (id == desc (i).id)
            return i;
    return -1;
}

void FmParams::set (int i, float x) noexcept
{
    if (i < 0 || i >= nombre)
        return;
    const ParamDesc& d = desc (i);
    // Must come before the clamp: both comparisons are false for NaN, which would pass through and
    // be stored.
    if (std::isnan (x))
        x = d.defaultValue;
    x = x < d.minimum ? d.minimum : (x > d.maximum ? d.maximum : x);
    // The whole-number rows have whole bounds, so rounding after the clamp cannot leave the range:
    // for algo, 40 becomes 32 and 2.5 becomes 2.
    if (d.wholeNumbers())
        x = std::nearbyint (x);
    valeurs[(size_t) i].store (x, std::memory_order_relaxed);
}

float FmParams::get (int i) const noexcept
{
    return i >= 0 && i < nombre ? valeurs[(size_t) i].load (std::memory_order_relaxed) : 0.0f;
}

ParamRef FmParams::ref (int i)
{
    // One clamped index serves the descriptor, both functions and the modulation record, so they
    // all refer to the same setting. The functions capture this, so they must not be called once
    // the object is gone.
    const int k = borneIndex (i);
    const auto& d = desc (k);
    return { d, [this, k] { return get (k); }, [this, k] (float x) { set (k, x); },
             d.modulatable ? &mods[(size_t) k] : nullptr };
}

void FmParams::resetToDefaults() noexcept
{
    for (int i = 0; i < nombre; ++i)
    {
        valeurs[(size_t) i].store (desc (i).defaultValue, std::memory_order_relaxed);
        mods[(size_t) i].reset();
    }
}

juce::String FmParams::nomSlide (int i)
{
    static const char* const noms[] = { "FEEDBACK", "BRIGHT", "VIBRATO", "VOLUME" };
    return i >= 0 && i < 4 ? juce::String (noms[i]) : juce::String();
}
