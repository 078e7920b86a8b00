#include "core/realtime/ConstructionPrivee.h"

namespace
{
thread_local bool marque = false;
}

ConstructionPrivee::ConstructionPrivee (bool privee) noexcept
{
    if (! privee)
        return;
    precedente = marque;
    marque = true;
    enCours = true;
}

void ConstructionPrivee::finir() noexcept
{
    if (! enCours)
        return;
    marque = precedente;
    enCours = false;
}

bool ConstructionPrivee::active() noexcept { return marque; }
