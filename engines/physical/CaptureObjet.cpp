/*
 * Loads captured tables into the parameter slots of an engine, and empties or names those slots.
 * Slots 0 and 1 hold the soft captures of the two objects, slots 2 and 3 the hard ones. Tables are
 * archived first and published by an atomic pointer store, after which `libererCaptures` is
 * called; `capturerFichier` analyses a file and hands its table to the soft or hard path.
 */
#include "engines/physical/CaptureObjet.h"
#include "engines/physical/LectureCapture.h"
#include "engines/physical/PhysiqueEngine.h"
#include <cstring>

namespace CaptureObjet
{
namespace
{
constexpr float typeCapture = 7.0f;
}

void capturerSoft (PhysiqueEngine& moteur, int objet, const Physique::TableCapturee& table)
{
    const int o = objet & 1;
    auto& p = moteur.params;
    // The soft pointer goes out last: a reader that acquires it also sees the emptied hard slot
    // and the reset edits, so the new table is not paired with those of the previous capture.
    p.captures[(size_t) o + 2].store (nullptr, std::memory_order_release);
    p.retouches[o].toutAZero();
    p.captures[(size_t) o].store (p.archiver (&table), std::memory_order_release);

    const bool b = o == 1;
    p.set (b ? PhysIdx::bType : PhysIdx::aType, typeCapture);
    p.set (b ? PhysIdx::bCapKey : PhysIdx::aCapKey, 0.0f);
    p.set (b ? PhysIdx::bHit : PhysIdx::aHit, 0.5f);
    p.set (b ? PhysIdx::bDecay : PhysIdx::aDecay, table.ring);
    p.set (b ? PhysIdx::bMaterial : PhysIdx::aMaterial, 0.5f);
    p.set (b ? PhysIdx::bTone : PhysIdx::aTone, 0.0f);
    p.set (b ? PhysIdx::bShape : PhysIdx::aShape, 0.5f);
    p.set (b ? PhysIdx::bIrreg : PhysIdx::aIrreg, 0.0f);
    p.set (b ? PhysIdx::bOn : PhysIdx::aOn, 1.0f);
    (b ? moteur.bPreset : moteur.aPreset) = juce::String::fromUTF8 (table.name, (int) strnlen (table.name, sizeof (table.name)));
    p.libererCaptures();
}

void capturerHard (PhysiqueEngine& moteur, int objet, const Physique::TableCapturee& table)
{
    auto& p = moteur.params;
    p.captures[(size_t) (objet & 1) + 2].store (p.archiver (&table), std::memory_order_release);
    p.libererCaptures();
}

void oublierHard (PhysiqueEngine& moteur, int objet)
{
    auto& p = moteur.params;
    p.captures[(size_t) (objet & 1) + 2].store (nullptr, std::memory_order_release);
    p.libererCaptures();
}

juce::String nomCapture (const PhysiqueEngine& moteur, int objet, bool dure)
{
    const auto* t = moteur.params.captures[(size_t) (objet & 1) + (dure ? 2 : 0)].load (std::memory_order_acquire);
    // `strnlen` bounds the read to the array, even if the name fills it without a closing zero.
    return t == nullptr ? juce::String() : juce::String::fromUTF8 (t->name, (int) strnlen (t->name, sizeof (t->name)));
}

Physique::ResultatCapture capturerFichier (PhysiqueEngine& moteur, int objet, bool dure, const juce::File& file)
{
    auto r = Physique::lireCapture (file);
    if (r.ok)
    {
        if (dure)
            capturerHard (moteur, objet, r.table);
        else
            capturerSoft (moteur, objet, r.table);
    }
    return r;
}
} // namespace CaptureObjet
