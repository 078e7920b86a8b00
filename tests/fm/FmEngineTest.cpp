/*
 * Plays FmEngine with short MIDI sequences and measures the audio, the voices and the shared
 * per-block context that come out. Most tests start from a Moteur, change a few parameters, render
 * through the block splitter of FmBlockRender.h, then check pitch, level or voice state. Renders
 * on the same engine continue one another: held notes, wheel positions, LFO phase and meters carry
 * over from one call to the next. Other tests call processBlock directly, to look at a single
 * block or to count the allocations made inside it.
 */
#include "engines/fm/FmEngine.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmUsine.h"
#include "support/TestSupport.h"
#include "FmBlockRender.h"
#include <gtest/gtest.h>
#include <cmath>
#include "effects/FxSlotParams.h"

namespace
{
constexpr double sr = 48000.0;
constexpr int bloc = 256;

// Channel 2 is the first member channel of the lower MPE zone, whose master is channel 1. Tests
// with several notes spread them over member channels so that bend, pressure and controller 74
// reach one note and not the others.
juce::MidiMessage noteOn (int note, int canal = 2, int vel = 100) { return juce::MidiMessage::noteOn (canal, note, (juce::uint8) vel); }
juce::MidiMessage noteOff (int note, int canal = 2) { return juce::MidiMessage::noteOff (canal, note); }

/** Renders `total` samples in blocks, feeding the MIDI at its sample positions. */
juce::AudioBuffer<float> rendre (FmEngine& e, const juce::MidiBuffer& midi, int total, int canaux = 2, int taille = bloc)
{
    return fmtest::renderInBlocks (e, midi, total, taille, canaux);
}

/** An engine prepared at 48 kHz playing the factory "Init Voice" (a plain sine on operator 1). */
struct Moteur
{
    // The engine starts switched off, so without the last line the renders would be silent.
    Moteur()
    {
        e.prepare (sr, bloc);
        FmBanque::versParams (e.banque.voix[31], e.params);
        e.params.set (FmIdx::enabled, 1.0f);
    }
    // Counts over the whole of e.voix, so the nombreVoix and the voixDeFondu entries are both
    // included.
    int voixActives() const
    {
        int n = 0;
        for (auto* v : e.voix) n += v->isActive() ? 1 : 0;
        return n;
    }
    FmEngine e;
};

// Reads the left channel only. debut has to skip the attack, and debut + n must stay within the
// buffer: 4800 + 16384 = 21184 of 24000 samples in most calls.
double hauteur (const juce::AudioBuffer<float>& b, int debut, int n)
{
    return testsupport::peakFrequency (b.getReadPointer (0, debut), n, sr);
}
} // namespace

TEST (FmEngine, BuiltOnTheFactoryBankAndSwitchedOff)
{
    FmEngine e;
    EXPECT_EQ (e.banque.nom, "Factory");
    EXPECT_EQ (e.nomVoixChoisie, "Glass Tine");
    EXPECT_EQ (e.params.get (FmIdx::enabled), 0.0f);
    EXPECT_EQ (e.params.get (FmIdx::algo), 5.0f);
    EXPECT_EQ (e.voix.size(), (size_t) (FmEngine::nombreVoix + FmEngine::voixDeFondu));
    EXPECT_EQ (e.synth.maxPolyphony.load(), 16);
    // A copy of all parameters, to show that remettreAZero clears effect slots without touching
    // the voice settings.
    std::vector<float> avant;
    for (int i = 0; i < FmParams::nombre; ++i) avant.push_back (e.params.get (i));
    // The slot gets values of both kinds: its type, switch and two modulations are cleared by the
    // reset, while its mix and the tone record survive.
    auto& slot = e.fx.slots[3];
    slot.type.store (5);
    slot.enabled.store (true);
    slot.mix.store (0.25f);
    slot.knobMod2.pressure.store (0.5f);
    slot.bsMod[7].lfo[1] = 0.5f;
    slot.rcToneMod.cc74.store (0.5f);
    e.remettreAZero();
    EXPECT_EQ (slot.type.load(), 0);
    EXPECT_FALSE (slot.enabled.load());
    EXPECT_TRUE (slot.knobMod2.isZero());
    EXPECT_TRUE (slot.bsMod[7].isZero());
    EXPECT_EQ (slot.mix.load(), 0.25f);              // settings and tone record kept
    EXPECT_EQ (slot.rcToneMod.cc74.load(), 0.5f);
    for (int i = 0; i < FmParams::nombre; ++i) EXPECT_EQ (e.params.get (i), avant[(size_t) i]) << i;
}

TEST (FmEngine, RenderedPitchOfRatioAndFixedOperators)
{
    using namespace FmIdx;
    // Coarse 0 counts as a ratio of 0.5, so key 81 (880 Hz) sounds at 440. Fine adds hundredths of
    // the ratio: 1 with fine 50 is 1.5. A fixed operator ignores the key and runs at 10^(coarse +
    // fine / 100) Hz for these rows: 10^2.99 is 977.2.
    struct Cas { const char* quoi; int note; float fixe, coarse, fine; double hz; } cas[] = {
        { "ratio 1", 69, 0, 1, 0, 440.0 },
        { "ratio 2", 57, 0, 2, 0, 440.0 },
        { "ratio 1.5", 69, 0, 1, 50, 660.0 },
        { "ratio 0.5", 81, 0, 0, 0, 440.0 },
        { "fixed 100 Hz", 40, 1, 2, 0, 100.0 },
        { "fixed 100 Hz, other note", 90, 1, 2, 0, 100.0 },
        { "fixed 977 Hz", 60, 1, 2, 99, 977.2 },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.quoi);
        Moteur m;
        m.e.params.set (op (1, Fixed), c.fixe);
        m.e.params.set (op (1, Coarse), c.coarse);
        m.e.params.set (op (1, Fine), c.fine);
        juce::MidiBuffer midi;
        midi.addEvent (noteOn (c.note), 0);
        const auto out = rendre (m.e, midi, 24000);
        EXPECT_TRUE (testsupport::allFinite (out));
        EXPECT_GT (testsupport::rms (out.getReadPointer (0, 4800), 16384), 0.005);
        // 0.4 % is about 7 cents, far less than a semitone.
        EXPECT_NEAR (hauteur (out, 4800, 16384), c.hz, c.hz * 0.004);
        // Both channels must match bit for bit, not merely sound alike.
        EXPECT_EQ (0, std::memcmp (out.getReadPointer (0), out.getReadPointer (1), sizeof (float) * 24000));
    }
}

TEST (FmEngine, TransposeAndPitchEnvelope)
{
    Moteur m;
    m.e.params.set (FmIdx::transpose, 12.0f);
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (57), 0);
    EXPECT_NEAR (hauteur (rendre (m.e, midi, 24000), 4800, 16384), 440.0, 2.0);

    Moteur p;   // pitch envelope held at level 0 through its sustain: 48 semitones down
    // The last level is the one for the release. The key is held here, so its 50 is not reached
    // and the pitch stays at level 0.
    for (int k = 0; k < 4; ++k) p.e.params.set (FmIdx::pegL1 + k, k == 3 ? 50.0f : 0.0f);
    juce::MidiBuffer m2;
    m2.addEvent (noteOn (105), 0);   // 3520 Hz, minus four octaves
    EXPECT_NEAR (hauteur (rendre (p.e, m2, 24000), 8000, 16000), 220.0, 2.0);
}

TEST (FmEngine, VoicesEndAfterRelease)
{
    for (int voice : { 31, 0, 6, 18 })   // Init Voice, Glass Tine, Bell Choir, Gong Wash
    {
        Moteur m;
        FmBanque::versParams (m.e.banque.voix[(size_t) voice], m.e.params);
        SCOPED_TRACE (m.e.banque.nomVoix (voice));
        juce::MidiBuffer midi;
        for (int n : { 48, 55, 64 }) midi.addEvent (noteOn (n, 2 + n % 5), 0);
        // The channel is computed from the key exactly as for the note-on: 48, 55 and 64 use
        // channels 5, 2 and 6. A note-off on another channel would leave its note held.
        for (int n : { 48, 55, 64 }) midi.addEvent (noteOff (n, 2 + n % 5), 9600);
        // Gong Wash's release (rate 25) takes about 20 s to 100 dB under a full carrier.
        const auto out = rendre (m.e, midi, (int) sr * 24);
        EXPECT_TRUE (testsupport::allFinite (out));
        EXPECT_GT (testsupport::rms (out.getReadPointer (0), 9600), 0.001);
        EXPECT_EQ (m.voixActives(), 0);
        // Once the voices have ended the output is exactly zero, with no residue left running.
        EXPECT_EQ (testsupport::peakAbs (rendre (m.e, {}, 4800)), 0.0f);
        for (auto* v : m.e.voix) EXPECT_TRUE (v->estLibre());
    }
}

TEST (FmEngine, AVoiceEndsOnlyAfterReleaseAndUnderAHundredDecibels)
{
    using namespace FmIdx;
    // Gives the first active voice, or nullptr if there is none. The blocks below keep the pointer
    // across later renders to ask that same voice whether it has become free.
    auto sounding = [] (Moteur& m) -> FmVoice*
    {
        for (auto* v : m.e.voix)
            if (v->isActive()) return v;
        return nullptr;
    };
    {
        // A carrier that falls to a silent sustain: the held key keeps its voice; the release
        // frees it at once.
        Moteur m;
        m.e.params.set (op (1, R2), 70.0f);
        m.e.params.set (op (1, L2), 0.0f);
        m.e.params.set (op (1, L3), 0.0f);
        juce::MidiBuffer on;
        on.addEvent (noteOn (60), 0);
        const auto held = rendre (m.e, on, (int) sr * 3);
        // Only the third second is measured; the first two leave the envelope time to fall.
        float lastSecond = 0.0f;
        for (int i = (int) sr * 2; i < (int) sr * 3; ++i)
            lastSecond = std::max (lastSecond, std::abs (held.getSample (0, i)));
        EXPECT_LT (lastSecond, 1.0e-7f) << "the sustain is silent";
        FmVoice* v = sounding (m);
        ASSERT_NE (v, nullptr) << "a held silent sustain keeps its voice";
        EXPECT_FALSE (v->estLibre());
        juce::MidiBuffer off;
        off.addEvent (noteOff (60), 0);
        // One block is enough because the release starts from silence. Ending held voices on
        // silence alone would already have failed above.
        rendre (m.e, off, bloc);
        EXPECT_EQ (m.voixActives(), 0);
        EXPECT_TRUE (v->estLibre());
    }
    {
        // A carrier at output level 92, scaled down far from its break point (key 36 against 113,
        // left depth 74): its release to L4 0 ends at exactly 127 steps of attenuation, silent,
        // and frees the voice.
        Moteur m;
        m.e.params.set (op (1, Level), 92.0f);
        // Break points count from key 21, so 92 is the key 113 named above.
        m.e.params.set (op (1, Bp), 92.0f);
        m.e.params.set (op (1, Ld), 74.0f);
        m.e.params.set (op (1, R4), 60.0f);
        juce::MidiBuffer midi;
        midi.addEvent (noteOn (36, 2, 40), 0);
        midi.addEvent (noteOff (36), 4800);
        rendre (m.e, midi, (int) sr * 3);
        // The release stops exactly on the limit, so an end test that missed equality would leave
        // this voice active for good.
        EXPECT_EQ (m.voixActives(), 0);
    }
    {
        // A slow release: the voice sounds on from 0.0001 of a full carrier down and ends in the
        // first step at or under 0.00001.
        Moteur m;
        m.e.params.set (op (1, R4), 40.0f);
        juce::MidiBuffer on;
        on.addEvent (noteOn (60), 0);
        on.addEvent (noteOff (60), 4800);
        rendre (m.e, on, 9600);
        FmVoice* v = sounding (m);
        ASSERT_NE (v, nullptr);
        bool heardUnderOld = false;
        float lastActive = 1.0f;
        // At most 5625 blocks, or 30 s: a voice that does not end fails the checks below instead
        // of hanging the test.
        for (int b = 0; b < (int) (30 * sr) / bloc && v->isActive(); ++b)
        {
            // Read before rendering, so after the loop it holds the amplitude at the start of the
            // block in which the voice ended. That is why it must still be above 0.00001, yet
            // close to it.
            lastActive = v->getCurrentAmplitude();
            heardUnderOld = heardUnderOld || (lastActive > 1.0e-5f && lastActive <= 1.0e-4f);
            rendre (m.e, {}, bloc);
        }
        EXPECT_TRUE (heardUnderOld);
        EXPECT_FALSE (v->isActive());
        EXPECT_TRUE (v->estLibre());
        EXPECT_GT (lastActive, 1.0e-5f);
        EXPECT_LT (lastActive, 2.0e-5f);
    }
}

TEST (FmEngine, SwitchingOffSilencesAtOnce)
{
    Moteur m;
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (60), 0);
    rendre (m.e, midi, 4800);
    ASSERT_EQ (m.voixActives(), 1);
    // The meter must show a signal first, or its floor value below would prove nothing.
    EXPECT_GT (m.e.vumetre.getLufs(), -60.0f);
    // Stored directly, without going through set, so that the engine meets the threshold value
    // itself.
    m.e.params.valeurs[FmIdx::enabled].store (0.5f);    // exactly 0.5 is off
    // The very next block is already all zeros: switching off has no fade, and it clears the
    // voices and the meter too.
    const auto out = rendre (m.e, {}, bloc);
    EXPECT_EQ (testsupport::peakAbs (out), 0.0f);
    EXPECT_EQ (m.voixActives(), 0);
    EXPECT_EQ (m.e.vumetre.getLufs(), -70.0f);
    EXPECT_EQ (m.e.vumetre.takePeak(), 0.0f);
}

TEST (FmEngine, SharedLfo)
{
    // Speeds as hexter runs them (a free-running square LFO bending a lone carrier, its period
    // over 10 to 40 s, build/bin/dssi-render --voices), in Hz; between steps read linearly.
    struct Speed { float s, hz; };
    for (const Speed c : { Speed { 0, 0.0625f }, Speed { 1, 0.1248f }, Speed { 2, 0.3115f }, Speed { 6, 0.9305f },
                             Speed { 11, 1.7391f }, Speed { 35, 5.5647f }, Speed { 61, 9.6694f }, Speed { 66, 11.9641f },
                             Speed { 70, 15.7697f }, Speed { 85, 29.88f }, Speed { 99, 47.1583f } })
        EXPECT_NEAR (FmEngine::vitesseLfoHz (c.s), c.hz, 0.002f * c.hz) << "speed " << c.s;
    // Halfway between two whole speeds the rate is their mean; outside 0 to 99 the end values
    // hold.
    EXPECT_NEAR (FmEngine::vitesseLfoHz (42.5f), (FmEngine::vitesseLfoHz (42) + FmEngine::vitesseLfoHz (43)) / 2, 1e-4f);
    EXPECT_EQ (FmEngine::vitesseLfoHz (120), FmEngine::vitesseLfoHz (99));
    EXPECT_EQ (FmEngine::vitesseLfoHz (-10), FmEngine::vitesseLfoHz (0));

    // Sample and hold: 0 until the first wrap, then the first drawn value.
    Moteur m;
    m.e.params.set (FmIdx::lfoWave, 5.0f);
    m.e.params.set (FmIdx::lfoSpeed, 99.0f);   // 47 Hz: a wrap every 1018 samples
    // The two renders of 512 samples stand on either side of the first wrap at 1018: after 512
    // nothing has been drawn, after 1024 one value has.
    rendre (m.e, {}, 512);
    EXPECT_EQ (m.e.getValeurSH(), 0.0f);
    rendre (m.e, {}, 512);
    // An exact value can be expected because a fresh engine draws the same sequence on each run.
    // Another draw made earlier would change it.
    EXPECT_NEAR (m.e.getValeurSH(), -0.959195f, 1e-5f);

    // Key sync: a note-on at sample 100 restarts the triangle at its top there (hexter's
    // key-synced triangle vibrato first bends the note up, its square down); velocity 0 does not.
    Moteur k;
    k.e.params.set (FmIdx::lfoWave, 0.0f);
    k.e.params.set (FmIdx::lfoSync, 1.0f);
    // Moves the phase away from its start, so that a restart can be told from an LFO that has only
    // just begun.
    rendre (k.e, {}, 1000);
    juce::MidiBuffer sourde;
    // In MIDI a note-on with velocity 0 is a note-off, so it must not restart the LFO.
    sourde.addEvent (noteOn (60, 2, 0), 100);
    juce::AudioBuffer<float> b (2, bloc);
    k.e.processBlock (b, sourde);
    EXPECT_GT (std::abs (k.e.getContexte().lfo[100] - 1.0f), 0.01f);
    juce::MidiBuffer vraie;
    vraie.addEvent (noteOn (60), 100);
    k.e.processBlock (b, vraie);
    EXPECT_FLOAT_EQ (k.e.getContexte().lfo[100], 1.0f);
    EXPECT_LT (k.e.getContexte().lfo[101], 1.0f);
    // The sample before the note still belongs to the old phase: the restart falls on the event's
    // own sample, not on the start of the block.
    EXPECT_LT (k.e.getContexte().lfo[99], 0.99f);
    k.e.params.set (FmIdx::lfoWave, 3.0f);
    k.e.processBlock (b, vraie);
    EXPECT_FLOAT_EQ (k.e.getContexte().lfo[100], -1.0f);

    // The sine, as the voices read it: a whole cycle within a block at 47 Hz, from -1 to 1
    // around 0, a quarter cycle from its rising zero to its top.
    Moteur s;
    s.e.params.set (FmIdx::lfoWave, 4.0f);
    s.e.params.set (FmIdx::lfoSpeed, 99.0f);
    // The block size is 1100 as well, so the context holds one unbroken stretch longer than the
    // cycle of 1018 samples.
    rendre (s.e, {}, 1100, 2, 1100);
    const ContexteFm& c = s.e.getContexte();
    float bas = 2.0f, haut = -2.0f;
    int zero = -1, peakIndex = 0;
    for (int k = 0; k < 1100; ++k)
    {
        const float v = c.lfoA (k);
        bas = std::min (bas, v);
        if (v > haut) { haut = v; peakIndex = k; }
        if (k > 0 && zero < 0 && c.lfoA (k - 1) < 0.0f && v >= 0.0f) zero = k;
    }
    EXPECT_NEAR (bas, -1.0f, 1e-4f);
    EXPECT_NEAR (haut, 1.0f, 1e-4f);
    ASSERT_GE (zero, 0);
    // The top may lie before the rising zero found in the block; adding a period and taking the
    // remainder gives the distance forward in both cases. A quarter cycle is 254.5 samples.
    EXPECT_NEAR ((float) ((peakIndex - zero + 1018) % 1018), 1018.0f / 4.0f, 2.0f);
}

TEST (FmEngine, BendRangeChangeKeepsHeldNotes)
{
    Moteur m;
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (60), 0);
    rendre (m.e, midi, 2 * bloc);
    ASSERT_EQ (m.voixActives(), 1);
    // The range changes while the note is held. JUCE's own setZoneLayout releases all notes, so
    // the new range has to reach the zone without ending this one.
    m.e.params.set (FmIdx::bend, 24.0f);
    juce::AudioBuffer<float> b (2, bloc);
    juce::MidiBuffer bend;
    bend.addEvent (juce::MidiMessage::pitchWheel (2, 16383), 0);   // full up on the note's channel
    {
        // The count covers only the block that takes up the new range, which runs on the audio
        // thread in use.
        testsupport::ScopedAllocationCount compte;
        m.e.processBlock (b, bend);
        EXPECT_EQ (compte.count(), 0);
    }
    EXPECT_EQ (m.e.getBendApplique(), 24);
    EXPECT_EQ (m.e.synth.getZoneLayout().getLowerZone().perNotePitchbendRange, 24);
    EXPECT_EQ (m.e.synth.getZoneLayout().getLowerZone().numMemberChannels, 15);
    EXPECT_EQ (m.voixActives(), 1);                 // the held note sounds on
    // No further wheel message is sent; the channel keeps its full bend, and C4 at 261.6 Hz rises
    // two octaves to 1046.5 Hz.
    const auto out = rendre (m.e, {}, 16384 + 4800);
    EXPECT_NEAR (hauteur (out, 4800, 16384), 1046.5, 3.0);   // C4 + 24 semitones
}

TEST (FmEngine, OutputLevelIsRampedAcrossTheBlock)
{
    Moteur m;
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (69), 0);
    const auto avant = rendre (m.e, midi, 4800);
    const float crete = testsupport::peakAbs (avant);
    ASSERT_GT (crete, 0.005f);
    m.e.params.set (FmIdx::levelDb, -60.0f);
    juce::AudioBuffer<float> b (2, 480);
    m.e.processBlock (b, {});
    // Each period of 440 Hz is about 109 samples: compare the first and last periods.
    EXPECT_GT (juce::FloatVectorOperations::findMaximum (b.getReadPointer (0), 110), 0.7f * crete);
    float fin = 0.0f;
    for (int i = 370; i < 480; ++i) fin = std::max (fin, std::abs (b.getSample (0, i)));
    EXPECT_LT (fin, 0.25f * crete);
    EXPECT_GT (fin, 0.0f);
    // The ramp ends with its block, so the next one is silent from its first sample.
    m.e.processBlock (b, {});
    EXPECT_EQ (testsupport::peakAbs (b), 0.0f);      // -60 dB is silence
}

TEST (FmEngine, LimiterAndOneChannelOutput)
{
    Moteur m;
    // Six full carriers, sixteen loud notes and 12 dB of gain drive the output well into the
    // limiter.
    m.e.params.set (FmIdx::levelDb, 12.0f);
    m.e.params.set (FmIdx::algo, 32.0f);
    for (int n = 1; n <= 6; ++n) m.e.params.set (FmIdx::op (n, FmIdx::Level), 99.0f);
    juce::MidiBuffer midi;
    // Fifteen member channels serve sixteen notes: the last one returns to channel 2 and shares it
    // with the first.
    for (int n = 0; n < 16; ++n) midi.addEvent (noteOn (40 + n * 3, 2 + n % 15, 127), 0);
    const auto out = rendre (m.e, midi, 9600, 1);
    EXPECT_TRUE (testsupport::allFinite (out));
    EXPECT_GT (m.e.vumetre.takePeakR(), 0.8f);   // the one channel is metered as both
    EXPECT_LE (testsupport::peakAbs (out), 1.0f);   // the knee saturates at 1
    // Without a lower bound, an output that was merely quiet would pass the limit above.
    EXPECT_GT (testsupport::peakAbs (out), 0.8f);
}

TEST (FmEngine, PerNoteModulationMovesFilterAndLevelIntoVoices)
{
    Moteur m;
    m.e.params.set (FmIdx::filterType, 1.0f);
    m.e.params.set (FmIdx::cutoff, 200.0f);
    // No pressure message is sent in this test: a depth other than zero is enough to move the
    // filter into the voices.
    m.e.params.mods[FmIdx::cutoff].pressure.store (15000.0f);
    m.e.params.mods[FmIdx::levelDb].velocity.store (-20.0f);
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (69), 0);
    const auto out = rendre (m.e, midi, 9600);
    EXPECT_TRUE (m.e.getContexte().filtreParVoix);
    EXPECT_TRUE (m.e.getContexte().niveauParVoix);
    EXPECT_TRUE (testsupport::allFinite (out));
    EXPECT_GT (testsupport::peakAbs (out), 0.0f);
    // With the depth back at zero the next block returns to the shared filter, even though the
    // note is still held.
    m.e.params.mods[FmIdx::cutoff].pressure.store (0.0f);
    rendre (m.e, {}, bloc);
    EXPECT_FALSE (m.e.getContexte().filtreParVoix);
}

TEST (FmEngine, LegatoGlidesWithoutReattack)
{
    Moteur m;
    m.e.params.set (FmIdx::playMode, 2.0f);
    m.e.params.set (FmIdx::glide, 100.0f);
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (57, 2), 0);
    midi.addEvent (noteOn (69, 3), 4800);
    // Stops one block after the second note, early in its glide.
    rendre (m.e, midi, 4800 + bloc);
    EXPECT_EQ (m.voixActives(), 1);
    FmVoice* sonne = nullptr;
    for (auto* v : m.e.voix) if (v->isActive()) sonne = v;
    ASSERT_NE (sonne, nullptr);
    // The glide of 100 ms lasts 4800 samples. It starts 12 semitones below the new key, and 256
    // samples bring it to -12 + 0.64 = -11.36.
    EXPECT_NEAR (sonne->glisseRestante(), -12.0f + 12.0f * bloc / 4800.0f, 0.05f);
    const auto out = rendre (m.e, {}, 4800 + 16384);
    EXPECT_EQ (sonne->glisseRestante(), 0.0f);
    EXPECT_NEAR (hauteur (out, 4800, 16384), 440.0, 2.0);
}

TEST (FmEngine, LongBlocksAreSplitAndNothingAllocatesAfterWarmUp)
{
    Moteur m;
    m.e.params.set (FmIdx::lfoPmd, 50.0f);
    m.e.params.set (FmIdx::lfoAmd, 50.0f);
    m.e.params.set (FmIdx::lfoSync, 1.0f);
    // Modulations, slew, filter and LFO depths are all in use, so that their code falls under the
    // allocation count as well.
    m.e.params.mods[FmIdx::feedback].cc74.store (3.0f);
    m.e.params.mods[FmIdx::cutoff].pressure.store (-5000.0f);
    m.e.params.mods[FmIdx::cutoff].slewRise.store (30.0f);
    m.e.params.set (FmIdx::filterType, 2.0f);
    juce::AudioBuffer<float> b (2, 10000);    // longer than the prepared LFO buffer
    juce::MidiBuffer warm;
    warm.addEvent (noteOn (60), 0);
    m.e.processBlock (b, warm);

    // The MIDI is prepared before the counter starts, because adding events to these buffers can
    // allocate.
    std::vector<juce::MidiBuffer> blocs (6);
    for (int i = 0; i < 6; ++i)
    {
        blocs[(size_t) i].addEvent (noteOn (50 + i, 2 + i), 5 * i);
        blocs[(size_t) i].addEvent (juce::MidiMessage::channelPressureChange (2 + i, 90), 30);
        blocs[(size_t) i].addEvent (juce::MidiMessage::controllerEvent (2 + i, 74, 100), 31);
        blocs[(size_t) i].addEvent (juce::MidiMessage::pitchWheel (2 + i, 9000), 60);
        // Releases the note of the previous block on its own channel: block 1 ends key 50 on
        // channel 2. In block 0 it matches no note.
        blocs[(size_t) i].addEvent (noteOff (50 + i - 1, 1 + i), 9000);
    }
    testsupport::ScopedAllocationCount compte;
    for (int i = 0; i < 6; ++i)
    {
        // Mode, bend range and the switch change between blocks while notes sound; those
        // transitions must not allocate either.
        if (i == 2) m.e.params.set (FmIdx::playMode, 1.0f);
        if (i == 3) m.e.params.set (FmIdx::bend, 12.0f);
        if (i == 4) m.e.params.set (FmIdx::enabled, 0.0f);
        if (i == 5) m.e.params.set (FmIdx::enabled, 1.0f);
        m.e.processBlock (b, blocs[(size_t) i]);
    }
    EXPECT_EQ (compte.count(), 0);
    EXPECT_TRUE (testsupport::allFinite (b));
}

TEST (FmEngine, ExtremeSettingsStayFinite)
{
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (0, 2, 127), 0);
    midi.addEvent (noteOn (127, 3, 1), 0);
    midi.addEvent (noteOn (64, 4, 64), 0);
    midi.addEvent (juce::MidiMessage::channelPressureChange (2, 127), 40);
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 74, 127), 50);
    midi.addEvent (juce::MidiMessage::pitchWheel (4, 0), 60);
    midi.addEvent (noteOff (64, 4), 1500);

    for (int i = 1; i < FmParams::nombre; ++i)
        for (bool haut : { false, true })
        {
            // A fresh engine for each case, so that one extreme value acts alone against the
            // defaults and leaves nothing behind for the next.
            FmEngine e;
            e.prepare (sr, bloc);
            e.params.set (FmIdx::enabled, 1.0f);
            const auto& d = FmParams::desc (i);
            e.params.set (i, haut ? d.maximum : d.minimum);
            const auto out = rendre (e, midi, 2048);
            // Assertions stop at the first failing parameter, and the message names it and the end
            // of its range.
            ASSERT_TRUE (testsupport::allFinite (out)) << d.id << (haut ? " max" : " min");
            ASSERT_LE (testsupport::peakAbs (out), 1.0f) << d.id;
        }

    // Huge modulation depths on every modulatable parameter, with slews and a bent key curve.
    FmEngine e;
    e.prepare (sr, bloc);
    e.params.set (FmIdx::enabled, 1.0f);
    e.params.set (FmIdx::filterType, 3.0f);
    for (int i = 0; i < FmParams::nombre; ++i)
    {
        if (! FmParams::desc (i).modulatable) continue;
        auto& m = e.params.mods[(size_t) i];
        // The sign alternates with the index, so neighbouring parameters are pushed in opposite
        // directions within one render.
        m.pressure.store (i % 2 ? 1.0e6f : -1.0e6f);
        m.cc74.store (3.0e4f);
        m.keyFollow.store (-1.0e5f);
        m.keyCurve[0] = 255;
        m.slewRise.store (5.0f);
    }
    const auto out = rendre (e, midi, 4096);
    EXPECT_TRUE (testsupport::allFinite (out));
    EXPECT_LE (testsupport::peakAbs (out), 1.0f);
}

TEST (FmEngine, SlideToVolumeAndMonoRestartGlide)
{
    for (int timbre : { 0, 127 })
    {
        Moteur m;
        m.e.params.set (FmIdx::slideDest, 3.0f);
        m.e.params.set (FmIdx::slideAmt, 1.0f);
        juce::MidiBuffer midi;
        // Events at the same sample keep the order in which they were added, so the note starts
        // with the slide already in place. The other way round it would begin on the channel's
        // earlier value.
        midi.addEvent (juce::MidiMessage::controllerEvent (2, 74, timbre), 0);
        midi.addEvent (noteOn (69), 0);
        const auto out = rendre (m.e, midi, 4800);
        // The peak is taken over the whole render, so the attack must be silent too.
        if (timbre == 0) EXPECT_EQ (testsupport::peakAbs (out), 0.0f);    // a slide of 0 silences the carriers
        else EXPECT_GT (testsupport::peakAbs (out), 0.005f);
    }

    // Mono without legato: the sounding voice restarts on the new key and glides from the old pitch.
    Moteur m;
    m.e.params.set (FmIdx::playMode, 1.0f);
    m.e.params.set (FmIdx::glide, 50.0f);
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (81, 2), 0);
    midi.addEvent (noteOn (69, 3), 2400);
    rendre (m.e, midi, 2400 + bloc);
    EXPECT_EQ (m.voixActives(), 1);
    // From key 81 down to 69 the glide starts at +12. With 50 ms, or 2400 samples, one block takes
    // off 1.28 and leaves 10.72.
    for (auto* v : m.e.voix)
        if (v->isActive())
            EXPECT_NEAR (v->glisseRestante(), 12.0f - 12.0f * bloc / 2400.0f, 0.05f);
}

TEST (FmEngine, SixtyFourHeldNotesChangingEveryBlockNeverAllocate)
{
    Moteur m;
    // The engine is built with a limit of 16 voices, so it is raised for 64 notes to sound
    // together.
    m.e.synth.maxPolyphony = 64;
    juce::AudioBuffer<float> b (2, bloc);
    juce::MidiBuffer midi;
    for (int i = 0; i < 12; ++i)
    {
        testsupport::changingNotesBlock (midi, i, bloc);
        b.clear();
        // Created after the MIDI is ready, and read into n before the expectations run, so that
        // only processBlock is counted.
        testsupport::ScopedAllocationCount compte;
        m.e.processBlock (b, midi);
        const long n = compte.count();
        // The first two blocks are warm-up and may still allocate; the ten after them may not.
        if (i >= 2) EXPECT_EQ (n, 0) << "block " << i;
        EXPECT_EQ (m.e.synth.getNoteTable().getNumHeldNotes(), 64) << "block " << i;
    }
    EXPECT_TRUE (testsupport::allFinite (b));
}
