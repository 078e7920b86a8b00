// The sampler voice's four-point read: a high tone keeps its level off its root key, a looped
// zone reads across its loop's join as if the recording went on, and the eight-frame read takes
// each position's own frames.
#include "SamplerTestRig.h"
#include "engines/sampler/FourPointKernel.h"
#include "engines/sampler/PlaybackBuffer.h"
#include "engines/sampler/SamplerKernels.h"
#include <cmath>
#include <string>

namespace
{
using B = Sf2TestBank;

double rmsDb (const juce::AudioBuffer<float>& b, int from, int len)
{
    return 20.0 * std::log10 (std::max (testsupport::rms (b.getReadPointer (0) + from, len), 1e-12));
}

/** A bank whose one zone loops the frames `data` from loopStart to loopEnd, root key 69. */
B loopedBank (std::vector<int16_t> data, int loopStart, int loopEnd)
{
    B b;
    b.addSample ("loop", std::move (data), (uint32_t) loopStart, (uint32_t) loopEnd, 44100, 69);
    b.addInstrument ("i", { { B::gen (54, 1), B::gen (53, 0) } });
    b.addPreset ("p", 0, { { B::gen (41, 0) } });
    return b;
}

/** `key`'s first `samples` samples through a fresh layer playing `bank`. */
juce::AudioBuffer<float> play (const B& bank, int key, int samples)
{
    static int made = 0;   // a file of its own for each bank
    SamplerTestRig rig;
    EXPECT_TRUE (rig.load (bank, ("loop-" + std::to_string (++made) + ".sf2").c_str()));
    rig.noteOn (key);
    auto audio = rig.render (samples);
    EXPECT_TRUE (testsupport::allFinite (audio));
    return audio;
}

/** The level of a looped sine of `hz` played on `key`, from 0.1 s to 0.5 s, dB. */
double toneLevel (double hz, int key)
{
    const auto audio = play (loopedBank (B::sine (44100, hz, 44100.0, 0.3), 441, 441 * 90), key, 22050);
    return rmsDb (audio, 4410, 17640);
}
} // namespace

TEST (ZoneRead, AHighToneKeepsItsLevelOffItsRootKey)
{
    // The loss a straight line between two frames gives, on average over the fractions: 1.5 dB
    // at 10 kHz, 3.1 dB at 15 kHz (of a 44.1 kHz recording). The four-point read's: 0.4, 1.5
    // (with the anti-alias low-pass, 0.3 dB more a semitone up at 15 kHz).
    struct Case { double hz; double most; };
    for (const Case c : { Case { 10000.0, 0.5 }, Case { 15000.0, 2.0 } })
    {
        const double atRoot = toneLevel (c.hz, 69);
        for (const int key : { 68, 70 })
            EXPECT_LT (std::abs (atRoot - toneLevel (c.hz, key)), c.most) << c.hz << " Hz, key " << key;
    }
}

TEST (ZoneRead, ALoopedZoneReadsAcrossItsJoin)
{
    // A loop of ten cycles from the first frame, played above its root: it must sound like the
    // same sine recorded long. Past the loop's end the recording holds noise that a read must
    // not take, and before its start there is nothing; the case with the loop ending at the last
    // frame has no frame past it at all.
    constexpr int period = 16, loopEnd = 10 * period;
    const auto sine = B::sine (44100, 44100.0 / period, 44100.0);
    const auto x = play (loopedBank (sine, 40000, 44000), 71, 8192);
    struct Case { const char* what; int frames; };
    for (const Case c : { Case { "noise past the end", loopEnd + 40 }, Case { "ending at the last frame", loopEnd } })
    {
        std::vector<int16_t> looped (sine.begin(), sine.begin() + c.frames);
        for (int i = loopEnd; i < c.frames; ++i)
            looped[(size_t) i] = (int16_t) ((i % 2 == 0 ? 1 : -1) * 16000);
        const auto y = play (loopedBank (looped, 0, loopEnd), 71, 8192);
        double error = 0.0;
        for (int i = 0; i < 8192; ++i)
            error = std::max (error, (double) std::abs (x.getSample (0, i) - y.getSample (0, i)));
        EXPECT_LT (20.0 * std::log10 (std::max (error, 1e-12)) - rmsDb (x, 0, 8192), -60.0) << c.what;
    }
}

TEST (ZoneRead, TheWideReadTakesEachLanesOwnFrames)
{
    // The eight-frame read picks each lane's four frames in one of several ways, by its step
    // (within one span of frames, across two, or gathered) and by where it stands (near the last
    // frame it gathers): every way must take the frames of the lane's own position. Against the
    // four-point kernel run position by position, up to the rounding of the sums' order.
    constexpr int frames = 4000;
    std::vector<int16_t> d16 ((size_t) frames);
    std::vector<float> dFloat ((size_t) frames);
    uint32_t seed = 12345u;
    for (int i = 0; i < frames; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        d16[(size_t) i] = (int16_t) (seed >> 16);
        dFloat[(size_t) i] = (float) d16[(size_t) i] * PlaybackBuffer::unit16;
    }
    auto frame = [&] (int i) { return dFloat[(size_t) i]; };
    for (const double step : { 0.3, 0.459, 0.571, 0.92, 1.0, 1.3, 1.62, 2.5 })
        for (const double start : { 1.25, 517.6, (double) frames - 4.0 - 71.0 * step })
        {
            constexpr int count = 72;
            float y16[count], yFloat[count];
            SamplerKernels::readFourPoint (d16.data(), frames, start, step, y16, 0, count);
            SamplerKernels::readFourPoint (dFloat.data(), frames, start, step, yFloat, 0, count);
            double worst16 = 0.0, worstFloat = 0.0;
            for (int k = 0; k < count; ++k)
            {
                const double p = start + (double) k * step;
                const int i = (int) p;
                const float want = FourPointKernel::at (frame (i - 1), frame (i), frame (i + 1), frame (i + 2), (float) (p - i));
                worst16 = std::max (worst16, (double) std::abs (y16[k] - want));
                worstFloat = std::max (worstFloat, (double) std::abs (yFloat[k] - want));
            }
            EXPECT_LT (worst16, 1.0e-5) << "16-bit frames, step " << step << " from " << start;
            EXPECT_LT (worstFloat, 1.0e-5) << "float frames, step " << step << " from " << start;
        }
}
