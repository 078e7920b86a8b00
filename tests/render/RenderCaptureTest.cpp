// ondavell-render's capture options, run as a user runs them.
#include "tests/render/RenderRun.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace rendertest;

namespace
{
// Synthesises short bell sounds, passes them to the renderer as captured objects, and checks both
// the analysis table and the rendered audio. The partials' frequencies and decay times are chosen
// here, so the expected root, ring and ratio follow from the formula in the generator. A gain of
// zero gives a valid but silent file for the refusals.
juce::File dossier()
{
    auto d = testsupport::testHome().getChildFile ("render-capture");
    d.createDirectory();
    return d;
}

/** A struck-bell stand-in: two decaying partials, 1.5 s at 44.1 kHz. */
juce::File cloche (const juce::String& nom, float gain = 1.0f)
{
    const auto f = dossier().getChildFile (nom);
    // juce::FileOutputStream appends to an existing file, so an old one must go first; x.wav is
    // generated twice in one test.
    f.deleteFile();
    juce::AudioBuffer<float> b (1, 66150);
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        // Each partial falls by 60 dB in its own time: at t = 1.2 the first exponent is -3, a
        // factor of 0.001. That is the 1.2 s ring the analysis must find.
        const double t = i / 44100.0;
        b.setSample (0, i, gain * (float) (0.6 * std::pow (10.0, -3.0 * t / 1.2) * std::sin (2 * 3.14159265358979 * 440.0 * t)
                                           + 0.3 * std::pow (10.0, -3.0 * t / 0.6) * std::sin (2 * 3.14159265358979 * 1210.0 * t)));
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), 44100.0, 1, 16, {}, 0));
    w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    return f;
}
} // namespace

TEST (RenderCapture, AnalysePrintsTheTableAsJson)
{
    auto r = runRender ({ "--analyse-capture", cloche ("cloche.wav").getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    // Only the first line is parsed, as other text may follow the JSON in the captured output.
    const auto json = juce::JSON::parse (r.output.upToFirstOccurrenceOf ("\n", false, false));
    EXPECT_TRUE ((bool) json["ok"]);
    EXPECT_EQ (json["message"].toString(), "");
    EXPECT_NEAR ((double) json["root"], 440.0, 0.5);
    EXPECT_NEAR ((double) json["ring"], 1.2, 0.06);
    EXPECT_EQ ((int) json["count"], 2);
    ASSERT_EQ (json["ratios"].size(), 2);
    // Ratios are relative to the root: 1210 / 440 = 2.75 for the second partial.
    EXPECT_NEAR ((double) json["ratios"][1], 1210.0 / 440.0, 0.005);
    EXPECT_EQ ((int) json["hitCount"], 2880);
    EXPECT_EQ (json["name"].toString(), "cloche");

    // The reason must appear twice, in the JSON message and in a CAPTURE line that names the file.
    r = runRender ({ "--analyse-capture", cloche ("muet.wav", 0.0f).getFullPathName() });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (r.output.contains ("\"message\": \"The sound is silent.\"")) << r.output;
    EXPECT_TRUE (r.output.contains ("CAPTURE: muet.wav: The sound is silent.")) << r.output;
}

TEST (RenderCapture, CapturedObjectsRender)
{
    const auto midi = writeMidi (dossier().getChildFile ("c.mid"));
    const auto out = dossier().getChildFile ("capture.wav");
    auto r = runRender ({ "--physical", "objects", "--capture", cloche ("doux.wav").getFullPathName(), "--capture-hard",
                          cloche ("fort.wav").getFullPathName(), "--capture-object", "b", "--midi", midi.getFullPathName(),
                          "--out", out.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto b = readWav (out);
    ASSERT_GT (b.getNumSamples(), 0);
    // Only shows that something sounds: 0.001 is 60 dB below full scale.
    EXPECT_GT (b.getMagnitude (0, b.getNumSamples()), 0.001f);

    // Each row has one thing wrong: a silent recording, an object letter other than a or b, or a
    // physical model that takes no capture.
    const struct
    {
        juce::StringArray args;
        const char* attendu;
    } refus[] = {
        { { "--physical", "objects", "--capture", cloche ("rien.wav", 0.0f).getFullPathName() }, "CAPTURE: rien.wav: The sound is silent." },
        { { "--physical", "objects", "--capture", cloche ("x.wav").getFullPathName(), "--capture-object", "c" }, "--capture-object takes a or b" },
        { { "--physical", "sax", "--capture", cloche ("x.wav").getFullPathName() }, "--capture needs --physical objects" },
    };
    for (const auto& c : refus)
    {
        // The rows are const, so the shared options are added to a copy. They are valid ones,
        // which leaves the row's own arguments as the cause of the refusal.
        auto args = c.args;
        args.addArray ({ "--midi", midi.getFullPathName(), "--out", dossier().getChildFile ("refus.wav").getFullPathName() });
        r = runRender (args);
        EXPECT_EQ (r.exitCode, 1) << c.attendu;
        EXPECT_TRUE (r.output.contains (c.attendu)) << r.output;
    }
}
