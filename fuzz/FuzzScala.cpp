// Any bytes as a Scala text: the parse either fails and leaves the scale, or gives 1..1024
// degrees, and the key table stays finite.
#include "core/midi/MicrotonalTuning.h"
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    MicrotonalTuning t;
    t.setSclText (MicrotonalTuning::scaleTET (12));
    // Decoded the way a file's bytes are (UTF-8, UTF-16 with a mark, else Windows-1252).
    const auto text = juce::String::createStringFromData (data, (int) size);
    if (t.setSclText (text))
    {
        if (t.noteCount < 1 || t.noteCount > MicrotonalTuning::maxNoteCount
            || (int) t.pitches.size() != t.noteCount + 1)
            std::abort();
    }
    else if (t.noteCount != 12 || t.sclText != MicrotonalTuning::scaleTET (12))
        std::abort();
    for (int k = 0; k < 128; ++k)
        if (! std::isfinite (t.centsFor (k)))
            std::abort();
    (void) t.nomAffiche();
    return 0;
}
