/*
 * Expands a compact text description of 32 operator layouts into bit masks that can be read
 * without parsing. The table is filled once, on the first call to algo, and later calls only index
 * it.
 */
#include "engines/fm/FmAlgorithmes.h"

namespace FM
{
namespace
{
// Operators are numbered from 1 here and from 0 in Algo; Table makes the change.
struct Brut { const char* paires; const char* porteuses; int source; int cible; };

// Pairs "cd": operator c modulates operator d; carriers as digits; feedback source > target.
constexpr Brut bruts[32] = {
    { "21 43 54 65", "13", 6, 6 },       { "21 43 54 65", "13", 2, 2 },
    { "21 32 54 65", "14", 6, 6 },       { "21 32 54 65", "14", 4, 6 },
    { "21 43 65", "135", 6, 6 },         { "21 43 65", "135", 5, 6 },
    { "21 43 53 65", "13", 6, 6 },       { "21 43 53 65", "13", 4, 4 },
    { "21 43 53 65", "13", 2, 2 },       { "21 32 54 64", "14", 3, 3 },
    { "21 32 54 64", "14", 6, 6 },       { "21 43 53 63", "13", 2, 2 },
    { "21 43 53 63", "13", 6, 6 },       { "21 43 54 64", "13", 6, 6 },
    { "21 43 54 64", "13", 2, 2 },       { "21 31 43 51 65", "1", 6, 6 },
    { "21 31 43 51 65", "1", 2, 2 },     { "21 31 41 54 65", "1", 3, 3 },
    { "21 32 64 65", "145", 6, 6 },      { "31 32 54 64", "124", 3, 3 },
    { "31 32 64 65", "1245", 3, 3 },     { "21 63 64 65", "1345", 6, 6 },
    { "32 64 65", "1245", 6, 6 },        { "63 64 65", "12345", 6, 6 },
    { "64 65", "12345", 6, 6 },          { "32 54 64", "124", 6, 6 },
    { "32 54 64", "124", 3, 3 },         { "21 43 54", "136", 5, 5 },
    { "43 65", "1235", 6, 6 },           { "43 54", "1236", 5, 5 },
    { "65", "12345", 6, 6 },             { "", "123456", 6, 6 },
};

bool chiffreOp (char c) noexcept { return c >= '1' && c <= '6'; }

struct Table
{
    Algo a[32];
    Table() noexcept
    {
        for (int j = 0; j < 32; ++j)
        {
            const Brut& b = bruts[j];
            Algo& r = a[j];
            for (const char* p = b.paires; *p != 0;)
            {
                // "21" sets bit 1 of modulateurs[0]: operator 2 modulates operator 1. At the last
                // character p[1] is the terminator, which fails the test, so the read stays inside
                // the text.
                if (chiffreOp (p[0]) && chiffreOp (p[1]))
                {
                    r.modulateurs[p[1] - '1'] |= (uint8_t) (1u << (p[0] - '1'));
                    p += 2;
                }
                else
                    ++p;
            }
            // Carriers "13" set bits 0 and 2, giving 5.
            for (const char* p = b.porteuses; *p != 0; ++p)
                if (chiffreOp (*p))
                    r.porteuses |= (uint8_t) (1u << (*p - '1'));
            // The fourth entry, 4 and 6, becomes source 3 and target 5.
            r.sourceRetour = b.source - 1;
            r.cibleRetour = b.cible - 1;
        }
    }
};
} // namespace

const Algo& algo (int n) noexcept
{
    // C++ runs this initialisation once even when several threads arrive together, and the
    // returned reference stays valid until the program ends.
    static const Table t;
    // 0 gives the first algorithm and 40 the last, so the index stays within 0 to 31.
    n = n < 1 ? 1 : (n > 32 ? 32 : n);
    return t.a[n - 1];
}
} // namespace FM
