/*
 * Checks the one-line score text and the file comparison that produces it. The first test feeds
 * hand-filled details to the formatter, so wording and rounding are pinned without any audio. The
 * second renders synthetic notes to WAV files in a fresh folder and sends them through the whole
 * comparison, covering the refusals first and then the ranking of a near and a far take.
 */
#include "engines/dna/DNAComparaison.h"
#include "DnaNotes.h"
#include "DnaSynth.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>

namespace
{
const std::map<juce::String, double> poids { { "stft", 0.2 }, { "t60", 3.0 }, { "freqCents", 0.2 }, { "envelope", 0.1 } };

std::vector<float> note (double rate, double f0 = 330.0)
{
    dnatest::SynthNote s;
    s.sampleRate = rate;
    s.seconds = 1.5;
    s.f0 = f0;
    return s.render();
}
} // namespace

TEST (DnaComparaison, TheLine)
{
    // The dot is two UTF-8 bytes, so it goes through CharPointer_UTF8; a plain char literal given
    // to juce::String is expected to be ASCII.
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    struct Cas
    {
        double gain;
        bool sansPoids;
        std::vector<juce::String> notes;
        juce::String level, tail;
    };
    // Gain keeps one decimal and an explicit plus, even at zero: 2.345 gives "+2.3" and -1.26
    // gives "-1.3". In the tail, the missing-weights text comes before the notes, each piece led
    // by three spaces.
    const Cas cases[] = {
        { 0.0, false, {}, "+0.0", "" },
        { 2.345, false, {}, "+2.3", "" },
        { -1.26, false, {}, "-1.3", "" },
        { 0.0, true, { "no partials paired", "onset moved" }, "+0.0",
          "   no scoreWeights in instrument.json: total is 0   no partials paired   onset moved" },
    };
    for (const auto& c : cases)
    {
        DNAScore::Detail d;
        d.total = 1.23456;
        d.stft = 4.5;
        d.t60 = 0.1234;
        d.freqCents = 3.26;
        d.envelope = 0.5;
        d.gainDb = c.gain;
        d.notes = c.notes;
        EXPECT_EQ (DNAComparaison::ligne ("take.wav", d, c.sansPoids),
                   "Score vs take.wav:  1.235   (stft 4.50 dB" + dot + "T60 0.123 oct" + dot + "3.3 ct" + dot + "envelope 0.50 dB" + dot
                       + "level " + c.level + " dB)" + c.tail);
    }
}

TEST (DnaComparaison, FilesRatesAndTheScore)
{
    const auto dir = dnatest::freshFolder ("compare");
    const auto ref = dir.getChildFile ("ref.wav"), same = dir.getChildFile ("same.wav"), fifth = dir.getChildFile ("fifth.wav"),
               other = dir.getChildFile ("48k.wav");
    ASSERT_TRUE (dnatest::writeWav (ref, note (44100.0), 44100.0));
    ASSERT_TRUE (dnatest::writeWav (same, note (44100.0), 44100.0));
    // 495 / 330 = 1.5, about 702 cents above the reference, with rate and length unchanged so that
    // only pitch separates the two files.
    ASSERT_TRUE (dnatest::writeWav (fifth, note (44100.0, 495.0), 44100.0));
    ASSERT_TRUE (dnatest::writeWav (other, note (48000.0), 48000.0));

    EXPECT_EQ (DNAComparaison::comparer (ref, other, 64, poids), "Cannot compare: the two files have different sample rates.");
    const auto missing = DNAComparaison::comparer (dir.getChildFile ("gone.wav"), same, 64, poids);
    EXPECT_TRUE (missing.startsWith ("Cannot compare: ")) << missing;
    EXPECT_TRUE (missing.contains ("gone.wav")) << missing;

    const auto near = DNAComparaison::comparer (ref, same, 64, poids);
    const auto far = DNAComparaison::comparer (ref, fifth, 64, poids);
    // These must stop the test on failure: a refusal has a single space after its colon, so the
    // lambda below would find no number and read it as 0.
    ASSERT_TRUE (near.startsWith ("Score vs same.wav:  ")) << near;
    ASSERT_TRUE (far.startsWith ("Score vs fifth.wav:  ")) << far;
    // Takes the text after the first colon and two spaces; getDoubleValue then stops at the blank
    // after the number, so "Score vs same.wav:  1.235   (stft" gives 1.235.
    const auto total = [] (const juce::String& s) { return s.fromFirstOccurrenceOf (":  ", false, false).getDoubleValue(); };
    EXPECT_LT (total (near), total (far));
    EXPECT_TRUE (DNAComparaison::comparer (ref, same, 64, {}).contains ("no scoreWeights in instrument.json: total is 0"));
}
