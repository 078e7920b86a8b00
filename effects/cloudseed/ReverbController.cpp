/*
 * Runs a stereo reverb whose channels, scratch buffers and delay rings share one block of zeroed
 * pages. Creation constructs the object inside those pages, and the deleter undoes both steps.
 * Parameters are scaled once for the two channels, while audio is cross-mixed into the scratch
 * buffers that the channels then read.
 */
#include "effects/cloudseed/ReverbController.h"
#include "core/realtime/ZeroedPages.h"
#include <algorithm>
#include <cstdlib>
#include <new>

namespace Cloudseed
{
// Members initialise in declaration order, so the pool is set before the left and then the right
// channel take rings from it. The rings have no initialiser, which leaves their pages unwritten.
ReverbController::ReverbController (int sampleRate, PhaseSource& phases) noexcept
    : samplerate (sampleRate),
      pool { rings, rings + 2 * ReverbChannel::ringFloats },
      channelL (sampleRate, ChannelLR::Left, phases, pool),
      channelR (sampleRate, ChannelLR::Right, phases, pool)
{
}

ReverbController::Ptr ReverbController::create (int sampleRate)
{
    return create (sampleRate, PhaseSource());
}

ReverbController::Ptr ReverbController::create (int sampleRate, PhaseSource phases)
{
    if (sampleRate <= 0)
        sampleRate = 48000;
    void* memory = ZeroedPages::allocate (sizeof (ReverbController));
    if (memory == nullptr)
        return nullptr;
    return Ptr (new (memory) ReverbController (sampleRate, phases));
}

void ReverbController::Deleter::operator() (ReverbController* c) const noexcept
{
    if (c == nullptr)
        return;
    // The object was placed in these pages, so its destructor is called by hand before they are
    // released.
    c->~ReverbController();
    ZeroedPages::release (c, sizeof (ReverbController));
}

void ReverbController::SetParameter (int index, double normalised) noexcept
{
    if (index < 0 || index >= Count)
        return;
    parameters[index] = normalised;
    const double scaled = ScaleParam (normalised, index);
    channelL.SetParameter (index, scaled);
    channelR.SetParameter (index, scaled);
}

void ReverbController::Process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n) noexcept
{
    // Taken from the normalised value: 1 gives m = 0.5, the mean on both sides; 0.5 gives 0.75 of
    // a side's own input plus 0.25 of the other.
    const float m = (float) (parameters[InputCrossMix] * 0.5);
    for (int offset = 0; offset < n; offset += ReverbChannel::maxBlock)
    {
        const int len = std::min (ReverbChannel::maxBlock, n - offset);
        for (int i = 0; i < len; ++i)
        {
            const float l = inLeft[offset + i], r = inRight[offset + i];
            leftIn[i] = l * (1.0f - m) + r * m;
            rightIn[i] = r * (1.0f - m) + l * m;
        }
        channelL.Process (leftIn, outLeft + offset, len);
        channelR.Process (rightIn, outRight + offset, len);
    }
}

void ReverbController::ClearBuffers() noexcept
{
    channelL.ClearBuffers();
    channelR.ClearBuffers();
}
} // namespace Cloudseed
