/*
 * Carries the instrument's per-zone calibration between the engine and an XML tree. ajouter writes
 * one block that appliquer later matches back, the instrument by the full path of its
 * instrument.json and the zones by note and layer instead of position. appliquer works on a
 * private copy in three steps that must keep their order: edit the copy, repeat the changed
 * calibrations in the JSON file, then publish the copy.
 */
#include "state/DnaModele.h"
#include "core/json/JsonLecture.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAParams.h"
#include <vector>

namespace DnaModele
{
namespace
{
const char* const tag = "DNAModele";

// The result points into `tree`, which keeps owning it; nullptr when there is no such block.
juce::XmlElement* premierBloc (const juce::XmlElement& tree)
{
    for (auto* child : tree.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;
    return nullptr;
}

// A value that is not an object gives the empty string, which is also what a missing "cp"
// attribute reads as, so appliquer sees the two as equal.
juce::String texteCp (const juce::var& v)
{
    return v.isObject() ? juce::JSON::toString (v, true) : juce::String();
}

// One changed calibration, kept by note and layer so that the same zone can be found again in the
// JSON file.
struct Ecrit
{
    int note = 0;
    juce::String couche;
    juce::var valeur;
};
} // namespace

void ajouter (juce::XmlElement& tree, const DNAEngine& engine)
{
    const auto instrument = engine.slot.courant();
    if (instrument == nullptr)
        return;
    auto* bloc = tree.createNewChildElement (tag);
    bloc->setAttribute ("fichier", instrument->folder.getChildFile ("instrument.json").getFullPathName());
    const auto& table = DNAParamsBuilder::reglages();
    for (size_t j = 0; j < instrument->zones.size(); ++j)
    {
        const auto& zone = instrument->zones[j];
        auto* c = bloc->createNewChildElement ("Case");
        c->setAttribute ("note", zone.note);
        c->setAttribute ("couche", zone.layer);
        if (zone.calibratedParams.isObject())
            c->setAttribute ("cp", texteCp (zone.calibratedParams));
        // zoneParams can be shorter than zones, hence the bound check. A zone without a valid
        // record gets no setting attributes.
        if (j < instrument->zoneParams.size() && instrument->zoneParams[j].valid)
            for (const auto& r : table)
                c->setAttribute (r.name, (double) (instrument->zoneParams[j].*(r.field)));
    }
}

Retour appliquer (const juce::XmlElement& tree, DNAEngine& engine)
{
    Retour retour;
    const auto* bloc = premierBloc (tree);
    const auto courant = engine.slot.courant();
    if (bloc == nullptr || courant == nullptr
        || bloc->getStringAttribute ("fichier") != courant->folder.getChildFile ("instrument.json").getFullPathName())
        return retour;

    // The published instrument stays untouched: the edits go into this copy, which an early return
    // simply drops.
    auto copie = std::make_shared<DNAInstrument> (*courant);
    std::vector<Ecrit> ecrits;
    const auto& table = DNAParamsBuilder::reglages();
    for (auto* c : bloc->getChildIterator())
    {
        if (! c->getTagName().equalsIgnoreCase ("Case"))
            continue;
        const int note = c->getIntAttribute ("note", 0);
        const auto couche = c->getStringAttribute ("couche");
        // The size of the zone list stands for "not found". When two zones share note and layer,
        // the first one is taken.
        size_t index = copie->zones.size();
        for (size_t z = 0; z < copie->zones.size(); ++z)
            if (copie->zones[z].note == note && copie->zones[z].layer == couche)
            {
                index = z;
                break;
            }
        if (index == copie->zones.size())
            continue;

        auto& zone = copie->zones[index];
        const auto voulu = c->getStringAttribute ("cp");
        juce::var valeur;
        // Without a "cp" attribute `valeur` stays void, so a zone that holds an object now loses
        // it, as it had none when the block was written.
        if (c->hasAttribute ("cp"))
            JsonLecture::parse (voulu, valeur);
        if (texteCp (zone.calibratedParams) != voulu)
        {
            zone.calibratedParams = valeur;
            ecrits.push_back ({ note, couche, valeur });
        }
        if (index < copie->zoneParams.size() && copie->zoneParams[index].valid)
            for (const auto& r : table)
                if (c->hasAttribute (r.name))
                    copie->zoneParams[index].*(r.field) = (float) c->getDoubleAttribute (r.name);
    }
    if (ecrits.empty())
        return retour;

    // The file first: the audio thread only ever plays settings that instrument.json holds.
    bool trouve = false;
    // `trouve` is kept outside the lambda so that a file without a matching zone can be told from
    // a failed write when the error text is chosen.
    const auto ecrit = DNAInstrumentLoader::modifier (copie->folder, [&] (juce::var& root)
    {
        auto* zones = root.getProperty ("zones", {}).getArray();
        if (zones == nullptr)
            return false;
        for (const auto& e : ecrits)
            for (auto& z : *zones)
                if (DNAInstrumentLoader::memeZone (z, e.note, e.couche))
                {
                    z.getDynamicObject()->setProperty ("calibratedParams", e.valeur);
                    trouve = true;
                    break;
                }
        return trouve;
    });
    if (ecrit.failed() || ! trouve)
    {
        retour.erreur = ecrit.failed() ? ecrit.getErrorMessage() : juce::String ("instrument.json has no such zone");
        return retour;
    }
    engine.slot.publier (std::move (copie));
    retour.zonesWritten = (int) ecrits.size();
    return retour;
}

std::unique_ptr<juce::XmlElement> sans (const juce::XmlElement& tree)
{
    auto copie = std::make_unique<juce::XmlElement> (tree);
    // The block must be looked up in the copy, not in `tree`, because removeChildElement deletes
    // the element it is given.
    if (auto* bloc = premierBloc (*copie))
        copie->removeChildElement (bloc, true);
    return copie;
}
} // namespace DnaModele
