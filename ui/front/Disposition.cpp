/*
 * Answers box look-ups from two layers: values parsed from a developer's JSON file, then a
 * constant table. One shared object holds the parsed values from the first get() until forget()
 * drops it, so edits to the file in between go unseen.
 */
#include "ui/front/Disposition.h"
#include <memory>

namespace
{
struct Rangee
{
    const char* cle;
    float x, y, w, h;
};

// Each row is x, y, width, height. The four pots step by 141 and leave 138.5 free on either side
// of the 768 width.
const Rangee kDur[] = {
    { "pr.bandeau", 0, 0, 768, 48 },       { "pr.icone", 22, 13, 22, 22 },
    { "pr.logo", 52, 14, 90, 20 },         { "pr.capsule", 244, 10, 280, 28 },
    { "pr.version", 670, 14, 44, 20 },     { "pr.reglages", 636, 14, 20, 20 },
    { "pr.repond", 72, 250, 204, 14 },     { "pr.pastilles", 72, 272, 204, 22 },
    { "pr.filetDemos", 287, 252, 1, 42 },  { "pr.ecoute", 300, 250, 132, 14 },
    { "pr.demos", 300, 272, 132, 22 },     { "pr.affiche", 48, 62, 672, 256 },
    { "pr.titre", 72, 84, 330, 52 },       { "pr.description", 72, 142, 300, 48 },
    { "pr.regle", 48, 326, 672, 20 },      { "pr.jauge1", 48, 356, 208, 22 },
    { "pr.jauge2", 280, 356, 208, 22 },    { "pr.jauge3", 512, 356, 208, 22 },
    { "pr.filet", 48, 396, 672, 1 },       { "pr.section", 330, 386, 108, 14 },
    { "pr.pot1", 138.5f, 437, 68, 68 },    { "pr.pot2", 279.5f, 437, 68, 68 },
    { "pr.pot3", 420.5f, 437, 68, 68 },    { "pr.pot4", 561.5f, 437, 68, 68 },
    { "pr.pied", 0, 582, 768, 32 },        { "pr.editeur", 24, 590, 140, 16 },
};

std::unique_ptr<Disposition>& instance()
{
    static std::unique_ptr<Disposition> d;
    return d;
}
} // namespace

Disposition& Disposition::get()
{
    auto& d = instance();
    if (d == nullptr)
        d.reset (new Disposition());
    return *d;
}

// Destroys the object, so a reference kept from an earlier get() must not be used afterwards.
void Disposition::forget()
{
    instance().reset();
}

juce::File Disposition::dossierDeveloppeur()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Tactivane").getChildFile ("Layout");
}

// Both files must exist. If one is missing, or the JSON's root is not an object, valeurs stays
// empty and the built-in rows serve alone.
Disposition::Disposition()
{
    const auto dossier = dossierDeveloppeur();
    if (! dossier.getChildFile ("DEVELOPPEUR").existsAsFile())
        return;
    const auto fichier = dossier.getChildFile ("tactivane.json");
    if (! fichier.existsAsFile())
        return;
    const auto racine = juce::JSON::parse (fichier.loadFileAsString());
    if (auto* object = racine.getDynamicObject())
        valeurs = object->getProperties();
}

juce::Rectangle<float> Disposition::boite (const juce::String& cle) const
{
    // An Identifier must not be empty, so an empty key is looked up as "-".
    if (const auto* v = valeurs.getVarPointer (juce::Identifier (cle.isEmpty() ? juce::String ("-") : cle)))
        if (const auto* a = v->getArray(); a != nullptr && a->size() >= 4)
        {
            // Strings and booleans would convert to numbers silently, so types are checked first.
            // One wrong element, as in [0, 0, "768", 48], rejects the whole entry and the built-in
            // row is used.
            bool numbers = true;
            for (int i = 0; i < 4; ++i)
                numbers = numbers && ((*a)[i].isInt() || (*a)[i].isInt64() || (*a)[i].isDouble());
            if (numbers)
                return { (float) (double) (*a)[0], (float) (double) (*a)[1], (float) (double) (*a)[2], (float) (double) (*a)[3] };
        }
    for (const auto& r : kDur)
        if (cle == r.cle)
            return { r.x, r.y, r.w, r.h };
    return {};
}
