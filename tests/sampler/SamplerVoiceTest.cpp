#include "SamplerTestRig.h"
#include "engines/sampler/ZoneEnvelope.h"
#include <gtest/gtest.h>

namespace
{
using B = Sf2TestBank;

double rmsOf (const juce::AudioBuffer<float>& b, int from, int len) { return testsupport::rms (b.getReadPointer (0) + from, len); }

/** A rig playing the sine bank with the zones' own envelopes. */
struct VoiceRig : SamplerTestRig
{
    explicit VoiceRig (bool loop = true, std::vector<B::Gen> gens = {})
    {
        load (sineBank (std::move (gens), 4410, loop));
        layer.env.enabled = false;
    }
};

/** The 441 Hz sine's level through a zone with `gens` over the zone without them, both at
    `velocity`, over `length` samples from `from` (dB; silence reads as far below). */
double zoneOverPlainDb (const std::vector<B::Gen>& gens, int velocity, int from, int length, const char* what)
{
    VoiceRig moved (true, gens), plain;
    moved.noteOn (69, velocity);
    plain.noteOn (69, velocity);
    const auto a = moved.render (from + length), b = plain.render (from + length);
    EXPECT_TRUE (testsupport::allFinite (a)) << what;
    return 20.0 * std::log10 (std::max (rmsOf (a, from, length), 1e-9) / rmsOf (b, from, length));
}
} // namespace

TEST (SamplerVoice, EnvelopeFloorsAndStages)
{
    VoiceRig rig (true, { B::gen (34, -12000), B::gen (38, -12000) });   // attack, release ~1 ms
    rig.noteOn (69, 127);
    rig.render (SamplerTestRig::block);
    auto* v = rig.voicePlaying (69);
    ASSERT_NE (v, nullptr);
    EXPECT_EQ (v->getEnvStage(), 4);    // 3 ms attack floor (132 samples) done, no decay, sustain 0 dB
    EXPECT_DOUBLE_EQ (v->getEnvLevel(), 1.0);
    rig.noteOff (69);
    rig.render (SamplerTestRig::block);   // 15 ms release floor: still sounding after 256 samples
    ASSERT_NE (rig.voicePlaying (69), nullptr);
    EXPECT_EQ (rig.voicePlaying (69)->getEnvStage(), 5);
    rig.render (6144);   // 9.2 time constants of 15 ms: about 6,100 samples
    EXPECT_EQ (rig.activeVoices(), 0);

    VoiceRig quiet (true, { B::gen (37, 1000), B::gen (36, -12000) });   // sustain 100 dB, short decay
    quiet.noteOn (69, 127);
    quiet.render (4096);
    ASSERT_NE (quiet.voicePlaying (69), nullptr);   // held: silent but not ended
    EXPECT_EQ (quiet.voicePlaying (69)->getEnvLevel(), 0.0);
    EXPECT_LT (testsupport::peakAbs (quiet.render (SamplerTestRig::block)), 1e-6f);
}

TEST (SamplerVoice, SampleEndAndLoop)
{
    VoiceRig oneShot (false);
    oneShot.noteOn (69);
    oneShot.render (4096);
    ASSERT_NE (oneShot.voicePlaying (69), nullptr);
    oneShot.render (512);   // 4,410 frames at ratio 1: ended while the key is held
    EXPECT_EQ (oneShot.activeVoices(), 0);

    VoiceRig looped (true);
    looped.noteOn (69);
    const auto audio = looped.render (44100);
    EXPECT_EQ (looped.activeVoices(), 1);
    EXPECT_GT (rmsOf (audio, 40000, 4000), 0.1);
}

TEST (SamplerVoice, VelocityPressureAndSolo)
{
    VoiceRig loud, soft;
    loud.noteOn (69, 127);
    soft.noteOn (69, 1);
    const auto a = loud.render (8192), b = soft.render (8192);
    EXPECT_NEAR (rmsOf (b, 4096, 4000) / rmsOf (a, 4096, 4000), 0.15 / (127.0 * 129.0 / 16383.0), 0.01);

    // Pressure at or below the threshold silences the note; a note without pressure plays fully.
    VoiceRig pressed;
    pressed.layer.pressureThreshold = 0.3f;
    pressed.noteOn (69, 127);
    pressed.at (pressed.now + 10, juce::MidiMessage::channelPressureChange (2, 20));   // 0.16
    pressed.render (22050);   // the level follows with a 25 ms smoothing
    const auto silent = pressed.render (4096);
    EXPECT_LT (rmsOf (silent, 0, 4096), 1e-5);
    EXPECT_EQ (pressed.activeVoices(), 1);

    // Solo of another sample: the voice is silent and keeps its place.
    VoiceRig solo;
    solo.noteOn (69, 127);
    solo.render (1024);
    solo.layer.soloSample = 5;
    const auto muted = solo.render (2048);
    EXPECT_EQ (testsupport::peakAbs (muted), 0.0f);
    ASSERT_EQ (solo.activeVoices(), 1);
    solo.layer.soloSample = -1;
    EXPECT_GT (rmsOf (solo.render (1024), 0, 1024), 0.1);
}

TEST (SamplerVoice, PerNoteBendTranspositionAndTuning)
{
    VoiceRig rig;
    rig.noteOn (69, 127);
    rig.render (SamplerTestRig::block);
    auto* v = rig.voicePlaying (69);
    ASSERT_NE (v, nullptr);
    EXPECT_NEAR (v->getPitchRatio(), 1.0, 1e-9);
    rig.at (rig.now, juce::MidiMessage::pitchWheel (2, 8192 + (int) std::lround (8191.0 * 12.0 / 48.0)));
    rig.render (SamplerTestRig::block);
    EXPECT_NEAR (v->getPitchRatio(), 2.0, 2e-3);
    rig.at (rig.now, juce::MidiMessage::pitchWheel (2, 8192));
    rig.render (SamplerTestRig::block);

    // Layer transpose +12 doubles the played frequency.
    rig.layer.tuneSemis = 12.0f;
    const auto up = rig.render (8192);
    EXPECT_NEAR (testsupport::peakFrequency (up.getReadPointer (0), 8192, 44100.0), 882.0, 5.0);
    rig.layer.tuneSemis = 0.0f;

    // A twelve-tone tuning whose key 69 sounds a semitone above 440 Hz: +100 cents.
    MicrotonalTuning tuning;
    ASSERT_TRUE (tuning.setSclText (MicrotonalTuning::scaleTET (12)));
    tuning.setRoot (69, 440.0f * std::exp2 (1.0f / 12.0f));
    tuning.enabled = true;
    ASSERT_NEAR (tuning.centsFor (69), 100.0f, 0.01f);
    rig.layer.setMicrotonalTuning (&tuning);
    rig.noteOn (69, 127, 3);
    rig.render (SamplerTestRig::block);
    auto* tuned = rig.voicePlaying (69);
    for (int i = 0; i < 64; ++i)
        if (rig.voice (i)->isActive() && rig.voice (i)->getCurrentlyPlayingNote().midiChannel == 3) tuned = rig.voice (i);
    EXPECT_NEAR (tuned->getPitchRatio(), std::exp2 (1.0 / 12.0), 1e-5);
    rig.layer.setMicrotonalTuning (nullptr);
}

TEST (SamplerVoice, EmptySampleLeavesTheVoiceFree)
{
    SamplerEngine layer;
    layer.prepare (44100.0, 256);
    SF2Zone z;
    z.sampleIndex = 0;   // no sample loaded at index 0
    layer.restoreZoneSnapshot ({ z });
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    juce::AudioBuffer<float> buf (2, 256);
    buf.clear();
    layer.processBlock (buf, midi);
    for (int i = 0; i < 64; ++i)
    {
        auto* v = dynamic_cast<OndavellVoice*> (layer.synth.getVoice (i));
        EXPECT_FALSE (v->isActive());
        EXPECT_EQ (v->getCurrentAmplitude(), 0.0f);
    }
    EXPECT_EQ (testsupport::peakAbs (buf), 0.0f);
}

// A zone's low-pass as banks voice it, on the 441 Hz sine against the same zone unfiltered at the
// same velocity: a two-pole response at the cutoff (initialFilterFc in cents of 8.176 Hz), which
// no velocity moves (modulators are not played), a resonance peak of initialFilterQ with half its
// height taken off the level, and the modulation envelope opening the cutoff and closing it again as it decays.
TEST (SamplerVoice, TheZonesLowPassFollowsItsCutoffResonanceVelocityAndModulationEnvelope)
{
    constexpr uint16_t opCutoff = 8, opQ = 9, opEnvToCutoff = 11, opAttack = 26, opDecay = 28, opSustain = 29;
    const std::vector<B::Gen> opening { B::gen (opCutoff, 4504), B::gen (opEnvToCutoff, 2400), B::gen (opAttack, -12000),
                                        B::gen (opDecay, 0), B::gen (opSustain, 1000) };
    struct Case
    {
        const char* what;
        std::vector<B::Gen> gens;
        int velocity, from;
        double db;   // the filtered zone over the unfiltered one
    };
    const Case cases[] = {
        { "cutoff two octaves below the note", { B::gen (opCutoff, 4504) }, 64, 8192, -24.1 },
        { "velocity 127 leaves the cutoff where it is too", { B::gen (opCutoff, 4504) }, 127, 8192, -24.1 },
        { "velocity 40 leaves it there as well", { B::gen (opCutoff, 4504) }, 40, 8192, -24.1 },
        { "a 20 dB peak on the note, 10 dB off the level", { B::gen (opCutoff, 6904), B::gen (opQ, 200) }, 100, 8192, 6.99 },
        { "the envelope at its peak puts the cutoff on the note", opening, 100, 441, -3.3 },
        { "the envelope decayed to nothing after 1 s", opening, 100, 48000, -24.1 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (zoneOverPlainDb (c.gens, c.velocity, c.from, 2048, c.what), c.db, 0.6) << c.what;
}

// What a zone's LFOs, modulation envelope, volume envelope delay and a level above full do to the
// 441 Hz sine, against the same zone without them at the same velocity. The modulation LFO (1 Hz)
// reaches its peak at 0.25 s and its trough at 0.75 s; on the cutoff (two octaves under the note,
// 2400 cents of reach) it opens onto the note and closes four octaves under it; on the level it
// takes 6 dB off at the trough and adds nothing at the peak.
TEST (SamplerVoice, TheZonesLfosDelayAndLevelAboveFull)
{
    constexpr uint16_t opCutoff = 8, opModLfoToCutoff = 10, opModLfoToVolume = 13, opModLfoHz = 22, opDelay = 33, opAtten = 48;
    const int oneHz = (int) std::lround (1200.0 * std::log2 (1.0 / 8.1757989));
    const std::vector<B::Gen> sweep { B::gen (opCutoff, 4504), B::gen (opModLfoToCutoff, 2400), B::gen (opModLfoHz, oneHz) };
    const std::vector<B::Gen> tremolo { B::gen (opModLfoToVolume, 60), B::gen (opModLfoHz, oneHz) };
    struct Case
    {
        const char* what;
        std::vector<B::Gen> gens;
        int velocity, from;
        double db, tolerance;   // a negative tolerance: at most db
    };
    const Case cases[] = {
        { "the LFO's peak opens the cutoff onto the note", sweep, 100, 11025 - 512, -3.3, 1.0 },
        { "its trough closes it four octaves under", sweep, 100, 33075 - 512, -48.0, 2.0 },
        { "on the level: nothing at the peak", tremolo, 100, 11025 - 512, 0.0, 0.3 },
        { "6 dB off at the trough", tremolo, 100, 33075 - 512, -6.0, 0.3 },
        { "half a second's delay: silence", { B::gen (opDelay, -1200) }, 100, 10000, -100.0, -1.0 },
        { "after it the zone's level", { B::gen (opDelay, -1200) }, 100, 26000, 0.0, 0.2 },
        { "12 dB above full at velocity 40", { B::gen (opAtten, -120) }, 40, 8192, 12.0, 0.2 },
        { "at velocity 127 at most 4.15 dB above full", { B::gen (opAtten, -300) }, 127, 8192, 4.15, 0.2 },
    };
    for (const auto& c : cases)
    {
        const double db = zoneOverPlainDb (c.gens, c.velocity, c.from, 1024, c.what);
        if (c.tolerance < 0.0)
            EXPECT_LT (db, c.db) << c.what;
        else
            EXPECT_NEAR (db, c.db, c.tolerance) << c.what;
    }
}

// The modulation envelope's attack rises as the volume envelope's does: a line in level, so on the
// envelope's 96 dB scale it is past half at a tenth of the attack (fluidsynth opens a long attack as
// early); hold, then a line down to the sustain level.
TEST (SamplerVoice, TheModulationEnvelopeRisesAlongTheConvexCurve)
{
    SF2Zone z;
    z.modAttack = 1.0f;
    z.modHold = 0.5f;
    z.modDecay = 1.0f;
    z.modSustain = 0.25f;
    struct Case { double seconds; float value; };
    const Case cases[] = { { 0.0, 0.0f }, { 0.001, 0.0f }, { 0.01, 1.0f - 2.0f * 40.0f / 96.0f }, { 0.1, 1.0f - 40.0f / 96.0f },
                           { 0.5, 1.0f + 40.0f / 96.0f * std::log10 (0.5f) }, { 1.2, 1.0f }, { 2.0, 0.5f }, { 4.0, 0.25f } };
    for (const auto& c : cases)
        EXPECT_NEAR (ZoneFilter::modEnvelope (z, c.seconds, -1.0), c.value, 1e-4f) << c.seconds << " s";
}

TEST (SamplerVoice, ABanksZoneDecaysAlongTheOnePoleCurveToItsSustainLevel)
{
    // The decay time is the curve's time constant (timecents read as seconds): the level moves a
    // share 1 / (decay x rate) of its distance to the sustain level each frame, and settles there
    // once within 0.0001 of it.
    VoiceRig bank (true, { B::gen (36, 2961), B::gen (37, 80) });   // decay 5.53 s, sustain 8 dB
    ASSERT_FALSE (bank.layer.layerZones.empty());
    SF2Zone z = bank.layer.layerZones.front();
    EXPECT_NEAR (z.decay, std::exp2 (2961.0 / 1200.0), 1e-3);
    z.decay = 0.5f;   // short enough to reach the sustain level in the test
    z.attack = 0.0f;  // the 3 ms floor: 132.3 frames, then the decay from the next frame
    const double sustain = std::pow (10.0, -8.0 / 20.0);
    auto curve = [&] (double t) { return 20.0 * std::log10 (sustain + (1.0 - sustain) * std::exp (-t / z.decay)); };
    for (const double seconds : { 0.25, 1.0, 6.0 })
    {
        ZoneEnvelope e;
        e.start (z, 44100.0);
        const int decayStart = 134, frames = decayStart + (int) std::lround (seconds * 44100.0);
        std::vector<float> env ((size_t) frames);
        ASSERT_EQ (e.run (env.data(), frames), frames);
        EXPECT_NEAR (20.0 * std::log10 (env.back()), curve (seconds), 0.03) << seconds << " s";
        if (seconds > 5.0)
            EXPECT_EQ (e.stage, 4u) << "settled on the sustain level";
    }
}

TEST (SamplerVoice, AZoneTakesAnotherZonesEnvelopeLevelsOnlyWhereTheyMoveAlike)
{
    // A layered zone (the other half of a stereo pair) takes the primary zone's levels where its
    // envelope stands where the primary's stood; one field apart, or a chunk apart, it runs its own.
    SF2Zone z;
    z.attack = 0.004f; z.hold = 0.002f; z.decay = 0.3f; z.sustain = 12.0f; z.release = 0.2f;
    struct Case { const char* name; void (*change) (SF2Zone&); bool alike; };
    const Case cases[] = {
        { "the same shape", [] (SF2Zone&) {}, true },
        { "attack", [] (SF2Zone& s) { s.attack = 0.005f; }, false },
        { "hold", [] (SF2Zone& s) { s.hold = 0.003f; }, false },
        { "decay", [] (SF2Zone& s) { s.decay = 0.31f; }, false },
        { "sustain", [] (SF2Zone& s) { s.sustain = 11.0f; }, false },
        { "release", [] (SF2Zone& s) { s.release = 0.21f; }, false },
        { "delay", [] (SF2Zone& s) { s.delay = 0.001f; }, false },
    };
    for (const auto& c : cases)
    {
        SF2Zone other = z;
        c.change (other);
        ZoneEnvelope a, b;
        a.start (z, 44100.0);
        b.start (other, 44100.0);
        EXPECT_EQ (b.movesAs (a), c.alike) << c.name;
        // Alike, every chunk through attack, hold, decay, sustain and release gives the same levels.
        for (int chunk = 0; c.alike && chunk < 400; ++chunk)
        {
            if (chunk == 300) { a.stage = 5; b.stage = 5; }
            ASSERT_TRUE (b.movesAs (a)) << c.name << ", chunk " << chunk;
            float la[64], lb[64];
            const int na = a.run (la, 64), nb = b.run (lb, 64);
            ASSERT_EQ (na, nb);
            for (int i = 0; i < na; ++i) ASSERT_EQ (la[i], lb[i]) << c.name << ", chunk " << chunk;
        }
    }
    // A chunk apart, the same shape no longer moves alike.
    ZoneEnvelope a, b;
    a.start (z, 44100.0);
    b.start (z, 44100.0);
    float levels[64];
    a.run (levels, 64);
    EXPECT_FALSE (b.movesAs (a));
}
