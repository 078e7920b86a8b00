#pragma once
#include "core/realtime/ZeroedPages.h"
#include "effects/FxGrainState.h"
#include <juce_core/juce_core.h>
#include <array>

/** Memory that several effect types of one slot use in common, so that a slot switched between
    them carries on from the same state: the delay lines (Delay, Quick Delay, the amp's spring),
    the modulation rings and LFO phases (Chorus, Flanger, Retro Color), the grain shifters
    (Pitch Shift, Harmonizer; voice 1 shared) and the tone filters (Distortion, Quick Dist).
    Every buffer lies in one block of zeroed pages from the system, so building costs no writes
    and the pages of types never used are never touched.
    Thread: allocate on the message thread; everything else on the audio thread. */
struct FxSharedState
{
    static constexpr int delayLength = 96001;
    static constexpr int maxDelaySamples = 96000;
    static constexpr int ringLength = 4096;

    /** One buffer of the block (read and written through get() or an index). */
    struct Buffer
    {
        float* data = nullptr;
        float* get() const noexcept { return data; }
        float& operator[] (size_t i) const noexcept { return data[i]; }
    };

    Buffer delayL, delayR;
    int delayWriteL = 0, delayWriteR = 0;

    Buffer ringL, ringR;
    int ringWriteL = 0, ringWriteR = 0;
    float phaseL = 0.0f, phaseR = 0.5f;

    /** Voice 1 left, voice 1 right, voice 2 left, voice 2 right. */
    std::array<FxGrainState, 4> grains;

    float toneL = 0.0f, toneR = 0.0f;

    /** Set by the users of a buffer group so that reset only clears memory that was written. */
    bool delayTouched = false, ringTouched = false;

    /** Maps the zeroed block of every buffer; throws std::bad_alloc when the system has no memory.
        Thread: message. */
    void allocate();
    /** Clears every buffer, index, phase and tone state. Thread: audio (no allocation). */
    void reset() noexcept;

private:
    ZeroedPages block;

    /** Write indices, phases and tone states back to their start values. */
    void clearPositions() noexcept;
};
