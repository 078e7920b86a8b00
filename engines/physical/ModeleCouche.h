#pragma once
#include "engines/physical/MoteursPhysiques.h"

/** The model a physical layer plays for its stored model index: -1 (none, the layer is silent)
    for a negative index, the last model above the last one. The audio road binds the layers by
    it and the editors tell a silent physical part by it. Thread: any. */
constexpr int modeleJoue (int stored) noexcept
{
    return stored < 0 ? -1 : (stored < MoteursPhysiques::nombre ? stored : MoteursPhysiques::nombre - 1);
}
