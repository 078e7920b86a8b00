#pragma once
#include "core/params/ParamDesc.h"

/** The rows of the fields of a zone and of its sample's loop that the sampler page's knobs show:
    each with its stored name (the zone list's attribute), range, default and text. Their values
    belong to the shown zone, so they have no modulation record. Constant data. Thread: any. */
namespace ZoneFieldRows
{
/** The lowest and highest key the zone plays, shown as note names ("C4"). */
extern const ParamDesc keyLo, keyHi;
/** The lowest and highest velocity the zone plays. */
extern const ParamDesc velLo, velHi;
/** The key the zone plays its sample at its own pitch, shown as its note name and number ("C4 60"). */
extern const ParamDesc rootKey;
/** The loop's crossfade, in frames (SampleEdits::setLoopEdit): 64 until a file or a knob says
    otherwise, as a sample read without one starts. */
extern const ParamDesc loopCrossfade;
/** The zone card's view of the loop's crossfade: the same row over its first 2000 frames, where
    the usual crossfades get the card's whole travel (the loop finder's knob travels the whole row). */
extern const ParamDesc loopCrossfadeCardView;
} // namespace ZoneFieldRows
