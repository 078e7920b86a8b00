#pragma once
#include <cmath>

/** One channel of the four-stage transistor-ladder low-pass with saturating stages, averaged
    feedback, drive and bass compensation. Thread: audio (the owning voice). */
class MoogLadder
{
public:
    /** Thread: audio, or message while stopped. */
    void setSampleRate (double sr) noexcept { sampleRate = sr > 0.0 ? (float) sr : sampleRate; }
    /** Thread: any. */
    float getSampleRate() const noexcept { return sampleRate; }

    /** Clears the four stages and the feedback memory. Thread: audio. */
    void reset() noexcept;

    /** What one sample needs of the cutoff and resonance: the stages' one-pole coefficient and
        the feedback amount. Both channels of a voice share them. */
    struct Coefficients { float a = 0.0f, k = 0.0f; };

    /** Coefficients for a cutoff in Hz (clamped to 10 Hz..0.47 x rate) and resonance 0..1. Thread: any. */
    Coefficients coefficients (float cutoffHz, float resonance) const noexcept;

    /** One sample with coefficients from coefficients(). Thread: audio. */
    float process (float input, Coefficients c) noexcept;

    /** One sample. Thread: audio. */
    float process (float input, float cutoffHz, float resonance) noexcept { return process (input, coefficients (cutoffHz, resonance)); }

    /** One sample of two ladders with the same coefficients, drive, bass compensation and pole
        count (a voice's left and right), their ten saturations computed side by side. Gives
        what process() gives on each. Thread: audio. */
    static void processPair (MoogLadder& left, MoogLadder& right, float& l, float& r, Coefficients c) noexcept;

    float drive = 1.0f;     ///< input gain (0.25..4 in the voice)
    float bassComp = 0.0f;  ///< resonance gain compensation 0..1
    int ladderPoles = 4;    ///< 2: output from the second stage; otherwise the fourth

    /** A stage's value (0..3). Thread: audio. */
    float stage (int i) const noexcept { return stages[i]; }

private:
    friend struct VoiceReference;
    /** The output from the stages: pole choice, bass compensation and drive compensation. */
    inline float outputGain (float k) noexcept
    {
        if (drive != driveCompFor)
            updateDriveComp();
        return (1.0f + k * bassComp) * (ladderPoles == 2 ? stages[1] : stages[3]) * driveComp;
    }
    /** y, or 0 with the stages cleared when y or the first stage is not finite. */
    inline float finish (float y) noexcept
    {
        if (! (std::isfinite (y) && std::isfinite (stages[0])))
        {
            // A non-finite input or drive must not stay in the stages.
            reset();
            return 0.0f;
        }
        return y;
    }
    void updateDriveComp() noexcept;

    alignas (16) float stages[4] {};
    float previousFourth = 0.0f;
    float sampleRate = 44100.0f;
    float driveComp = 1.0f;
    float driveCompFor = 1.0f;
};
