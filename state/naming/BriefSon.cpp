/*
 * A preset's state and the dialog's fields are turned into two descriptions of one sound: a text
 * of labelled lines, and a structure of numbers and names. For the text, the whole tree is walked
 * once, gathering sample names, effects and signs of MPE use from any element. For the structure,
 * the values come from the reading of the synth layer, with the master effect chain as a fallback.
 * The state may be null in both, and then only the fields speak.
 */
#include "state/naming/BriefSon.h"
#include "library/TagStore.h"
#include "state/generators/PresetReading.h"

namespace BriefSon
{
namespace
{
// The first limit counts names, the second counts characters of the joined text.
constexpr int maxSampleNamesInBrief = 10;
constexpr int maxTakenNamesLength = 1500;

bool isSamplePath (const juce::String& value)
{
    // The first matching extension decides, whatever its case. Both ".aif" and ".aiff" are listed
    // because the test is on the end of the text. A sample whose path contains "impulse" or
    // "/Tables/" is refused, so "Impulses/Hall.wav" is not taken for a played sound.
    for (auto* ext : { ".sf2", ".wav", ".aif", ".aiff", ".flac" })
        if (value.endsWithIgnoreCase (ext))
            return ! value.containsIgnoreCase ("impulse") && ! value.containsIgnoreCase ("/Tables/");
    return false;
}

/** The file name of a path without its folder and extension ("a/b/Kick.WAV" gives "Kick"). */
juce::String bareFileName (const juce::String& path)
{
    // Both separators are handled, and a text without one passes through whole. Only the last
    // extension is cut: "Kick.v2.wav" gives "Kick.v2".
    const auto name = path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}

bool readsAsInt (const juce::XmlElement& e, const char* attribute, int minimum, int maximum)
{
    // An absent attribute must fail here, because its empty text would read as 0 and could pass a
    // range that includes 0.
    if (! e.hasAttribute (attribute))
        return false;
    const auto v = e.getStringAttribute (attribute).getIntValue();
    return v >= minimum && v <= maximum;
}

/** An enabled slot with a type: its effect name, else "". */
juce::String enabledEffectName (const juce::XmlElement& e)
{
    // The attribute "enabled" has to read exactly 1, and a type of 0 or less means no effect.
    if (readsAsInt (e, "enabled", 1, 1) && readsAsInt (e, "type", 1, std::numeric_limits<int>::max()))
        return PlimTrap::nomDEffet (e.getStringAttribute ("type").getIntValue());
    return {};
}

void visit (const juce::XmlElement& e, StateScan& found)
{
    for (int i = 0; i < e.getNumAttributes(); ++i)
    {
        const auto& value = e.getAttributeValue (i);
        if (isSamplePath (value))
            found.sampleNames.addIfNotAlreadyThere (bareFileName (value));
        // Text that is not a number reads 0 and is passed over, and a negative amount counts as
        // much as a positive one: a "cutoffPressure" of -0.3 sets pressure. Once set, a flag stays
        // set for the rest of the walk.
        if (std::abs (value.getDoubleValue()) > 0.000001)
        {
            const auto& name = e.getAttributeName (i);
            found.pressure = found.pressure || name.endsWith ("Pressure");
            found.timbre = found.timbre || name.endsWith ("Cc74");
            found.glide = found.glide || name.endsWith ("Pitchbend");
        }
    }
    // Slots count at any depth, and an effect used in several of them is listed once.
    if (e.getTagName().equalsIgnoreCase ("Slot"))
    {
        const auto effect = enabledEffectName (e);
        if (effect.isNotEmpty())
            found.effectNames.addIfNotAlreadyThere (effect);
    }
    // Depth first in document order, so the lists keep the order of first appearance. That decides
    // which ten sample names reach the brief.
    for (auto* child : e.getChildIterator())
        visit (*child, found);
}

// The search includes the element itself and goes depth first. The result points into the caller's
// tree and is valid only as long as that tree is.
const juce::XmlElement* firstNamed (const juce::XmlElement& e, const juce::String& tag)
{
    if (e.getTagName().equalsIgnoreCase (tag))
        return &e;
    for (auto* child : e.getChildIterator())
        if (auto* found = firstNamed (*child, tag))
            return found;
    return nullptr;
}

float number (const juce::StringPairArray& reading, const char* key)
{
    // An absent key gives an empty text and so 0; callers that need another default test the key
    // first.
    return reading[key].getFloatValue();
}
} // namespace

StateScan scan (const juce::XmlElement& state)
{
    StateScan found;
    visit (state, found);
    return found;
}

juce::String brief (const DialogFields& fields, const juce::XmlElement* state)
{
    juce::StringArray lines;
    const auto style = fields.style.trim();
    // This line is written even without a style, so the brief never starts without saying so.
    lines.add ("Style (the sound designer's own words, what the sound IS): " + (style.isEmpty() ? juce::String ("(none)") : style));
    lines.add ("Product: Tactivane, expressive MPE instruments for Osmose, Seaboard and LinnStrument players.");
    if (fields.name.trim().isNotEmpty())
        lines.add ("Current working name: " + fields.name.trim());
    if (! fields.types.isEmpty())
        lines.add ("Type: " + fields.types.joinIntoString (", "));
    juce::StringArray tags;
    // The tags of all families are joined into one list, family after family.
    for (const auto& family : fields.families)
        tags.addArray (family);
    if (! tags.isEmpty())
        lines.add ("Tags: " + tags.joinIntoString (", "));

    if (state != nullptr)
    {
        const auto found = scan (*state);
        // File names are offered only when no type was chosen, but they still count for the glide
        // further down.
        if (! found.sampleNames.isEmpty() && fields.types.isEmpty())
            lines.add ("Sample file names (hints only, often generic banks): "
                       + juce::StringArray (found.sampleNames.begin(),
                                            juce::jmin (found.sampleNames.size(), maxSampleNamesInBrief)).joinIntoString (", "));
        if (! found.effectNames.isEmpty())
            lines.add ("Effects: " + found.effectNames.joinIntoString (", "));
        juce::StringArray mpe;
        if (found.pressure)                                    mpe.add ("pressure");
        // A sample is enough to claim per-note glide, even where no pitch bend amount is set.
        if (found.glide || ! found.sampleNames.isEmpty())      mpe.add ("per-note glide");
        if (found.timbre)                                      mpe.add ("timbre");
        if (! mpe.isEmpty())
            lines.add ("Responds to MPE: " + mpe.joinIntoString (", "));
    }

    // The same index picks the family's name and its list, so the two must keep the same order and
    // the lists must hold at least four entries.
    for (int family = 0; family < 4; ++family)
        lines.add ("Tag vocabulary, " + TagStore::familyName (family) + ": "
                   + TagStore::builtInLists()[(size_t) family].joinIntoString (", "));
    if (! fields.takenNames.isEmpty())
        lines.add ("Names already taken: " + fields.takenNames.joinIntoString (", ").substring (0, maxTakenNamesLength));
    return lines.joinIntoString ("\n");
}

Redacteur808::Son son (const DialogFields& fields, const juce::XmlElement* state)
{
    Redacteur808::Son s;
    if (state != nullptr)
    {
        auto& root = const_cast<juce::XmlElement&> (*state);   // the layer lookup only reads
        const auto reading = PlimTrap::extraire (root);
        // The key "formes" is the sign that a synth was found; without it the numbers below fall
        // back to their defaults.
        s.synthTrouve = reading.containsKey ("formes");
        s.formes = reading["formes"];
        // The sign is dropped, so -24 and 24 give the same pitch amount.
        s.pitch = std::abs (number (reading, "pitch"));
        // A reading of 0.08 becomes 80 ms.
        s.chuteMs = number (reading, "chute") * 1000.0f;
        s.decay = number (reading, "decay");
        s.sustain = number (reading, "sustain");
        // An absent drive means 1 and an absent filter 20000 Hz, where the plain reading would
        // give 0 for both.
        s.drive = reading.containsKey ("drive") ? number (reading, "drive") : 1.0f;
        s.filtreHz = reading.containsKey ("filtre") ? number (reading, "filtre") : 20000.0f;
        s.glideMs = number (reading, "glide");
        // Absent, 0 and 1 all become a single voice.
        const auto voices = reading["unisson"].getIntValue();
        s.unisson = voices >= 2 ? voices : 1;
        s.ecartUnisson = number (reading, "ecart unisson");
        s.octaveTriangle = number (reading, "octave triangle");
        s.distortionDrive = number (reading, "distortion drive");
        s.effets = reading["effets"];

        // Without a layer, attack, release and wavetable keep the values the structure starts
        // with.
        if (auto* layer = PlimTrap::coucheSynth1 (root))
        {
            s.attack = (float) layer->getDoubleAttribute ("ampAttack");
            s.release = (float) layer->getDoubleAttribute ("ampRelease");
            // The table's path is used only for waveform 5; for another waveform it is left out
            // even if the attribute is still filled.
            if (layer->getStringAttribute ("waveform").getIntValue() == 5)
                s.wavetable = bareFileName (layer->getStringAttribute ("wtPath"));
        }
        // The master chain is consulted only when the reading names no effect or says "aucun", and
        // its first enabled slot wins.
        if (s.effets.isEmpty() || s.effets == "aucun")
            if (auto* chain = firstNamed (*state, "GlobalMasterFxChain"))
                for (auto* slot : chain->getChildIterator())
                {
                    // The chain's direct children are tested whatever their tag, unlike in the
                    // tree walk, which looks at slots only.
                    const auto effect = enabledEffectName (*slot);
                    if (effect.isNotEmpty())
                    {
                        s.effets = effect;
                        break;
                    }
                }
    }
    // Only the first chosen type is carried over, and it is set even without a state.
    if (! fields.types.isEmpty())
        s.type = fields.types[0];
    return s;
}
} // namespace BriefSon
