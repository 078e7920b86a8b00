#pragma once

namespace Physique
{
struct TableCapturee;
struct ReglagesObjet;

/** The partial ratios of a modal object, with the per-mode data its strike and capture need. */
struct TableModes
{
    int nb = 0;
    float ratio[32] {};
    int symetrique[32] {};
    int m[32] {};
    int n[32] {};
    float anneau[32] {};
    float niveau[32] {};
};

/** Fills `table` for the synthetic types 1..6 (BEAM, MARIMBA, PLATE, MEMBRANE, TUBE, TINE) from
    the shape 0..1; TUBE, STRING, CAPTURE and anything else give an empty table. Pure; no
    allocation. Thread: any. */
void construireTable (int type, float shape, TableModes& table, const TableCapturee* capture) noexcept;

/** Fills `table` for a CAPTURE object from its soft and hard tables, the player's edits and the
    capture settings; `durete` 0..1 weights the hard table. Pure; no allocation. Thread: any. */
void construireTableCapture (const ReglagesObjet& s, float durete, TableModes& table) noexcept;
} // namespace Physique
