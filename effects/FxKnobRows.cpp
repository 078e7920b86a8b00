#include "effects/FxKnobRows.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace FxKnobRows
{
namespace
{
/** A table entry written as a chain: K ("ROOM", "revRoom", 0, 1).mod (1). */
struct K : Knob
{
    K (const char* cap, const char* f, double lo, double hi)
    {
        caption = cap;
        field = f;
        min = lo;
        max = hi;
    }
    explicit K (Role r) { role = r; }
    K& steps (double s) { step = s; return *this; }
    K& mid (double m) { midPoint = m; hasMidPoint = true; return *this; }
    K& dbl (double d) { doubleClick = d; hasDoubleClick = true; return *this; }
    K& suf (const char* s) { suffix = s; return *this; }
    K& txt (Text t, bool parses = true) { text = t; parsesText = parses; return *this; }
    K& mod (float range, const char* unit = "") { modName = caption; modUnit = unit; modRange = range; return *this; }
    K& modAs (const char* name, float range, const char* unit, const char* group)
    {
        modName = name; modUnit = unit; modRange = range; modGroup = group;
        return *this;
    }
    K& tip (const char* t) { tooltip = t; return *this; }
};

const char* const kKnobGroups[4] = { "knobMod0", "knobMod1", "knobMod2", "knobMod3" };

Knob makeDefaultMix()
{
    return K ("MIX", "mix", 0.0, 1.0).steps (0.01).txt (Text::percent).modAs ("Mix", 1.0f, "", "mixMod");
}

void setKnobs (Type& t, std::initializer_list<K> knobs, unsigned extras = 0)
{
    int i = 0;
    for (const auto& k : knobs)
    {
        t.knobs[i] = k;
        if (t.knobs[i].modulatable() || k.role == Role::delayTime || k.role == Role::rate)
            t.knobs[i].modGroup = kKnobGroups[i];
        ++i;
    }
    t.knobCount = i;
    t.extras = extras;
}

void fillBeatSlotType (Type& t, int type)
{
    const auto& info = BeatSlotsFx::info (BeatSlotsFx::kindOfType (type));
    t.knobCount = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int p = info.knobParams[i];
        if (p < 0 || p >= info.paramCount)
            continue;
        K k (Role::beatSlot);
        k.caption = info.params[p].name;
        k.text = Text::beatSlot;
        if (info.params[p].isContinuous())
        {
            k.modAs (k.caption, 1.0f, "", kKnobGroups[i]);
            k.step = 0.001;
        }
        else
        {
            k.step = 1.0 / (info.params[p].steps - 1);
        }
        t.knobs[i] = k;
        ++t.knobCount;
    }
    if (info.mixParam >= 0 && info.mixParam < info.paramCount)
    {
        t.mix.caption = info.params[info.mixParam].name;
        t.mix.text = Text::beatSlot;
    }
    t.extras = editButton;
}

std::array<Type, 44> buildTable()
{
    std::array<Type, 44> t {};
    const Knob mix = makeDefaultMix();
    for (size_t i = 1; i < t.size(); ++i)
        t[i].mix = mix;

    const K time (Role::delayTime), rate (Role::rate);
    const char* const hz = "Hz";
    const char* const db = "dB";
    const char* const ms = "ms";
    const char* const st = "st";
    const char* const oct = "oct";

    setKnobs (t[1], { K ("ROOM", "revRoom", 0, 1).mod (1), K ("DAMP", "revDamp", 0, 1).mod (1),
                      K ("WIDTH", "revWidth", 0, 1).mod (1) });
    setKnobs (t[2], { time, K ("FEEDBACK", "delayFb", 0, 0.95).mod (1) }, syncToggle);
    setKnobs (t[3], { K ("RATE Hz", "modRate", 0.05, 8).suf (" Hz").mod (8, hz),
                      K ("DEPTH", "modDepth", 0, 1).mod (1) });
    setKnobs (t[4], { K ("RATE Hz", "modRate", 0.05, 8).suf (" Hz").mod (8, hz),
                      K ("DEPTH", "modDepth", 0, 1).mod (1), K ("FEEDBACK", "modFb", 0, 0.9).mod (1) });
    setKnobs (t[5], { K ("SEMIS", "pitchSemis", -24, 24).dbl (0).suf (" st").mod (48, st) });
    setKnobs (t[6], { K ("V1 st", "pitchSemis", -24, 24).dbl (0).suf (" st").mod (48, st),
                      K ("V2 st", "harmSemis", -24, 24).dbl (0).suf (" st").mod (48, st) });
    setKnobs (t[7], { K ("PRE ms", "irPreDelay", 0, 100).suf (" ms").mod (100, ms) }, irControls);
    setKnobs (t[8], { K ("THRESH", "compThresh", -60, 0).dbl (-20).suf (" dB").mod (60, db),
                      K ("RATIO", "compRatio", 1, 20).dbl (4).suf (":1").mod (19),
                      K ("ATTACK", "compAttack", 0.1, 200).mid (20).suf (" ms").mod (200, ms),
                      K ("MAKEUP", "compMakeup", 0, 24).suf (" dB").mod (24, db) });
    t[8].mix = K ("RELEASE", "compRelease", 10, 2000).steps (1).suf (" ms").txt (Text::whole)
                   .modAs ("Release", 2000, ms, "extraMod");
    setKnobs (t[9], { K ("THRESH", "limThresh", -20, 0).dbl (-3).suf (" dB").mod (20, db),
                      K ("RELEASE", "limRelease", 10, 1000).mid (100).suf (" ms").mod (1000, ms) });
    setKnobs (t[10], { K ("WIDTH", "widthAmount", 0, 2).dbl (1).mod (2) });
    setKnobs (t[11], { K ("CUTOFF", "filtCutoff", 20, 20000).mid (1000).suf (" Hz").mod (10, oct),
                       K ("RESO", "filtReso", 0, 0.99).mod (1),
                       K ("MODE", "filtMode", 0, 2).steps (1).txt (Text::filterModes) });
    setKnobs (t[12], { K ("SIZE", "csSize", 0, 1).mod (1), K ("DECAY", "csDecay", 0, 1).mod (1),
                       K ("MOD", "csMod", 0, 1).mod (1),
                       K ("MODE", "csMode", 0, 9).steps (1).txt (Text::cloudSeedModes) });
    setKnobs (t[13], { K ("DRIVE", "distDrive", 0, 40).suf (" dB").mod (40, db),
                       K ("TONE", "distTone", 0, 1).mod (1) });
    setKnobs (t[14], { K ("DEPTH", "mbDepth", 0, 1).dbl (0.5).mod (1), K ("TIME", "mbTime", 0, 1).dbl (0.5).mod (1),
                       K ("IN", "mbInGain", -12, 12).dbl (0).suf (" dB").mod (24, db),
                       K ("OUT", "mbOutGain", -12, 12).dbl (0).suf (" dB").mod (24, db) });
    setKnobs (t[15], { K ("MODE", "junoMode", 0, 2).steps (1).txt (Text::junoModes) });
    setKnobs (t[16], { K ("LOW", "eqLowGain", -15, 15).dbl (0).suf (" dB").mod (30, db),
                       K ("MID", "eqMidGain", -15, 15).dbl (0).suf (" dB").mod (30, db),
                       K ("FREQ", "eqMidFreq", 200, 5000).mid (1000).suf (" Hz").mod (4800, hz),
                       K ("HIGH", "eqHighGain", -15, 15).dbl (0).suf (" dB").mod (30, db) });
    setKnobs (t[17], { K ("CUTOFF", "filtCutoff", 0, 1).mod (1), K ("RESO", "filtReso", 0, 1).mod (1),
                       K ("DRIVE", "distDrive", 0, 40).suf (" dB").mod (40, db),
                       K ("MODE", "filtMode", 0, 3).steps (1).txt (Text::skFilterModes) });
    setKnobs (t[18], { time, K ("FEEDBACK", "delayFb", 0, 0.95).mod (1),
                       K ("MODE", "modRate", 0, 1).steps (1).txt (Text::quickDelayModes),
                       K ("SPREAD", "modFb", -1, 1).dbl (0).mod (2) }, syncToggle);
    setKnobs (t[19], { K ("MODE", "filtMode", 0, 11).steps (1).txt (Text::quickDistModes),
                       K ("DRIVE", "distDrive", 0, 40).suf (" dB").mod (40, db),
                       K ("TONE", "distTone", 0, 1).mod (1) });
    setKnobs (t[20], { K ("AMOUNT", "modDepth", 0, 1).mod (1), K ("RATE Hz", "modRate", 0.05, 8).suf (" Hz").mod (8, hz),
                       K ("PHASE", "modFb", 0, 1).mod (1),
                       K ("WAVE", "filtMode", 0, 3).steps (1).txt (Text::autoPanWaves) });
    setKnobs (t[21], { K ("WOBBLE", "modDepth", 0, 1).mod (1), K ("NOISE", "modRate", 0, 1).mod (1),
                       K ("CRUSH", "distTone", 0, 1).mod (1), K ("DRIVE", "distDrive", 0, 40).suf (" dB").mod (40, db) },
              toneStrip);
    // The Retro Color's tone strip in its order TONE, WIDTH, GAIN, FOLLOW.
    t[21].strip[0] = K ("TONE", "rcTone", -1, 1).dbl (0).modAs ("Tone", 2, "", "rcToneMod");
    t[21].strip[1] = K ("WIDTH", "rcWidth", 0, 2).dbl (1).modAs ("Width", 2, "", "rcWidthMod");
    t[21].strip[2] = K ("GAIN", "rcOutDb", -18, 18).dbl (0).suf (" dB").modAs ("Out Gain", 18, db, "rcGainMod");
    t[21].strip[3] = K ("FOLLOW", "rcFollowMs", 0, 5000).mid (5000.0 * std::pow (0.5, 2.5)).dbl (0).suf (" ms")
                         .modAs ("Follow", 5000, ms, "rcFollowMod")
                         .tip ("0 = le bruit de vinyle tourne en continu. Au-dessus, il s'eteint en autant de "
                               "millisecondes apres la derniere note relachee.");
    setKnobs (t[22], { K ("GAIN", "utGainDb", -36, 36).dbl (0).suf (" dB").mod (36, db),
                       K ("BAL", "utBalance", -1, 1).dbl (0).txt (Text::balance).mod (1),
                       K ("WIDTH", "utWidth", 0, 2).dbl (1).txt (Text::percent).mod (2),
                       K ("CHANNEL", "utChannel", 0, 3).steps (1).txt (Text::utilityChannels) },
              utilityToggles);
    t[22].mix = K ("BASS", "utBassHz", 0, 500).steps (1).mid (150).txt (Text::bassMono)
                    .modAs ("Bass Mono", 500, hz, "extraMod");
    for (int type = 23; type <= 36; ++type)
        fillBeatSlotType (t[(size_t) type], type);
    setKnobs (t[37], { K ("OUTPUT", "sortie", -24, 24).dbl (0).suf (" dB").mod (48, db),
                       K ("SCALE", "echelle", 0, 2).dbl (1).txt (Text::percent, false).mod (2) },
              editButton);
    setKnobs (t[38], { rate, K ("DEPTH", "modDepth", 0, 1).dbl (0.5).mod (1),
                       K ("FREQ", "eqMidFreq", 50, 5000).mid (1000).dbl (600).suf (" Hz").mod (4, oct),
                       K ("FEEDBACK", "modFb", 0, 0.9).dbl (0).mod (1) }, syncToggle);
    setKnobs (t[39], { rate, K ("DEPTH", "modDepth", 0, 1).dbl (0.5).mod (1),
                       K ("FREQ", "eqMidFreq", 100, 4000).mid (700).dbl (800).suf (" Hz").mod (4, oct) }, syncToggle);
    setKnobs (t[40], { K ("SPEED", "mbTime", 0, 1).dbl (0.5).mod (1)
                           .tip ("Vitesse du suiveur d'enveloppe : plus haut = plus rapide"),
                       K ("DEPTH", "modDepth", 0, 1).dbl (0.5).mod (1),
                       K ("FREQ", "eqMidFreq", 100, 4000).mid (600).dbl (350).suf (" Hz").mod (4, oct) });
    setKnobs (t[41], { rate, K ("DEPTH", "modDepth", 0, 1).dbl (0.5).mod (1),
                       K ("FREQ", "eqMidFreq", 50, 10000).mid (1000).dbl (1000).suf (" Hz").mod (4, oct) }, syncToggle);
    setKnobs (t[42], { K ("DRIVE", "distDrive", 0, 10).dbl (3).mod (10),
                       K ("LOW", "eqLowGain", -18, 18).dbl (0).suf (" dB").mod (36, db),
                       K ("MID", "eqMidGain", -12, 12).dbl (0).suf (" dB").mod (24, db),
                       K ("HIGH", "eqHighGain", -18, 18).dbl (0).suf (" dB").mod (36, db) }, ampStrip);
    // The strip in its own order: TONE, WIDTH, GAIN, FOLLOW.
    t[42].strip[0] = K ("VOICE", "junoMode", 0, 2).steps (1).dbl (0).txt (Text::ampVoices, false)
                         .tip ("Normal : clair a legerement sature. Bright : plus brillant. Hot : grosse distorsion.");
    t[42].strip[1] = K ("CAB", "filtMode", 0, 2).steps (1).dbl (1).txt (Text::ampCabs, false)
                         .tip ("Le baffle. Open : dos ouvert, plus colore. Closed : dos ferme, plus serre.");
    t[42].strip[2] = K ("OUTPUT", "mbOutGain", -20, 20).dbl (0).suf (" dB").modAs ("Amp Output", 40, db, "rcGainMod");
    t[42].strip[3] = K ("SPRING", "revRoom", 0, 1).dbl (0).txt (Text::percent).modAs ("Spring", 1, "", "rcFollowMod")
                         .tip ("La reverb a ressort de l'ampli. 0 = coupee.");
    setKnobs (t[43], { K ("AMOUNT", "widthAmount", 0, 1).dbl (0.6).mod (1)
                           .tip ("How much the lows open in stereo (below 70 Hz stays in the centre)"),
                       K ("FREQ", "filtCutoff", 90, 400).dbl (200).suf (" Hz").mod (2, oct)
                           .tip ("The highest note of the lows that open") });
    return t;
}

const std::array<Type, 44>& table()
{
    static const std::array<Type, 44> t = buildTable();
    return t;
}

template <typename Visit>
bool withField (FxSlotParams& p, const char* field, Visit&& visit)
{
    if (field == nullptr)
        return false;
    if (std::strcmp (field, "sortie") == 0) { visit (p.proEq.sortie); return true; }
    if (std::strcmp (field, "echelle") == 0) { visit (p.proEq.echelle); return true; }
    bool found = false;
    FxSlotParams::visitScalars (p, [&] (const char* name, auto& f, auto, auto, auto) {
        if (! found && std::strcmp (name, field) == 0)
        {
            found = true;
            visit (f);
        }
    });
    return found;
}
} // namespace

const Type& type (int id) noexcept
{
    return (id >= 0 && id < 44) ? table()[(size_t) id] : unknownType();
}

const Type& unknownType() noexcept
{
    static const Type t = [] {
        Type u;
        u.mix = makeDefaultMix();
        return u;
    }();
    return t;
}

const Knob& defaultMix() noexcept
{
    return table()[1].mix;
}

double readField (const FxSlotParams& p, const char* field)
{
    double out = std::numeric_limits<double>::quiet_NaN();
    withField (const_cast<FxSlotParams&> (p), field, [&] (auto& f) { out = (double) f.load(); });
    return out;
}

bool writeField (FxSlotParams& p, const char* field, double value)
{
    return withField (p, field, [&] (auto& f) {
        using T = typename std::decay_t<decltype (f)>::value_type;
        if constexpr (std::is_same_v<T, float>)
            f.store ((float) value);
        else if constexpr (std::is_same_v<T, bool>)
            f.store (juce::roundToInt (value) != 0);
        else
            f.store ((T) juce::roundToInt (value));
    });
}

ModAmounts* modRecord (FxSlotParams& p, const char* group)
{
    ModAmounts* found = nullptr;
    if (group != nullptr)
        FxSlotParams::visitModRecords (p, [&] (const char* name, ModAmounts& record) {
            if (found == nullptr && std::strcmp (name, group) == 0)
                found = &record;
        });
    return found;
}

ParamDesc desc (const Knob& k)
{
    ParamDesc d;
    d.id = k.field != nullptr ? k.field : "";
    d.label = k.modName != nullptr ? k.modName : (k.caption != nullptr ? k.caption : "");
    d.unit = k.suffix != nullptr ? k.suffix + (k.suffix[0] == ' ' ? 1 : 0) : "";
    d.minimum = k.min;
    d.maximum = k.max;
    d.step = k.step;
    d.skew = k.hasMidPoint ? ParamDesc::skewAt (k.min, k.max, k.midPoint) : 1.0;
    d.modulatable = k.modulatable();
    d.modUnit = k.modUnit;
    d.modRange = k.modRange;
    if (k.hasDoubleClick)
    {
        d.defaultValue = k.doubleClick;
    }
    else
    {
        FxSlotParams probe;
        d.defaultValue = readField (probe, k.field);
        if (std::isnan (d.defaultValue))
            d.defaultValue = d.minimum;
    }
    return d;
}

ParamRef ref (FxSlotParams& p, const Knob& k)
{
    const char* field = k.field;
    const bool stepped = k.step >= 1.0;
    return { desc (k), [&p, field] { return (float) readField (p, field); },
             [&p, field, stepped] (float v) { writeField (p, field, stepped ? (double) juce::roundToInt (v) : (double) v); },
             k.modulatable() ? modRecord (p, k.modGroup) : nullptr };
}

} // namespace FxKnobRows
