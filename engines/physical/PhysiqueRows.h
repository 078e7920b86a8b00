#pragma once
#include "engines/physical/PhysiqueParams.h"

/** The rows of PhysiqueParams, in index order: each parameter's description and the model that
    reads it, and the rows of the key-by-key pages' columns. A row shown by one knob cell of one
    page carries that cell's caption, taper and tooltip; a row several cells show (the tone, the
    gain, the rows the objects share with the pianos) leaves them to each cell. Constant data.
    Thread: any. */
namespace PhysiqueRows
{
/** A row and the model that reads it. */
struct Ligne
{
    ParamDesc param;
    PhysiqueParams::Famille famille;
};

/** Row `i` of the table (0 .. nombre-1), built on first use: some rows' tapers are worked out
    from the value at half travel, so the table is made at run time, never by a static
    initialiser that another one could read first. */
const Ligne& ligne (int i) noexcept;
/** Per-key columns: the electric piano's 39 and the acoustic piano's 13 (the last is the tune in cents). */
extern const int idsEP[39];
extern const int idsPiano[13];
} // namespace PhysiqueRows
