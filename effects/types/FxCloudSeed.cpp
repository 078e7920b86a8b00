/*
 * Feeds four smoothed controls to a reverb built beforehand and blends its output with the dry
 * signal. process first calls send, then brings the colour up to date, then renders in pieces that
 * fit the dry buffer. Smoothing and colour live in the frame state, while lastSent belongs to this
 * object, so a newly built one sends all its controls again.
 */
#include "effects/types/FxCloudSeed.h"
#include "effects/slotparams/FxCloudSeedParams.h"
#include "effects/FxMath.h"
#include "effects/cloudseed/ReverbModes.h"
#include <algorithm>
#include <cmath>

Cloudseed::ReverbController::Ptr FxCloudSeed::buildReverb (double sampleRate, int mode)
{
    auto reverb = Cloudseed::ReverbController::create ((int) sampleRate);
    if (reverb == nullptr)
        return reverb;
    for (int i = 0; i < Cloudseed::Count; ++i)
        reverb->SetParameter (i, Cloudseed::kDefaultProgram[i]);
    // Applied after the default program, because an override replaces the default at the same
    // index.
    const auto& m = ReverbModes::kModes[ReverbModes::clampMode (mode)];
    for (int k = 0; k < m.count; ++k)
        reverb->SetParameter (m.overrides[k].index, m.overrides[k].value);
    return reverb;
}

// At least one sample of capacity is needed: process advances by the capacity, and with zero its
// loop would never end.
FxCloudSeed::FxCloudSeed (Cloudseed::ReverbController::Ptr r, int mode, int maxBlock)
    : reverb (std::move (r)), builtMode (ReverbModes::clampMode (mode)), dry (2, std::max (maxBlock, 1))
{
    dry.clear();
}

bool FxCloudSeed::matches (const FxSlotParams& p) const
{
    // Clamped like builtMode; an out-of-range csMode would otherwise never match and would ask for
    // a rebuild each time.
    return ReverbModes::clampMode (slotPart<FxCloudSeedParams> (p).csMode.load()) == builtMode;
}

void FxCloudSeed::reset() noexcept
{
    if (reverb != nullptr)
        reverb->ClearBuffers();
    // No control value is negative, so all four go out again on the next block.
    std::fill (std::begin (lastSent), std::end (lastSent), -1.0f);
}

void FxCloudSeed::send (FxBlockContext& b) noexcept
{
    using namespace Cloudseed;
    constexpr auto r = std::memory_order_relaxed;
    const auto& p = b.part<FxCloudSeedParams>();
    auto& fs = b.frameState();

    // SIZE glides on its own 25 ms one-pole (state 4), with no step limit.
    const float size = fxmath::clampf (p.csSize.load (r) + b.evalKnob (0), 0.0f, 1.0f);
    float& s = fs.paramSmooth[4];
    // A negative or non-finite state has no usable past, so it takes the target directly instead
    // of gliding.
    if (s < 0.0f || ! std::isfinite (s))
        s = size;
    else if (b.sampleRate > 0.0)
        s += (float) (1.0 - std::exp (-1000.0 * b.n / (25.0 * b.sampleRate))) * (size - s);
    const float values[4] = {
        s,
        b.smoothParam (1, fxmath::clampf (p.csDecay.load (r) + b.evalKnob (1), 0.0f, 1.0f)),
        b.smoothParam (2, fxmath::clampf (p.csMod.load (r) + b.evalKnob (2), 0.0f, 1.0f)),
        b.smoothParam (3, fxmath::clampf (p.csDiffuse.load (r) + b.evalKnob (3), 0.0f, 1.0f)),
    };
    if (values[0] != lastSent[0])
        reverb->SetParameter (LineDelayMs, values[0]);
    if (values[1] != lastSent[1])
        reverb->SetParameter (LineDecaySeconds, values[1]);
    if (values[2] != lastSent[2])
    {
        // One control moves six parameters in fixed proportion: 0.5 sends 0.5 and 0.3 to the line,
        // and 0.25 to the late and early pairs.
        const double m = values[2];
        reverb->SetParameter (LineModDepthMs, m);
        reverb->SetParameter (LineModRateHz, 0.6 * m);
        reverb->SetParameter (LateModDepthMs, 0.5 * m);
        reverb->SetParameter (LateModRateHz, 0.5 * m);
        reverb->SetParameter (EarlyModDepthMs, 0.5 * m);
        reverb->SetParameter (EarlyModRateHz, 0.5 * m);
    }
    if (values[3] != lastSent[3])
    {
        reverb->SetParameter (LateFeedback, values[3]);
        reverb->SetParameter (EarlyFeedback, values[3]);
    }
    std::copy (std::begin (values), std::end (values), std::begin (lastSent));
}

void FxCloudSeed::processPiece (FxBlockContext& b, float* left, float* right, int n) noexcept
{
    const bool stereo = b.stereo;
    // The reverb writes over its input, so the dry signal has to be copied first.
    dry.copyFrom (0, 0, left, n);
    dry.copyFrom (1, 0, stereo ? right : left, n);
    if (stereo)
        reverb->Process (left, right, left, right, n);
    else
        reverb->Process (left, left, left, left, n);   // ends holding the right side's result

    // Runs before the mix, so only the wet signal is coloured.
    b.frameState().colour.process (left, stereo ? right : nullptr, n);

    const float w = b.wet, d = b.dry;
    const float* dl = dry.getReadPointer (0);
    const float* dr = dry.getReadPointer (1);
    for (int i = 0; i < n; ++i)
        left[i] = w * left[i] + d * dl[i];
    if (stereo)
        for (int i = 0; i < n; ++i)
            right[i] = w * right[i] + d * dr[i];
}

void FxCloudSeed::process (FxBlockContext& b) noexcept
{
    if (b.n <= 0 || reverb == nullptr)
        return;
    send (b);

    auto& fs = b.frameState();
    const int mode = ReverbModes::clampMode (b.part<FxCloudSeedParams>().csMode.load (std::memory_order_relaxed));
    // Colour settings are loaded only when the mode differs from the one last loaded, not on every
    // block.
    if (fs.colourMode != mode)
    {
        if (fs.colour.rate() != b.sampleRate)
            fs.colour.prepare (b.sampleRate);
        fs.colour.setParams (ReverbModes::kModes[mode].color);
        fs.colourMode = mode;
    }

    // A block longer than the buffer is split: 1200 samples with a capacity of 512 run as 512, 512
    // and 176.
    const int capacity = dry.getNumSamples();
    for (int offset = 0; offset < b.n; offset += capacity)
    {
        const int n = std::min (capacity, b.n - offset);
        processPiece (b, b.left + offset, b.stereo ? b.right + offset : nullptr, n);
    }
    b.copyLeftToRightIfMono();
}
