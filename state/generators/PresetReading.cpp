/*
 * Flattens a preset's XML into a table of words and rounded numbers, and compares two such tables.
 * extraire reaches the layer, envelope and effect slot through the child lookups, then formats
 * each value as text, so a comparison starts as a plain text test. profilDe can take that table as
 * its last clue, and decrireChangements walks the later table key by key.
 */
#include "state/generators/PresetReading.h"
#include "core/xml/XmlLecture.h"
#include "effects/FxSlotType.h"
#include "core/modulation/ModEnvData.h"
#include "engines/synth/MoogParams.h"
#include "library/PluginPresetMeta.h"
#include <cmath>
#include <cstdio>

namespace PlimTrap
{
namespace
{
juce::XmlElement* childNamed (juce::XmlElement& parent, const char* tag)
{
    for (auto* c : parent.getChildIterator())
        if (c->getTagName().equalsIgnoreCase (tag))
            return c;
    return nullptr;
}

// The fixed number of decimals makes values that differ only beyond the shown precision give the
// same text: with 2 decimals, 1.2 and 1.204 both read "1.20".
juce::String fixe (double v, int decimals)
{
    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%.*f", decimals, v);
    return buffer;
}

// The default stands in for an absent attribute only; one that is present but holds no number
// reads as 0.
int entier (const juce::XmlElement& e, const char* name, int defaut)
{
    return e.hasAttribute (name) ? e.getStringAttribute (name).getIntValue() : defaut;
}

double nombre (const juce::XmlElement& e, const char* name, double defaut)
{
    return e.hasAttribute (name) ? e.getStringAttribute (name).getDoubleValue() : defaut;
}

// Indexed by the effect type number, so the order must follow FxSlotType. The assertion below
// catches a missing or extra name, not two names swapped.
const char* const effectNames[] = {
    "None", "Reverb", "Delay", "Chorus", "Flanger", "Pitch Shift", "Harmonizer", "Conv Reverb", "Compressor", "Limiter",
    "Stereo Width", "Filter", "Cloud Seed", "Distortion", "Multiband", "Juno Chorus", "EQ", "SK Filter", "Quick Delay",
    "Quick Dist", "Autopan", "Retro Color", "Utility", "BS Delay", "BS Reverb", "BS AutoPan", "BS Chorus", "BS Compressor",
    "BS Filter", "BS Flanger", "BS HalfTime", "BS Limiter", "BS Overdrive", "BS RetroColor", "BS EQ", "BS Shaper", "Sub Bass",
    "Zav AV", "Phaser", "Wah Wah", "Auto Wah", "Notch", "Guitar Amp", "Bass Width" };
static_assert (sizeof (effectNames) / sizeof (effectNames[0]) == kFxSlotTypeCount);

// A test of characters, not a parser: words and the empty text of an absent key fail it and are
// compared as text only.
bool chiffres (const juce::String& s) { return s.isNotEmpty() && s.containsOnly ("-0123456789."); }
} // namespace

const char* synthAttribute (int row) { return MoogParams::desc (row).id; }

juce::String nomDEffet (int type)
{
    return effectNames[type >= 0 && type < kFxSlotTypeCount ? type : 0];
}

juce::XmlElement* enfantZero (juce::XmlElement& parent)
{
    for (auto* c : parent.getChildIterator())
        if (c->hasAttribute ("i") && c->getStringAttribute ("i") == "0")
            return c;
    return nullptr;
}

juce::XmlElement* coucheSynth1 (juce::XmlElement& root)
{
    auto* layers = childNamed (root, "MoogLayers");
    return layers != nullptr ? enfantZero (*layers) : nullptr;
}

juce::XmlElement* enveloppe1 (juce::XmlElement& root)
{
    auto* mod = childNamed (root, "Modulation");
    return mod != nullptr ? enfantZero (*mod) : nullptr;
}

juce::XmlElement* chaineSynth1 (juce::XmlElement& root)
{
    auto* chains = childNamed (root, "SynthMasterFxChains");
    return chains != nullptr ? enfantZero (*chains) : nullptr;
}

juce::String nomDeForme (int waveform)
{
    static const char* const names[] = { "scie", "sinus", "carre", "triangle", "bruit", "wavetable" };
    return waveform >= 0 && waveform <= 5 ? names[waveform] : "autre";
}

// The curve is exponential: 0 gives 20 Hz, 1 gives about 20000 Hz, and 0.6 gives about 1262 Hz.
float frequenceDeCoupure (float normalised) { return 20.0f * std::pow (2.0f, 9.96578f * normalised); }

juce::StringPairArray extraire (const juce::XmlElement& constRoot)
{
    // Keys ignore case and stay in the order they are set below, which is also the order
    // decrireChangements lists them in.
    juce::StringPairArray r (true);
    // The lookups take a non-const element; the cast only lets them be shared, as this method
    // modifies nothing.
    auto& root = const_cast<juce::XmlElement&> (constRoot);
    auto* layer = coucheSynth1 (root);
    if (layer == nullptr)
        return r;
    const auto& l = *layer;
    r.set ("formes", nomDeForme (entier (l, MoogParams::storedName (&MoogParams::waveform), 1)));
    r.set ("pitch", fixe (nombre (l, "tuneModEnv0", 0), 1));
    // Without an envelope the key stays absent, which differs from a stored decay of zero
    // ("0.000").
    if (auto* env = enveloppe1 (root))
        r.set ("chute", fixe (nombre (*env, ModEnvData::desc[ModEnvData::decayStage].id, 0), 3));
    r.set ("decay", fixe (nombre (l, synthAttribute (SynthIdx::ampDecay), 0), 2));
    r.set ("sustain", fixe (nombre (l, synthAttribute (SynthIdx::ampSustain), 0), 2));
    r.set ("resonance", fixe (nombre (l, synthAttribute (SynthIdx::filterReso), 0), 2));
    r.set ("drive", fixe (nombre (l, synthAttribute (SynthIdx::filterDrive), 0), 2));
    r.set ("filtre", juce::String ((int) std::nearbyint (frequenceDeCoupure ((float) nombre (l, synthAttribute (SynthIdx::filterCutoff), 0.6)))));
    r.set ("glide", juce::String ((int) std::nearbyint (nombre (l, synthAttribute (SynthIdx::glideMs), 0))));
    const int voices = entier (l, synthAttribute (SynthIdx::unisonVoices), 1);
    r.set ("unisson", juce::String (voices));
    // The spread is recorded only for two or more voices, so a single-voice reading has no such
    // key.
    if (l.hasAttribute (synthAttribute (SynthIdx::unisonVoices)) && voices >= 2)
        r.set ("ecart unisson", fixe (nombre (l, synthAttribute (SynthIdx::unisonDetune), 0), 1));
    // The sub's level counts only when it is enabled with wave 1. Otherwise the key is still set,
    // to "0.00", so turning the sub off shows up as a change.
    const bool sub = entier (l, MoogParams::storedName (&MoogParams::subEnabled), 0) == 1
                     && entier (l, MoogParams::storedName (&MoogParams::subWave), 0) == 1;
    r.set ("octave triangle", fixe (sub ? nombre (l, synthAttribute (SynthIdx::subLevel), 0) : 0.0, 2));

    juce::String effect = "aucun";
    double drive = 0;
    bool distortion = false;
    if (auto* chain = chaineSynth1 (root))
    {
        if (auto* slot = enfantZero (*chain))
        {
            const int type = entier (*slot, "type", 0);
            // A disabled slot reads "aucun" whatever its type, and its drive is ignored.
            if (entier (*slot, "enabled", 0) == 1 && type >= 1)
            {
                effect = nomDEffet (type);
                distortion = type == (int) FxSlotType::Distortion;
                drive = nombre (*slot, "distDrive", 0);
            }
        }
    }
    if (distortion)
        r.set ("distortion drive", fixe (drive, 1));
    r.set ("effets", effect);
    return r;
}

juce::String profilDe (const juce::File& presetFile, const juce::StringPairArray* reading)
{
    if (auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (presetFile)))
    {
        const auto p = meta->getStringAttribute ("profil");
        if (p == "808" || p == "Reese")
            return p;
    }
    if (presetFile.getFileName().containsIgnoreCase ("reese"))
        return "Reese";
    // Absent keys read as 0 and fail the test. Both limits must be met: 7 voices at 30.0 give
    // "Reese", 4 voices at 40.0 do not.
    if (reading != nullptr && (*reading)["unisson"].getIntValue() >= 5 && (*reading)["ecart unisson"].getDoubleValue() >= 25.0)
        return "Reese";
    return "808";
}

juce::String decrireChangements (const juce::StringPairArray& before, const juce::StringPairArray& after)
{
    juce::StringArray entries;
    const juce::String arrow = juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 "));
    // Only the keys of `after` are visited, so a key found in `before` alone, such as a drive
    // whose distortion is gone, adds no entry.
    for (int i = 0; i < after.size(); ++i)
    {
        const auto key = after.getAllKeys()[i];
        const auto a = before.getValue (key, {});
        const auto b = after.getAllValues()[i];
        if (a == b)
            continue;
        if (chiffres (a) && chiffres (b))
        {
            const float x = a.getFloatValue(), y = b.getFloatValue();
            // The tolerance is 2 percent of the old value but at least 0.02. From 1262, 1280 is
            // skipped (18 against 25.24); from 0.10, 0.11 is skipped too, while 1.20 to 2.50 is
            // listed.
            if (std::abs (x - y) <= 0.02f * std::max (std::abs (x), 1.0f))
                continue;
        }
        // Waveform and effect words are clear without their key; a bare number is not, so it gets
        // its key in front.
        entries.add (key == "formes" || key == "effets" ? a + arrow + b : key + " " + a + arrow + b);
    }
    return entries.joinIntoString (juce::CharPointer_UTF8 (" \xc2\xb7 "));
}
} // namespace PlimTrap
