// The electric piano's engine-level stages: sustain-pedal tines and noise, expression pedal,
// tremolo / auto-pan.
#include "MesuresSon.h"
#include "effects/FxSlotChain.h"
#include "engines/physical/PedaleTiges.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace PhysIdx;

namespace
{
constexpr double sr = 48000.0;

/** Runs a pedal stage with no input for n samples and returns what it added. */
std::vector<float> bruit (Physique::PedaleTiges& t, int n)
{
    std::vector<float> x ((size_t) n, 0.0f);
    t.traiter (x.data(), nullptr, n);
    return x;
}

/** The sample ranges [debut, fin) where x is not zero. */
std::vector<std::pair<int, int>> salves (const std::vector<float>& x)
{
    std::vector<std::pair<int, int>> r;
    for (int i = 0; i < (int) x.size(); ++i)
        if (x[(size_t) i] != 0.0f)
        {
            if (r.empty() || r.back().second != i)
                r.push_back ({ i, i + 1 });
            else
                r.back().second = i + 1;
        }
    return r;
}

double energie (const std::vector<float>& x, std::pair<int, int> s)
{
    double e = 0;
    for (int i = s.first; i < s.second; ++i)
        e += (double) x[(size_t) i] * x[(size_t) i];
    return e;
}

void prepare (Physique::PedaleTiges& t, float decay, float niveau, int cle = -1)
{
    bool libres[Physique::PedaleTiges::nbTouches] {};
    for (int k = 0; k < Physique::PedaleTiges::nbTouches; ++k)
        libres[k] = cle < 0 || k == cle;
    t.regler (decay, niveau, libres);
}

juce::MidiMessage cc (int num, int v) { return juce::MidiMessage::controllerEvent (1, num, v); }
} // namespace

TEST (EPianoPedale, NoiseBurstsAndBounces)
{
    Physique::PedaleTiges t;
    t.preparer ((float) sr);
    prepare (t, 0.4f, 0.0f);

    // Down: one 50 ms burst.
    t.pedale (true, 1.0f);
    auto x = bruit (t, 9600);
    auto s = salves (x);
    ASSERT_EQ (s.size(), 1u);
    EXPECT_EQ (s[0].first, 0);
    EXPECT_NEAR (s[0].second, 2400, 2);

    // A second down is silent.
    t.pedale (true, 1.0f);
    x = bruit (t, 4800);
    EXPECT_TRUE (salves (x).empty());

    // Up: 35 ms, then 18 ms bounces about 22 and 16 ms after the end of the one before.
    t.pedale (false, 1.0f);
    x = bruit (t, 9600);
    s = salves (x);
    ASSERT_EQ (s.size(), 3u);
    EXPECT_NEAR (s[0].second - s[0].first, 1680, 2);
    for (int b = 1; b < 3; ++b)
    {
        EXPECT_NEAR (s[(size_t) b].second - s[(size_t) b].first, 864, 2) << b;
        const int pauseAttendue = b == 1 ? 1056 : 768;
        EXPECT_NEAR (s[(size_t) b].first - s[(size_t) b - 1].second, pauseAttendue, 3) << b;
        EXPECT_LT (energie (x, s[(size_t) b]), energie (x, s[(size_t) b - 1])) << b;
    }

    // Up again: silent; zero noise level: the pedal still moves but is silent.
    t.pedale (false, 1.0f);
    EXPECT_TRUE (salves (bruit (t, 4800)).empty());
    t.pedale (true, 0.0f);
    EXPECT_TRUE (t.estBaissee());
    EXPECT_TRUE (salves (bruit (t, 4800)).empty());
}

TEST (EPianoPedale, FreeKeyRingsAtItsFrequencyAndDecaysByRelease)
{
    Physique::PedaleTiges t;
    t.preparer ((float) sr);
    t.pedale (true, 0.0f);
    prepare (t, 0.4f, 0.4f, 48);   // only A4 free
    EXPECT_FLOAT_EQ (t.getTempsDecay(), 4.0f);
    std::vector<float> x (48000, 0.0f);
    x[0] = 1.0f;
    t.traiter (x.data(), nullptr, (int) x.size());
    x[0] -= 1.0f;
    std::vector<float> debut (x.begin(), x.begin() + 9600);
    EXPECT_NEAR (mesures::pic (debut, 440.0, sr), 440.0, 1.0);
    EXPECT_GT (mesures::rms (x, 40000, 4800), 0.0);

    // Released: T = 2 x release; after 0.4 s of an 0.8 s 60 dB decay, about -30 dB.
    t.pedale (false, 0.0f);
    prepare (t, 0.4f, 0.4f, 48);
    EXPECT_FLOAT_EQ (t.getTempsDecay(), 0.8f);
    auto y = bruit (t, 48000);
    const double a = mesures::rms (y, 0, 4800), b = mesures::rms (y, 19200, 4800);
    EXPECT_NEAR (20.0 * std::log10 (b / a), -30.0, 1.5);
    // Then it stops altogether.
    bruit (t, 96000);
    EXPECT_FALSE (t.estEnCours());

    // No key free: the input does not reach the bank.
    Physique::PedaleTiges u;
    u.preparer ((float) sr);
    u.pedale (true, 0.0f);
    bool aucune[Physique::PedaleTiges::nbTouches] {};
    u.regler (0.4f, 0.4f, aucune);
    std::vector<float> z (4800, 0.0f);
    z[0] = 1.0f;
    u.traiter (z.data(), nullptr, (int) z.size());
    EXPECT_EQ (mesures::rms (z, 1, 4799), 0.0);
}

TEST (EPianoPedale, EngineExcludesSoundingKeysAndTracksThePedal)
{
    mesures::Banc m (ModelePhysique::epiano, sr, 480);
    m.e.params.set (release, 0.4f);
    m.bloc ({ cc (64, 127) });
    EXPECT_TRUE (m.e.ePianoStages.tiges.estBaissee());
    m.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
    m.bloc();
    EXPECT_FALSE (m.e.ePianoStages.tiges.toucheActive (60 - 21));
    EXPECT_TRUE (m.e.ePianoStages.tiges.toucheActive (62 - 21));
    EXPECT_FLOAT_EQ (m.e.ePianoStages.tiges.getTempsDecay(), 4.0f);
    m.bloc ({ cc (64, 0) });
    m.bloc();
    EXPECT_FLOAT_EQ (m.e.ePianoStages.tiges.getTempsDecay(), 0.8f);   // 2 x release 0.4

    // epPedal 0: no key receives input and the pedal makes no noise, but its position is tracked.
    mesures::Banc z (ModelePhysique::epiano, sr, 480);
    z.e.params.set (epPedal, 0);
    z.bloc();
    z.bloc ({ cc (64, 127) });
    EXPECT_TRUE (z.e.ePianoStages.tiges.estBaissee());
    EXPECT_EQ (testsupport::peakAbs (z.b), 0.0f);
    z.bloc();
    EXPECT_FALSE (z.e.ePianoStages.tiges.toucheActive (40));

    // With the pedal level up the same press is heard, on a one-channel buffer too.
    for (int canaux : { 2, 1 })
    {
        PhysiqueEngine e (ModelePhysique::epiano);
        e.prepare (sr, 480);
        e.params.set (enabled, 1);
        juce::AudioBuffer<float> b (canaux, 480);
        juce::MidiBuffer midi;
        midi.addEvent (cc (64, 127), 100);
        e.processBlock (b, midi);
        EXPECT_EQ (b.getSample (0, 50), 0.0f) << canaux;   // the press lands at sample 100
        EXPECT_GT (testsupport::peakAbs (b), 1e-4f) << canaux;
    }
}

TEST (EPianoPedale, ExpressionPedalFadesAndReturns)
{
    mesures::Banc a (ModelePhysique::epiano, sr, 480), ref (ModelePhysique::epiano, sr, 480);
    const auto on = juce::MidiMessage::noteOn (2, 64, (juce::uint8) 110);
    a.bloc ({ on });
    ref.bloc ({ on });
    for (int i = 0; i < 3; ++i)
    {
        a.bloc();
        ref.bloc();
    }
    a.bloc ({ cc (11, 0) });
    ref.bloc();
    a.bloc();
    ref.bloc();
    a.bloc();
    ref.bloc();
    // 20..30 ms after the change the squared gain is below 0.02.
    EXPECT_LT (testsupport::peakAbs (a.b), 0.02f * testsupport::peakAbs (ref.b));

    a.bloc ({ cc (11, 127) });
    ref.bloc();
    for (int i = 0; i < 15; ++i)
    {
        a.bloc();
        ref.bloc();
    }
    EXPECT_GE (a.e.ePianoStages.volumePedale, 0.9999f);
    const float pa = testsupport::peakAbs (a.b), pr = testsupport::peakAbs (ref.b);
    ASSERT_GT (pr, 1e-3f);
    EXPECT_NEAR (pa / pr, 1.0f, 0.01f);
}

TEST (EPianoPedale, TremoloGainsAndSync)
{
    // Same note in two engines, one with the tremolo at depth 1, shape 0, stereo 0.5.
    mesures::Banc a (ModelePhysique::epiano, sr, 480), ref (ModelePhysique::epiano, sr, 480);
    a.e.params.set (ampDepth, 1);
    a.e.params.set (ampShape, 0);
    a.e.params.set (ampStereo, 0.5f);
    a.e.params.set (ampRate, 3);
    const auto on = juce::MidiMessage::noteOn (2, 64, (juce::uint8) 110);
    const double inc = 3.0 / sr;
    double p = 0;
    int verifies = 0;
    for (int blk = 0; blk < 20; ++blk)
    {
        if (blk == 0)
        {
            a.bloc ({ on });
            ref.bloc ({ on });
        }
        else
        {
            a.bloc();
            ref.bloc();
        }
        for (int i = 0; i < 480; ++i)
        {
            p += inc;
            const double c = std::cos (2 * 3.141592653589793 * p);
            const float l = ref.b.getSample (0, i), r = ref.b.getSample (1, i);
            if (std::abs (l) > 1e-3f)
            {
                EXPECT_NEAR (a.b.getSample (0, i) / l, (1 + c) / 2, 2e-3) << blk << " " << i;
                ++verifies;
            }
            if (std::abs (r) > 1e-3f)
                EXPECT_NEAR (a.b.getSample (1, i) / r, (1 - c) / 2, 2e-3) << blk << " " << i;
        }
    }
    EXPECT_GT (verifies, 1000);

    // Synced: division 3.5 rounds to 4 (one beat); 120 BPM gives 2 Hz.
    mesures::Banc s (ModelePhysique::epiano, sr, 480);
    s.e.params.set (ampDepth, 1);
    s.e.params.set (ampSync, 1);
    s.e.params.set (ampDiv, 3.5f);
    s.e.fx.context.bpm.store (120.0);
    s.e.fx.context.isPlaying.store (true);
    s.e.fx.context.ppqPosition.store (5.25);
    s.bloc();
    EXPECT_NEAR (s.e.ePianoStages.ampTremolo.phase(), 0.25 + 480 * 2.0 / sr, 1e-5);
    // No song position: the phase runs on at the synced rate.
    s.e.fx.context.ppqPosition.store (-1.0);
    const float avant = s.e.ePianoStages.ampTremolo.phase();
    s.bloc();
    EXPECT_NEAR (s.e.ePianoStages.ampTremolo.phase(), avant + 480 * 2.0 / sr, 1e-5);
    // Depth 0 only advances the phase.
    s.e.params.set (ampDepth, 0);
    const float avant2 = s.e.ePianoStages.ampTremolo.phase();
    s.bloc();
    EXPECT_NEAR (s.e.ePianoStages.ampTremolo.phase(), avant2 + 480 * 2.0 / sr, 1e-5);
}

TEST (EPianoPedale, NoAllocationWithPedalExpressionAndTremolo)
{
    mesures::Banc m (ModelePhysique::epiano, sr, 512);
    m.e.params.set (ampDepth, 0.7f);
    m.bloc ({ cc (64, 127), cc (11, 60) });
    int actives = 0;
    EXPECT_EQ (mesures::allocationsAccordSeize (m, actives), 0);
    EXPECT_GT (actives, 0);
}
