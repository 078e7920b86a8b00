/*
 * Readies a zone for its inline read, which dereferences the buffer stored here; both pan gains
 * are worked out once, from z.pan.
 */
#include "engines/sampler/ExtraZone.h"
#include "engines/sampler/NoteGainPan.h"
#include <utility>

void ExtraZone::load (std::shared_ptr<const PlaybackBuffer> b, int root, double rate, bool loop, int ls, int le,
                      const SF2Zone& z, float zoneGain)
{
    buffer = std::move (b);
    rootKey = root;
    sampleRate = rate;
    hasLoop = loop;
    loopStart = ls;
    loopEnd = le;
    zone = z;
    gain = zoneGain;
    NoteGainPan::panGains (z.pan, panLeft, panRight);
}
