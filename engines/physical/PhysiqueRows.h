#pragma once
#include "engines/physical/PhysiqueParams.h"

/** The rows of PhysiqueParams, in index order: each parameter's description and the model that
    reads it, and the rows of the key-by-key pages' columns. Constant data. Thread: any. */
namespace PhysiqueRows
{
/** A row and the model that reads it. */
struct Ligne
{
    ParamDesc param;
    PhysiqueParams::Famille famille;
};

extern const Ligne lignes[PhysiqueParams::nombre];
/** Per-key columns: the electric piano's 39 and the acoustic piano's 13 (the last is the tune in cents). */
extern const int idsEP[39];
extern const int idsPiano[13];
} // namespace PhysiqueRows
