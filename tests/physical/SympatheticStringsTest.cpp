// The sympathetic strings the body panel shows: a thaat's from Pa below Sa, or a body's open strings.
#include "engines/physical/Caisse.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/operations/ObjectNames.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Names the strings by pitch class alone: each frequency is rounded to its nearest MIDI note, then
// taken modulo 12. 392 Hz gives 67, and 67 % 12 = 7 reads "G"; the octave is lost.
std::vector<std::string> noms (int tuning, int root, int count, int body)
{
    static const char* const notes[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    float f[13] {};
    // The buffer holds 13 floats, the largest count expected below, even when 40 strings are asked
    // for.
    const int n = Physique::cordesSympathiques (tuning, root, count, body, f);
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i)
        r.push_back (notes[((int) std::lround (12.0 * std::log2 (f[i] / 440.0) + 69.0)) % 12]);
    return r;
}
} // namespace

TEST (SympatheticStrings, ThaatsAndBodies)
{
    using V = std::vector<std::string>;
    EXPECT_EQ (noms (1, 0, 4, 0), (V { "G", "A", "B", "C" })) << "BILAWAL on C: Pa, Dha, Ni, Sa";
    // With tuning 0 the body decides the count: 11 are asked for, six come back.
    EXPECT_EQ (noms (0, 0, 11, 5), (V { "E", "A", "D", "G", "B", "E" })) << "the guitar body's open strings";
    EXPECT_EQ (noms (0, 0, 11, 1), (V { "G", "D", "A", "E" })) << "the violin's";
    EXPECT_TRUE (noms (0, 0, 11, 0).empty()) << "no body, no strings";
    EXPECT_TRUE (noms (0, 0, 11, 9).empty());
    EXPECT_EQ (noms (1, 0, 1, 0).size(), 1u);
    EXPECT_EQ (noms (1, 0, -3, 0).size(), 1u) << "below 2 reads as one string";
    EXPECT_EQ (noms (1, 0, 40, 0).size(), 13u) << "never more than 13";
    EXPECT_EQ (noms (14, 0, 4, 0), noms (10, 0, 4, 0)) << "above MARWA reads as MARWA";

    // Sa is MIDI note 60 + root: string 3 of KAFI on D.
    float f[13] {};
    // Stops the test on a wrong count, since f[3] would still be 0 and its logarithm infinite.
    ASSERT_EQ (Physique::cordesSympathiques (4, 2, 4, 0, f), 4);
    // Checks the octave too, which noms cannot: 60 + 2 = 62.
    EXPECT_NEAR (12.0 * std::log2 (f[3] / 440.0) + 69.0, 62.0, 1e-3);
}

TEST (ObjectNamesTest, WhatPlaysTheBodyAndTheNoises)
{
    using namespace PhysIdx;
    PhysiqueParams p;
    // Sets only the rows listed; p keeps the others, so each step builds on the ones before.
    auto regler = [&p] (std::initializer_list<std::pair<int, float>> v) { for (auto [i, x] : v) p.set (i, x); };
    regler ({ { bowLevel, 0 }, { noiseLevel, 0 }, { malletLevel, 1 }, { malletStiff, 0.5f } });
    EXPECT_EQ (ObjectNames::playedBy (p), "RUBBER MALLET");
    // malletLevel is still 1 here; only the stiffness turns rubber into felt.
    regler ({ { bowLevel, 0.5f }, { malletStiff, 0.1f }, { noiseLevel, 0.2f } });
    EXPECT_EQ (ObjectNames::playedBy (p), "BOW + FELT MALLET + RUB");
    // pressNoise has to be 0 as well, because alone it reads as PRESSURE.
    regler ({ { bowLevel, 0 }, { malletLevel, 0 }, { noiseLevel, 0 }, { pressNoise, 0 } });
    EXPECT_EQ (ObjectNames::playedBy (p), "SILENT");
    regler ({ { pressNoise, 0.3f } });
    EXPECT_EQ (ObjectNames::playedBy (p), "PRESSURE");

    // juce::String takes a plain char literal as ASCII, so these UTF-8 bytes need
    // CharPointer_UTF8.
    const juce::String point (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    regler ({ { bodyType, 0 } });
    EXPECT_EQ (ObjectNames::body (p), "NO BODY");
    EXPECT_EQ (ObjectNames::bodyNote (0), "the objects alone");
    regler ({ { bodyType, 3 }, { bodyMaterial, 0.5f } });
    EXPECT_EQ (ObjectNames::body (p), "CELLO" + point + "METAL");
    // The body is still 3; 0.5 itself already counts as metal.
    regler ({ { bodyMaterial, 0.49f } });
    EXPECT_EQ (ObjectNames::body (p), "CELLO" + point + "WOOD");

    regler ({ { touchFinger, 0 }, { touchSqueak, 0 }, { touchCreak, 0 }, { touchShift, 0.01f }, { buzz, 0 } });
    EXPECT_EQ (ObjectNames::alsoHeard (p), "NOTHING ELSE") << "0.01 alone is no finger noise";
    // Brackets the finger threshold: 0.01 is too little, 0.02 is enough.
    regler ({ { touchShift, 0.02f }, { buzz, 0.002f } });
    EXPECT_EQ (ObjectNames::alsoHeard (p), "FINGERS" + point + "RATTLE");
}
