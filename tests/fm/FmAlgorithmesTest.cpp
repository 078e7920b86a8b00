/*
 * Checks the operator routing behind FM::algo. Five entries are compared with values written out
 * by hand, then all 32 are held to structural rules on carriers, modulators and feedback. In the
 * masks operator n is bit n - 1, and modulateurs is indexed from 0 in the same way.
 */
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmNoyau.h"
#include <gtest/gtest.h>

namespace
{
constexpr uint8_t bit (int op) { return (uint8_t) (1u << (op - 1)); }
}

TEST (FmAlgorithmes, TableCases)
{
    // cible counts operators from 1, but src and fb are indices from 0: the pair 3, 5 of algorithm
    // 4 is operator 4 feeding operator 6.
    struct Cas { int n; int porteuses; int cible; uint8_t modsCible; int src; int fb; } cas[] = {
        { 1, bit (1) | bit (3), 3, bit (4), 5, 5 },
        { 4, bit (1) | bit (4), 4, bit (5), 3, 5 },     // 4 feeds back into 6: loop 6 > 5 > 4 > 6
        { 6, bit (1) | bit (3) | bit (5), 5, bit (6), 4, 5 },
        { 16, bit (1), 1, bit (2) | bit (3) | bit (5), 5, 5 },
        { 32, 0x3F, 1, 0, 5, 5 },
    };
    for (const auto& c : cas)
    {
        const auto& a = FM::algo (c.n);
        EXPECT_EQ (a.porteuses, c.porteuses) << c.n;
        EXPECT_EQ (a.modulateurs[c.cible - 1], c.modsCible) << c.n;
        EXPECT_EQ (a.sourceRetour, c.src) << c.n;
        EXPECT_EQ (a.cibleRetour, c.fb) << c.n;
    }
    // Comparing addresses shows that numbers outside 1 to 32 give the nearest entry itself.
    EXPECT_EQ (&FM::algo (0), &FM::algo (1));
    EXPECT_EQ (&FM::algo (40), &FM::algo (32));
}

TEST (FmAlgorithmes, EveryAlgorithmIsWellFormed)
{
    for (int n = 1; n <= 32; ++n)
    {
        const auto& a = FM::algo (n);
        EXPECT_NE (a.porteuses & 1, 0) << n;          // operator 1 always sounds
        for (int k = 0; k < 6; ++k)
        {
            // For k = 2 the mask is 7, so operator 3 may not list operators 1 to 3.
            EXPECT_EQ (a.modulateurs[k] & ((1u << (k + 1)) - 1), 0u) << n << " op " << k + 1;  // only higher ops modulate
            if ((a.porteuses >> k) & 1) continue;
            bool moduleQuelquUn = false;
            for (int j = 0; j < 6; ++j) moduleQuelquUn |= ((a.modulateurs[j] >> k) & 1) != 0;
            EXPECT_TRUE (moduleQuelquUn) << "algo " << n << " op " << k + 1 << " is neither carrier nor modulator";
        }
    }
    // Every algorithm's feedback goes from an operator to itself or through a chain (4 and 6):
    // each has an operator-by-operator render.
    for (int n = 1; n <= 32; ++n)
    {
        const auto& a = FM::algo (n);
        EXPECT_EQ (FM::boucleEnChaine (a), n == 4 || n == 6) << n;
        EXPECT_TRUE (a.sourceRetour == a.cibleRetour || FM::boucleEnChaine (a)) << n;
    }
    const auto& a32 = FM::algo (32);
    for (int k = 0; k < 6; ++k) EXPECT_EQ (a32.modulateurs[k], 0);
}
