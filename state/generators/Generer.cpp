/*
 * Writes variations of a synth preset: generer parses the reference once, copies its XML for each
 * try, changes the parameters the rules name, then saves the copy and its sidecar in the tries
 * folder. Range rules go through Tirage::value, which moves from a starting value towards a random
 * target and clamps the result with Limites. List rules pick a word with a chance equal to the
 * exploration weight. One random source runs through all the tries, so the order of the draws
 * matters: the same seed, reference, rules and liked sounds give the same settings.
 */
#include "state/generators/Generer.h"
#include "state/generators/PresetReading.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "effects/FxSlotType.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "core/modulation/ModEnvData.h"
#include "engines/synth/MoogParams.h"
#include "library/PluginPresetMeta.h"
#include <cmath>
#include <cstdio>

namespace PlimTrap
{
namespace
{
// dossierEssais also recognises an existing tries folder by this name, so after a change the tries
// already on disk would no longer be found under it.
const juce::String triesFolderName ("Plim Trap - essais");

/** The range of a value a try writes. A drawn value is clamped into its range (a value that is
    not finite becomes the clamped starting value), so rules such as "glide : 0 .. 1e9" still
    write a playable preset. */
struct Limite { float lo, hi; };

/** The range of a synth layer parameter as its row in the layer's parameter table gives it. */
Limite moogLimit (int row)
{
    return { (float) MoogParams::desc (row).minimum, (float) MoogParams::desc (row).maximum };
}

/** The stored name of a modulation envelope's stage, from its row. */
const char* envId (int stage) { return ModEnvData::desc[(size_t) stage].id; }

/** The ranges of everything a try writes: the synth layer's from its table; the modulation
    envelope's depth on the tune and its decay, and the distortion's drive (0..40 dB, as the
    effect reads it), which have no row there. */
struct Limites
{
    Limite pitch { -48.0f, 48.0f }, envDecay { 0.0f, 30.0f }, distDrive { 0.0f, 40.0f };
    Limite ampDecay = moogLimit (SynthIdx::ampDecay), drive = moogLimit (SynthIdx::filterDrive),
           sustain = moogLimit (SynthIdx::ampSustain), glide = moogLimit (SynthIdx::glideMs),
           detune = moogLimit (SynthIdx::unisonDetune), sub = moogLimit (SynthIdx::subLevel);
    Limite cutoffHz { 20.0f, 20000.0f };   // the normalised cutoff 0..1 in Hz
    // Stops at 0.99 even if the table's maximum is higher.
    Limite reso { 0.0f, std::min (0.99f, moogLimit (SynthIdx::filterReso).hi) };
};

const Limites& limites()
{
    static const Limites table;
    return table;
}

float borner (float v, float fallback, Limite l)
{
    // Tested before the clamp, since comparisons with NaN are false and would let it through. If
    // the fallback is not finite either, the low end is used.
    if (! std::isfinite (v))
        v = std::isfinite (fallback) ? fallback : l.lo;
    return juce::jlimit (l.lo, l.hi, v);
}

juce::String fixe (double v, int decimals)
{
    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%.*f", decimals, v);
    return buffer;
}

juce::String arrondi (double v) { return juce::String ((juce::int64) std::nearbyint (v)); }

/** The drawing state of one call: the random source and the exploration weight. */
struct Tirage
{
    juce::Random rng;
    float e;

    // Kept below 1, so that draw() < 1 always passes and draw() < 0 never does: a weight of 1 is a
    // certainty and 0 switches the choice off.
    float draw() { return std::min (rng.nextFloat(), 0.9999999f); }
    int index (int n) { return rng.nextInt (n); }

    /** The common drawing step: from the start clamped into the range half-way or all the way
        (by e) towards a random target; the result clamped into the parameter's limits. */
    float value (juce::Range<float> range, float start, Limite limit)
    {
        // Example with 10 .. 20, start 14, e 0.5, r1 0.8 and r2 0.5: the target t is 18 and v is
        // 14 + 4 x 0.5 x 0.75 = 15.5. With e at 0 the start is kept, once pulled into the range
        // (30 becomes 20), and two draws are still used up.
        const float lo = range.getStart(), hi = range.getEnd();
        const float b = start < lo ? lo : (start > hi ? hi : start);
        const float r1 = draw(), r2 = draw();
        const float t = lo + r1 * (hi - lo);
        const float v = b + (t - b) * e * (0.5f + 0.5f * r2);
        return borner (v, b, limit);
    }
};

float attr (const juce::XmlElement& e, const char* name, float defaut)
{
    return e.hasAttribute (name) ? (float) e.getDoubleAttribute (name) : defaut;
}

/** The starting value: the liked sound's value for the key when it has one, else `own`. */
float start (const SonAime* liked, const char* key, float own)
{
    // The key is the rule's name, not the preset's attribute, because the liked value must be in
    // the rule's unit: "filtre" in hertz, "chute" in seconds.
    if (liked != nullptr && liked->valeurs.containsKey (key))
        return (float) nombreEnTete (liked->valeurs[key]);
    return own;
}

int typeNamed (const juce::String& word)
{
    for (int t = 0; t < kFxSlotTypeCount; ++t)
        if (nomDEffet (t).equalsIgnoreCase (word.trim()))
            return t;
    return -1;
}

bool free (const juce::File& preset) { return ! preset.exists() && ! PluginPresetMeta::sidecarFor (preset).exists(); }
} // namespace

namespace detail
{
int formeVersOnde (const juce::String& word)
{
    // Only the beginning of the word counts: "saw" or "sc" gives 0, "sin" 1, "car" or "sq" 2 and
    // "tri" 3. On -1 generer keeps the wave it had.
    const auto w = Regles::cle (word);
    if (w.startsWith ("sin")) return 1;
    if (w.startsWith ("tri")) return 3;
    if (w.startsWith ("sc") || w.startsWith ("saw")) return 0;
    if (w.startsWith ("car") || w.startsWith ("sq")) return 2;
    return -1;
}
} // namespace detail

juce::File dossierEssais (const juce::File& base)
{
    // Varying a try thus writes beside it instead of nesting a second tries folder inside the
    // first.
    return base.getFileName() == triesFolderName ? base : base.getChildFile (triesFolderName);
}

// Padded to two digits but not limited to them: base "Kick" gives "Kick PT03.xml" for 3 and "Kick
// PT100.xml" for 100.
juce::File fichierEssai (const juce::File& folder, const juce::String& base, int n)
{
    return folder.getChildFile (base + " PT" + juce::String (n).paddedLeft ('0', 2) + ".xml");
}

juce::Array<Essai> generer (const juce::File& reference, const Regles& rules, const juce::Array<SonAime>& likedSounds,
                            const juce::String& profile, juce::int64 seed, juce::String& error)
{
    juce::Array<Essai> out;
    auto root = XmlLecture::parseFile (reference);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("OndavellPreset"))
    {
        error = "Ce fichier n'est pas un preset Ondavell.";
        return out;
    }
    if (coucheSynth1 (*root) == nullptr)
    {
        error = juce::String (juce::CharPointer_UTF8 ("Ce preset n'a pas de synth\xc3\xa9 1 : rien \xc3\xa0 varier."));
        return out;
    }
    const auto folder = dossierEssais (reference.getParentDirectory());
    folder.createDirectory();
    const auto base = reference.getFileNameWithoutExtension();

    // Clamped as a double before the cast, so a huge number cannot overflow the int: 3.9 gives 3,
    // 0 gives 1 and 1e12 gives 50.
    const int count = (int) juce::jlimit (1.0, 50.0, std::trunc (rules.nombre ("variations", 10.0)));
    Tirage tirage { juce::Random (seed), juce::jlimit (0.0f, 1.0f, (float) rules.nombre ("exploration", 0.6)) };
    const float likedWeight = juce::jlimit (0.0f, 1.0f, (float) rules.nombre ("sons aimes", 0.5));
    const auto formes = rules.liste ("formes"), unisson = rules.liste ("unisson"), effets = rules.liste ("effets");
    const float e = tirage.e;
    const auto referenceMeta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (reference));

    // Carries on from one try to the next. With PT01 and PT03 taken, the first two tries become
    // PT02 and PT04.
    int number = 0;
    for (int i = 0; i < count; ++i)
    {
        // A fresh copy each time, so that changes do not add up from one try to the next. Its
        // synth layer is there because the reference was checked for one above.
        auto copy = std::make_unique<juce::XmlElement> (*root);
        auto& layer = *coucheSynth1 (*copy);
        juce::StringArray labels;

        // Chosen once per try, so the parameters this sound has values for all start from the same
        // sound; the others start from the preset.
        const SonAime* liked = nullptr;
        if (! likedSounds.isEmpty() && tirage.draw() < likedWeight)
        {
            labels.add (juce::String (juce::CharPointer_UTF8 ("d'apr\xc3\xa8s un son aim\xc3\xa9")));
            liked = &likedSounds.getReference (tirage.index (likedSounds.size()));
        }

        const char* const waveform = MoogParams::storedName (&MoogParams::waveform);
        // Three sources in rising priority: the stored wave (1 when absent), the liked sound's,
        // then with probability e a word from the rules. A word that formeVersOnde does not know
        // changes nothing.
        int wave = layer.hasAttribute (waveform) ? layer.getStringAttribute (waveform).getIntValue() : 1;
        if (liked != nullptr && liked->valeurs.containsKey ("formes"))
            if (const int w = detail::formeVersOnde (liked->valeurs["formes"]); w >= 0)
                wave = w;
        if (! formes.isEmpty() && tirage.draw() < e)
            if (const int w = detail::formeVersOnde (formes[tirage.index (formes.size())]); w >= 0)
                wave = w;
        layer.setAttribute (waveform, wave);
        labels.add (nomDeForme (wave));

        if (rules.contient ("pitch"))
        {
            const auto v = std::nearbyint (tirage.value (rules.plage ("pitch", {}), start (liked, "pitch", attr (layer, "tuneModEnv0", 12.0f)), limites().pitch));
            layer.setAttribute ("tuneModEnv0", (int) v);
            labels.add ("pitch +" + juce::String ((int) v));
        }
        if (auto* env = enveloppe1 (*copy); env != nullptr && rules.contient ("chute"))
        {
            // Attack, hold and sustain go to 0, so the envelope starts falling at once and ends at
            // nothing. The decay is stored in seconds, and the label shows 0.035 as 35 ms.
            env->setAttribute (envId (ModEnvData::attackStage), 0);
            env->setAttribute (envId (ModEnvData::holdStage), 0);
            const float v = tirage.value (rules.plage ("chute", {}), start (liked, "chute", attr (*env, envId (ModEnvData::decayStage), 0.035f)), limites().envDecay);
            env->setAttribute (envId (ModEnvData::decayStage), (double) v);
            env->setAttribute (envId (ModEnvData::sustainStage), 0);
            labels.add ("chute " + arrondi (v * 1000.0) + " ms");
        }
        if (rules.contient ("decay"))
        {
            const float v = tirage.value (rules.plage ("decay", {}), start (liked, "decay", attr (layer, synthAttribute (SynthIdx::ampDecay), 2.0f)), limites().ampDecay);
            layer.setAttribute (synthAttribute (SynthIdx::ampDecay), (double) v);
            labels.add ("decay " + fixe (v, 1) + " s");
        }
        if (rules.contient ("drive"))
        {
            const float v = tirage.value (rules.plage ("drive", {}), start (liked, "drive", attr (layer, synthAttribute (SynthIdx::filterDrive), 1.5f)), limites().drive);
            layer.setAttribute (synthAttribute (SynthIdx::filterDrive), (double) v);
            labels.add ("drive " + fixe (v, 1));
        }
        if (rules.contient ("filtre"))
        {
            // The draw is made in hertz, as the rule is written, so the stored 0..1 cutoff is
            // converted first and the result converted back.
            const float own = frequenceDeCoupure (attr (layer, synthAttribute (SynthIdx::filterCutoff), 0.6f));
            const float v = tirage.value (rules.plage ("filtre", {}), start (liked, "filtre", own), limites().cutoffHz);
            // 9.96578 is log2 (20000 / 20), the octaves between the two limits: 640 Hz lies 5
            // octaves above 20 Hz and is stored as about 0.502. The inner max keeps the logarithm
            // from going negative.
            const float c = juce::jlimit (0.0f, 1.0f, std::log2 (std::max (v, 20.0f) / 20.0f) / 9.96578f);
            layer.setAttribute (synthAttribute (SynthIdx::filterCutoff), (double) c);
            labels.add ("filtre " + fixe (v / 1000.0, 1) + " kHz");
        }
        if (rules.contient ("sustain"))
        {
            const float v = tirage.value (rules.plage ("sustain", {}), start (liked, "sustain", attr (layer, synthAttribute (SynthIdx::ampSustain), 0.0f)), limites().sustain);
            layer.setAttribute (synthAttribute (SynthIdx::ampSustain), (double) v);
            labels.add ("sustain " + arrondi (v * 100.0) + " %");
        }
        if (rules.contient ("resonance"))
        {
            const float v = tirage.value (rules.plage ("resonance", {}), start (liked, "resonance", attr (layer, synthAttribute (SynthIdx::filterReso), 0.0f)), limites().reso);
            layer.setAttribute (synthAttribute (SynthIdx::filterReso), (double) v);
            // A smaller value would show as 0.00, so the label is left out, though the value is
            // stored.
            if (v > 0.005f)
                labels.add ("reso " + fixe (v, 2));
        }
        if (rules.contient ("glide"))
        {
            const float v = tirage.value (rules.plage ("glide", {}), start (liked, "glide", attr (layer, synthAttribute (SynthIdx::glideMs), 0.0f)), limites().glide);
            // Under 5 ms the glide is switched off and mono and legato stay as the reference had
            // them; from 5 ms both are forced on.
            if (v < 5.0f)
                layer.setAttribute (synthAttribute (SynthIdx::glideMs), 0);
            else
            {
                layer.setAttribute (synthAttribute (SynthIdx::glideMs), (double) v);
                layer.setAttribute (MoogParams::storedName (&MoogParams::mono), 1);
                layer.setAttribute (MoogParams::storedName (&MoogParams::legato), 1);
                labels.add ("glide " + arrondi (v) + " ms");
            }
        }
        if (! unisson.isEmpty() && tirage.draw() < e)
        {
            const auto digits = unisson[tirage.index (unisson.size())].initialSectionContainingOnly ("0123456789");
            // More than six digits are not converted, so the int cannot overflow; they count as
            // the maximum of 7.
            const int asked = digits.length() > 6 ? 7 : digits.getIntValue();
            // Setting the lowest bit makes the count odd: 2 gives 3, 4 gives 5 and 6 gives 7. Text
            // without leading digits, or 0, gives one voice. The test below is on asked, the
            // number before this change.
            const int voices = juce::jlimit (1, 7, asked) | 1;
            layer.setAttribute (synthAttribute (SynthIdx::unisonVoices), voices);
            if (asked >= 2)
            {
                const float v = tirage.value (rules.plage ("ecart unisson", { 6.0f, 14.0f }), 10.0f, limites().detune);
                layer.setAttribute (synthAttribute (SynthIdx::unisonDetune), (double) v);
                layer.setAttribute (synthAttribute (SynthIdx::unisonSpread), 0.5);
                labels.add ("unisson " + juce::String (voices) + " voix");
            }
            else
                layer.setAttribute (synthAttribute (SynthIdx::unisonDetune), 0);
        }
        if (rules.contient ("octave triangle"))
        {
            const char* const subEnabled = MoogParams::storedName (&MoogParams::subEnabled);
            const char* const subWave = MoogParams::storedName (&MoogParams::subWave);
            const bool hadTriangle = layer.getStringAttribute (subEnabled).getIntValue() == 1 && layer.getStringAttribute (subWave).getIntValue() == 1;
            // The stored level serves as the start only when the reference's sub is already an
            // enabled triangle; otherwise the draw starts from 0. For the sub, wave 1 is the
            // triangle, while the main waveform uses 3.
            const float own = hadTriangle ? attr (layer, synthAttribute (SynthIdx::subLevel), 0.0f) : 0.0f;
            const float v = tirage.value (rules.plage ("octave triangle", {}), own, limites().sub);
            // At 0.01 or less an existing triangle is switched off, while a sub with another wave
            // is left untouched.
            if (v > 0.01f)
            {
                layer.setAttribute (subEnabled, 1);
                layer.setAttribute (subWave, 1);
                layer.setAttribute (MoogParams::storedName (&MoogParams::subOctave), -1);
                layer.setAttribute (synthAttribute (SynthIdx::subSemis), 24);
                layer.setAttribute (synthAttribute (SynthIdx::subLevel), (double) v);
                labels.add ("triangle " + arrondi (v * 100.0) + " %");
            }
            else if (hadTriangle)
                layer.setAttribute (subEnabled, 0);
        }
        if (! effets.isEmpty() && tirage.draw() < e)
            if (auto* chain = chaineSynth1 (*copy))
            {
                const auto word = effets[tirage.index (effets.size())];
                const bool none = Regles::cle (word) == "aucun";
                // "aucun" still fills the first slot, with type 0 and disabled, so the reference's
                // effect there goes. An unknown word gives -1 and leaves the chain as it was.
                const int type = none ? 0 : typeNamed (word);
                if (type >= 0)
                {
                    if (auto* old = enfantZero (*chain))
                        chain->removeChildElement (old, true);
                    auto slot = std::make_unique<juce::XmlElement> ("Slot");
                    slot->setAttribute ("i", 0);
                    slot->setAttribute ("type", type);
                    slot->setAttribute ("enabled", none ? 0 : 1);
                    // Between 0.7 and 1: a draw of 0.5 gives 0.85. A beat-slot effect with its own
                    // mix parameter replaces this below.
                    slot->setAttribute ("mix", 0.7 + 0.3 * (double) tirage.draw());
                    if (type == (int) FxSlotType::Distortion)
                    {
                        const float v = tirage.value (rules.plage ("distortion drive", { 9.0f, 30.0f }), 18.0f, limites().distDrive);
                        slot->setAttribute ("distDrive", (double) v);
                        slot->setAttribute ("distTone", 0.2 + 0.6 * (double) tirage.draw());
                    }
                    else if (const auto kind = BeatSlotsFx::kindOfType (type); kind != BeatSlotsFx::None)
                    {
                        const auto& info = BeatSlotsFx::info (kind);
                        // The parameters are written out at their defaults; a mixParam of -1 means
                        // there is none, and the drawn mix stays.
                        for (int p = 0; p < info.paramCount; ++p)
                            slot->setAttribute ("bs" + juce::String (p), (double) info.params[p].defaultValue);
                        if (info.mixParam != -1)
                            slot->setAttribute ("mix", (double) info.params[info.mixParam].defaultValue);
                    }
                    // release() hands the slot over to the chain, which deletes it with its other
                    // children.
                    chain->insertChildElement (slot.release(), 0);
                    labels.add (none ? juce::String ("sans effet") : nomDEffet (type));
                }
            }
        if (rules.contient ("accordage strict"))
        {
            // Any answer not beginning with "oui" or "yes" leaves the drift and fine tuning as the
            // reference had them.
            const auto strict = Regles::cle (rules.valeur ("accordage strict"));
            if (strict.startsWith ("oui") || strict.startsWith ("yes"))
            {
                layer.setAttribute ("analogDrift", 0);
                layer.setAttribute ("fineCents", 0);
                layer.setAttribute (synthAttribute (SynthIdx::osc2Fine), 0);
            }
        }

        // Each try takes the next number whose preset and sidecar are both free, so an older try
        // is never replaced.
        do ++number; while (! free (fichierEssai (folder, base, number)));
        const auto file = fichierEssai (folder, base, number);
        copy->setAttribute ("name", file.getFileNameWithoutExtension());
        if (! XmlLecture::writeFile (*copy, file))
        {
            error = juce::String (juce::CharPointer_UTF8 ("Impossible d'\xc3\xa9" "crire ")) + file.getFullPathName();
            return out;
        }

        // Starting from a copy of the reference's sidecar keeps whatever fields are not set below.
        auto meta = referenceMeta != nullptr ? std::make_unique<juce::XmlElement> (*referenceMeta)
                                             : std::make_unique<juce::XmlElement> ("PluginPresetMeta");
        const auto tags = meta->getStringAttribute ("tags");
        // Tested without regard to case, so that varying a try does not add the tag twice: "Drums"
        // becomes "Drums, Plim Trap" and then stays so.
        meta->setAttribute ("tags", tags.isEmpty() ? juce::String ("Plim Trap")
                                    : tags.containsIgnoreCase ("Plim Trap") ? tags : tags + ", Plim Trap");
        meta->setAttribute ("designer", "Plim Trap");
        meta->setAttribute ("profil", profile);
        meta->setAttribute ("reference", base);
        const auto joined = labels.joinIntoString (juce::CharPointer_UTF8 (" \xc2\xb7 "));
        meta->setAttribute ("comment", joined);
        // With the seed noted here, the same draws can be run again, provided the reference, rules
        // and liked sounds have not changed.
        meta->setAttribute ("notes", "Variation de " + base + " (graine " + juce::String (seed) + ") - a valider a l'oreille");
        XmlLecture::writeFile (*meta, PluginPresetMeta::sidecarFor (file));
        out.add ({ file, joined });
    }
    return out;
}
} // namespace PlimTrap
