/*
 * Holds the expected knob layout as constant tables and small lookups that use nothing but the
 * standard library, so an error in the real table cannot leak into the expected values. One table
 * has a record per knob, keyed by type and position, and covers types 1 to 22 and 37 to 43. Types
 * 23 to 36 have their own table of captions and step counts, plus a lookup for their MIX caption.
 * The TIME and RATE knobs are in neither table and are told apart by two predicates. The tables
 * are local statics of inline functions, built on first use and shared by all who include them.
 */
#pragma once
// What every effect type shows on a slot row, written out by hand from the design table, one line
// per knob, so that the table in ui/effects and the row built from it are both checked against an
// independent copy.
#include <cmath>
#include <limits>
#include <vector>

namespace knobgolden
{
// Marks an absent mid point or double-click value. Zero cannot do that job, since it is a real
// value for many knobs. NaN compares unequal to everything, itself included, so test for it with
// std::isnan and not with ==.
constexpr double N = std::numeric_limits<double>::quiet_NaN();

/** Positions 0..3 are the knobs, 4 the MIX knob, 5..8 the strip knobs TONE, WIDTH, GAIN, FOLLOW. */
enum { mixPos = 4, stripPos = 5 };

// The records are filled by position, with no member names. A member added or moved here shifts
// the values of every record after it, and where the types happen to agree the compiler will not
// object.
struct Line
{
    int type;
    // Together with the type this is the key of a record. Position 4 appears only where the MIX
    // knob carries another parameter, as in types 8 and 22.
    int pos;
    // The text drawn at the knob. It can differ from the modulation name: type 22 shows BASS at
    // the MIX position but is modulated as "Bass Mono".
    const char* caption;
    // The name under which the slot stores the value. Types share fields, so the name does not
    // tell what the knob does: modRate is a rate in Hz for type 3, a two-way MODE for type 18 and
    // NOISE for type 21.
    const char* field;
    // A step of 0 means the knob is continuous, and 1 restricts it to whole values, as for the
    // mode knobs. The mid value is the one that sits at the centre of the knob's travel, and dbl
    // is the one a double-click sets; either is N when the knob has none.
    double lo, hi, step, mid, dbl;
    const char* suffix;
    const char* text;      ///< "smart", "percent", ..., as FxKnobRows::Text's names
    // Type 37's SCALE is such a case: it displays 1 as a percentage, but a typed 1 stays 1 instead
    // of becoming 0.01.
    bool parses;           ///< false: a typed number is read raw despite a special text
    const char* modName;   ///< nullptr: not modulatable
    // This and the next two members are compared only when modName is set. Records without
    // modulation fill them with "", 0 and nullptr.
    const char* unit;
    // The modulation range at full depth, in the unit above. It must be entered by hand, as no
    // single rule gives it from lo and hi: SEMIS from -24 to 24 has the full span of 48, type 22's
    // GAIN from -36 to 36 has 36, and a rate from 0.05 to 8 has 8. Frequencies given in octaves
    // use 10, 4 or 2.
    double mod;
    // The prefix under which the modulation record is stored. Knobs 1 to 4 use knobMod0 to
    // knobMod3, the listed MIX knobs use extraMod and the strip knobs use the rc names. Type 42
    // shares the strip records of type 21, so its OUTPUT is stored under rcGainMod.
    const char* group;
    const char* tooltip;
};

// Position 0 of types 2, 18, 38, 39 and 41 is left out on purpose, as that is their TIME or RATE
// knob. A new knob on any other listed type needs a record here, or the test for positions without
// a line fails.
inline const std::vector<Line>& lines()
{
    // The records are not strictly sorted: the strip of type 21 comes after type 41. Search by
    // type and position, and do not stop at the first higher type.
    static const std::vector<Line> l {
        { 1, 0, "ROOM", "revRoom", 0, 1, 0, N, N, "", "smart", true, "ROOM", "", 1, "knobMod0", nullptr },
        { 1, 1, "DAMP", "revDamp", 0, 1, 0, N, N, "", "smart", true, "DAMP", "", 1, "knobMod1", nullptr },
        { 1, 2, "WIDTH", "revWidth", 0, 1, 0, N, N, "", "smart", true, "WIDTH", "", 1, "knobMod2", nullptr },
        { 2, 1, "FEEDBACK", "delayFb", 0, 0.95, 0, N, N, "", "smart", true, "FEEDBACK", "", 1, "knobMod1", nullptr },
        { 3, 0, "RATE Hz", "modRate", 0.05, 8, 0, N, N, " Hz", "smart", true, "RATE Hz", "Hz", 8, "knobMod0", nullptr },
        { 3, 1, "DEPTH", "modDepth", 0, 1, 0, N, N, "", "smart", true, "DEPTH", "", 1, "knobMod1", nullptr },
        { 4, 0, "RATE Hz", "modRate", 0.05, 8, 0, N, N, " Hz", "smart", true, "RATE Hz", "Hz", 8, "knobMod0", nullptr },
        { 4, 1, "DEPTH", "modDepth", 0, 1, 0, N, N, "", "smart", true, "DEPTH", "", 1, "knobMod1", nullptr },
        { 4, 2, "FEEDBACK", "modFb", 0, 0.9, 0, N, N, "", "smart", true, "FEEDBACK", "", 1, "knobMod2", nullptr },
        { 5, 0, "SEMIS", "pitchSemis", -24, 24, 0, N, 0, " st", "smart", true, "SEMIS", "st", 48, "knobMod0", nullptr },
        { 6, 0, "V1 st", "pitchSemis", -24, 24, 0, N, 0, " st", "smart", true, "V1 st", "st", 48, "knobMod0", nullptr },
        { 6, 1, "V2 st", "harmSemis", -24, 24, 0, N, 0, " st", "smart", true, "V2 st", "st", 48, "knobMod1", nullptr },
        { 7, 0, "PRE ms", "irPreDelay", 0, 100, 0, N, N, " ms", "smart", true, "PRE ms", "ms", 100, "knobMod0", nullptr },
        { 8, 0, "THRESH", "compThresh", -60, 0, 0, N, -20, " dB", "smart", true, "THRESH", "dB", 60, "knobMod0", nullptr },
        { 8, 1, "RATIO", "compRatio", 1, 20, 0, N, 4, ":1", "smart", true, "RATIO", "", 19, "knobMod1", nullptr },
        { 8, 2, "ATTACK", "compAttack", 0.1, 200, 0, 20, N, " ms", "smart", true, "ATTACK", "ms", 200, "knobMod2", nullptr },
        { 8, 3, "MAKEUP", "compMakeup", 0, 24, 0, N, N, " dB", "smart", true, "MAKEUP", "dB", 24, "knobMod3", nullptr },
        { 8, mixPos, "RELEASE", "compRelease", 10, 2000, 1, N, N, " ms", "whole", true, "Release", "ms", 2000, "extraMod", nullptr },
        { 9, 0, "THRESH", "limThresh", -20, 0, 0, N, -3, " dB", "smart", true, "THRESH", "dB", 20, "knobMod0", nullptr },
        { 9, 1, "RELEASE", "limRelease", 10, 1000, 0, 100, N, " ms", "smart", true, "RELEASE", "ms", 1000, "knobMod1", nullptr },
        { 10, 0, "WIDTH", "widthAmount", 0, 2, 0, N, 1, "", "smart", true, "WIDTH", "", 2, "knobMod0", nullptr },
        { 11, 0, "CUTOFF", "filtCutoff", 20, 20000, 0, 1000, N, " Hz", "smart", true, "CUTOFF", "oct", 10, "knobMod0", nullptr },
        { 11, 1, "RESO", "filtReso", 0, 0.99, 0, N, N, "", "smart", true, "RESO", "", 1, "knobMod1", nullptr },
        { 11, 2, "MODE", "filtMode", 0, 2, 1, N, N, "", "filterModes", true, nullptr, "", 0, nullptr, nullptr },
        { 12, 0, "SIZE", "csSize", 0, 1, 0, N, N, "", "smart", true, "SIZE", "", 1, "knobMod0", nullptr },
        { 12, 1, "DECAY", "csDecay", 0, 1, 0, N, N, "", "smart", true, "DECAY", "", 1, "knobMod1", nullptr },
        { 12, 2, "MOD", "csMod", 0, 1, 0, N, N, "", "smart", true, "MOD", "", 1, "knobMod2", nullptr },
        { 12, 3, "MODE", "csMode", 0, 9, 1, N, N, "", "cloudSeedModes", true, nullptr, "", 0, nullptr, nullptr },
        { 13, 0, "DRIVE", "distDrive", 0, 40, 0, N, N, " dB", "smart", true, "DRIVE", "dB", 40, "knobMod0", nullptr },
        { 13, 1, "TONE", "distTone", 0, 1, 0, N, N, "", "smart", true, "TONE", "", 1, "knobMod1", nullptr },
        { 14, 0, "DEPTH", "mbDepth", 0, 1, 0, N, 0.5, "", "smart", true, "DEPTH", "", 1, "knobMod0", nullptr },
        { 14, 1, "TIME", "mbTime", 0, 1, 0, N, 0.5, "", "smart", true, "TIME", "", 1, "knobMod1", nullptr },
        { 14, 2, "IN", "mbInGain", -12, 12, 0, N, 0, " dB", "smart", true, "IN", "dB", 24, "knobMod2", nullptr },
        { 14, 3, "OUT", "mbOutGain", -12, 12, 0, N, 0, " dB", "smart", true, "OUT", "dB", 24, "knobMod3", nullptr },
        { 15, 0, "MODE", "junoMode", 0, 2, 1, N, N, "", "junoModes", true, nullptr, "", 0, nullptr, nullptr },
        { 16, 0, "LOW", "eqLowGain", -15, 15, 0, N, 0, " dB", "smart", true, "LOW", "dB", 30, "knobMod0", nullptr },
        { 16, 1, "MID", "eqMidGain", -15, 15, 0, N, 0, " dB", "smart", true, "MID", "dB", 30, "knobMod1", nullptr },
        { 16, 2, "FREQ", "eqMidFreq", 200, 5000, 0, 1000, N, " Hz", "smart", true, "FREQ", "Hz", 4800, "knobMod2", nullptr },
        { 16, 3, "HIGH", "eqHighGain", -15, 15, 0, N, 0, " dB", "smart", true, "HIGH", "dB", 30, "knobMod3", nullptr },
        { 17, 0, "CUTOFF", "filtCutoff", 0, 1, 0, N, N, "", "smart", true, "CUTOFF", "", 1, "knobMod0", nullptr },
        { 17, 1, "RESO", "filtReso", 0, 1, 0, N, N, "", "smart", true, "RESO", "", 1, "knobMod1", nullptr },
        { 17, 2, "DRIVE", "distDrive", 0, 40, 0, N, N, " dB", "smart", true, "DRIVE", "dB", 40, "knobMod2", nullptr },
        { 17, 3, "MODE", "filtMode", 0, 3, 1, N, N, "", "skFilterModes", true, nullptr, "", 0, nullptr, nullptr },
        { 18, 1, "FEEDBACK", "delayFb", 0, 0.95, 0, N, N, "", "smart", true, "FEEDBACK", "", 1, "knobMod1", nullptr },
        { 18, 2, "MODE", "modRate", 0, 1, 1, N, N, "", "quickDelayModes", true, nullptr, "", 0, nullptr, nullptr },
        { 18, 3, "SPREAD", "modFb", -1, 1, 0, N, 0, "", "smart", true, "SPREAD", "", 2, "knobMod3", nullptr },
        { 19, 0, "MODE", "filtMode", 0, 11, 1, N, N, "", "quickDistModes", true, nullptr, "", 0, nullptr, nullptr },
        { 19, 1, "DRIVE", "distDrive", 0, 40, 0, N, N, " dB", "smart", true, "DRIVE", "dB", 40, "knobMod1", nullptr },
        { 19, 2, "TONE", "distTone", 0, 1, 0, N, N, "", "smart", true, "TONE", "", 1, "knobMod2", nullptr },
        { 20, 0, "AMOUNT", "modDepth", 0, 1, 0, N, N, "", "smart", true, "AMOUNT", "", 1, "knobMod0", nullptr },
        { 20, 1, "RATE Hz", "modRate", 0.05, 8, 0, N, N, " Hz", "smart", true, "RATE Hz", "Hz", 8, "knobMod1", nullptr },
        { 20, 2, "PHASE", "modFb", 0, 1, 0, N, N, "", "smart", true, "PHASE", "", 1, "knobMod2", nullptr },
        { 20, 3, "WAVE", "filtMode", 0, 3, 1, N, N, "", "autoPanWaves", true, nullptr, "", 0, nullptr, nullptr },
        { 21, 0, "WOBBLE", "modDepth", 0, 1, 0, N, N, "", "smart", true, "WOBBLE", "", 1, "knobMod0", nullptr },
        { 21, 1, "NOISE", "modRate", 0, 1, 0, N, N, "", "smart", true, "NOISE", "", 1, "knobMod1", nullptr },
        { 21, 2, "CRUSH", "distTone", 0, 1, 0, N, N, "", "smart", true, "CRUSH", "", 1, "knobMod2", nullptr },
        { 21, 3, "DRIVE", "distDrive", 0, 40, 0, N, N, " dB", "smart", true, "DRIVE", "dB", 40, "knobMod3", nullptr },
        { 22, 0, "GAIN", "utGainDb", -36, 36, 0, N, 0, " dB", "smart", true, "GAIN", "dB", 36, "knobMod0", nullptr },
        { 22, 1, "BAL", "utBalance", -1, 1, 0, N, 0, "", "balance", true, "BAL", "", 1, "knobMod1", nullptr },
        { 22, 2, "WIDTH", "utWidth", 0, 2, 0, N, 1, "", "percent", true, "WIDTH", "", 2, "knobMod2", nullptr },
        { 22, 3, "CHANNEL", "utChannel", 0, 3, 1, N, N, "", "utilityChannels", true, nullptr, "", 0, nullptr, nullptr },
        { 22, mixPos, "BASS", "utBassHz", 0, 500, 1, 150, N, "", "bassMono", true, "Bass Mono", "Hz", 500, "extraMod", nullptr },
        { 37, 0, "OUTPUT", "sortie", -24, 24, 0, N, 0, " dB", "smart", true, "OUTPUT", "dB", 48, "knobMod0", nullptr },
        { 37, 1, "SCALE", "echelle", 0, 2, 0, N, 1, "", "percent", false, "SCALE", "", 2, "knobMod1", nullptr },
        { 38, 1, "DEPTH", "modDepth", 0, 1, 0, N, 0.5, "", "smart", true, "DEPTH", "", 1, "knobMod1", nullptr },
        { 38, 2, "FREQ", "eqMidFreq", 50, 5000, 0, 1000, 600, " Hz", "smart", true, "FREQ", "oct", 4, "knobMod2", nullptr },
        { 38, 3, "FEEDBACK", "modFb", 0, 0.9, 0, N, 0, "", "smart", true, "FEEDBACK", "", 1, "knobMod3", nullptr },
        { 39, 1, "DEPTH", "modDepth", 0, 1, 0, N, 0.5, "", "smart", true, "DEPTH", "", 1, "knobMod1", nullptr },
        { 39, 2, "FREQ", "eqMidFreq", 100, 4000, 0, 700, 800, " Hz", "smart", true, "FREQ", "oct", 4, "knobMod2", nullptr },
        { 40, 0, "SPEED", "mbTime", 0, 1, 0, N, 0.5, "", "smart", true, "SPEED", "", 1, "knobMod0",
          "Vitesse du suiveur d'enveloppe : plus haut = plus rapide" },
        { 40, 1, "DEPTH", "modDepth", 0, 1, 0, N, 0.5, "", "smart", true, "DEPTH", "", 1, "knobMod1", nullptr },
        { 40, 2, "FREQ", "eqMidFreq", 100, 4000, 0, 600, 350, " Hz", "smart", true, "FREQ", "oct", 4, "knobMod2", nullptr },
        { 41, 1, "DEPTH", "modDepth", 0, 1, 0, N, 0.5, "", "smart", true, "DEPTH", "", 1, "knobMod1", nullptr },
        { 41, 2, "FREQ", "eqMidFreq", 50, 10000, 0, 1000, 1000, " Hz", "smart", true, "FREQ", "oct", 4, "knobMod2", nullptr },
        { 21, stripPos + 0, "TONE", "rcTone", -1, 1, 0, N, 0, "", "smart", true, "Tone", "", 2, "rcToneMod", nullptr },
        { 21, stripPos + 1, "WIDTH", "rcWidth", 0, 2, 0, N, 1, "", "smart", true, "Width", "", 2, "rcWidthMod", nullptr },
        { 21, stripPos + 2, "GAIN", "rcOutDb", -18, 18, 0, N, 0, " dB", "smart", true, "Out Gain", "dB", 18, "rcGainMod", nullptr },
        { 21, stripPos + 3, "FOLLOW", "rcFollowMs", 0, 5000, 0, 883.8834764831844, 0, " ms", "smart", true, "Follow", "ms", 5000,
          "rcFollowMod", "0 = le bruit de vinyle tourne en continu. Au-dessus, il s'eteint en autant de millisecondes apres la derniere note relachee." },
        { 42, 0, "DRIVE", "distDrive", 0, 10, 0, N, 3, "", "smart", true, "DRIVE", "", 10, "knobMod0", nullptr },
        { 42, 1, "LOW", "eqLowGain", -18, 18, 0, N, 0, " dB", "smart", true, "LOW", "dB", 36, "knobMod1", nullptr },
        { 42, 2, "MID", "eqMidGain", -12, 12, 0, N, 0, " dB", "smart", true, "MID", "dB", 24, "knobMod2", nullptr },
        { 42, 3, "HIGH", "eqHighGain", -18, 18, 0, N, 0, " dB", "smart", true, "HIGH", "dB", 36, "knobMod3", nullptr },
        { 42, stripPos + 0, "VOICE", "junoMode", 0, 2, 1, N, 0, "", "ampVoices", false, nullptr, "", 0, nullptr,
          "Normal : clair a legerement sature. Bright : plus brillant. Hot : grosse distorsion." },
        { 42, stripPos + 1, "CAB", "filtMode", 0, 2, 1, N, 1, "", "ampCabs", false, nullptr, "", 0, nullptr,
          "Le baffle. Open : dos ouvert, plus colore. Closed : dos ferme, plus serre." },
        { 42, stripPos + 2, "OUTPUT", "mbOutGain", -20, 20, 0, N, 0, " dB", "smart", true, "Amp Output", "dB", 40, "rcGainMod", nullptr },
        { 42, stripPos + 3, "SPRING", "revRoom", 0, 1, 0, N, 0, "", "percent", true, "Spring", "", 1, "rcFollowMod",
          "La reverb a ressort de l'ampli. 0 = coupee." },
        { 43, 0, "AMOUNT", "widthAmount", 0, 1, 0, N, 0.6, "", "smart", true, "AMOUNT", "", 1, "knobMod0",
          "How much the lows open in stereo (below 70 Hz stays in the centre)" },
        { 43, 1, "FREQ", "filtCutoff", 90, 400, 0, N, 200, " Hz", "smart", true, "FREQ", "oct", 2, "knobMod1",
          "The highest note of the lows that open" },
    };
    return l;
}

/** Types whose knob 1 is the TIME knob (delay) or the RATE knob, and those with the sync toggle. */
inline bool hasTimeKnob (int type) { return type == 2 || type == 18; }
// Types 3, 4 and 20 also have a knob captioned "RATE Hz", but theirs is an ordinary knob with a
// record in lines() and no sync toggle, so they do not belong here.
inline bool hasRateKnob (int type) { return type == 38 || type == 39 || type == 41; }

/** Knob columns per type (generic row, sync types, and the beat-slot kinds' parameter knobs). */
inline int knobCount (int type)
{
    // Indexed by type id, with one entry for each of the 44 types. A list that is too short would
    // still compile and leave zeros at the end. TIME and RATE count as columns, so type 2 has 2
    // although lines() holds only its FEEDBACK. The MIX and strip knobs do not count, so type 8
    // has 4 and not 5.
    static const int n[44] = { 0, 3, 2, 2, 3, 1, 2, 1, 4, 2, 1, 3, 4, 2, 4, 1, 4, 4, 4, 3, 4, 4,
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 2, 4, 2, 4, 3, 3, 3, 4, 2 };
    // The range is checked before the array is read, so an id such as -1 or 44 gives 0 columns.
    return (type >= 0 && type < 44) ? n[type] : 0;
}

/** The beat-slot assignment: captions of knobs 1..4 (nullptr hidden) and positions (0 continuous). */
struct BeatRow
{
    // A slot type from 23 to 36; each of them has exactly one row in the table.
    int type;
    // Hidden knobs come last in a row, so the number of captions equals the column count: type 32
    // has three captions and type 35 has two.
    const char* caption[4];
    // The number of positions a stepped knob can take, not the size of a step. RATE of type 25 has
    // 7 positions, which makes 6 intervals and a step of 1/6. A hidden knob also has 0 here, so
    // check the caption before reading this.
    int steps[4];
};

inline const std::vector<BeatRow>& beatRows()
{
    // A step count above 0 also means that the knob cannot be modulated, which the test derives
    // from this number. Changing a 0 to a count therefore changes two expectations.
    static const std::vector<BeatRow> rows {
        { 23, { "TIME", "FEEDBACK", "LOW CUT", "HI CUT" }, { 0, 0, 0, 0 } },
        { 24, { "SIZE", "HI DAMP", "PRE DELAY", "LOW CUT" }, { 0, 0, 0, 0 } },
        { 25, { "RATE", "SHAPE", "DEPTH", "LEVEL" }, { 7, 3, 0, 0 } },
        { 26, { "TIME", "RATE", "DEPTH", "LEVEL" }, { 0, 0, 0, 0 } },
        { 27, { "THRESHOLD", "RATIO", "ATTACK", "RELEASE" }, { 0, 0, 0, 0 } },
        { 28, { "TYPE", "FREQ", "Q", "LEVEL" }, { 3, 0, 0, 0 } },
        { 29, { "TIME", "RATE", "DEPTH", "FEEDBACK" }, { 0, 0, 0, 0 } },
        { 30, { "SPEED", "LOOP", "SMOOTH", "SPLIT" }, { 3, 5, 0, 3 } },
        { 31, { "THRESHOLD", "RELEASE", "ATTACK", "LEVEL" }, { 0, 0, 0, 0 } },
        { 32, { "OVERDRIVE", "TYPE", "LEVEL", nullptr }, { 0, 3, 0, 0 } },
        { 33, { "DRIVE", "WOBBLE", "NOISE", "CRUSH" }, { 0, 0, 0, 0 } },
        { 34, { "LOW GAIN", "MID GAIN", "MID FREQ", "HIGH GAIN" }, { 0, 0, 0, 0 } },
        { 35, { "DEPTH", "LEVEL", nullptr, nullptr }, { 0, 0, 0, 0 } },
        { 36, { "AMOUNT", "FREQ", "CHARACTER", "MODE" }, { 0, 0, 0, 4 } },
    };
    return rows;
}

/** The MIX caption of the beat-slot types (nullptr: "MIX" with the percent text). */
inline const char* beatMixCaption (int type)
{
    // The first entry is for type 23, so type 25 reads c[2], "MIX", and type 27 reads c[4],
    // nullptr. A written "MIX" is not the same as nullptr: the caption is equal, but the value is
    // shown with the slot kind's own text instead of a percentage.
    static const char* const c[14] = { "DRY/WET", "DIR/EFF", "MIX", "DIR/EFF", nullptr, "DRY/WET", "DIR/EFF",
                                       "MIX", nullptr, "DRY/WET", "MIX", nullptr, "MIX", "MIX" };
    // Types outside 23 to 36 give nullptr as well, so a caller can treat them and the kinds
    // without a caption of their own in the same way.
    return (type >= 23 && type <= 36) ? c[type - 23] : nullptr;
}
} // namespace knobgolden
