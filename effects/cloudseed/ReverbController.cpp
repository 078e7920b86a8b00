#include "effects/cloudseed/ReverbController.h"
#include <algorithm>
#include <cstdlib>
#include <new>
#if defined (__linux__)
 #include <sys/mman.h>
#endif

namespace Cloudseed
{
ReverbController::ReverbController (int sampleRate, PhaseSource& phases) noexcept
    : samplerate (sampleRate),
      pool { rings, rings + 2 * ReverbChannel::ringFloats },
      channelL (sampleRate, ChannelLR::Left, phases, pool),
      channelR (sampleRate, ChannelLR::Right, phases, pool)
{
}

namespace
{
/** Zeroed memory straight from the system: the rings need no clearing, and pages never touched
    cost nothing. On Linux the block is kept off transparent huge pages, which would zero 2 MB at
    every first touch of a stage's few fields and make building a reverb ten times slower. */
void* zeroedBlock (size_t bytes)
{
   #if defined (__linux__)
    void* p = ::mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    ::madvise (p, bytes, MADV_NOHUGEPAGE);
    return p;
   #else
    return std::calloc (1, bytes);
   #endif
}

void freeBlock (void* p, size_t bytes) noexcept
{
   #if defined (__linux__)
    ::munmap (p, bytes);
   #else
    (void) bytes;
    std::free (p);
   #endif
}
} // namespace

ReverbController::Ptr ReverbController::create (int sampleRate)
{
    if (sampleRate <= 0)
        sampleRate = 48000;
    void* memory = zeroedBlock (sizeof (ReverbController));
    if (memory == nullptr)
        return nullptr;
    PhaseSource phases;
    return Ptr (new (memory) ReverbController (sampleRate, phases));
}

void ReverbController::Deleter::operator() (ReverbController* c) const noexcept
{
    if (c == nullptr)
        return;
    c->~ReverbController();
    freeBlock (c, sizeof (ReverbController));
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
