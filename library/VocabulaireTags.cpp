/*
 * Maps loosely typed tags onto a fixed vocabulary of four word lists. A free tag goes through a
 * designer-name test, then the synonym table, then the lists, and the first step that matches
 * settles the result. Family numbers are clamped before they index a table, so 7 is read as family
 * 3 and -1 as family 0.
 */
#include "library/VocabulaireTags.h"
#include <array>
#include <utility>

namespace
{
int borne (int famille) { return juce::jlimit (0, 3, famille); }

const std::array<juce::StringArray, 4>& listes()
{
    // Built on the first call and kept until the program ends, so the references that liste()
    // hands out stay valid.
    static const std::array<juce::StringArray, 4> l {
        juce::StringArray { "Strings", "Brass", "Woodwinds", "Keys", "Bells", "Choir", "Guitar", "Lead",
                            "Bass", "Pad", "Arp", "Texture", "Ethnic", "FX" },
        juce::StringArray { "Cinematic", "Orchestral", "Ambient", "World", "Neo-Soul", "Jazz", "Pop",
                            "Electronic", "Hip Hop", "Trap" },
        juce::StringArray { "Atmospheric", "Dark", "Warm", "Bright", "Soft", "Epic", "Intimate",
                            "Metallic", "Lo-Fi" },
        juce::StringArray { "Pressure", "Glide", "Timbre", "Evolving", "Long", "Short", "Layered",
                            "Solo", "Ensemble" }
    };
    return l;
}

// Matched exactly against the trimmed, lower-cased tag, in this order.
const std::pair<const char*, const char*> synonymes[] = {
    { "agressive", "Aggressive" }, { "agressif", "Aggressive" },
    { "satur\xc3\xa9" "e", "Saturated" }, { "saturee", "Saturated" },
    { "satur\xc3\xa9", "Saturated" }, { "sature", "Saturated" },
    { "propre", "Clean" },
    { "distortion", "Distorted" }, { "disto", "Distorted" }, { "distordu", "Distorted" },
    { "dnb", "Drum & Bass" }, { "drum and bass", "Drum & Bass" }, { "drum n bass", "Drum & Bass" },
    { "piano", "Keys" }, { "bell", "Bells" },
    { "hiphop", "Hip Hop" }, { "hip-hop", "Hip Hop" },
    { "lofi", "Lo-Fi" }, { "lo fi", "Lo-Fi" },
    { "rnb", "R&B" }, { "r'n'b", "R&B" },
    { "sinus", "Sine" }, { "carr\xc3\xa9", "Square" }, { "carre", "Square" }, { "scie", "Saw" },
    { "sombre", "Dark" }, { "chaud", "Warm" }, { "doux", "Soft" }, { "sale", "Dirty" }
};
} // namespace

const juce::StringArray& VocabulaireTags::liste (int famille)
{
    return listes()[(size_t) borne (famille)];
}

juce::String VocabulaireTags::designerCache (const juce::String& tag)
{
    const auto t = tag.trim().toLowerCase();
    return (t == "plim" || t == "plim trap") ? juce::String ("Plim Trap") : juce::String();
}

juce::String VocabulaireTags::canonique (const juce::String& tag)
{
    const auto trimmed = tag.trim();
    const auto t = trimmed.toLowerCase();
    // Designer names are dropped first: " PLIM Trap " gives an empty string and does not reach the
    // fallback below, which would make an ordinary tag of it.
    if (t.isEmpty() || designerCache (t).isNotEmpty())
        return {};

    // Keys in the table must be lower case, since t is: "Hip-Hop" becomes "hip-hop" and gives "Hip
    // Hop". The UTF-8 wrapper is needed for the entries with accented letters.
    for (const auto& [from, to] : synonymes)
        if (t == juce::String (juce::CharPointer_UTF8 (from)))
            return juce::String (juce::CharPointer_UTF8 (to));

    for (const auto& l : listes())
        for (const auto& w : l)
            if (w.equalsIgnoreCase (t))
                return w;

    // Just the first character changes: "my TAG" gives "My TAG".
    return trimmed.substring (0, 1).toUpperCase() + trimmed.substring (1);
}

juce::String VocabulaireTags::nomFamille (int famille)
{
    static const char* const noms[] = { "TYPES", "GENRES", "STYLES", "CHARACTERISTICS" };
    // The captions follow the order of listes(), so the two tables must change together.
    return noms[borne (famille)];
}
