/*
 * Turns the text of a catalogue answer into a list of presets. The text is first scanned for
 * nesting depth, then parsed, then searched for the array of items, and each item is read field by
 * field with fallbacks for missing ones. A refusal sets a reason, while valid JSON that holds no
 * list counts as a success with nothing in it.
 */
#include "online/CatalogueJson.h"

namespace CatalogueJson
{
namespace
{
juce::String texte (const juce::var& objet, const char* cle)
{
    return objet.getProperty (cle, {}).toString();
}

const juce::var* liste (const juce::var& valeur)
{
    // The first key present wins, whatever its value is. The pointer returned leads into valeur,
    // which must outlive it.
    if (auto* o = valeur.getDynamicObject())
    {
        for (const char* cle : { "presets", "data", "items" })
            if (o->hasProperty (cle))
                return &o->getProperty (cle);
        return nullptr;
    }
    return &valeur;
}
} // namespace

int profondeur (const juce::String& t, int plafond)
{
    int niveau = 0, plusProfond = 0;
    bool chaine = false, echappe = false;
    for (auto p = t.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (chaine)
        {
            // Brackets inside strings must not count, and an escaped quote must not end the
            // string: ["[["] has depth 1.
            if (echappe) echappe = false;
            else if (c == '\\') echappe = true;
            else if (c == '"') chaine = false;
            continue;
        }
        if (c == '"') chaine = true;
        else if (c == '[' || c == '{')
        {
            plusProfond = juce::jmax (plusProfond, ++niveau);
            // Stopping at the ceiling bounds the scan. With the default of 65, 64 levels are
            // accepted by lire() and the 65th is refused.
            if (plusProfond >= plafond)
                return plusProfond;
        }
        else if (c == ']' || c == '}') --niveau;
    }
    return plusProfond;
}

CloudPreset item (const juce::var& v)
{
    CloudPreset p;
    if (! v.isObject())
        return p;
    p.id = texte (v, "id");
    p.name = texte (v, "name");
    p.author = texte (v, "author");
    if (p.author.isEmpty())
        p.author = texte (v, "soundDesigner");
    p.description = texte (v, "description");
    const auto& tags = v.getProperty ("tags", {});
    // Tags come as an array or as plain text: ["Dark", "Pad"] becomes "Dark, Pad", and a text is
    // kept as it is.
    if (auto* a = tags.getArray())
    {
        juce::StringArray mots;
        for (const auto& t : *a)
            mots.add (t.toString());
        p.tags = mots.joinIntoString (", ");
    }
    else
        p.tags = tags.toString();
    p.downloadUrl = texte (v, "downloadUrl");
    if (p.downloadUrl.isEmpty())
        p.downloadUrl = texte (v, "url");
    p.imageUrl = texte (v, "imageUrl");
    p.previewUrl = texte (v, "previewUrl");
    // The temporary var ends with this condition, but the array is reference-counted and v still
    // holds it.
    if (auto* prises = v.getProperty ("previews", {}).getArray())
        for (const auto& prise : *prises)
        {
            CloudTake t { texte (prise, "label"), texte (prise, "wavUrl") };
            if (t.wavUrl.isNotEmpty())
                p.previews.add (t);
        }
    p.rating = (int) v.getProperty ("rating", 0);
    p.packAt = texte (v, "packAt");
    // Stored in one form, so " AB12 " becomes "ab12" and a later comparison need not deal with
    // case or blanks.
    p.sha256 = texte (v, "sha256").trim().toLowerCase();
    return p;
}

Resultat lire (const juce::String& t)
{
    Resultat r;
    if (profondeur (t) > profondeurMaximale)
    {
        r.raison = "the answer is nested too deeply";
        return r;
    }
    // The framework's result-reporting parser takes only objects and arrays at the top; any
    // other value (a number, a text) is read alone, and is no list.
    juce::var valeur;
    const auto debut = t.trimStart();
    const bool conteneur = debut.startsWithChar ('[') || debut.startsWithChar ('{');
    if (conteneur ? juce::JSON::parse (t, valeur).failed() : (valeur = juce::JSON::fromString (t)).isVoid())
        valeur = juce::var();
    if (valeur.isVoid())
    {
        r.raison = "the answer is not a catalogue (not JSON)";
        return r;
    }
    r.reussi = true;
    const auto* l = liste (valeur);
    // An answer such as {"error": 1} ends here: reussi is true and the list is empty.
    if (l == nullptr || ! l->isArray())
        return r;
    for (const auto& v : *l->getArray())
    {
        auto p = item (v);
        if (p.name.isNotEmpty())
            r.liste.add (std::move (p));
    }
    return r;
}
} // namespace CatalogueJson
