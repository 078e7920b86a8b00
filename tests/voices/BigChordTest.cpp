#include "voices/EngineRigs.h"
#include <algorithm>
#include <cmath>

// A chord of several times an engine's voices, struck, let go and struck again: both strikes
// sound alike, however many of the chord's notes had to take a voice from another.

namespace
{
using namespace voicerigs;

constexpr int strikeFrames = (int) (0.25 * rate);   ///< each strike's level is taken over its first 0.25 s
constexpr int holdFrames = (int) (0.5 * rate);
constexpr int gapFrames = 480 * block;              ///< from one strike to the next (2.56 s)

/** The chord's keys: `count` keys around the middle of the keyboard, every one on its own. */
int chordKey (int i, int count)
{
    return std::clamp (64 - count / 2, 0, 128 - count) + i;
}

/** The keys held down whose voices sound (not fading out), lowest first. */
std::vector<int> soundingKeys (MonoLegatoSynth& s)
{
    std::vector<int> keys;
    for (int i = 0; i < s.getNumVoices(); ++i)
        if (auto* v = s.getVoice (i); v->isActive() && ! s.isStealFading (v) && ! v->isPlayingButReleased())
            keys.push_back (v->getCurrentlyPlayingNote().initialNote);
    std::sort (keys.begin(), keys.end());
    return keys;
}

/** Strikes the chord at 0 and at gapFrames, each held holdFrames; the left channel, and the keys
    that sound after each strike's first block. */
std::vector<float> strikeTwice (Rig& rig, int count, std::vector<int> (&keys)[2])
{
    std::vector<float> left;
    juce::AudioBuffer<float> b (2, block);
    static_assert (gapFrames % block == 0, "each strike starts a block");
    for (int start = 0; start < 2 * gapFrames; start += block)
    {
        juce::MidiBuffer m;
        for (int strike = 0; strike < 2; ++strike)
        {
            const int on = strike * gapFrames, off = on + holdFrames;
            for (int i = 0; i < count; ++i)
            {
                const int channel = 2 + i % 14;
                if (on >= start && on < start + block)
                    m.addEvent (juce::MidiMessage::noteOn (channel, chordKey (i, count), (juce::uint8) 100), on - start);
                if (off >= start && off < start + block)
                    m.addEvent (juce::MidiMessage::noteOff (channel, chordKey (i, count)), off - start);
            }
        }
        b.clear();
        rig.render (b, m);
        for (int strike = 0; strike < 2; ++strike)
            if (start == strike * gapFrames / block * block)
                keys[strike] = soundingKeys (rig.synth());
        left.insert (left.end(), b.getReadPointer (0), b.getReadPointer (0) + block);
    }
    return left;
}

double rmsDb (const std::vector<float>& x, int from, int count)
{
    double sum = 0.0;
    for (int i = from; i < from + count; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return 10.0 * std::log10 (sum / count + 1.0e-30);
}
} // namespace

TEST (BigChord, StruckTwiceSoundsAlikeBothTimes)
{
    for (const auto& c : engineCases (true))
    {
        SCOPED_TRACE (c.name);
        auto probe = c.make();
        const int voices = probe->synth().maxPolyphony.load();
        for (const int count : { voices, std::min (3 * voices, 128), std::min (4 * voices, 128) })
        {
            SCOPED_TRACE (count);
            auto rig = c.make();
            std::vector<int> keys[2];
            const auto left = strikeTwice (*rig, count, keys);
            EXPECT_EQ (keys[0], keys[1]) << "the same notes keep their voices";
            EXPECT_EQ ((int) keys[0].size(), std::min (count, voices));
            const double first = rmsDb (left, 0, strikeFrames), second = rmsDb (left, gapFrames, strikeFrames);
            EXPECT_GT (first, -60.0) << "the chord sounds";
            // The brass's first notes on voices never played before sound about 2 dB louder than
            // on voices that played (its filters keep what the last note left): within the
            // voices its first strike stands apart.
            const std::string name = c.name;
            const double within = (name == "brass" && count == voices) ? 2.5 : 1.0;
            EXPECT_NEAR (first, second, within) << "first strike " << first << " dB, second " << second << " dB";
        }
    }
}
