#pragma once
#include "core/modulation/ModAmounts.h"
#include "core/params/ParamDesc.h"
#include <juce_core/juce_core.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

/** Indices of the physical engines' parameters, in descriptor order. */
namespace PhysIdx
{
enum : int
{
    enabled = 0,
    gain = 1,
    width = 2,
    release = 3,
    serie = 4,
    balance = 5,
    malletLevel = 6,
    malletStiff = 7,
    malletNoise = 8,
    malletVel = 9,
    noiseLevel = 10,
    noiseColor = 11,
    noiseAttack = 12,
    noiseDecay = 13,
    noiseSustain = 14,
    noiseRelease = 15,
    pressNoise = 16,
    pressBright = 17,
    timbreHit = 18,
    bowLevel = 19,
    bowForce = 20,
    bowSpeed = 21,
    bowPress = 22,
    bowAttack = 23,
    bowRelease = 24,
    bowGrain = 25,
    bowAccent = 26,
    bowStroke = 27,
    bowChange = 28,
    bodyType = 29,
    bodySize = 30,
    bodyMaterial = 31,
    bodyMix = 32,
    bodySympa = 33,
    playMono = 34,
    playLegato = 35,
    glide = 36,
    vibDepth = 37,
    vibRate = 38,
    vibDelay = 39,
    toneWarm = 40,
    toneNasal = 41,
    toneAir = 42,
    toneBridge = 43,
    touchFinger = 44,
    touchSqueak = 45,
    touchCreak = 46,
    pickupBark = 47,
    pickupVoicing = 48,
    ampRate = 49,
    ampDepth = 50,
    ampStereo = 51,
    epKind = 52,
    epPedal = 53,
    epKeyOff = 54,
    epForce = 55,
    epNoisePitch = 56,
    epNoiseDecay = 57,
    epBar = 58,
    epBarDecay = 59,
    epHollow = 60,
    epDampTone = 61,
    epDampAttRel = 62,
    epDampBite = 63,
    ampShape = 64,
    ampSync = 65,
    ampDiv = 66,
    epStretch = 67,
    epRelLevel = 68,
    epRelAttack = 69,
    epRelDecay = 70,
    epRelCurve = 71,
    epRelBell = 72,
    saxBreath = 73,
    saxPress = 74,
    saxVel = 75,
    saxAttack = 76,
    saxRelease = 77,
    saxStiff = 78,
    saxBite = 79,
    saxSlideBite = 80,
    saxBright = 81,
    saxEdge = 82,
    saxCone = 83,
    saxTune = 84,
    saxAir = 85,
    saxClick = 86,
    saxGrowl = 87,
    saxGrowlRate = 88,
    saxPressGrowl = 89,
    saxNoise = 90,
    saxNoiseColor = 91,
    saxDrive = 92,
    saxCutoff = 93,
    saxReso = 94,
    pianoHard = 95,
    pianoVel = 96,
    pianoStrike = 97,
    pianoSlideStrike = 98,
    pianoThump = 99,
    pianoDamper = 100,
    pianoPedal = 101,
    pianoKeyOff = 102,
    pianoSoft = 103,
    pianoStrings = 104,
    pianoUnison = 105,
    pianoStiff = 106,
    pianoDecay = 107,
    pianoTone = 108,
    pianoBoard = 109,
    pianoSize = 110,
    pianoLid = 111,
    pianoMic = 112,
    pianoPressSwell = 113,
    pianoPressBright = 114,
    pianoModel = 115,
    pianoPedalNoise = 116,
    noiseMode = 117,
    buzz = 118,
    buzzGap = 119,
    buzzTone = 120,
    buzzKind = 121,
    buzzNose = 122,
    buzzNoseHz = 123,
    sympTuning = 124,
    sympRoot = 125,
    sympCount = 126,
    sympDecay = 127,
    sympBuzz = 128,
    squeakType = 129,
    squeakSpeed = 130,
    outFilter = 131,
    outCutoff = 132,
    outReso = 133,
    outLevel = 134,
    aOn = 135,
    aType = 136,
    aDecay = 137,
    aMaterial = 138,
    aTone = 139,
    aHit = 140,
    aShape = 141,
    aTune = 142,
    aFine = 143,
    aLevel = 144,
    bOn = 145,
    bType = 146,
    bDecay = 147,
    bMaterial = 148,
    bTone = 149,
    bHit = 150,
    bShape = 151,
    bTune = 152,
    bFine = 153,
    bLevel = 154,
    pianoReso = 155,
    aIrreg = 156,
    bIrreg = 157,
    windBreath = 158,
    windPress = 159,
    windVel = 160,
    windAttack = 161,
    windRelease = 162,
    windJet = 163,
    windSlideJet = 164,
    windOffset = 165,
    windKind = 166,
    windMaterial = 167,
    windBright = 168,
    windBell = 169,
    windMute = 170,
    windTune = 171,
    windFine = 172,
    windNoise = 173,
    windNoiseColor = 174,
    windChiff = 175,
    windFlutter = 176,
    windClick = 177,
    windSlur = 178,
    windScoop = 179,
    windFall = 180,
    windGrit = 181,
    morph = 182,
    touchShift = 183,
    shiftSource = 184,
    shiftChance = 185,
    windBend = 186,
    gtrString = 187,
    gtrPluck = 188,
    gtrPosition = 189,
    gtrHard = 190,
    gtrSnap = 191,
    gtrAngle = 192,
    gtrDecay = 193,
    gtrDamp = 194,
    gtrStiff = 195,
    gtrBeat = 196,
    gtrDrift = 197,
    gtrFret = 198,
    gtrBuzz = 199,
    gtrMute = 200,
    gtrRelease = 201,
    gtrSlide = 202,
    gtrBody = 203,
    gtrSize = 204,
    gtrAir = 205,
    gtrTop = 206,
    gtrSymp = 207,
    gtrMix = 208,
    gtrSlidePos = 209,
    gtrPressMute = 210,
    gtrBend = 211,
    gtrTune = 212,
    gtrFine = 213,
    aStiff = 214,
    bStiff = 215,
    aBeat = 216,
    bBeat = 217,
    bodyGrain = 218,
    epMagnet = 219,
    epThump = 220,
    saxHorn = 221,
    aCapKey = 222,
    aCapCount = 223,
    aCapSize = 224,
    aCapHarmonic = 225,
    aCapDouble = 226,
    aCapFixed = 227,
    aCapHit = 228,
    bCapKey = 229,
    bCapCount = 230,
    bCapSize = 231,
    bCapHarmonic = 232,
    bCapDouble = 233,
    bCapFixed = 234,
    bCapHit = 235,
    windHiss = 236,
    windBody = 237,
    windCrack = 238,
    windCrackMode = 239,
    epVelCurve = 240,
    epVelMin = 241,
    epVelMax = 242,
    epBarTune = 243,
    epBarBloom = 244,
    epBarColor = 245,
    epBellLevel = 246,
    epBellPitch = 247,
    epBellDecay = 248,
    epBellBright = 249,
    epBellType = 250,
    epTineLevel = 251,
    epMechLevel = 252,
    epMechPress = 253,
    epMechTrack = 254,
    epMechTing = 255,
    epPedalNoise = 256
};
} // namespace PhysIdx

namespace Physique
{
/** A captured struck object: its analysed partials and the first samples of its hit. Immutable
    once published through PhysiqueParams::archiver. */
struct TableCapturee
{
    int count = 0;
    float ratios[32] {};
    float rings[32] {};
    float levels[32] {};
    float root = 0.0f;
    float ring = 1.0f;
    char name[64] {};
    float hit[3072] {};
    int hitCount = 0;
    /** Serial given by the archive that holds the table (0 outside an archive); the voices key
        their mode-table caches by it, so a freed table's address reused later is never mistaken
        for the old table. Not part of the table's content. */
    uint64_t numero = 0;

    /** Same content (the first `count` partials, root, ring, name and the first `hitCount` hit
        samples, compared bit for bit); `numero` is not compared. Thread: any. */
    bool memeContenu (const TableCapturee& autre) const noexcept;
    /** The partial that sounds at the played key's pitch: partial min(count, capKey) - 1 for a
        key chosen (capKey >= 1), else the first partial of ratio 1 (within 1e-5), else 0.
        Thread: any. */
    int partielCle (int capKey) const noexcept;
};

/** The player's per-partial edits of one object's capture. Every field is atomic; `version`
    rises with every reset so that a cache built from the edits notices the change. Thread: any. */
struct RetouchesCapture
{
    std::array<std::atomic<float>, 32> editLevel {};
    std::array<std::atomic<float>, 32> editRing {};
    std::array<std::atomic<float>, 32> editTune {};
    std::array<std::atomic<int>, 32> editMute {};
    std::atomic<int> version { 0 };

    /** All 128 edits to 0, then version + 1. Thread: message. */
    void toutAZero() noexcept;
};

/** The per-key offsets of the two piano models: 48 columns x 88 keys (MIDI 21..108). Written by
    the key-by-key pages on the message thread and read by the voices; entries are relaxed atomic
    floats so a reader never sees a torn value. Thread: any. */
struct PianoParNote
{
    static constexpr int colonnes = 48, touches = 88, premiereTouche = 21;

    PianoParNote() noexcept { toutAZero(); }
    /** Every value to 0. */
    void toutAZero() noexcept;
    /** True when the note is outside 21..108 or all 48 columns of it are zero. */
    bool noteNeutre (int midiNote) const noexcept;
    /** Copies the 48 values of fromNote to toNote (clears toNote when fromNote is outside the keys). */
    void copierNote (int fromNote, int toNote) noexcept;
    /** Value of column c for a MIDI note (0 outside the table; a non-finite value reads 0). */
    float lire (int c, int midiNote) const noexcept;
    /** Stores the value of column c for a MIDI note (ignored outside the table). */
    void ecrire (int c, int midiNote, float v) noexcept;
    /** True when column c holds a non-zero value for any key. */
    bool colonneActive (int c) const noexcept;

    std::array<std::atomic<float>, colonnes * touches> valeurs;
};
} // namespace Physique

/** Every setting of one physical engine: 257 float values, each with its modulation record, the
    published capture tables of the objects model, the capture edits and the archive that keeps
    every table alive while it is published or a voice may still read it. Thread: values and records are atomics (message writes, audio
    reads); the archive and publishing are message-thread only. */
class PhysiqueParams
{
public:
    static constexpr int nombre = 257;

    /** Which model reads a row (for the editors and the tests). */
    enum class Famille { tous, objets, ePiano, saxo, piano, vent, guitare };


    PhysiqueParams() noexcept;
    ~PhysiqueParams();

    /** Row i, clamped to 0..256. Thread: any. */
    static const ParamDesc& desc (int i) noexcept;
    /** The model that reads row i (clamped to 0..256). Thread: any. */
    static Famille famille (int i) noexcept;
    /** Index of the row whose id is `id`, or -1. Thread: any. */
    static int indexDe (const juce::String& id) noexcept;
    /** Capture suffix i (0..6): "CapKey" ... "CapHit"; empty outside. Thread: any. */
    static const char* nomCap (int i) noexcept;
    /** Parameter row of a per-key column (-1 for the acoustic piano's tune column and unused
        columns). Thread: any. */
    static int idParNote (int column, bool ePiano) noexcept;

    /** The one write path: x clamped to the row; NaN stores the default, an infinity the range
        end. An index outside 0..256 is ignored. Thread: any. */
    void set (int i, float x) noexcept;
    /** Value of parameter i (0 outside). Thread: any. */
    float get (int i) const noexcept;
    /** Row i bound to these values (reads get, writes set) and its modulation record (null when
        the row is not modulatable). Thread: message (allocates). */
    ParamRef ref (int i);

    /** Values to their defaults, records neutral, no capture published, edits reset; the archive
        is kept. Thread: message. */
    void remettreAuxDefauts() noexcept;

    /** The archived copy of `table` to publish into `captures` (null for null): a table of the
        same content already archived is reused, otherwise a copy is added (after freeing what
        libererCaptures may free). Only pointers returned here, and stored before the next
        libererCaptures, or pointers still published, may be stored into `captures`.
        Thread: message (allocates). */
    const Physique::TableCapturee* archiver (const Physique::TableCapturee* table);
    /** Number of archived tables. Thread: message. */
    size_t tailleArchive() const noexcept { return archive.size(); }
    /** Whether `table` is one of the archived tables (not freed). Thread: message. */
    bool retient (const Physique::TableCapturee* table) const noexcept
    {
        return std::any_of (archive.begin(), archive.end(), [table] (const Archivee& a) { return a.table.get() == table; });
    }
    /** Frees every archived table that is no longer published and that no voice has read since
        it was unpublished (as the audio thread reported it); tables found unpublished for the
        first time are marked with a new capture generation. Thread: message (frees). */
    void libererCaptures();
    /** Audio thread, top of block: the capture generation the block's voices start from (every
        table unpublished at or before it is no longer in `captures`). */
    uint64_t generationCaptures() const noexcept { return generation.load (std::memory_order_acquire); }
    /** Audio thread, end of block: the oldest capture generation at which a voice still reading a
        table (a capture's hit sample) took it, or the block's own generation when none. */
    void signalerLectureCaptures (uint64_t plusAncienne) noexcept { lecture.store (plusAncienne, std::memory_order_release); }

    /** Writes the 257 value attributes (each followed by its modulation group when in use) and
        the CaptureA and CaptureB elements onto `e`. Thread: message. */
    void ecrire (juce::XmlElement& e) const;
    /** Reads the 257 values and their modulation records from `e` (absent = the row's default,
        NaN = the default, an infinity = the end of the range, text without a number = 0, then
        clamped), then the CaptureA and CaptureB children. Thread: message. */
    void lire (const juce::XmlElement& e);
    /** The first part of lire: the 257 values and their modulation records, read into an object
        of its own ahead of time (by a switch before its fade). Thread: message. */
    void lireValeurs (const juce::XmlElement& e);
    /** Takes the values and modulation records of `lues` (read by lireValeurs). Thread: message. */
    void prendreValeurs (const PhysiqueParams& lues) noexcept;
    /** The second part of lire: the CaptureA and CaptureB children. Thread: message (allocates). */
    void lireCaptures (const juce::XmlElement& e);
    /** Adds the capture element `nom` of object `objet` (0 = A, 1 = B) to `parent`: its soft table,
        a `Hard` child for the hard table and the edits of its partials; nothing when the soft
        table is unset or empty. Thread: message. */
    void ecrireCaptureObjet (juce::XmlElement& parent, const juce::String& nom, int objet) const;
    /** Replaces object `objet`'s soft and hard tables and its edits by those of `e` (null = absent:
        both tables unset, edits cleared). Thread: message (allocates). */
    void lireCaptureObjet (int objet, const juce::XmlElement* e);
    /** Writes the table's attributes onto `e`: name, root, ring, ratios, rings, levels and the hit
        samples when there are any. Thread: any. */
    static void ecrireTable (juce::XmlElement& e, const Physique::TableCapturee& table);
    /** Fills `table` from `e`; false when `e` is null (table untouched) or holds no complete
        partial. Nothing read is NaN or infinite. Thread: any. */
    static bool lireTable (const juce::XmlElement* e, Physique::TableCapturee& table);

    std::array<std::atomic<float>, nombre> valeurs;
    std::array<ModAmounts, nombre> mods;
    std::array<std::atomic<const Physique::TableCapturee*>, 4> captures {};
    Physique::RetouchesCapture retouches[2];

private:
    struct Archivee
    {
        std::unique_ptr<Physique::TableCapturee> table;
        uint64_t retraite = 0;   ///< generation at which it was found unpublished; 0 = published
    };
    std::vector<Archivee> archive;
    uint64_t compteurTables = 0;
    std::atomic<uint64_t> generation { 0 }, lecture { 0 };
    JUCE_DECLARE_NON_COPYABLE (PhysiqueParams)
};
