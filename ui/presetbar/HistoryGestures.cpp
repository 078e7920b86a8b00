/*
 * Turns mouse and focus activity into two signals for the edit history: a moving change count and
 * a call when a gesture ends.
 */
#include "ui/presetbar/HistoryGestures.h"
#include "core/events/EditCounter.h"

HistoryGestures::~HistoryGestures()
{
    if (listenedWindow != nullptr)
        listenedWindow->removeMouseListener (this);
}

void HistoryGestures::endGesture()
{
    EditCounter::bump();
    historique.gesteTermine();
}

void HistoryGestures::listenIn (juce::Component& top)
{
    // The bar calls this at each change of its parents; without this test the same window would be
    // unhooked and hooked again each time.
    if (&top == listenedWindow.getComponent())
        return;
    if (listenedWindow != nullptr)
        listenedWindow->removeMouseListener (this);
    listenedWindow = &top;
    top.addMouseListener (this, true);
}

std::uint32_t HistoryGestures::editCount()
{
    // Clicks in other windows (menus, dialogs, detached pages) count too: the mouse source sees them all.
    const auto click = juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownTime();
    // The click time is compared and then stored, so one click counts once however often the count
    // is read.
    const bool clicked = click != lastClick;
    lastClick = click;
    auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    if (clicked || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown()
        || (modal != nullptr && modal->getNumModalComponents() > 0)
        || dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr)
        EditCounter::bump();
    return EditCounter::value();
}
