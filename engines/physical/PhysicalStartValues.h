#pragma once

class PhysiqueParams;

/** The start sounds of the physical models: each resets the record to its descriptor defaults,
    then writes the values particular to its model. They serve the engine's construction, its
    reset and the editors' return of one control to its start value. Thread: message (the table
    of `depart` is built once, under thread-safe static initialisation). */
namespace PhysicalStartValues
{
/** The start values of model m (the objects model: the descriptor defaults). */
void applyModelStart (int m, PhysiqueParams&);
void departPiano (PhysiqueParams&);
void departSaxo (PhysiqueParams&);
void departPianoAc (PhysiqueParams&);
void departVent (PhysiqueParams&, bool brass);
void departGuitare (PhysiqueParams&);
/** Start value of row `row` (clamped) for model m: the descriptor default for the objects model,
    otherwise the model's start function's value, from a table built on first use. Thread: any. */
float depart (int m, int row) noexcept;
} // namespace PhysicalStartValues
