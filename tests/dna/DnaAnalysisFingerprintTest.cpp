// The analysis of a real recording, lmms-common's steel guitar note, against a fingerprint of the
// figures it gave before the analysis moved onto the shared real transform: pitch, inharmonicity,
// level, the first partials' frequencies and levels, the residual bands and the body modes.
#include "engines/dna/DNAAnalyzer.h"
#include "support/TestSupport.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>
#include <cmath>

namespace
{
/** The recording's first channel and rate; empty when the file is missing. */
std::vector<float> lireMono (const char* path, double& rate)
{
    const auto file = testsupport::systemFile (path);
    if (file == juce::File())
        return {};
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    rate = reader->sampleRate;
    return { audio.getReadPointer (0), audio.getReadPointer (0) + audio.getNumSamples() };
}

struct Partiel { float hz, ampDb; };
struct Mode { float hz, gain; };
} // namespace

TEST (DnaAnalysis, ARealRecordingGivesTheFiguresItAlwaysGave)
{
    double rate = 0.0;
    const auto x = lireMono ("/usr/share/lmms/samples/instruments/steel_guitar01.ogg", rate);
    if (x.empty())
        GTEST_SKIP() << "lmms-common is not installed";
    const auto p = DNAAnalyzer::analyser (x, rate, 52);

    // Frequencies agree to a millionth, levels to a thousandth of a dB: float noise, no more.
    const auto hz = [] (double a, double b) { return std::abs (a - b) <= 1.0e-6 * std::abs (b); };
    EXPECT_PRED2 (hz, p.f0Hz, 259.852203);
    EXPECT_NEAR (p.inharmonicityB, 4.38913339e-05, 1.0e-9);
    EXPECT_NEAR (p.levelDb, -22.6511326, 1.0e-3);
    ASSERT_EQ (p.partials.size(), 40u);
    ASSERT_EQ (p.residualDb.size(), 26u);
    ASSERT_EQ (p.bodyModes.size(), 6u);
    const Partiel partiels[] = {
        { 259.625305, -22.9819088 },
        { 519.767212, -22.6511326 },
        { 779.457703, -27.4692554 },
        { 1039.86719, -28.1286411 },
        { 1300.73511, -34.1939621 },
        { 1561.25696, -35.1434822 },
        { 1820.91187, -45.4749527 },
        { 2081.25635, -44.8391647 },
        { 2340.13843, -33.2338295 },
        { 2534.39648, -37.5676422 },
        { 2865.84595, -38.9654121 },
        { 3128.80103, -39.60783 },
    };
    for (size_t i = 0; i < std::size (partiels); ++i)
    {
        EXPECT_PRED2 (hz, p.partials[i].hz, partiels[i].hz) << "partial " << i;
        EXPECT_NEAR (p.partials[i].ampDb, partiels[i].ampDb, 1.0e-3) << "partial " << i;
    }
    const float bandes[] = { -66.241539f, -60.167469f, -56.3238983f, -57.2178192f, -63.6797905f, -66.5944748f };
    for (size_t i = 0; i < std::size (bandes); ++i)
        EXPECT_NEAR (p.residualDb[i].bandDb, bandes[i], 1.0e-3) << "band " << i;
    const Mode modes[] = { { 194.919876f, 0.115090951f }, { 390.292145f, 1.0f }, { 583.743896f, 0.695842564f }, { 977.983887f, 0.737650394f } };
    for (size_t i = 0; i < std::size (modes); ++i)
    {
        EXPECT_PRED2 (hz, p.bodyModes[i].hz, modes[i].hz) << "mode " << i;
        EXPECT_NEAR (p.bodyModes[i].gain, modes[i].gain, 1.0e-5) << "mode " << i;
    }
}
