// The sampler voice's four-point read: a high tone keeps its level off its root key, and a looped
// zone reads across its loop's join as if the recording went on.
#include "SamplerTestRig.h"
#include <cmath>

namespace
{
using B = Sf2TestBank;

double rmsDb (const juce::AudioBuffer<float>& b, int from, int len)
{
    return 20.0 * std::log10 (std::max (testsupport::rms (b.getReadPointer (0) + from, len), 1e-12));
}

/** A layer with one looped sample of float frames: a sine of `hz` at the rig's rate, root key 69,
    the loop a whole number of its cycles. */
struct ToneRig : SamplerTestRig
{
    ToneRig (double hz, int loopStart, int loopEnd)
    {
        layer.createNewPreset ("tone");
        LoadedSample s;
        s.index = 0;
        s.sampleRate = rate;
        s.audio.setSize (1, (int) rate);
        for (int i = 0; i < s.audio.getNumSamples(); ++i)
            s.audio.setSample (0, i, 0.3f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate));
        s.hasLoop = true;
        s.loopStart = loopStart;
        s.loopEnd = loopEnd;
        s.smpEnd = s.audio.getNumSamples();
        s.rootKey = 69;
        layer.layerSamples.push_back (std::move (s));
        layer.rebakeLoop (layer.layerSamples[0]);
        SF2Zone z;
        z.sampleIndex = 0;
        z.rootKey = 69;
        z.sampleMode = 1;
        layer.addZone (z);
    }

    /** The level of `key` from 0.1 s to 0.5 s, dB. */
    double levelOf (int key)
    {
        noteOn (key);
        const auto audio = render ((int) (0.5 * rate));
        EXPECT_TRUE (testsupport::allFinite (audio));
        return rmsDb (audio, (int) (0.1 * rate), (int) (0.4 * rate));
    }
};
} // namespace

TEST (ZoneRead, AHighToneKeepsItsLevelOffItsRootKey)
{
    // The loss a straight line between two frames gives, on average over the fractions: 1.5 dB
    // at 10 kHz, 3.1 dB at 15 kHz (of a 44.1 kHz recording). The four-point read's: 0.4, 1.5
    // (with the anti-alias low-pass, 0.3 dB more a semitone up at 15 kHz).
    struct Case { double hz; double most; };
    for (const Case c : { Case { 10000.0, 0.5 }, Case { 15000.0, 2.0 } })
    {
        ToneRig root (c.hz, 441, 441 * 90), below (c.hz, 441, 441 * 90), above (c.hz, 441, 441 * 90);
        const double atRoot = root.levelOf (69);
        for (auto [rig, key] : { std::pair { &below, 68 }, std::pair { &above, 70 } })
        {
            const double loss = atRoot - rig->levelOf (key);
            EXPECT_LT (std::abs (loss), c.most) << c.hz << " Hz, key " << key;
        }
    }
}

TEST (ZoneRead, ALoopedZoneReadsAcrossItsJoin)
{
    // A loop of ten cycles from the first frame, played above its root: it must sound like the
    // same sine recorded long. Past the loop's end the recording holds noise that a read must
    // not take, and before its start there is nothing; the case with the loop ending at the last
    // frame has no frame past it at all.
    constexpr int period = 16, loopEnd = 10 * period;
    B long_;
    long_.addSample ("long", B::sine (44100, 44100.0 / period, 44100.0), 40000, 44000, 44100, 69);
    struct Case { const char* what; int frames; };
    for (const Case c : { Case { "noise past the end", loopEnd + 40 }, Case { "ending at the last frame", loopEnd } })
    {
        auto looped = B::sine (c.frames, 44100.0 / period, 44100.0);
        for (int i = loopEnd; i < c.frames; ++i)
            looped[(size_t) i] = (int16_t) ((i % 2 == 0 ? 1 : -1) * 16000);
        B shortBank;
        shortBank.addSample ("loop", looped, 0, loopEnd, 44100, 69);
        const std::vector<B::Gen> gens { B::gen (54, 1), B::gen (53, 0) };
        long_.insts.clear();
        long_.presets.clear();
        long_.addInstrument ("i", { gens });
        long_.addPreset ("p", 0, { { B::gen (41, 0) } });
        shortBank.addInstrument ("i", { gens });
        shortBank.addPreset ("p", 0, { { B::gen (41, 0) } });

        SamplerTestRig a, b;
        ASSERT_TRUE (a.load (long_, "long.sf2"));
        ASSERT_TRUE (b.load (shortBank, "loop.sf2"));
        a.noteOn (71);
        b.noteOn (71);
        const auto x = a.render (8192), y = b.render (8192);
        double error = 0.0;
        for (int i = 0; i < 8192; ++i)
            error = std::max (error, (double) std::abs (x.getSample (0, i) - y.getSample (0, i)));
        EXPECT_LT (20.0 * std::log10 (std::max (error, 1e-12)) - rmsDb (x, 0, 8192), -60.0) << c.what;
    }
}
