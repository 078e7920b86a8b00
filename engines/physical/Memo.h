#pragma once
#include <cstdint>

namespace Physique
{
/** The last value of a function of one float, kept while its argument keeps the same bits (so
    the value is the one the function gives). */
struct Memo
{
    uint32_t cle = 0x7fc00000u; // a NaN, which no argument matches at first
    float valeur = 0;

    template <typename F>
    float operator() (float x, F f) noexcept
    {
        uint32_t b;
        __builtin_memcpy (&b, &x, sizeof (b));
        if (b != cle || cle == 0x7fc00000u)
        {
            cle = b;
            valeur = f (x);
        }
        return valeur;
    }
};
} // namespace Physique
