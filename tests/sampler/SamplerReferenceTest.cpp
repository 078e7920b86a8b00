// The block-wise sampler voice against the per-sample voice it replaced: the same notes through
// both must sound the same (difference at least 60 dB below the signal), with the same lengths.
#include "ReferenceSamplerVoice.h"
#include "SamplerTestRig.h"
#include <functional>
#include <random>

namespace
{
/** A sample with a few partials and a little noise, so interpolation errors would show. */
std::vector<int16_t> richTone (int frames, double hz, double rate, uint32_t seed)
{
    // A fixed seed per call gives the same frames each time, so both rigs are built from identical
    // data.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> u (-1.0, 1.0);
    std::vector<int16_t> d ((size_t) frames);
    for (int i = 0; i < frames; ++i)
    {
        const double t = 2.0 * 3.141592653589793 * hz * i / rate;
        const double v = 0.45 * std::sin (t) + 0.2 * std::sin (3.0 * t + 0.3) + 0.1 * std::sin (7.0 * t) + 0.02 * u (rng);
        // The parts add up to at most 0.45 + 0.2 + 0.1 + 0.02 = 0.77, and 0.77 x 0.8 x 32767 is
        // about 20,185, so the cast to 16 bits can't overflow.
        d[(size_t) i] = (int16_t) std::lround (v * 32767.0 * 0.8);
    }
    return d;
}

// Swaps all voices of a rig for reference ones, leaving its bank, settings and synth as they are.
// Call it before any note is played, since the voices it removes take their notes with them.
void useReferenceVoices (SamplerTestRig& rig)
{
    // Copied before clearVoices(), which destroys the voice that holds it. The reference voices
    // need the same callback to be configured as the present ones are.
    auto callback = rig.voice (0)->configureCallback;
    rig.layer.synth.clearVoices();
    for (int i = 0; i < SamplerEngine::numVoices; ++i)
    {
        // The synth owns the voice once addVoice() has taken it and deletes it with the rig.
        auto* v = new reference::SamplerVoice();
        v->setLayer (&rig.layer);
        v->configureCallback = callback;
        rig.layer.synth.addVoice (v);
    }
}

// The result of one comparison. signalRms is the level of the reference output, differenceDb the
// energy of the difference relative to it, and the two counts are the voices still active when
// rendering stops, which differ if a note ends in one rig and not in the other.
struct Outcome
{
    double signalRms = 0.0, differenceDb = 0.0;
    int activeFast = 0, activeReference = 0;
};

/** Renders the same MIDI through a rig with the present voices and one with the reference voices,
    each given its sound by `load` (with a file name of its own). */
Outcome compareLoaded (const std::function<bool (SamplerTestRig&, const char*)>& load, const std::function<void (SamplerTestRig&)>& setUp,
                       const std::function<void (SamplerTestRig&)>& play, int samples)
{
    SamplerTestRig fast, ref;
    EXPECT_TRUE (load (fast, "fast.sf2"));
    EXPECT_TRUE (load (ref, "ref.sf2"));
    useReferenceVoices (ref);
    for (auto* r : { &fast, &ref })
    {
        // Settings come before notes. play() only queues events at absolute times, and both rigs
        // stand at time 0, so they receive the same MIDI at the same samples.
        setUp (*r);
        play (*r);
    }
    const auto a = fast.render (samples);
    const auto b = ref.render (samples);
    Outcome o;
    double sig = 0.0, diff = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
        {
            const double x = b.getSample (ch, i), d = a.getSample (ch, i) - x;
            sig += x * x;
            diff += d * d;
        }
    // Divided by 2 x samples because the sum runs over both channels.
    o.signalRms = std::sqrt (sig / (2.0 * samples));
    // A difference of a thousandth of the signal's amplitude reads as -60 dB. The small constants
    // keep the logarithm finite: no difference at all gives a very low figure, while two silent
    // renders give 0 dB and so fail the limit instead of passing it.
    o.differenceDb = 10.0 * std::log10 ((diff + 1.0e-30) / (sig + 1.0e-30));
    o.activeFast = fast.activeVoices();
    o.activeReference = ref.activeVoices();
    EXPECT_TRUE (testsupport::allFinite (a));
    return o;
}

Outcome compare (const Sf2TestBank& bank, const std::function<void (SamplerTestRig&)>& setUp,
                 const std::function<void (SamplerTestRig&)>& play, int samples)
{
    return compareLoaded ([&bank] (SamplerTestRig& r, const char* name) { return r.load (bank, name); }, setUp, play, samples);
}

/** The rich tone as a 24-bit recording: finer than 16-bit steps, so the layer keeps it as floats. */
juce::File writeToneWav24 (const juce::File& file)
{
    const auto tone = richTone (30000, 220.0, 44100.0, 3);
    juce::AudioBuffer<float> audio (1, (int) tone.size());
    // Scaling by 0.9 and adding 0 to 6e-5 in a cycle of seven puts frames between the 16-bit steps
    // (about 3.05e-5), so rounding them to 16 bits would lose something.
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, (float) tone[(size_t) i] / 32768.0f * 0.9f + 1.0e-5f * (float) (i % 7));
    // An output stream on an existing file writes after its present content, so a file left by an
    // earlier run has to go first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    // The writer takes over the released stream. It is destroyed when this function returns, which
    // completes the file before the caller opens it.
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (file.createOutputStream().release(), 44100.0, 1, 24, {}, 0));
    EXPECT_NE (w, nullptr);
    if (w != nullptr)
        w->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return file;
}

// Root key 57 matches the 220 Hz tone, and the loop runs from frame 2000 to 27000. For a pair,
// sample types 4 and 2 mark left and right, and generator 17 pans the two zones hard to either
// side. The right tone is 220.5 Hz with its own noise, so swapped or doubled channels would show
// in the difference.
Sf2TestBank toneBank (bool loop, bool stereoPair)
{
    Sf2TestBank b;
    const uint32_t frames = 30000;
    b.addSample ("left", richTone ((int) frames, 220.0, 44100.0, 1), 2000, frames - 3000, 44100, 57, stereoPair ? 4 : 1);
    std::vector<Sf2TestBank::Bag> bags;
    Sf2TestBank::Bag left { Sf2TestBank::gen (54, loop ? 1 : 0) };
    if (stereoPair)
    {
        b.addSample ("right", richTone ((int) frames, 220.5, 44100.0, 2), 2000, frames - 3000, 44100, 57, 2);
        left.push_back (Sf2TestBank::gen (17, -500));
        // The sample index is the last generator of its zone, as the SoundFont format requires;
        // the others go before it.
        left.push_back (Sf2TestBank::gen (53, 0));
        bags.push_back (left);
        bags.push_back ({ Sf2TestBank::gen (54, loop ? 1 : 0), Sf2TestBank::gen (17, 500), Sf2TestBank::gen (53, 1) });
    }
    else
    {
        left.push_back (Sf2TestBank::gen (53, 0));
        bags.push_back (left);
    }
    b.addInstrument ("tone", bags);
    b.addPreset ("Tone", 0, { { Sf2TestBank::gen (41, 0) } });
    return b;
}

/** Chords with different velocities, released while the loop plays, tails to silence. */
void chords (SamplerTestRig& r)
{
    // From 17 semitones below the root to 26 above, so the sample is read at about 0.37 to 4.5
    // times its own speed. In a one-shot zone key 83 therefore runs out about 6,700 samples after
    // its start, long before its note-off.
    const int keys[] = { 40, 47, 52, 57, 64, 69, 76, 83 };
    for (int k = 0; k < 8; ++k)
    {
        r.at (k * 700, juce::MidiMessage::noteOn (2 + k, keys[k], (juce::uint8) (50 + 9 * k)));
        r.at (30000 + k * 900, juce::MidiMessage::noteOff (2 + k, keys[k]));
    }
}

/** Notes bent up and down while they sound, with pressure. */
void bentNotes (SamplerTestRig& r)
{
    for (int k = 0; k < 6; ++k)
    {
        const int ch = 2 + k;
        r.at (k * 300, juce::MidiMessage::noteOn (ch, 50 + 5 * k, (juce::uint8) 100));
        for (int t = 0; t < 40; ++t)
        {
            // The wheel stays between 2192 and 14192, inside its 14-bit range, and each note has
            // its own channel and phase (k), so the notes bend independently.
            r.at (k * 300 + 500 + t * 700, juce::MidiMessage::pitchWheel (ch, 8192 + (int) (6000.0 * std::sin (0.3 * t + k))));
            r.at (k * 300 + 600 + t * 700, juce::MidiMessage::channelPressureChange (ch, (t * 11 + k * 7) % 128));
        }
        r.at (30000 + k * 500, juce::MidiMessage::noteOff (ch, 50 + 5 * k));
    }
}

/** A dense texture: 48 overlapping notes over every channel, some short, some long. */
void texture (SamplerTestRig& r)
{
    // Seeded afresh on each call: the two rigs call this separately and must get the same notes.
    std::mt19937 rng (7);
    for (int k = 0; k < 48; ++k)
    {
        const int ch = 2 + k % 15, key = 30 + (int) (rng() % 60), start = (int) (rng() % 30000);
        r.at (start, juce::MidiMessage::noteOn (ch, key, (juce::uint8) (30 + rng() % 97)));
        // Notes last 2000 to 21999 samples, so the last possible note-off is at 51998, inside both
        // the 80000 and the 60000 samples that the tests render.
        r.at (start + 2000 + (int) (rng() % 20000), juce::MidiMessage::noteOff (ch, key));
    }
}

void plain (SamplerTestRig&) {}
void shaped (SamplerTestRig& r)
{
    r.layer.voiceFx.filterEnabled = true;
    r.layer.voiceFx.filterCutoffHz = 1500.0f;
    r.layer.voiceFx.cutoffModAll.pressure = 1.0f;   // the filter glides with pressure
    r.layer.voiceFx.driveEnabled = true;
}
} // namespace

TEST (SamplerReference, BlockVoiceSoundsLikeThePerSampleVoice)
{
    struct Case
    {
        const char* name;
        bool loop, stereoPair;
        void (*setUp) (SamplerTestRig&);
        void (*play) (SamplerTestRig&);
    };
    const Case cases[] = {
        { "looped zone", true, false, plain, chords },
        { "one-shot zone", false, false, plain, chords },
        { "stereo pair", true, true, plain, chords },
        { "pitch-bent notes through filter and drive", true, true, shaped, bentNotes },
        { "dense texture", true, true, plain, texture },
        { "dense one-shot texture with filter", false, false, shaped, texture },
    };
    for (const auto& c : cases)
    {
        const auto o = compare (toneBank (c.loop, c.stereoPair), c.setUp, c.play, 80000);
        // Checks that the reference really sounded, so that the figure below compares music and
        // not near-silence.
        EXPECT_GT (o.signalRms, 0.01) << c.name;
        EXPECT_LE (o.differenceDb, -60.0) << c.name;
        EXPECT_EQ (o.activeFast, o.activeReference) << c.name << ": notes end at the same time";
    }
}

TEST (SamplerReference, FloatRecordingSoundsLikeThePerSampleVoice)
{
    // An imported 24-bit recording plays from its float frames, without a loop: chords far above
    // and below its root run to the end of the recording, and a texture overlaps them.
    const auto file = writeToneWav24 (testsupport::testHome().getChildFile ("tone24.wav"));
    // The name is ignored because both rigs import the same recording. Importing gives only a
    // sample, at index 0 here, so the lambda adds the zone that makes it playable, with the tone's
    // 220 Hz at key 57.
    auto load = [&file] (SamplerTestRig& r, const char*) {
        const bool imported = r.layer.importSampleFile (file) == 0;
        SF2Zone z;
        z.sampleIndex = 0;
        z.rootKey = 57;
        r.layer.addZone (z);
        EXPECT_TRUE (imported && ! r.layer.layerSamples.empty() && r.layer.layerSamples[0].playback != nullptr
                     && ! r.layer.layerSamples[0].playback->is16Bit()) << "the recording is kept as floats";
        return imported;
    };
    // Each pass builds two new rigs inside compareLoaded(), so no notes or voices carry over from
    // the chords to the texture.
    for (auto* play : { chords, texture })
    {
        const auto o = compareLoaded (load, plain, play, 80000);
        EXPECT_GT (o.signalRms, 0.01);
        EXPECT_LE (o.differenceDb, -60.0);
        EXPECT_EQ (o.activeFast, o.activeReference) << "notes end at the same time";
    }
}

TEST (SamplerReference, RealPianoTextureSoundsTheSame)
{
    const juce::File bank ("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    // The bank belongs to the system, not to the tests, so a machine without it skips the test
    // instead of failing it.
    if (! bank.existsAsFile())
        GTEST_SKIP() << "FluidR3_GM.sf2 is not installed";
    SamplerTestRig fast, ref;
    juce::String err;
    ASSERT_TRUE (fast.layer.loadSF2 (bank, err)) << err;
    ASSERT_TRUE (ref.layer.loadSF2 (bank, err)) << err;
    useReferenceVoices (ref);
    for (auto* r : { &fast, &ref })
        texture (*r);
    const auto a = fast.render (60000);
    const auto b = ref.render (60000);
    double sig = 0.0, diff = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 60000; ++i)
        {
            const double d = (double) a.getSample (ch, i) - b.getSample (ch, i);
            sig += (double) b.getSample (ch, i) * b.getSample (ch, i);
            diff += d * d;
        }
    // The reference needs real energy here because it is the divisor in the next line, which has
    // no small constant to guard it.
    EXPECT_GT (sig, 1.0);
    EXPECT_LE (10.0 * std::log10 ((diff + 1.0e-30) / sig), -60.0);
}
