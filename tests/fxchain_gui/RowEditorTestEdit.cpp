// The slot row's EDIT button: the Zav AV window, the Shaper window and the beat-slot parameter
// panel, one window per row, and nothing left calling into a row that is gone.
#include "support/GuiTestSupport.h"
#include "effects/FxSlotChain.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/effects/FxSlotRowEditor.h"
#include "ui/effects/beatslots/BsParamPanel.h"
#include "ui/effects/beatslots/BsShaperWindow.h"
#include "ui/effects/zavav/ProEqPanneau.h"
#include <gtest/gtest.h>

namespace
{
template <typename T>
int countOnDesktop()
{
    int n = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<T*> (desktop.getComponent (i)) != nullptr)
            ++n;
    return n;
}

template <typename T>
T* childOfType (juce::Component& parent)
{
    for (auto* c : parent.getChildren())
        if (auto* t = dynamic_cast<T*> (c))
            return t;
    return nullptr;
}

struct EditTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
};
} // namespace

TEST_F (EditTest, ZavAvOneWindowFollowedByTheRowAndClosedWithIt)
{
    FxSlotParams slot;
    slot.type.store (37);
    auto row = std::make_unique<FxSlotRowEditor> (3, slot);
    row->setSize (1000, 72);

    row->editButton.onClick();
    auto* window = row->proEqWindow.window();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "Zav AV - FX 4");
    EXPECT_TRUE (window->isAlwaysOnTop());
    row->editButton.onClick();
    EXPECT_EQ (row->proEqWindow.window(), window) << "a second EDIT brings the same window forward";
    EXPECT_EQ (countOnDesktop<ProEqUI::Fenetre>(), 1);

    // An edit in the window shows on the row's OUTPUT and SCALE knobs.
    auto* panel = dynamic_cast<ProEqUI::Panneau*> (window->getContentComponent());
    ASSERT_NE (panel, nullptr);
    panel->potSortie.setValue (5.0, juce::sendNotificationSync);
    panel->potEchelle.setValue (1.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (slot.proEq.sortie.load(), 5.0f);
    EXPECT_DOUBLE_EQ (row->knobSet.knobs[0].getValue(), 5.0);
    EXPECT_DOUBLE_EQ (row->knobSet.knobs[1].getValue(), 1.5);

    // Switching the slot away from Zav AV closes its window.
    row->typeCombo.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (row->proEqWindow.window(), nullptr);
    EXPECT_EQ (countOnDesktop<ProEqUI::Fenetre>(), 0);

    // Reopened, then the row goes: the window goes with it, and a kept copy of its callback
    // finds no row to write to.
    row->typeCombo.setSelectedId (38, juce::sendNotificationSync);
    row->editButton.onClick();
    ASSERT_NE (row->proEqWindow.window(), nullptr);
    auto callback = dynamic_cast<ProEqUI::Panneau*> (row->proEqWindow.window()->getContentComponent())->surChangement;
    row = nullptr;
    EXPECT_EQ (countOnDesktop<ProEqUI::Fenetre>(), 0);
    callback();
}

TEST_F (EditTest, ZavAvCallbackIgnoresARowOfAnotherType)
{
    FxSlotParams slot;
    slot.type.store (37);
    FxSlotRowEditor row (0, slot);
    row.editButton.onClick();
    ASSERT_NE (row.proEqWindow.window(), nullptr);
    auto callback = dynamic_cast<ProEqUI::Panneau*> (row.proEqWindow.window()->getContentComponent())->surChangement;
    slot.type.store (1);   // changed elsewhere (a preset load), window still open
    row.knobSet.knobs[0].setValue (0.25, juce::dontSendNotification);
    slot.proEq.sortie.store (7.0f);
    callback();
    EXPECT_DOUBLE_EQ (row.knobSet.knobs[0].getValue(), 0.25);
}

TEST_F (EditTest, ShaperOneWindowOnlyOnceTheEffectIsBuilt)
{
    FxSlotChain chain;
    chain.prepare (48000.0, 512);
    auto& slot = chain.slots[0];
    slot.type.store (35);
    slot.enabled.store (true);
    BeatSlotsFx::applyDefaults (slot);

    auto row = std::make_unique<FxSlotRowEditor> (0, slot);
    row->editButton.onClick();
    EXPECT_EQ (row->shaperWindow.getComponent(), nullptr) << "no effect built yet: nothing happens";

    chain.syncBuiltEffects();
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    chain.processBlock (buffer);

    row->editButton.onClick();
    auto* first = row->shaperWindow.getComponent();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getName(), "BS Shaper - FX 1");
    row->editButton.onClick();
    guitest::runFor (50);
    EXPECT_NE (row->shaperWindow.getComponent(), nullptr);
    EXPECT_EQ (countOnDesktop<BsShaperWindow>(), 1) << "two EDIT clicks leave one window";

    row = nullptr;
    guitest::runFor (50);
    EXPECT_EQ (countOnDesktop<BsShaperWindow>(), 0) << "the row closes its window";
}

TEST_F (EditTest, SlotsPanelInACallOutThatOutlivesNoRow)
{
    FxSlotParams slot;
    slot.type.store (23);
    BeatSlotsFx::applyDefaults (slot);
    juce::Component holder;
    holder.setSize (1000, 200);
    auto row = std::make_unique<FxSlotRowEditor> (1, slot);
    holder.addAndMakeVisible (*row);
    row->setBounds (0, 100, 1000, 72);
    guitest::TestWindow window (holder, 1000, 200);
    guitest::runFor (30);

    row->editButton.onClick();
    auto* top = row->getTopLevelComponent();
    juce::Component::SafePointer<juce::CallOutBox> box (childOfType<juce::CallOutBox> (*top));
    ASSERT_NE (box.getComponent(), nullptr);
    EXPECT_EQ (&box->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&row->sharedLaf.get()));
    auto* panel = childOfType<BsParamPanel> (*box);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getKind(), BeatSlotsFx::Delay);

    // An edit in the panel while the row lives re-reads the row (the value is written).
    auto& sync = panel->cell (2).button;
    const float before = slot.bs[2].load();
    sync.setToggleState (! sync.getToggleState(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (slot.bs[2].load(), 1.0f - before);

    // The row goes (a layer switch): the box is hidden and dismissed, and an edit reaching the
    // panel before it closes calls back into nothing.
    row = nullptr;
    EXPECT_FALSE (box->isVisible());
    sync.setToggleState (! sync.getToggleState(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (slot.bs[2].load(), before);
    EXPECT_TRUE (guitest::waitFor ("the row's box dismissed", [&] { return box == nullptr; })) << "the row dismisses its box";
}

TEST_F (EditTest, NoWindowForOtherTypes)
{
    for (int type : { 0, 1, 7, 22, 38, 43 })
    {
        FxSlotParams slot;
        slot.type.store (type);
        FxSlotRowEditor row (0, slot);
        row.editButton.onClick();
        EXPECT_EQ (row.proEqWindow.window(), nullptr) << type;
        EXPECT_EQ (row.shaperWindow.getComponent(), nullptr) << type;
        EXPECT_EQ (childOfType<juce::CallOutBox> (row), nullptr) << type;
    }
}
