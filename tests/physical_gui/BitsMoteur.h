#pragma once
// The exact bits of every parameter of an engine, to check that a refresh writes nothing.
#include "engines/physical/PhysiqueEngine.h"
#include <cstring>
#include <vector>

inline std::vector<uint32_t> bits (const PhysiqueEngine& e)
{
    std::vector<uint32_t> r (PhysiqueParams::nombre);
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const float v = e.params.get (i);
        std::memcpy (&r[(size_t) i], &v, sizeof v);
    }
    return r;
}
