#include "engines/sampler/ExtraZone.h"
#include "engines/sampler/NoteGainPan.h"
#include "engines/sampler/ZoneRead.h"
#include <utility>

void ExtraZone::load (std::shared_ptr<const PlaybackBuffer> b, int root, double rate, bool loop, int ls, int le,
                      const SF2Zone& z, float zoneBoost, float zoneGain)
{
    buffer = std::move (b);
    rootKey = root;
    sampleRate = rate;
    hasLoop = loop;
    loopStart = ls;
    loopEnd = le;
    zone = z;
    boost = zoneBoost;
    gain = zoneGain;
    NoteGainPan::panGains (z.pan, panLeft, panRight);
}

int ExtraZone::read (double step, bool loops, float* x, int count) noexcept
{
    const int frames = buffer->getNumSamples();
    if (position >= (double) frames)
        return 0;
    const ZoneRead::Span span { loops, loopStart, loopEnd > loopStart ? loopEnd : frames - 1, frames };
    bool ended = false;
    return ZoneRead::run (*buffer, span, position, looped, step, x, count, ended);
}
