/*
 * Applies setting edits to an instrument in memory and carries them into instrument.json. A
 * whole-instrument move starts from prendreInstantane; appliquerGlobal then computes each result
 * from that snapshot, so repeated moves with the same snapshot do not add up. The cells it returns
 * go through ecritsDe, which copies their settings, and then to ecrireCalibratedParams, which puts
 * them on disk. Cells travel as (note, layer) rather than as indices, and trouver turns them back
 * into an index. No state is kept here: snapshot, reference and queue belong to the caller.
 */
#include "engines/dna/edit/DNAEdition.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include <cmath>

namespace DNAEdition
{
bool parRatio (int reglage) noexcept
{
    // These numbers are row positions in DNAParamsBuilder::reglages(), the index appliquerGlobal
    // passes to deplacer. Reordering that table means changing them here too.
    return reglage == 1 || reglage == 6 || reglage == 7 || reglage == 9;
}

Valeurs valeursDe (const DNAParams& p) noexcept
{
    Valeurs v {};
    const auto& rows = DNAParamsBuilder::reglages();
    // Both bounds count: the array has numReglages slots and the table may be shorter, in which
    // case the remaining slots stay 0.
    for (int i = 0; i < numReglages && i < (int) rows.size(); ++i)
        v[(size_t) i] = p.*(rows[(size_t) i].field);
    return v;
}

namespace
{
bool isUsable (const DNAInstrument& instrument, size_t zone) noexcept
{
    // Zones and records are matched by index in two separate vectors, so both sizes are tested
    // before the record is read.
    return zone < instrument.zoneParams.size() && zone < instrument.zones.size() && instrument.zoneParams[zone].valid;
}

/** A zone object of instrument.json for (note, layer): its "note" read as a whole number (so the
    text "60" is note 60), its "layer" compared exactly. */
bool sameCell (const juce::var& zone, int note, const juce::String& layer)
{
    if (! zone.isObject())
        return false;
    const auto n = zone.getProperty ("note", {});
    // Text may carry spaces around it, but "60.5" is refused because of its point. A double is cut
    // to its whole part, and a missing note matches nothing.
    const bool noteOk = n.isString() ? n.toString().trim().containsOnly ("0123456789-") && n.toString().getIntValue() == note
                                     : (n.isInt() || n.isInt64() || n.isDouble()) && (int) n == note;
    return noteOk && zone.getProperty ("layer", {}).toString() == layer;
}

double threeDecimals (float v) noexcept
{
    // Halves away from zero, as the zones' calibratedParams are stored.
    return std::round ((double) v * 1000.0) / 1000.0;
}
} // namespace

void prendreInstantane (const DNAInstrument& instrument, int zone, std::vector<Instantane>& snapshot, Valeurs& reference)
{
    snapshot.clear();
    for (size_t z = 0; z < instrument.zones.size(); ++z)
        if (isUsable (instrument, z))
            snapshot.push_back ({ instrument.zones[z].note, instrument.zones[z].layer, valeursDe (instrument.zoneParams[z]) });
    // The index is not tested here: the caller must pass a zone that has an entry in zoneParams.
    const auto selected = valeursDe (instrument.zoneParams[(size_t) zone]);
    // Only the reference is clamped. The snapshot keeps raw values, so a cell outside the range
    // gets exactly its own value back when the knob returns.
    for (int i = 0; i < numReglages; ++i)
        reference[(size_t) i] = DNAParamsBuilder::borner (i, selected[(size_t) i]);
}

float deplacer (int reglage, float knob, float reference, float cellValue) noexcept
{
    // The exact comparison skips both the arithmetic and the clamp, so going back to the reference
    // leaves no rounding trace.
    if (knob == reference)
        return cellValue;
    // By ratio, a knob moved from 1 to 2 takes a cell from 1.5 to 3; by difference, a knob moved
    // from 0.5 to 0.75 takes a cell from 0.25 to 0.5. A reference of 0 uses the difference, which
    // avoids dividing by zero.
    const float moved = parRatio (reglage) && reference > 0.0f ? knob / reference * cellValue : knob - reference + cellValue;
    return DNAParamsBuilder::borner (reglage, moved);
}

std::vector<Case> appliquerGlobal (DNAInstrument& copy, const std::vector<Instantane>& snapshot, const Valeurs& reference,
                                   const Valeurs& knobs)
{
    std::vector<Case> touched;
    const auto& rows = DNAParamsBuilder::reglages();
    for (const auto& entry : snapshot)
        for (size_t z = 0; z < copy.zones.size(); ++z)
        {
            auto& zone = copy.zones[z];
            if (zone.note != entry.note || zone.layer != entry.layer || ! isUsable (copy, z))
                continue;
            // A juce::var shares its object when copied, so changing the old one in place would
            // also change any other instrument holding it. The keys are cloned into a new object,
            // which params then owns.
            auto* object = new juce::DynamicObject();
            if (auto* old = zone.calibratedParams.getDynamicObject())
                for (const auto& p : old->getProperties())
                    object->setProperty (p.name, p.value.clone());
            juce::var params (object);
            auto& record = copy.zoneParams[z];
            for (int i = 0; i < numReglages && i < (int) rows.size(); ++i)
            {
                const auto r = reference[(size_t) i], v = knobs[(size_t) i], s = entry.valeurs[(size_t) i];
                // An unmoved setting returns to its snapshot value in the record and adds no key
                // to the object.
                if (v == r)
                {
                    record.*(rows[(size_t) i].field) = s;
                    continue;
                }
                const float moved = deplacer (i, v, r, s);
                record.*(rows[(size_t) i].field) = moved;
                // The record keeps the full float while the stored key is rounded, so the two can
                // differ by up to 0.0005.
                object->setProperty (rows[(size_t) i].name, threeDecimals (moved));
            }
            zone.calibratedParams = params;
            touched.push_back ({ entry.note, entry.layer });
        }
    return touched;
}

bool appliquerUne (DNAInstrument& copy, int zone, const Valeurs& knobs)
{
    if (zone < 0 || ! isUsable (copy, (size_t) zone))
        return false;
    const auto& rows = DNAParamsBuilder::reglages();
    auto& record = copy.zoneParams[(size_t) zone];
    for (int i = 0; i < numReglages && i < (int) rows.size(); ++i)
        record.*(rows[(size_t) i].field) = knobs[(size_t) i];
    // Must follow the loop, since the object is made from the updated record. Unlike
    // appliquerGlobal, this replaces the old object instead of merging into it.
    copy.zones[(size_t) zone].calibratedParams = DNAParamsBuilder::versJson (record);
    return true;
}

juce::String identite (const juce::File& f)
{
    // Rewriting the file changes the time and so the identity; a missing file gives its path
    // followed by 0.
    const auto ms = f != juce::File() && f.existsAsFile() ? f.getLastModificationTime().toMilliseconds() : (juce::int64) 0;
    return f.getFullPathName() + juce::String (ms);
}

int trouver (const DNAInstrument& instrument, int note, const juce::String& layer) noexcept
{
    for (size_t z = 0; z < instrument.zones.size(); ++z)
        if (instrument.zones[z].note == note && instrument.zones[z].layer == layer)
            return (int) z;
    return -1;
}

int retrouver (const DNAInstrument* instrument, int note, const juce::String& layer) noexcept
{
    if (instrument == nullptr || instrument->zones.empty())
        return -1;
    const int found = trouver (*instrument, note, layer);
    return found >= 0 ? found : 0;
}

std::vector<Ecrit> ecritsDe (const DNAInstrument& instrument, const std::vector<Case>& touched)
{
    std::vector<Ecrit> writes;
    for (const auto& [note, layer] : touched)
        for (const auto& zone : instrument.zones)
            if (zone.note == note && zone.layer == layer)
                writes.push_back ({ note, layer, zone.calibratedParams.clone() });
    return writes;
}

Resultat ecrireCalibratedParams (const juce::File& folder, const std::vector<Ecrit>& writes)
{
    Resultat out;
    if (writes.empty())
        return out;
    bool wasRead = false, matched = false;
    // The callback runs only once the file has been parsed, and wasRead records that it ran. Its
    // return value says whether root was changed.
    const auto result = DNAInstrumentLoader::modifier (folder, [&] (juce::var& root)
    {
        wasRead = true;
        auto* zones = root.getProperty ("zones", {}).getArray();
        if (zones == nullptr)
        {
            out.illisible = true;
            return false;
        }
        for (const auto& w : writes)
            for (auto& zone : *zones)
                if (sameCell (zone, w.note, w.layer))
                {
                    zone.getDynamicObject()->setProperty ("calibratedParams", w.valeur.isVoid() ? juce::var() : w.valeur);
                    matched = true;
                    // Each write stops at its first match; when two writes name the same cell, the
                    // later one replaces the earlier on that same object.
                    break;
                }
        return matched;
    });
    // Tested before the result, so that a file that could not be parsed is reported as worth
    // retrying and not as a write error. When no zone matched, all the fields keep their defaults.
    if (! wasRead)
        out.illisible = true;   // the loader could not parse the file at this moment
    else if (result.failed())
        out.erreur = result.getErrorMessage();
    else
        out.ecrit = matched && ! out.illisible;
    return out;
}

int prochaineCase (const DNAInstrument& instrument, std::vector<Case>& queue, Case& taken)
{
    while (! queue.empty())
    {
        // Vanished cells are also copied into taken, so on -1 it holds the last cell tried, or its
        // old value if the queue was already empty.
        taken = queue.front();
        queue.erase (queue.begin());
        const int zone = trouver (instrument, taken.first, taken.second);
        if (zone >= 0)
            return zone;
    }
    return -1;
}
} // namespace DNAEdition
