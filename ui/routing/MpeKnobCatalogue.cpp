/*
 * Walks the processor's sound engines, effect chains, LFOs and arpeggiator and lists the
 * modulation records that hold a depth, each with a label and a bar span. collectMpeKnobEntries()
 * sets the order and hands the repeated shapes to walkChain() and walkPhysical(); on each path
 * ajouter() decides whether a record is listed. The source helpers turn a number from 0 to 14 into
 * a name, a colour or a field of the record, so their tables and the switch must keep the same
 * numbering. Entries point into the processor and must not outlive the records they name.
 */
#include "ui/routing/MpeKnobCatalogue.h"
#include "instrument/ModulationRecords.h"
#include "instrument/PerformanceSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/FxKnobRows.h"
#include "engines/common/PerVoiceFxRows.h"
#include "engines/sampler/SamplerPageRows.h"
#include "ui/kit/SliderBinding.h"
#include "ui/routing/RoutingUi.h"
#include "effects/FxSlotParams.h"

namespace
{
// The same string that MpeKnobRow searches for when it cuts a label into group and name; a label
// built with another one would not split.
const juce::String& separator = RoutingUi::separator();

// One row of an instrument's table: the caption shown in the label, and the text id by which
// PhysiqueParams finds the parameter.
struct Ligne
{
    const char* name;
    const char* id;
};

// The order of the lines is the order of the entries, and so of the browser's rows. Only the
// caption is shown, so an id can be paired with any wording that suits the instrument.
const Ligne ePianoRows[] = {
    { "HARD", "malletStiff" }, { "VEL", "malletVel" }, { "STRIKE", "aHit" }, { "FORCE", "epForce" },
    { "HAMMER NOISE", "malletNoise" }, { "NOISE PITCH", "epNoisePitch" }, { "NOISE DECAY", "epNoiseDecay" },
    { "TONE BAR", "epBar" }, { "BAR DECAY", "epBarDecay" }, { "HOLLOW", "epHollow" }, { "DAMPER TONE", "epDampTone" },
    { "DAMPER ATT-REL", "epDampAttRel" }, { "DAMPER BITE", "epDampBite" }, { "TREMOLO SHAPE", "ampShape" },
    { "STRETCH", "epStretch" }, { "RELEASE LEVEL", "epRelLevel" }, { "RELEASE ATTACK", "epRelAttack" },
    { "RELEASE DECAY", "epRelDecay" }, { "RELEASE CURVE", "epRelCurve" }, { "RELEASE BELL", "epRelBell" },
    { "DECAY", "aDecay" }, { "BELL", "aTone" }, { "RING", "aMaterial" }, { "BARK", "pickupBark" },
    { "VOICING", "pickupVoicing" }, { "TREMOLO RATE", "ampRate" }, { "TREMOLO DEPTH", "ampDepth" },
    { "TREMOLO STEREO", "ampStereo" }, { "DAMPER", "release" }, { "PEDAL", "epPedal" },
    { "DAMPER NOISE", "epKeyOff" }, { "GAIN", "gain" }, { "WARM", "toneWarm" }, { "NASAL", "toneNasal" },
    { "AIR", "toneAir" }, { "PRESS>BRIGHT", "pressBright" }, { "SLIDE>STRIKE", "timbreHit" }, { "GLIDE", "glide" },
    { "VIBRATO DEPTH", "vibDepth" }, { "VIBRATO RATE", "vibRate" }, { "VIBRATO DELAY", "vibDelay" },
    { "MAGNET", "epMagnet" }, { "KEY THUMP", "epThump" },
};
// Ids such as "gain", "glide" and "vibDepth" come back in all six tables. They give the same index
// each time, but walkPhysical() applies it to the engine it is given, so the records differ.
const Ligne saxRows[] = {
    { "LEVEL", "saxBreath" }, { "TONGUE", "saxVel" }, { "BREATH A", "saxAttack" }, { "BREATH R", "saxRelease" },
    { "STIFF", "saxStiff" }, { "BITE", "saxBite" }, { "EDGE", "saxEdge" }, { "NOISE", "saxNoise" },
    { "NOISE COLOR", "saxNoiseColor" }, { "CLICK", "saxClick" }, { "GROWL", "saxGrowl" },
    { "GROWL RATE", "saxGrowlRate" }, { "BRIGHT", "saxBright" }, { "CONE", "saxCone" }, { "HORN", "saxHorn" },
    { "TUNE", "saxTune" }, { "GAIN", "gain" }, { "DRIVE", "saxDrive" }, { "FILTER", "saxCutoff" },
    { "RESO", "saxReso" }, { "WARM", "toneWarm" }, { "NASAL", "toneNasal" }, { "AIR", "toneAir" },
    { "PRESS>BREATH", "saxPress" }, { "PRESS>GROWL", "saxPressGrowl" }, { "SLIDE>BITE", "saxSlideBite" },
    { "GLIDE", "glide" }, { "VIBRATO DEPTH", "vibDepth" }, { "VIBRATO RATE", "vibRate" },
    { "VIBRATO DELAY", "vibDelay" },
};
// Shares its ids with the brass table, under captions of its own: "windJet" is JET here and LIPS
// there, "windChiff" is CHIFF here and TONGUE there.
const Ligne fluteRows[] = {
    { "BREATH", "windBreath" }, { "VEL", "windVel" }, { "ATTACK", "windAttack" }, { "RELEASE", "windRelease" },
    { "JET", "windJet" }, { "OFFSET", "windOffset" }, { "MADE OF", "windMaterial" }, { "BRIGHT", "windBright" },
    { "TUNE", "windTune" }, { "NOISE", "windNoise" }, { "NOISE COLOR", "windNoiseColor" }, { "CHIFF", "windChiff" },
    { "FLUTTER", "windFlutter" }, { "KEYS", "windClick" }, { "GRIT", "windGrit" }, { "SLUR", "windSlur" },
    { "SCOOP", "windScoop" }, { "FALL", "windFall" }, { "GAIN", "gain" }, { "PRESS>BREATH", "windPress" },
    { "SLIDE>JET", "windSlideJet" }, { "GLIDE", "glide" }, { "VIBRATO DEPTH", "vibDepth" },
    { "VIBRATO RATE", "vibRate" }, { "VIBRATO DELAY", "vibDelay" },
};
// Holds each id of the flute table plus "windBell", "windBend", "windHiss", "windBody" and
// "windCrack".
const Ligne brassRows[] = {
    { "BREATH", "windBreath" }, { "VEL", "windVel" }, { "ATTACK", "windAttack" }, { "RELEASE", "windRelease" },
    { "LIPS", "windJet" }, { "BUZZ", "windOffset" }, { "MADE OF", "windMaterial" }, { "BRIGHT", "windBright" },
    { "BLARE", "windBell" }, { "TUNE", "windTune" }, { "NOISE", "windNoise" }, { "NOISE COLOR", "windNoiseColor" },
    { "TONGUE", "windChiff" }, { "GROWL", "windFlutter" }, { "VALVES", "windClick" }, { "GRIT", "windGrit" },
    { "SLUR", "windSlur" }, { "SCOOP", "windScoop" }, { "FALL", "windFall" }, { "GAIN", "gain" },
    { "PRESS>BREATH", "windPress" }, { "SLIDE>LIPS", "windSlideJet" }, { "BEND>TUBE", "windBend" },
    { "HISS", "windHiss" }, { "BODY", "windBody" }, { "CRACK", "windCrack" }, { "GLIDE", "glide" },
    { "VIBRATO DEPTH", "vibDepth" }, { "VIBRATO RATE", "vibRate" }, { "VIBRATO DELAY", "vibDelay" },
};
// Captions are kept short because walkPhysical() puts the instrument in front: TUNE is listed as
// "GUITAR TUNE".
const Ligne guitarRows[] = {
    { "POSITION", "gtrPosition" }, { "HARDNESS", "gtrHard" }, { "SNAP", "gtrSnap" }, { "ANGLE", "gtrAngle" },
    { "DECAY", "gtrDecay" }, { "DAMPING", "gtrDamp" }, { "STIFF", "gtrStiff" }, { "BEAT", "gtrBeat" },
    { "DRIFT", "gtrDrift" }, { "FRET", "gtrFret" }, { "BUZZ", "gtrBuzz" }, { "MUTE", "gtrMute" },
    { "RELEASE", "gtrRelease" }, { "SLIDE", "gtrSlide" }, { "SIZE", "gtrSize" }, { "AIR", "gtrAir" },
    { "TOP", "gtrTop" }, { "SYMP", "gtrSymp" }, { "BODY MIX", "gtrMix" }, { "SLIDE>POSITION", "gtrSlidePos" },
    { "PRESS>MUTE", "gtrPressMute" }, { "FRET SLIDE", "gtrBend" }, { "TUNE", "gtrTune" }, { "GAIN", "gain" },
    { "WIDTH", "width" }, { "GLIDE", "glide" }, { "VIBRATO DEPTH", "vibDepth" }, { "VIBRATO RATE", "vibRate" },
    { "VIBRATO DELAY", "vibDelay" },
};
// A caption with ">" names a gesture and what it acts on; the sign is plain text and plays no part
// in the lookup.
const Ligne pianoRows[] = {
    { "HARD", "pianoHard" }, { "VEL", "pianoVel" }, { "STRIKE", "pianoStrike" }, { "THUMP", "pianoThump" },
    { "DAMPER", "pianoDamper" }, { "PEDAL", "pianoPedal" }, { "KEY OFF", "pianoKeyOff" }, { "SOFT", "pianoSoft" },
    { "UNISON", "pianoUnison" }, { "STIFF", "pianoStiff" }, { "DECAY", "pianoDecay" }, { "TONE", "pianoTone" },
    { "SIZE", "pianoSize" }, { "LID", "pianoLid" }, { "MIC", "pianoMic" }, { "WIDTH", "width" }, { "GAIN", "gain" },
    { "WARM", "toneWarm" }, { "NASAL", "toneNasal" }, { "AIR", "toneAir" }, { "PRESS>SWELL", "pianoPressSwell" },
    { "PRESS>BRIGHT", "pianoPressBright" }, { "SLIDE>STRIKE", "pianoSlideStrike" }, { "GLIDE", "glide" },
    { "VIBRATO DEPTH", "vibDepth" }, { "VIBRATO RATE", "vibRate" }, { "VIBRATO DELAY", "vibDelay" },
};

/** A physical table with its rows' parameter indices, looked up once. */
struct PhysicalTable
{
    // Borrowed, not copied: the array passed to the constructor must outlive the table, which
    // holds for the constant arrays above.
    const Ligne* rows;
    int count;
    // Parallel to rows: indices[i] is the parameter of rows[i].
    std::vector<int> indices;

    // N is deduced from the array, so a line added to a table is counted without any other change.
    template <int N>
    explicit PhysicalTable (const Ligne (&r)[N]) : rows (r), count (N)
    {
        // The search by text id happens here once, so that a walk only reads integers.
        for (const auto& l : r)
            indices.push_back (PhysiqueParams::indexDe (l.id));
    }
};

const char* shortName (int type)
{
    // Indexed by effect type, 0 to 43. The null places, 23 to 36, have no name in this table; a
    // type that BeatSlotsFx recognises is named from there before the table is read.
    static const char* const names[44] = {
        "None", "Reverb", "Delay", "Chorus", "Flanger", "Pitch Shift", "Harmonizer", "Conv Reverb", "Compressor",
        "Limiter", "Stereo Width", "Filter", "Cloud Seed", "Distortion", "Multiband", "Juno Chorus", "EQ",
        "SK Filter", "Quick Delay", "Quick Dist", "Autopan", "Retro Color", "Utility",
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr,
        "Zav AV", "Phaser", "Wah Wah", "Auto Wah", "Notch", "Guitar Amp", "Bass Width"
    };
    // Must come before the table access, which has no place for a type outside 0 to 43.
    if (type < 1 || type > 43)
        return "None";
    if (BeatSlotsFx::kindOfType (type) != BeatSlotsFx::None)
        return BeatSlotsFx::info (BeatSlotsFx::kindOfType (type)).name;
    return names[type];
}

/** Appends the entry of a record that holds a depth; the label is built only then. */
template <typename Label>
void ajouter (std::vector<MpeKnobEntry>& out, ModAmounts& m, float span, Label&& label)
{
    // The label is passed as a callable because most of its cost is string building, which a
    // record without depth would waste. The entry keeps the record's address, so m must be an
    // object that stays in the processor, not a local copy.
    if (mpeActiveSources (m) > 0)
        out.push_back ({ label(), &m, span });
}

// Lists the records of one effect chain, slot by slot: the mix, then the four knobs, then what the
// effect type has beyond them. The group is the text in front of "FX1", "FX2" and so on.
void walkChain (std::vector<MpeKnobEntry>& out, FxSlotChain& chain, const juce::String& group)
{
    for (int s = 0; s < FxSlotChain::numSlots; ++s)
    {
        auto& slot = chain.slots[(size_t) s];
        // Read once, so that the name, the knobs and the switch below all go by the same type even
        // if the slot's type changes during the walk.
        const int type = slot.type.load();
        if (type == 0)
            continue;
        auto nom = [&] (const juce::String& what)
        {
            // With group "S2", the first slot and type 1, the mix is named "S2 FX1 Reverb", the
            // separator, then "MIX". Slots are numbered from 1 in the label and from 0 in the
            // array.
            return group + " FX" + juce::String (s + 1) + " " + shortName (type) + separator + what;
        };
        ajouter (out, slot.mixMod, 1.0f, [&] { return nom ("MIX"); });
        // A type outside the known range keeps its mix entry but goes no further, since the knob
        // descriptions are looked up by type.
        if (type < 1 || type > 43)
            continue;
        const int kind = BeatSlotsFx::kindOfType (type);
        for (int k = 0; k < 4; ++k)
        {
            // The entry needs a writable record because the rows edit depths through it; the walk
            // itself changes nothing.
            auto& record = const_cast<ModAmounts&> (slot.knobMod (k));
            if (kind != BeatSlotsFx::None)
            {
                const auto& info = BeatSlotsFx::info (kind);
                const int p = info.knobParams[k];
                // A knob with no parameter behind it, or an index past the effect's parameters,
                // gives no entry.
                if (p >= 0 && p < info.paramCount)
                    ajouter (out, record, 1.0f, [&] { return nom (info.params[p].name); });
            }
            else
            {
                const auto& knob = FxKnobRows::type (type).knobs[k];
                // The caption is tested first: a knob place without one is unused by this type,
                // and the label could not be built from it.
                if (knob.caption != nullptr && knob.modulatable())
                    ajouter (out, record, knob.modRange, [&] { return nom (knob.caption); });
            }
        }
        // Records that the four knobs do not cover. The number given with each is the depth that
        // fills the bar, in the parameter's own units.
        switch (type)
        {
            case 8: ajouter (out, slot.extraMod, 2000.0f, [&] { return nom ("RELEASE"); }); break;
            case 21:
                for (const auto& knob : FxKnobRows::type (type).strip)
                    if (auto* record = FxKnobRows::record (slot, knob))
                        ajouter (out, *record, knob.modRange, [&] { return nom (knob.caption); });
                break;
            case 22: ajouter (out, slot.extraMod, 500.0f, [&] { return nom ("BASS"); }); break;
            case 42:
                ajouter (out, slot.rcFollowMod, 1.0f, [&] { return nom ("SPRING"); });
                ajouter (out, slot.rcGainMod, 40.0f, [&] { return nom ("OUTPUT"); });
                break;
            case 37:
            {
                static const char* const noms[3] = { "FREQ", "GAIN", "Q" };
                // Same order as noms and records: frequency, gain, Q. A gain depth of 15 thus
                // fills half the bar, a Q depth of 2 also.
                static const float spans[3] = { 6.0f, 30.0f, 4.0f };
                for (size_t b = 0; b < slot.proEq.bandes.size(); ++b)
                {
                    auto& band = slot.proEq.bandes[b];
                    ModAmounts* records[3] = { &band.modFreq, &band.modGain, &band.modQ };
                    for (int r = 0; r < 3; ++r)
                        ajouter (out, *records[r], spans[r],
                                 [&] { return nom ("B" + juce::String ((int) b + 1) + " " + noms[r]); });
                }
                break;
            }
            default:
                if (kind != BeatSlotsFx::None)
                {
                    const auto& info = BeatSlotsFx::info (kind);
                    // At most 16 parameters are visited, whatever the effect declares. Stepped
                    // parameters and the effect's mix parameter are left out; the slot's own mix
                    // was listed above.
                    for (int j = 0; j < juce::jmin (info.paramCount, 16); ++j)
                        if (info.params[j].isContinuous() && j != info.mixParam)
                            ajouter (out, slot.bsMod[(size_t) j], 1.0f,
                                     [&] { return nom (juce::String ("EDIT ") + info.params[j].name); });
                }
                break;
        }
    }
}

// Lists one physical instrument: its table's parameters under "PHYS", then its effect chain. The
// prefix carries a trailing space, since it is joined directly to the caption.
void walkPhysical (std::vector<MpeKnobEntry>& out, PhysiqueEngine& engine, const PhysicalTable& table,
                        const juce::String& prefix)
{
    for (int i = 0; i < table.count; ++i)
    {
        // Keeps the index inside the parameter arrays whatever the lookup returned.
        const int index = juce::jlimit (0, PhysiqueParams::nombre - 1, table.indices[(size_t) i]);
        const auto& d = PhysiqueParams::desc (index);
        // The whole range of the parameter fills the bar: one that runs from -12 to 12 gets a span
        // of 24.
        ajouter (out, engine.params.mods[(size_t) index], (float) (d.maximum - d.minimum),
                 [&] { return "PHYS" + separator + prefix + table.rows[i].name; });
    }
    // Here the instrument goes before the separator, with its trailing space trimmed, because
    // walkChain() adds its own: "PHYS SAX FX1" and not two spaces.
    walkChain (out, engine.fx, prefix.isEmpty() ? juce::String ("PHYS") : "PHYS " + prefix.trimEnd());
}
} // namespace

juce::String mpeSrcLabel (int source)
{
    // Places 5 to 8 are the LFOs and 9 to 12 the envelopes, as in field(); source 7 is "LFO 3" and
    // reads lfo[2].
    static const char* const names[MpeSources::count] = { "CC74", "PRESS", "BEND", "VEL", "WHEEL", "LFO 1", "LFO 2",
                                                          "LFO 3", "LFO 4", "ENV 1", "ENV 2", "ENV 3", "ENV 4",
                                                          "NOTE", "KEY F" };
    return names[juce::jlimit (0, MpeSources::count - 1, source)];
}

juce::Colour mpeSrcColour (int source)
{
    // Opaque ARGB values in the order of the names above; a new source needs a colour at the same
    // place.
    static const juce::uint32 cols[MpeSources::count] = { 0xFFE74C3C, 0xFF8FCF9F, 0xFF4C9EF0, 0xFFD7C96A, 0xFF9AA4B0,
                                                          0xFF4CC9F0, 0xFFAA88FF, 0xFF4ADE80, 0xFFFFCC44, 0xFFE8A840,
                                                          0xFFFF6B9D, 0xFF2DD4BF, 0xFFC4B5FD, 0xFF00CFFF, 0xFFC084FC };
    return juce::Colour (cols[juce::jlimit (0, MpeSources::count - 1, source)]);
}

namespace
{
template <typename M>
auto& field (M& m, int source) noexcept
{
    // One switch serves reading and writing: with a const record the reference is const, with a
    // mutable one it can be stored to. All branches must return the same type, or the return type
    // cannot be deduced.
    switch (source)
    {
        case 0: return m.cc74;
        case 1: return m.pressure;
        case 2: return m.pitchbend;
        case 3: return m.velocity;
        case 4: return m.modWheel;
        case 5: case 6: case 7: case 8: return m.lfo[(size_t) (source - 5)];
        case 9: case 10: case 11: case 12: return m.env[(size_t) (source - 9)];
        case 14: return m.keyFollow;
        // Serves source 13 as well as any number outside the table, so the function has a field to
        // return in each case.
        default: return m.keyTrack;
    }
}
} // namespace

float mpeDepth (const ModAmounts& m, int source) noexcept { return field (m, source).load(); }
void setMpeDepth (ModAmounts& m, int source, float depth) noexcept { field (m, source).store (depth); }

int mpeActiveSources (const ModAmounts& m) noexcept
{
    int n = 0;
    // Counts by magnitude, so -0.3 counts like 0.3, while a depth of exactly 0.0005 does not.
    for (int s = 0; s < MpeSources::count; ++s)
        n += std::abs (mpeDepth (m, s)) > MpeSources::threshold ? 1 : 0;
    return n;
}

void collectMpeKnobEntries (OndavellProcessor& processor, std::vector<MpeKnobEntry>& out)
{
    // Gives access to the processor's engines; the entries point at the records reached through
    // it, not at this local object.
    const SoundEngines engines (processor);
    // A layer's parameter rows: each lists its record under its name (the page's caption when it
    // has none of its own) with its bar; the per-voice filter's rows, shared by both layer kinds,
    // are named by each.
    const auto row = [&out] (const juce::String& group, const ParamDesc& d, ModAmounts* m, const char* name = nullptr) {
        // A parameter without a record is skipped. The name is chosen in order: the one passed in,
        // the description's routing name, then the page caption.
        if (m != nullptr)
            ajouter (out, *m, (float) d.routingBar(), [&] {
                return group + separator
                       + (name != nullptr ? juce::String (name) : d.routingName != nullptr ? juce::String (d.routingName) : rowCaption (d));
            });
    };
    const auto voiceRows = [&row] (const juce::String& group, PerVoiceFxParams& fx, const char* const (&names)[3]) {
        // The callers' names follow this order, cutoff, resonance, drive; changing it here alone
        // would put wrong names on the records.
        const PerVoiceFxRows::Row rows[3] = { PerVoiceFxRows::cutoff, PerVoiceFxRows::reso, PerVoiceFxRows::drive };
        for (int k = 0; k < 3; ++k)
            row (group, PerVoiceFxRows::desc[(size_t) rows[k]], PerVoiceFxRows::ref (fx, rows[k]).amounts, names[k]);
    };

    // n starts at 1 because it goes into the label; the arrays take n - 1, so "S1" is
    // samplerLayers[0].
    for (int n = 1; n <= 4; ++n)
    {
        auto& e = engines.samplerLayers[(size_t) n - 1];
        const juce::String group = "S" + juce::String (n);
        using R = SamplerPageRows::Row;
        const auto page = [&] (R r) { row (group, SamplerPageRows::desc (r), SamplerPageRows::ref (e, r).amounts); };
        const auto env = [&] (int i) { row (group, SamplerEngine::desc[(size_t) i], e.ref (i).amounts); };
        page (R::gain);
        // An explicit list, since the walk order need not be the index order: hold comes after
        // release here.
        for (int i : { SamplerEngine::envAttack, SamplerEngine::envDecay, SamplerEngine::envSustain,
                       SamplerEngine::envRelease, SamplerEngine::envHold })
            env (i);
        for (R r : { R::tune, R::fine, R::pan, R::glide })
            page (r);
        static const char* const voiceNames[3] = { "FILT CUTOFF", "FILT RESO", "DRIVE" };
        voiceRows (group, e.voiceFx, voiceNames);
        walkChain (out, e.fxChain, group);
    }
    for (int n = 1; n <= 4; ++n)
    {
        auto& e = engines.synthLayers[(size_t) n - 1];
        const juce::String group = "SY" + juce::String (n);
        using namespace SynthIdx;
        // The list decides both which synth parameters can appear and in which order. A parameter
        // not named here has no entry, even if it has a record.
        static const int order[] = { filterCutoff, filterReso, fltEnvAmt, gainVca, fmDepth, ampAttack, ampDecay,
                                     ampSustain, ampRelease, fltAttack, fltDecay, fltSustain, fltRelease, layerGain,
                                     pan, glideMs, tuneSemis, fineCents, wtPosition, wtWarp, wt2Position, osc1Level,
                                     osc2Level, osc1Pan, osc2Pan, osc2Semis, osc2Fine, wt2Warp, subLevel, subSemis,
                                     noiseLevel };
        for (int i : order)
            row (group, MoogParams::desc (i), e.params.amountsOf (i));
        static const char* const voiceNames[3] = { "VFX CUTOFF", "VFX RESO", "VFX DRIVE" };
        voiceRows (group, e.voiceFx, voiceNames);
        walkChain (out, e.chain, group);
    }

    // This engine has no table of captions: it goes through the parameter descriptions directly
    // and uses their labels in capitals.
    auto& objects = engines.physiqueEngines.objets;
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        // Both ranges include their ends; the 40 parameters in them get no entry from this loop
        // even when they are marked modulatable.
        if ((i >= 53 && i <= 72) || (i >= 95 && i <= 114))
            continue;
        const auto& d = PhysiqueParams::desc (i);
        if (! d.modulatable)
            continue;
        ajouter (out, objects.params.mods[(size_t) i], (float) (d.maximum - d.minimum),
                 [&] { return "PHYS" + separator + juce::String (d.label).toUpperCase(); });
    }
    walkChain (out, objects.fx, "PHYS");

    // Function statics: the text ids are looked up on the first call and kept for later ones, so a
    // refresh does not search again.
    static const PhysicalTable ePiano (ePianoRows), sax (saxRows), flute (fluteRows), brass (brassRows),
        guitar (guitarRows), piano (pianoRows);
    // The prefix ends up in the row's name, so HARD reads "E.PIANO HARD" under the layer PHYS.
    walkPhysical (out, engines.physiqueEngines.ePiano, ePiano, "E.PIANO ");
    walkPhysical (out, engines.physiqueEngines.saxo, sax, "SAX ");
    walkPhysical (out, engines.physiqueEngines.flute, flute, "FLUTE ");
    walkPhysical (out, engines.physiqueEngines.cuivre, brass, "BRASS ");
    walkPhysical (out, engines.physiqueEngines.guitare, guitar, "GUITAR ");
    walkPhysical (out, engines.physiqueEngines.piano, piano, "PIANO ");

    walkChain (out, engines.masterFxChain, "MASTER");
    for (int n = 1; n <= 4; ++n)
        ajouter (out, ModulationRecords (processor).modLfos[(size_t) n - 1].depthMod, 2.0f,
                 [&] { return "LFO " + juce::String (n) + separator + "DEPTH"; });
    auto& arpData = PerformanceSide (processor).arpData;
    ajouter (out, arpData.swingMod, 1.0f, [&] { return "ARP" + separator + "SWING"; });
    ajouter (out, arpData.accentMod, 1.0f, [&] { return "ARP" + separator + "ACCENT"; });
}
