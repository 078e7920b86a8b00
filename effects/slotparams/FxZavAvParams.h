#pragma once
#include "effects/proeq/ProEqParametres.h"

/** The Zav AV's settings (type 37); every slot holds one, whatever its type. Stored as the
    `ProEq` child of a type-37 slot through ProEq::visiterGlobaux / visiterBande.
    Part of FxSlotParams. Thread: any (atomic loads). */
struct FxZavAvParams
{
    ProEq::Parametres proEq;
};
