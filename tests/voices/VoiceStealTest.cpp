#include "voices/EngineRigs.h"
#include <cmath>

// Every voice-based engine played one note past its polyphony: the new note sounds, and the voice
// it takes goes silent without a click.

namespace
{
using namespace voicerigs;

// The held notes, on keys of their own (none near the new note's key or an octave, fifth or third
// below it, so none of their first ten harmonics lands on it), one after the other on the member
// channels 2..15; the new note on channel 16.
constexpr int newKey = 66;
constexpr int newChannel = 16;
constexpr int gap = 4 * block;   ///< between two held notes' starts

int heldKey (int i)
{
    int key = 29;
    for (int found = -1; found < i;)
    {
        ++key;
        const int below = newKey - key;
        if (std::abs (below) > 1 && below != 12 && below != 19 && below != 24 && below != 28 && below != 31
            && below != 34 && below != 36 && below != 38 && below != 40)
            ++found;
    }
    return key;
}

/** Renders `held` notes one after the other (or only the one of index `only`) and, when
    `extra`, the new note at `stealAt`, to 0.3 s after it; the left channel. */
std::vector<float> play (Rig& rig, int held, bool extra, int stealAt, int only = -1)
{
    std::vector<float> left;
    const int total = stealAt + (int) (0.3 * rate);
    juce::AudioBuffer<float> b (2, block);
    for (int start = 0; start < total; start += block)
    {
        juce::MidiBuffer m;
        if (start % gap == 0 && start / gap < held && (only < 0 || start / gap == only))
        {
            const int i = start / gap;
            m.addEvent (juce::MidiMessage::noteOn (2 + i % 14, heldKey (i), (juce::uint8) 110), 0);
            m.addEvent (juce::MidiMessage::channelPressureChange (2 + i % 14, 100), 1);
        }
        if (extra && stealAt >= start && stealAt < start + block)
        {
            m.addEvent (juce::MidiMessage::noteOn (newChannel, newKey, (juce::uint8) 110), stealAt - start);
            m.addEvent (juce::MidiMessage::channelPressureChange (newChannel, 100), stealAt - start + 1);
        }
        b.clear();
        rig.render (b, m);
        left.insert (left.end(), b.getReadPointer (0), b.getReadPointer (0) + block);
    }
    return left;
}

std::vector<float> minus (const std::vector<float>& a, const std::vector<float>& b)
{
    std::vector<float> d (a.size());
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = a[i] - b[i];
    return d;
}

float largestStep (const std::vector<float>& x, int from, int to)
{
    float best = 0.0f;
    for (int i = std::max (from, 1); i < std::min (to, (int) x.size()); ++i)
        best = std::max (best, std::abs (x[(size_t) i] - x[(size_t) i - 1]));
    return best;
}

/** Power at `hz` over [from, to), Hann-windowed. */
double powerAt (const std::vector<float>& x, int from, int to, double hz)
{
    double re = 0.0, im = 0.0;
    const int n = to - from;
    for (int i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * M_PI * i / n);
        const double ph = 2.0 * M_PI * hz * i / rate;
        re += w * x[(size_t) (from + i)] * std::cos (ph);
        im += w * x[(size_t) (from + i)] * std::sin (ph);
    }
    return (re * re + im * im) / ((double) n * n);
}

void checkSteal (const EngineCase& c)
{
    // The texture alone; with the new note taking a voice; with the new note and one voice more
    // allowed, so that nothing is taken.
    auto texture = c.make();
    const int poly = texture->synth().maxPolyphony.load();
    ASSERT_GT (texture->synth().getNumVoices(), poly) << "room for a taken voice to fade out";
    const int stealAt = poly * gap + (int) (0.2 * rate) + 100;
    const auto held = play (*texture, poly, false, stealAt);
    auto steal = c.make();
    const auto stolen = play (*steal, poly, true, stealAt);
    auto roomy = c.make();
    roomy->synth().maxPolyphony = poly + 1;
    const auto added = play (*roomy, poly, true, stealAt);
    ASSERT_LT (largestStep (minus (stolen, held), 0, stealAt), 1.0e-5f) << "the renders repeat up to the new note";

    int sounding = 0;
    bool newNoteSounding = false;
    for (int i = 0; i < steal->synth().getNumVoices(); ++i)
    {
        auto* v = steal->synth().getVoice (i);
        if (! v->isActive() || steal->synth().isStealFading (v))
            continue;
        ++sounding;
        newNoteSounding = newNoteSounding || v->getCurrentlyPlayingNote().initialNote == newKey;
    }
    EXPECT_LE (sounding, poly);
    EXPECT_TRUE (newNoteSounding);

    // The new note as loud as where no voice had to be taken.
    const double hz = 440.0 * std::pow (2.0, (newKey - 69) / 12.0);
    const int from = stealAt + (int) (0.02 * rate), to = stealAt + (int) (0.2 * rate);
    const double heard = powerAt (minus (stolen, held), from, to, hz), free = powerAt (minus (added, held), from, to, hz);
    EXPECT_GT (heard, 0.25 * free) << "the new note sounds";

    // What taking the voice removed: no step larger than the taken note's own sound has.
    int takenNote = -1;
    for (int i = 0; i < poly; ++i)
    {
        const auto sounds = [i] (Rig& r) {
            for (int k = 0; k < r.synth().getNumVoices(); ++k)
                if (auto* v = r.synth().getVoice (k); v->isActive() && v->getCurrentlyPlayingNote().initialNote == heldKey (i))
                    return true;
            return false;
        };
        if (sounds (*roomy) && ! sounds (*steal))
            takenNote = i;
    }
    ASSERT_GE (takenNote, 0) << "a held note gave up its voice";
    auto single = c.make();
    const auto own = play (*single, poly, false, stealAt, takenNote);
    const float ownStep = largestStep (own, stealAt - (int) (0.001 * rate), stealAt + (int) (0.06 * rate));
    const float stealStep = largestStep (minus (added, stolen), stealAt - (int) (0.001 * rate), stealAt + (int) (0.01 * rate));
    EXPECT_LE (stealStep, 1.25f * ownStep + 1.0e-5f) << "no click where the voice is taken";
}
} // namespace

TEST (VoiceSteal, OneNotePastTheLimitSoundsAndTakesAVoiceWithoutAClick)
{
    for (const auto& c : engineCases())
    {
        SCOPED_TRACE (c.name);
        checkSteal (c);
    }
}
