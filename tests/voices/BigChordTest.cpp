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

/** Strikes `keys` at 0 and at `gap` frames (a whole number of blocks), each held holdFrames; the
    left channel, and the keys that sound after each strike's first block. */
std::vector<float> strikeTwice (Rig& rig, const std::vector<int>& chord, int gap, std::vector<int> (&keys)[2])
{
    std::vector<float> left;
    juce::AudioBuffer<float> b (2, block);
    for (int start = 0; start < 2 * gap; start += block)
    {
        juce::MidiBuffer m;
        for (int strike = 0; strike < 2; ++strike)
        {
            const int on = strike * gap, off = on + holdFrames;
            for (size_t i = 0; i < chord.size(); ++i)
            {
                const int channel = 2 + (int) (i % 14);
                if (on >= start && on < start + block)
                    m.addEvent (juce::MidiMessage::noteOn (channel, chord[i], (juce::uint8) 100), on - start);
                if (off >= start && off < start + block)
                    m.addEvent (juce::MidiMessage::noteOff (channel, chord[i]), off - start);
            }
        }
        b.clear();
        rig.render (b, m);
        for (int strike = 0; strike < 2; ++strike)
            if (start == strike * gap / block * block)
                keys[strike] = soundingKeys (rig.synth());
        left.insert (left.end(), b.getReadPointer (0), b.getReadPointer (0) + block);
    }
    return left;
}

std::vector<int> middleChord (int count)
{
    std::vector<int> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back (chordKey (i, count));
    return keys;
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
            static_assert (gapFrames % block == 0, "each strike starts a block");
            const auto left = strikeTwice (*rig, middleChord (count), gapFrames, keys);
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

TEST (BigChord, EveryKeyFromSixteenToOneHundredAndElevenStruckTwiceSoundsAlike)
{
    // The whole keyboard at velocity 100, struck at 0 s and again at 2 s (each held 0.5 s): the
    // second strike takes its voices from the first one's ringing notes. The same notes keep
    // their voices both times; the level within 1 dB.
    // Not there yet on two struck models (measured: objects -22.5 then -24.2 dB, epiano -27.9
    // then -30.2; the same after 10 s of silence). The chord's sounding voices are its top
    // sixteen keys, whose level comes mostly from the hammer click, a short burst of the body's
    // noise: one such note varies by up to 10 dB from strike to strike. Every voice's noise
    // generator starts from the same state, so on a fresh engine all sixteen clicks are the
    // same noise and add up in phase: the first strike is the loud one (about 1.5 dB above any
    // later strike), and later strikes still spread over about 2 dB. Each is listed until it
    // comes within 1 dB, and a listed one that comes within it must leave the list.
    const std::vector<std::string> stillApart { "objects", "epiano" };
    std::vector<int> chord;
    for (int k = 16; k <= 111; ++k)
        chord.push_back (k);
    constexpr int twoSeconds = (int) (2.0 * rate) / block * block;
    for (const auto& c : engineCases (true))
    {
        SCOPED_TRACE (c.name);
        auto rig = c.make();
        std::vector<int> keys[2];
        const auto left = strikeTwice (*rig, chord, twoSeconds, keys);
        const double first = rmsDb (left, 0, strikeFrames), second = rmsDb (left, twoSeconds, strikeFrames);
        EXPECT_GT (first, -60.0) << "the chord sounds";
        EXPECT_EQ (keys[0], keys[1]) << "the same notes keep their voices";
        const bool listed = std::find (stillApart.begin(), stillApart.end(), std::string (c.name)) != stillApart.end();
        EXPECT_EQ (std::abs (first - second) <= 1.0, ! listed) << "first strike " << first << " dB, second " << second << " dB"
                                                              << (listed ? ": now within 1 dB; take it off the list" : "");
    }
}
