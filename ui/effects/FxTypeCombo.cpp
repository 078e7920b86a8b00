#include "ui/effects/FxTypeCombo.h"
#include "effects/FxSlotType.h"

FxTypeCombo::FxTypeCombo()
{
    for (int type : fxSlotTypeMenuOrder())
        addItem (fxSlotTypeInfo (type).name, type + 1);
}

FxTypeCombo::~FxTypeCombo() = default;
