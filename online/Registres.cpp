/*
 * Keeps the XML records of the sounds handled. A caller loads a record with lire, changes it in
 * memory and stores it with ecrire; until then the record on disk stays as it was. An install
 * passes through two entries, noteInstalling's before the files move and noterInstalle's after,
 * and settleInterrupted resolves those left at the first. Entries are appended without a search
 * for older ones, so a caller that wants one per id calls oublier first.
 */
#include "online/Registres.h"
#include "online/Installation.h"
#include "library/FichiersBibliotheque.h"

namespace Registres
{
namespace
{
bool estSon (const juce::XmlElement& e) { return e.getTagName().equalsIgnoreCase ("Son"); }
}

juce::XmlElement lire (const juce::File& fichier, const juce::String& tag)
{
    if (auto racine = FichiersBibliotheque::lire (fichier))
        if (racine->getTagName().equalsIgnoreCase (tag))
            return *racine;
    return juce::XmlElement (tag);
}

bool ecrire (const juce::XmlElement& registre, const juce::File& fichier)
{
    return FichiersBibliotheque::ecrire (registre, fichier);
}

juce::XmlElement* noter (juce::XmlElement& registre, const CloudPreset& son, const juce::String& nom, const juce::String& etat)
{
    auto* e = registre.createNewChildElement ("Son");
    e->setAttribute ("id", son.id);
    e->setAttribute ("nom", nom);
    e->setAttribute ("etat", etat);
    e->setAttribute ("le", juce::Time::getCurrentTime().toISO8601 (true));
    if (son.packAt.isNotEmpty())
        e->setAttribute ("paquet", son.packAt);
    return e;
}

juce::XmlElement* noterInstalle (juce::XmlElement& registre, const CloudPreset& son, const juce::String& nom,
                                 const juce::File& preset, const juce::File& dossier)
{
    auto* e = noter (registre, son, nom, "installe");
    // A sound without a sample folder gets no "dossier" attribute, rather than an empty one.
    if (dossier != juce::File())
        e->setAttribute ("dossier", dossier.getFileName());
    e->setAttribute ("empreinte", Installation::empreinte (preset, dossier));
    return e;
}

juce::XmlElement* noteInstalling (juce::XmlElement& registre, const CloudPreset& son, const juce::String& nom, const juce::File& dossier)
{
    auto* e = noter (registre, son, nom, "installation");
    e->setAttribute ("dossier", dossier.getFileName());
    return e;
}

bool settleInterrupted (juce::XmlElement& registre, const juce::File& presets, const juce::File& samples)
{
    bool change = false;
    // Walks backwards, because removing an entry shifts only those after it, which were already
    // visited.
    for (int i = registre.getNumChildElements(); --i >= 0;)
    {
        auto* e = registre.getChildElement (i);
        if (! estSon (*e) || e->getStringAttribute ("etat") != "installation")
            continue;
        change = true;
        const auto preset = presets.getChildFile (e->getStringAttribute ("nom") + ".xml");
        const auto folderName = e->getStringAttribute ("dossier");
        // An empty name is kept away from getChildFile, which would return the samples folder
        // itself.
        const auto dossier = folderName.isNotEmpty() ? samples.getChildFile (folderName) : juce::File();
        if (preset.existsAsFile())
        {
            e->setAttribute ("etat", "installe");
            // The entry written before the moves has no print yet, so it is taken now from the
            // files in place.
            e->setAttribute ("empreinte", Installation::empreinte (preset, dossier));
            continue;
        }
        // A recorded name that leads out of the samples folder, such as "..", deletes nothing.
        if (dossier != juce::File() && dossier.isAChildOf (samples))
            dossier.deleteRecursively();
        registre.removeChildElement (e, true);
    }
    return change;
}

void oublier (juce::XmlElement& registre, const juce::String& id)
{
    // An entry without an "id" attribute reads as an empty id, so an empty argument would match
    // all of those.
    if (id.isEmpty())
        return;
    for (int i = registre.getNumChildElements(); --i >= 0;)
    {
        auto* e = registre.getChildElement (i);
        if (estSon (*e) && e->getStringAttribute ("id") == id)
            registre.removeChildElement (e, true);
    }
}

bool installeParNous (const juce::XmlElement& registre, const juce::String& id, juce::String& paquet)
{
    // Entries with the same id but another state, such as "installation" or "echec", are passed
    // over.
    for (auto* e : registre.getChildIterator())
        if (estSon (*e) && e->getStringAttribute ("id") == id && e->getStringAttribute ("etat") == "installe")
        {
            paquet = e->getStringAttribute ("paquet");
            return true;
        }
    return false;
}

juce::StringArray noms (const juce::XmlElement& registre, const juce::String& etat)
{
    juce::StringArray n;
    for (auto* e : registre.getChildIterator())
        if (estSon (*e) && e->getStringAttribute ("etat") == etat)
            n.add (e->getStringAttribute ("nom"));
    return n;
}
} // namespace Registres
