// The words of the DNA tab: score lines, progress, cells and key confidence.
#include "engines/dna/edit/DNATabTextes.h"
#include <gtest/gtest.h>

TEST (DnaTabTextes, ScoreLinesProgressAndLevels)
{
    // The values carry more digits than the lines show, so rounding is tested too: 0.4126 becomes
    // 0.413, 0.1204 becomes 0.120 and 4.04 becomes 4.0.
    DNAScore::Detail d;
    d.total = 0.4126;
    d.stft = 3.104;
    d.t60 = 0.1204;
    d.freqCents = 4.04;
    d.envelope = 1.2;
    d.gainDb = 0.0;
    EXPECT_EQ (DNATabTextes::ligneAB (d), "score B vs A 0.413 (stft 3.10 dB, T60 0.120 oct, 4.0 ct, envelope 1.20 dB)");
    // The separators are middle dots written as UTF-8 bytes, which `juce::String` must be told to
    // decode through `CharPointer_UTF8`.
    EXPECT_EQ (DNATabTextes::ligneModele (d), juce::String (juce::CharPointer_UTF8 (
        "Model vs sample:  0.413   (stft 3.10 dB \xc2\xb7 T60 0.120 oct \xc2\xb7 4.0 ct \xc2\xb7 envelope 1.20 dB \xc2\xb7 level +0.0 dB)")));
    d.gainDb = -0.4;
    EXPECT_TRUE (DNATabTextes::ligneModele (d).endsWith ("level -0.4 dB)"));
    // Note 60 is C4 in this numbering, so 63 is D#4.
    EXPECT_EQ (DNATabTextes::calibrerTout (2, 6, 63, "mf"), "Calibrate all: 2 / 6 (D#4 mf)");
    EXPECT_EQ (DNATabTextes::niveauB (0.0f), "+0.0 dB");
    EXPECT_EQ (DNATabTextes::niveauB (-3.2f), "-3.2 dB");
    EXPECT_EQ (DNATabTextes::noteEtNumero (60), juce::String (juce::CharPointer_UTF8 ("C4 \xc2\xb7 60")));
}

TEST (DnaTabTextes, ScoreCurveSummary)
{
    EXPECT_EQ (DNATabTextes::resumeCourbe ({}), "");
    // First and last scores count, with the drop taken relative to the first: 1 - 0.4 / 0.8 = 50
    // %.
    EXPECT_EQ (DNATabTextes::resumeCourbe ({ 0.8f, 0.6f, 0.4f }), "0.800  ->  0.400   (50 %)");
    EXPECT_EQ (DNATabTextes::resumeCourbe ({ 0.5f }), "0.500  ->  0.500   (0 %)");
    // A first score of 0 is measured against 1e-9, not divided by zero.
    EXPECT_EQ (DNATabTextes::resumeCourbe ({ 0.0f, 0.0f }), "0.000  ->  0.000   (100 %)");
}

TEST (DnaTabTextes, CellStatesAndKeyConfidence)
{
    DNAInstrument ins;
    // Zone 0 has no valid record, zone 1 has one, and zone 2 has one and gets a score below.
    for (int i = 0; i < 3; ++i)
    {
        DNAInstrument::Zone z;
        z.note = 60 + i;
        ins.zones.push_back (z);
        DNAParams p;
        p.valid = i > 0;
        ins.zoneParams.push_back (p);
    }
    ins.zones[2].score = 0.4567;
    using E = DNATabTextes::EtatCase;
    EXPECT_EQ (DNATabTextes::etatCase (ins, -1, true), E::vide);
    // A false last argument wins over the record and the score, so this case has to be decided
    // before them.
    EXPECT_EQ (DNATabTextes::etatCase (ins, 2, false), E::missing);   // even when scored
    EXPECT_EQ (DNATabTextes::etatCase (ins, 0, true), E::attente);
    EXPECT_EQ (DNATabTextes::etatCase (ins, 1, true), E::dna);
    EXPECT_EQ (DNATabTextes::etatCase (ins, 2, true), E::score);
    EXPECT_EQ (DNATabTextes::texteEtat (ins, 2, E::score), "0.46");
    EXPECT_EQ (DNATabTextes::texteEtat (ins, 2, E::missing), "missing");

    // One analysed note: itself and three keys each side good, three more fair, the rest poor.
    const std::vector<int> one { 60 };
    // Entry 0 is key 53 and entry 7 is key 60 itself. Key 57, three away, is 0; key 54, six away,
    // is 1; key 53, seven away, is 2.
    const int expected[] { 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2 };
    for (int k = 53; k <= 67; ++k)
        EXPECT_EQ (DNATabTextes::classeConfiance (one, k), expected[k - 53]) << k;
    EXPECT_EQ (DNATabTextes::classeConfiance ({}, 60), 2);
    // Between two analysed notes the gap separating them decides, not the distance to the nearer
    // one: key 63 is three from 60 in all three cases, yet its class goes from 0 to 2.
    EXPECT_EQ (DNATabTextes::classeConfiance ({ 60, 67 }, 63), 0);   // a gap of 7
    EXPECT_EQ (DNATabTextes::classeConfiance ({ 60, 72 }, 63), 1);   // 12
    EXPECT_EQ (DNATabTextes::classeConfiance ({ 60, 73 }, 63), 2);   // 13
}
