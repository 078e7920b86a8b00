#pragma once
// A small recorded object for the tests: partials at the given ratios over 440 Hz, each at level
// 0.5 ringing 1 s.
#include "engines/physical/PhysiqueParams.h"
#include <initializer_list>

inline Physique::TableCapturee tableDeTest (std::initializer_list<float> ratios)
{
    Physique::TableCapturee t;
    for (float r : ratios)
    {
        t.ratios[t.count] = r;
        t.levels[t.count] = 0.5f;
        t.rings[t.count] = 1.0f;
        ++t.count;
    }
    t.root = 440.0f;
    return t;
}
