/*
 * Describes the editable fields of a sampler zone as shared constants: key and velocity limits,
 * root key and loop crossfade, each with its label, default, range and help text. The key fields
 * also carry a function that shows their number as a note name.
 */
#include "engines/sampler/ZoneFieldRows.h"
#include "engines/sampler/SampleMapping.h"

namespace ZoneFieldRows
{
namespace
{
juce::String noteText (const ParamDesc&, double v) { return SampleMapping::noteName ((int) v); }
// The value is cut to a whole key before it is named, and the number follows the name because the
// field accepts either form.
juce::String rootText (const ParamDesc&, double v) { return SampleMapping::noteName ((int) v) + " " + juce::String ((int) v); }
} // namespace

const ParamDesc keyLo = ParamDesc { "keyLo", "Note Min", "", 0.0, 0.0, 127.0, false, 1.0 }
                            .withText (noteText)
                            .explained ("The lowest key of the selected zone");
const ParamDesc keyHi = ParamDesc { "keyHi", "Note Max", "", 127.0, 0.0, 127.0, false, 1.0 }
                            .withText (noteText)
                            .explained ("The highest key of the selected zone");
const ParamDesc velLo = ParamDesc { "velLo", "Vel Min", "", 0.0, 0.0, 127.0, false, 1.0 }
                            .explained ("The lowest velocity the selected zone answers");
const ParamDesc velHi = ParamDesc { "velHi", "Vel Max", "", 127.0, 0.0, 127.0, false, 1.0 }
                            .explained ("The highest velocity the selected zone answers");
const ParamDesc rootKey = ParamDesc { "rootKey", "Root", "", 60.0, 0.0, 127.0, false, 1.0 }
                              .withText (rootText)
                              .explained ("Root: the key this zone plays its sample at its own pitch. Drag, or type a note (C#4) "
                                          "or a key number (61).");
const ParamDesc loopCrossfade = ParamDesc { "xfadeLen", "Loop Crossfade", "smp", 64.0, 0.0, 8192.0, false, 1.0 }
                                    .explained ("The crossfade at the loop point, in samples");
// Presents the same crossfade over 0 to 2000 instead of 0 to 8192. It is built from the constant
// above and must stay below it, since constants in one source file are initialised in order of
// definition.
const ParamDesc loopCrossfadeCardView = loopCrossfade.viewedOver (0.0, 2000.0);
} // namespace ZoneFieldRows
