/*
 * Turns random draws into one pitch offset and one cutoff factor per block; startNote fixes the
 * note's part, update adds the wandering part.
 */
#include "engines/synth/VoiceDrift.h"
#include "engines/synth/VoiceNoise.h"
#include <cmath>

void VoiceDrift::startNote (juce::Random& rng) noexcept
{
    noteOffset = (2.0f * VoiceNoise::uniform (rng) - 1.0f) * 2.0f;
}

void VoiceDrift::update (int n, float d, double sr, juce::Random& rng) noexcept
{
    if (d > 0.001f)
    {
        const bool draw = countdown <= n;
        countdown -= n;
        if (draw)
        {
            // The first draw sets the wait (0.5 gives 1 s), the second the target; swapping them
            // would change what a seeded voice plays.
            const float u1 = VoiceNoise::uniform (rng), u2 = VoiceNoise::uniform (rng);
            countdown = (int) ((u1 * 1.2f + 0.4f) * sr);
            target = 2.0f * u2 - 1.0f;
        }
        slow += (target - slow) * (float) (1.0 - std::exp (n / (-0.6 * sr)));
        const float u3 = VoiceNoise::uniform (rng);
        cents = (3.0f * slow + 0.12f * (2.0f * u3 - 1.0f) + noteOffset) * d;
        cutoff = 1.0f + 0.012f * slow * d;
    }
    else
    {
        cents = 0.0f;
        cutoff = 1.0f;
    }
}
