/*
 * Writes envelope levels into a voice's buffer, keeping its progress in the struct so that the
 * next call continues at the following frame. Starting turns times into frame counts and per-frame
 * factors; running then passes through as many stages as fit in the buffer. Neither sets stage 5,
 * so the release begins when the caller does, and it falls from the current level.
 */
#include "engines/sampler/ZoneEnvelope.h"
#include "engines/sampler/SamplerKernels.h"
#include <algorithm>
#include <cmath>

void ZoneEnvelope::start (const SF2Zone& z, double rate) noexcept
{
    delayLeft = (int64_t) std::llround (std::max (z.delay, 0.0f) * rate);
    // The minimum times prevent a division by zero and a jump in level: at 48000 Hz the shortest
    // attack takes 144 frames.
    attackStep = 1.0 / (std::max (z.attack, 0.003f) * rate);
    holdSamples = z.hold * rate;
    decayCoef = 1.0 / (std::max (z.decay, 0.003f) * rate);
    // Sustain is an attenuation in decibels: 6 gives about 0.5, and 100 or more gives exactly 0.
    sustainLevel = z.sustain <= 0.0f ? 1.0 : (z.sustain < 100.0f ? std::pow (10.0, -z.sustain / 20.0) : 0.0);
    releaseCoef = 1.0 / (rate * std::max (z.release, 0.015f));
    stage = 1;
    level = 0.0;
    holdCount = 0.0;
}

int ZoneEnvelope::run (float* env, int count) noexcept
{
    int i = 0;
    // The delay before the attack: silence (a release during it ends the note at once).
    if (delayLeft > 0 && stage != 0)
    {
        if (stage == 5)
            return 0;
        const int quiet = (int) std::min<int64_t> (delayLeft, count);
        SamplerKernels::fill (env, 0.0f, quiet);
        delayLeft -= quiet;
        i = quiet;
    }
    while (i < count)
    {
        switch (stage)
        {
            case 1:
                while (i < count)
                {
                    level += attackStep;
                    if (level >= 1.0) { level = 1.0; stage = 2; holdCount = 0.0; env[i++] = 1.0f; break; }
                    env[i++] = (float) level;
                }
                break;
            case 2:
            {
                // The hold counts whole frames: it ends on the frame whose count reaches holdSamples.
                const double left = std::max (1.0, std::ceil (holdSamples - holdCount));
                const int run = (int) std::min<double> (left, (double) (count - i));
                SamplerKernels::fill (env + i, (float) level, run);
                i += run;
                holdCount += (double) run;
                if (holdCount >= holdSamples) stage = 3;
                break;
            }
            case 3:
                i += SamplerKernels::geometricRun (level, sustainLevel, 1.0 - decayCoef, sustainLevel + 0.0001, true, env + i, count - i);
                while (i < count)
                {
                    level -= (level - sustainLevel) * decayCoef;
                    // A geometric fall only approaches its target, so a small margin ends the
                    // stage.
                    if (level <= sustainLevel + 0.0001) { level = sustainLevel; stage = 4; env[i++] = (float) level; break; }
                    env[i++] = (float) level;
                }
                break;
            case 4:
            {
                level = sustainLevel;
                SamplerKernels::fill (env + i, (float) level, count - i);
                i = count;
                break;
            }
            case 5:
                i += SamplerKernels::geometricRun (level, 0.0, 1.0 - releaseCoef, 0.0001, false, env + i, count - i);
                while (i < count)
                {
                    level -= level * releaseCoef;
                    // Returning fewer than `count` frames reports the end; the buffer from there
                    // on is not written.
                    if (level < 0.0001) { level = 0.0; return i; }
                    env[i++] = (float) level;
                }
                break;
            default:
                return i;
        }
    }
    return count;
}
