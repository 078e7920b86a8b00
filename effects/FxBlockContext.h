#pragma once
#include "core/modulation/ModAmounts.h"
#include "effects/slotparams/FxSlotPart.h"
#include "effects/ReverbColor.h"
#include <array>

/** The slot frame's smoothing state: slews of the mix and knob modulation sums, the smoothed
    wet share, the shared parameter smoothers and the type of the previous block.
    Thread: audio (reset also on the message thread before the state is published). */
struct FxFrameState
{
    std::array<float, 5> modSlew {};        ///< mixMod, knobMod0..3
    float mixSmoothed = -1.0f;              ///< negative: none yet
    std::array<float, 5> paramSmooth { -1.0f, -1.0f, -1.0f, -1.0f, -1.0f };
    int lastType = 0;
    int unannouncedFrom = -1;               ///< type the slot left while its new effect was not built yet
    ReverbColor colour;                     ///< Cloud Seed's colour stage: follows the mode at once
    int colourMode = -1;                    ///< mode whose colour was applied (-1: none yet)

    /** Back to the empty values (no smoothing yet). Thread: audio. */
    void reset() noexcept { *this = FxFrameState(); }
};

/** One block of one slot as its effect sees it: the buffers, the slot's settings, the wet and
    dry shares of the frame, and the frame's shared operations (modulation sums and smoothing).
    Built on the stack by the frame each block. Thread: audio. */
class FxBlockContext
{
public:
    FxBlockContext (const FxSlotParams& p, FxFrameState& frameState, const ModSources& sources,
                    double rate, float tempo, float* l, float* r, int numSamples, bool isStereo) noexcept
        : params (p), left (l), right (r), n (numSamples), stereo (isStereo && r != nullptr),
          sampleRate (rate), bpm (tempo), frame (frameState), src (sources) {}

    const FxSlotParams& params;

    /** The family `Part` of the slot's settings (a record under effects/slotparams/): a type
        includes the families it reads, e.g. `block.part<FxDelayParams>().delayMs`. */
    template <typename Part>
    const Part& part() const noexcept { return slotPart<Part> (params); }

    float* left;
    float* right;          ///< null for a mono buffer
    int n;
    bool stereo;           ///< a right buffer is present and the block is processed in stereo
    double sampleRate;
    float bpm;
    float wet = 1.0f, dry = 0.0f;   ///< the block's wet share (the smoothed mix) and dry share, 1 - wet
    int noteOnCount = 0;
    double ppqPosition = -1.0;
    bool playing = false;
    double runningPosition = 0.0;   ///< samples the slot's frame has run before this block
    int lastNoteOnCount = 0;        ///< `noteOnCount` of the slot's previous block

    /** Modulation sum of a record for this block, without slew (extraMod, bsMod, Retro Color).
        Thread: audio (as every member below). */
    float evalMod (const ModAmounts& record) const noexcept { return record.offset (src); }

    /** Modulation sum of knob k's record (knobMod0..3), slewed by the record's rise/fall times. */
    float evalKnob (int k) noexcept;

    /** Modulation sum of `mixMod`, slewed. */
    float evalMix() noexcept;

    /** A smoothed value (state `index` 0..4): a 15 ms one-pole limited to 8 units per second;
        the first call takes the target. */
    float smoothParam (int index, float target) noexcept;

    /** A smoothed frequency on state 2, in units of 10 octaves above 20 Hz. */
    float smoothFreq (float f, float lo, float hi) noexcept;

    /** The rate of the tempo-synced modulation effects: the tempo division when `delaySync`,
        else clamp(modRate + modulation, 0.02, 10) Hz. */
    float rateHz (const ModAmounts& record) noexcept;

    /** A mono block with a right buffer: copies the left output into the right buffer. */
    void copyLeftToRightIfMono() noexcept;

    FxFrameState& frameState() noexcept { return frame; }

    /** The block's modulation sources (for effects that sum their own records). */
    const ModSources& sources() const noexcept { return src; }

private:
    float slewed (const ModAmounts& record, int slot) noexcept;
    FxFrameState& frame;
    const ModSources& src;
};
