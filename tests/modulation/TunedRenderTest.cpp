// A note rendered through the processor lands on the pitch that the loaded Scala tuning gives it.
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/SoundEngines.h"
#include "core/midi/MicrotonalTuning.h"
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

// Writes a sine to a WAV file, maps it to a zone of the first sampler layer, loads a Scala file,
// plays one key and compares the strongest frequency with the one computed from centsFor. The
// processor is prepared before the layer is filled, and the tuning is loaded and enabled before
// propagateTuning is called. Without the Scala file on the system the test is skipped.
TEST (TunedRender, SampledNoteFollowsTheScalaTuning)
{
    const auto scl = testsupport::systemFile ("/usr/share/yoshimi/examples/Microtonal Tuning Demo.scl");
    if (! scl.existsAsFile()) GTEST_SKIP() << "yoshimi-data is not installed";

    // A 440 Hz sine as a sample with root A4, on sampler layer 1 alone.
    auto tone = testsupport::testHome().getChildFile ("tuned-a440.wav");
    {
        // 88200 samples are two seconds at 44100 Hz.
        juce::AudioBuffer<float> b (1, 88200);
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) i / 44100.0f));
        juce::WavAudioFormat wav;
        // The writer takes ownership of the stream. Both are destroyed at the end of this block,
        // which completes the file before importSampleFile reads it.
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (tone), 44100.0, 1, 16, {}, 0));
        ASSERT_NE (w, nullptr);
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    }

    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    SoundEngines engines (*owned);
    PerformanceSide perf (*owned);
    p.setRateAndBufferSizeDetails (44100.0, 512);
    p.prepareToPlay (44100.0, 512);
    for (auto& active : MixerValues (*owned).moogActive) active = false;
    engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    auto& layer = engines.samplerLayers[0];
    const int index = layer.importSampleFile (tone);
    ASSERT_GE (index, 0);
    SF2Zone zone;
    zone.sampleIndex = index;
    // MIDI key 69 is A4, the pitch of the recorded sine, so that key plays the sample at its own
    // speed.
    zone.rootKey = 69;
    layer.addZone (zone);

    ASSERT_TRUE (perf.tuning.loadSclFile (scl));
    perf.tuning.enabled = true;
    perf.propagateTuning();

    const int key = 64;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, key, (juce::uint8) 100), 0);
    auto out = testsupport::render (p, midi, 44100.0, 512, 1.0);

    const double deviationCents = perf.tuning.centsFor (key);
    ASSERT_GT (std::abs (deviationCents), 1.0) << "the chosen key must move away from equal temperament";
    // Key 64 lies five semitones below 69, about 329.6 Hz in equal temperament; the deviation in
    // cents is then added in the exponent.
    const double expected = 440.0 * std::pow (2.0, (key - 69) / 12.0 + deviationCents / 1200.0);
    // Analysis starts 4096 samples in, past the note's onset. The tolerance of 0.3 % is about 5
    // cents.
    EXPECT_NEAR (testsupport::peakFrequency (out.getReadPointer (0, 4096), 32768, 44100.0), expected, expected * 0.003)
        << "deviation " << deviationCents << " cents";
}
