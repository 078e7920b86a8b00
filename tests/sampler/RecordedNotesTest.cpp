/*
 * Runs note detection on real instrument recordings, then follows its answer through the audio
 * file import. The helpers bring each recording to mono at one common rate, so that find sees
 * comparable input and two recordings can be added sample by sample. The import test writes such a
 * mix to disk, because the importer takes paths, and checks that the zone's root follows first the
 * detected note and then the chosen one. The tests rely on sample files installed on the system.
 */
#include "engines/sampler/RecordedNotes.h"
#include "engines/sampler/AudioFileMapping.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <algorithm>

namespace
{
constexpr double rate = 44100.0;

/** An lmms recording as one channel (the mean of its channels) at 44.1 kHz, played `speed` times
    faster (1.5 raises it a fifth). */
juce::AudioBuffer<float> recording (const char* name, double speed = 1.0)
{
    const auto f = testsupport::systemFile ((juce::String ("/usr/share/lmms/samples/instruments/") + name + ".ogg").toRawUTF8());
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> r (formats.createReaderFor (f));
    // An unreadable file gives an empty buffer, which the tests that need the sound catch by
    // asserting a length above zero.
    if (r == nullptr)
        return {};
    juce::AudioBuffer<float> in ((int) r->numChannels, (int) r->lengthInSamples);
    r->read (&in, 0, in.getNumSamples(), 0, true, true);
    std::vector<float> mono ((size_t) in.getNumSamples(), 0.0f);
    for (int c = 0; c < in.getNumChannels(); ++c)
        for (int i = 0; i < in.getNumSamples(); ++i)
            mono[(size_t) i] += in.getSample (c, i) / (float) in.getNumChannels();
    // Source samples consumed per output sample: a 44.1 kHz file at speed 1.5 gives 1.5, so the
    // result has two thirds of the length and sounds a fifth higher.
    const double step = speed * r->sampleRate / rate;
    // The four samples held back keep the interpolator's reads inside mono at the end of the
    // recording.
    juce::AudioBuffer<float> out (1, (int) ((double) mono.size() / step) - 4);
    juce::LagrangeInterpolator interp;
    interp.process (step, mono.data(), out.getWritePointer (0), out.getNumSamples());
    return out;
}

juce::AudioBuffer<float> mix (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    juce::AudioBuffer<float> m (1, std::max (a.getNumSamples(), b.getNumSamples()));
    // A new buffer's contents are undefined and addFrom adds to what is there, so it has to start
    // from zero. Where one recording is shorter, the tail holds the other alone.
    m.clear();
    // At half level each, two full-scale recordings still sum to no more than full scale.
    m.addFrom (0, 0, a, 0, 0, a.getNumSamples(), 0.5f);
    m.addFrom (0, 0, b, 0, 0, b.getNumSamples(), 0.5f);
    return m;
}

// Takes a copy, so the caller's order survives; the import test needs that order, as the first
// note found becomes the root.
std::vector<int> sorted (std::vector<int> v)
{
    std::sort (v.begin(), v.end());
    return v;
}
} // namespace

TEST (RecordedNotes, TwoNotesTogetherAreBothNamed)
{
    const auto piano = recording ("piano01");
    ASSERT_GT (piano.getNumSamples(), 0) << "lmms-common is needed";
    const struct
    {
        const char* what;
        juce::AudioBuffer<float> audio;
        std::vector<int> notes;
    } cases[] = {
        { "piano C4 and its fifth", mix (piano, recording ("piano01", 1.4983)), { 60, 67 } },
        { "piano C4 and trumpet A4", mix (piano, recording ("trumpet01")), { 60, 69 } },
        { "a violin's double stop", recording ("violin_double_stop01"), { 62, 71 } },
    };
    // The speed 1.4983 is 2^(7/12), seven semitones, which turns note 60 into 67. The whole list
    // is compared, so an extra note fails as well as a missing one.
    for (const auto& c : cases)
        EXPECT_EQ (sorted (RecordedNotes::find (c.audio, rate)), c.notes) << c.what;
}

TEST (RecordedNotes, OneNoteIsOneNoteAndSilenceNone)
{
    // Rich single notes: a cello whose low fundamental is weak under its partials, organs with
    // octave stops, a piano, a trumpet, a flute.
    for (const char* name : { "piano01", "piano02", "trumpet01", "flute01", "violin_pizzicato01", "cello01", "church_organ01",
                              "church_organ02" })
        EXPECT_LE (RecordedNotes::find (recording (name), rate).size(), 1u) << name;

    juce::AudioBuffer<float> silence (1, 44100);
    silence.clear();
    EXPECT_TRUE (RecordedNotes::find (silence, rate).empty());
    // This buffer is never filled, so the empty answer has to come from its length and not from
    // its contents.
    EXPECT_TRUE (RecordedNotes::find (juce::AudioBuffer<float> (1, 2047), rate).empty());
    EXPECT_TRUE (RecordedNotes::find (juce::AudioBuffer<float>(), rate).empty());
}

TEST (RecordedNotes, TheImportAsksWhichNoteAndTakesTheAnswer)
{
    const auto twoNotes = mix (recording ("piano01"), recording ("piano01", 1.4983));
    ASSERT_GT (twoNotes.getNumSamples(), 0) << "lmms-common is needed";
    const auto folder = testsupport::testHome().getChildFile ("recorded-notes");
    folder.createDirectory();
    const auto file = folder.getChildFile ("two.wav");
    // A FileOutputStream opens an existing file at its end, so a file left by an earlier run would
    // be appended to.
    file.deleteFile();
    {
        juce::WavAudioFormat wav;
        // The writer owns the stream. Both are destroyed at the end of this block, which completes
        // the file before the import opens it.
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (file), rate, 1, 16, {}, 0));
        ASSERT_NE (w, nullptr);
        ASSERT_TRUE (w->writeFromAudioSampleBuffer (twoNotes, 0, twoNotes.getNumSamples()));
    }
    const auto single = testsupport::systemFile ("/usr/share/lmms/samples/instruments/piano01.ogg");

    SamplerEngine layer;
    const auto r = AudioFileMapping::importAudioFiles (layer, { file.getFullPathName() });
    EXPECT_EQ (r.zonesAdded, 1);
    // Asserted, not just expected, because the next line takes element 0.
    ASSERT_EQ (r.twoNotes.size(), 1u);
    const auto& q = r.twoNotes[0];
    EXPECT_EQ (sorted (q.notes), (std::vector<int> { 60, 67 }));
    for (const char* text : { "two.wav", "C4", "G4", "which note" })
        EXPECT_TRUE (q.question.contains (text)) << q.question;
    ASSERT_EQ (layer.layerZones.size(), 1u);
    // Until an answer is given the zone already has a usable root, the first note in the
    // question's own order.
    EXPECT_EQ (layer.layerZones[0].rootKey, q.notes[0]);

    // The question carries the sample index, so the answer reaches the right sample without
    // searching for it by name.
    AudioFileMapping::setRoot (layer, q.sampleIndex, q.notes[1]);
    EXPECT_EQ (layer.layerZones[0].rootKey, q.notes[1]);

    // A recording of one note asks nothing.
    SamplerEngine other;
    EXPECT_TRUE (AudioFileMapping::importAudioFiles (other, { single.getFullPathName() }).twoNotes.empty());
    EXPECT_EQ (other.layerZones[0].rootKey, 60);
}
