/*
 * Opens a Shaper slot's editor in a window that deletes itself when closed. openFor() first takes
 * a validity test from aliveTest(), hands it to the new editor, and only then replaces the window
 * held by the caller. The caller's SafePointer turns null when the window goes, so both ways of
 * closing leave it correct.
 */
#include "ui/effects/beatslots/BsShaperWindow.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/ShaperFx.h"
#include "ui/effects/beatslots/ShaperEditorComp.h"
#include "ui/style/SynthUI.h"

BsShaperWindow::BsShaperWindow (std::unique_ptr<juce::Component> content, int slotNumber)
    : juce::DocumentWindow ("BS Shaper - FX " + juce::String (slotNumber), juce::Colour (SynthUI::PAGE),
                            juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
    setContentOwned (content.release(), true);
    setResizable (false, false);
    setAlwaysOnTop (true);
    centreWithSize (getWidth(), getHeight());
}

void BsShaperWindow::closeButtonPressed()
{
    // The window must have been created with new, and nothing may touch it after this line.
    delete this;
}

std::function<bool()> BsShaperWindow::aliveTest (FxSlotParams& slot)
{
    auto* shaper = dynamic_cast<BeatSlotsFx::ShaperFx*> (slot.bsEffect.load());
    if (shaper == nullptr)
        return {};
    // The address is only compared later, never read through.
    const qel::ShaperEdit* record = shaper->edit().get();
    return [&slot, record]
    {
        auto* live = dynamic_cast<BeatSlotsFx::ShaperFx*> (slot.bsEffect.load());
        return live != nullptr && live->edit().get() == record;
    };
}

BsShaperWindow* BsShaperWindow::openFor (FxSlotParams& slot, int slotIndex, juce::Component::SafePointer<BsShaperWindow>& held)
{
    auto alive = aliveTest (slot);
    if (! alive)
        return nullptr;
    auto editor = BeatSlotsFx::createShaperEditor (slot.bsEffect.load(), std::move (alive));
    if (editor == nullptr)
        return nullptr;
    // Deleted only once the new editor exists, so a failed attempt leaves the old window open.
    if (auto* old = held.getComponent())
        delete old;
    auto* window = new BsShaperWindow (std::move (editor), slotIndex + 1);
    window->setVisible (true);
    window->toFront (true);
    if (auto* content = window->getContentComponent())
        content->grabKeyboardFocus();
    held = window;
    return window;
}
