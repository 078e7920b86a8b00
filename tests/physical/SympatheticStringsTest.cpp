// The sympathetic strings the body panel shows: a thaat's from Pa below Sa, or a body's open strings.
#include "engines/physical/Caisse.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> noms (int tuning, int root, int count, int body)
{
    static const char* const notes[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    float f[13] {};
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
    ASSERT_EQ (Physique::cordesSympathiques (4, 2, 4, 0, f), 4);
    EXPECT_NEAR (12.0 * std::log2 (f[3] / 440.0) + 69.0, 62.0, 1e-3);
}
