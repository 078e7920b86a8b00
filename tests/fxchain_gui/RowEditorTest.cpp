// The slot row editor of the effect chain: its construction on a slot.
#include "support/GuiTestSupport.h"
#include "ui/effects/FxSlotRowEditor.h"
#include <gtest/gtest.h>

TEST (FxSlotRowEditorBuild, BuildsOnAnEmptySlot)
{
    FxSlotParams slot;
    FxSlotRowEditor row (2, slot);
    EXPECT_EQ (row.slotIndex, 2);
    EXPECT_TRUE (row.enableButton.isVisible());
    EXPECT_TRUE (row.typeCombo.isVisible());
}
