#pragma once
#include "effects/beatslots/qel/StoredParametersEffect.h"

namespace qel
{
/** Resonant multimode filter (parameters 512..516): low-pass, band-pass or high-pass from two
    identical second-order sections per channel, with coefficients looked up in tables so that
    the 16-sample control update needs no trigonometry. The texts tell the frequency the filter
    really tunes (at the rate it was given, 48 kHz before any) and the response its TYPE selects.
    Thread: construction on the message thread; the rest on one thread at a time. */
class EffectSynthFilter final : public StoredParametersEffect<512, 5>
{
public:
    static constexpr int kTableSize = 16384;

    EffectSynthFilter();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;

    /** The angle (radians per sample) FREQ v tunes. */
    static float angleFor (float v) noexcept;

private:
    enum { Type, Freq, Q, DryWet, Level };
    struct Section { float x1 = 0, x2 = 0, y1 = 0, y2 = 0; };
    void ComputFilterCoeff (bool smooth) noexcept;
    float section (Section& s, float x) const noexcept;

    float sampleRate = 44100.0f;
    bool rateGiven = false;
    float freqSmooth = 0.5f, qSmooth = 0.5f;
    float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, S = 1.0f;
    Section sec[2][2];
    MixPair mix;
    float levelTarget = 1.0f, levelCurrent = 1.0f;
    ControlTick control;
};
} // namespace qel
