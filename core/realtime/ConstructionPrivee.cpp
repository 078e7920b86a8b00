/*
 * Saves this thread's flag in the guard and restores it once, so nested guards must finish in
 * reverse order of construction.
 */
#include "core/realtime/ConstructionPrivee.h"

namespace
{
thread_local bool marque = false;
}

ConstructionPrivee::ConstructionPrivee (bool privee) noexcept
{
    if (! privee)
        return;
    previousMark = marque;
    marque = true;
    enCours = true;
}

void ConstructionPrivee::finish() noexcept
{
    if (! enCours)
        return;
    marque = previousMark;
    enCours = false;
}

bool ConstructionPrivee::active() noexcept { return marque; }
