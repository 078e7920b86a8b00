#include "engines/fm/FmTables.h"
#include <algorithm>
#include <cmath>

namespace FM
{
namespace
{
float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
} // namespace

float niveauEnCrans (float x) noexcept
{
    static constexpr float bas[21] = { 0, 5, 9, 13, 17, 20, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 42, 43, 45, 46, 48 };
    x = borne (x, 0.0f, 99.0f);
    if (x >= 20.0f)
        return x + 28.0f;
    const int i = (int) x;
    return bas[i] + (bas[i + 1] - bas[i]) * (x - (float) i);
}

float pmsDemiTons (float s) noexcept
{
    static constexpr float t[8] = { 0.0f, 0.54f, 1.08f, 1.8f, 2.9f, 4.8f, 9.6f, 19.2f };
    s = borne (s, 0.0f, 7.0f);
    const int i = std::min ((int) s, 6);
    return t[i] + (t[i + 1] - t[i]) * (s - (float) i);
}

float amsCrans (float s) noexcept
{
    static constexpr float t[4] = { 0.0f, 16.0f, 44.0f, 127.0f };
    s = borne (s, 0.0f, 3.0f);
    const int i = std::min ((int) s, 2);
    return t[i] + (t[i + 1] - t[i]) * (s - (float) i);
}

const float* Sinus::table() noexcept
{
    struct Table
    {
        float v[taille + 1];
        Table() noexcept
        {
            const double deuxPi = 6.283185307179586476925286766559;
            for (int i = 0; i < taille; ++i)
                v[i] = (float) std::sin (deuxPi * i / taille);
            v[taille] = (float) std::sin (deuxPi);
        }
    };
    static const Table t;
    return t.v;
}
} // namespace FM
