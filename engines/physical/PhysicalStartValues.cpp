/*
 * Fills a parameter record with a model's opening sound, and answers single-row queries from
 * tables made by the same functions. Each start function resets the record before it overwrites
 * rows, so shared settings have to be applied first, as departVent() does with departSaxo().
 * depart() runs each function once on a scratch record, copies the rows out, and afterwards only
 * indexes the tables.
 */
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

void PhysicalStartValues::departPiano (PhysiqueParams& p)
{
    using namespace PhysIdx;
    p.remettreAuxDefauts();
    // The engine writes these same rows over its base values in each block it plays, so the record
    // agrees with what the voices are given.
    for (const auto& f : PhysiqueEngine::imposesPiano())
        p.set (f.first, f.second);
    const std::pair<int, float> suite[] = { { pressBright, 0.15f }, { timbreHit, 0.3f }, { epKind, 0 }, { malletStiff, 0.35f },
                                            { malletVel, 0.8f }, { malletNoise, 0.05f }, { aDecay, 3.5f }, { aMaterial, 0.55f },
                                            { aTone, -0.1f }, { aHit, 0.3f }, { pickupBark, 0.3f }, { pickupVoicing, 0.3f },
                                            { toneNasal, 0 }, { release, 0.15f }, { gain, 0.73f } };
    for (const auto& f : suite)
        p.set (f.first, f.second);
    // These are modulation depths rather than row values, so the tables of depart() do not carry
    // them.
    p.mods[pickupBark].pressure.store (0.4f);
    p.mods[ampDepth].modWheel.store (0.6f);
}

void PhysicalStartValues::applyModelStart (int m, PhysiqueParams& p)
{
    switch (m)
    {
        case epiano: departPiano (p); break;
        case sax: departSaxo (p); break;
        case piano: departPianoAc (p); break;
        case flute: departVent (p, false); break;
        case brass: departVent (p, true); break;
        case guitar: departGuitare (p); break;
        default: p.remettreAuxDefauts(); break;
    }
}

void PhysicalStartValues::departSaxo (PhysiqueParams& p)
{
    p.remettreAuxDefauts();
    p.set (PhysIdx::playMono, 1);
    p.set (PhysIdx::playLegato, 1);
    p.set (PhysIdx::gain, 0.7f);
}

void PhysicalStartValues::departPianoAc (PhysiqueParams& p)
{
    p.remettreAuxDefauts();
    p.set (PhysIdx::width, 0.3f);
    p.set (PhysIdx::gain, 0.85f);
}

void PhysicalStartValues::departVent (PhysiqueParams& p, bool cuivre)
{
    using namespace PhysIdx;
    // Brings the reset, mono, legato and the 0.7 gain; calling it later would wipe the wind rows.
    departSaxo (p);
    if (cuivre)
    {
        const std::pair<int, float> suite[] = { { windJet, 0.4f }, { windOffset, 0.2f }, { windNoise, 0.08f }, { windNoiseColor, 1800 },
                                                { windChiff, 0.4f }, { windClick, 0.1f }, { windScoop, 0.2f }, { windGrit, 0.25f } };
        for (const auto& f : suite)
            p.set (f.first, f.second);
    }
    p.set (windSlur, 0.5f);
}

void PhysicalStartValues::departGuitare (PhysiqueParams& p)
{
    p.remettreAuxDefauts();
    p.set (PhysIdx::gain, 0.7f);
    p.set (PhysIdx::width, 0.3f);
    // Walks the rows by number, so it covers whatever is numbered from gtrString to gtrFine.
    for (int i = PhysIdx::gtrString; i <= PhysIdx::gtrFine; ++i)
        p.set (i, PhysiqueParams::desc (i).defaultValue);
}

float PhysicalStartValues::depart (int m, int row) noexcept
{
    if (m < 1 || m > 6)
        return PhysiqueParams::desc (row).defaultValue;
    using Table = std::array<float, PhysiqueParams::nombre>;
    const auto construire = [] (void (*f) (PhysiqueParams&))
    {
        auto p = std::make_unique<PhysiqueParams>();
        f (*p);
        Table t {};
        for (int i = 0; i < PhysiqueParams::nombre; ++i)
            t[(size_t) i] = p->get (i);
        return t;
    };
    // The first call for a model in 1..6 builds all six tables, whichever model it asks for, so
    // that call allocates.
    static const Table tEp = construire (&departPiano);
    static const Table tSax = construire (&departSaxo);
    static const Table tPiano = construire (&departPianoAc);
    static const Table tFlute = construire ([] (PhysiqueParams& p) { departVent (p, false); });
    static const Table tBrass = construire ([] (PhysiqueParams& p) { departVent (p, true); });
    static const Table tGuitare = construire (&departGuitare);
    // Must stay in the order of the model numbers from 1, as m - 1 picks the table: 3 gives the
    // piano.
    const Table* tables[6] = { &tEp, &tSax, &tPiano, &tFlute, &tBrass, &tGuitare };
    return (*tables[m - 1])[(size_t) std::clamp (row, 0, PhysiqueParams::nombre - 1)];
}
