#pragma once

#include "engines/physical/AnalyseCapture.h"
#include <juce_core/juce_core.h>

class PhysiqueEngine;

/** Puts an analysed recording into object A or B of an objects engine. Shared by the wells of the
    OBJECTS page and the renderer. Thread: message (archives tables, which allocates). */
namespace CaptureObjet
{
/** The SOFT capture of object `objet` (0 = A, 1 = B; only its low bit counts): the hard slot is
    cleared, the partial edits reset, the archived table published as the soft slot, the nine
    main parameters set (type CAPTURE, capture key 0, hit 0.5, decay = the table's ring, clamped
    to the row, material 0.5, tone 0, shape 0.5, irregularity 0, on) and the object named after
    the table. Every other parameter keeps its value. */
void capturerSoft (PhysiqueEngine& moteur, int objet, const Physique::TableCapturee& table);
/** Publishes `table` as the hard slot of `objet`; nothing else changes. */
void capturerHard (PhysiqueEngine& moteur, int objet, const Physique::TableCapturee& table);
/** Empties the hard slot of `objet`. */
void oublierHard (PhysiqueEngine& moteur, int objet);
/** The name held by the soft (or hard) slot of `objet`; empty when the slot is empty. */
juce::String nomCapture (const PhysiqueEngine& moteur, int objet, bool dure);
} // namespace CaptureObjet

namespace CaptureObjet
{
/** Reads and analyses `file`, then on success makes it the SOFT (or HARD, when `dure`) capture of
    `objet`; on a refusal nothing changes. Returns the analysis (its message says why a file was
    refused). Runs the analysis on the calling thread. */
Physique::ResultatCapture capturerFichier (PhysiqueEngine& moteur, int objet, bool dure, const juce::File& file);
} // namespace CaptureObjet
