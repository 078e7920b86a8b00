#include "ui/presetbar/HistoryGestures.h"
#include "core/events/EditCounter.h"

HistoryGestures::~HistoryGestures()
{
    if (ecouteGestes != nullptr)
        ecouteGestes->removeMouseListener (this);
}

void HistoryGestures::fin()
{
    EditCounter::bump();
    historique.gesteTermine();
}

void HistoryGestures::suivreFenetre (juce::Component& top)
{
    if (&top == ecouteGestes.getComponent())
        return;
    if (ecouteGestes != nullptr)
        ecouteGestes->removeMouseListener (this);
    ecouteGestes = &top;
    top.addMouseListener (this, true);
}

std::uint32_t HistoryGestures::compteurModifications()
{
    // Clicks in other windows (menus, dialogs, detached pages) count too: the mouse source sees them all.
    const auto clic = juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownTime();
    const bool clique = clic != dernierClic;
    dernierClic = clic;
    auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    if (clique || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown()
        || (modal != nullptr && modal->getNumModalComponents() > 0)
        || dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr)
        EditCounter::bump();
    return EditCounter::value();
}
