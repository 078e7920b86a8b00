#include "ui/modulation/KnobCallOuts.h"
#include <algorithm>

void KnobCallOuts::lancerBulle (juce::Component& knob, std::unique_ptr<juce::Component> content)
{
    if (content == nullptr)
        return;
    juce::Component* parent = nullptr;
    for (auto* p = knob.getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (dynamic_cast<juce::CallOutBox*> (p) != nullptr)
        {
            parent = p->getParentComponent();
            break;
        }
    juce::Rectangle<int> area = parent != nullptr ? parent->getLocalArea (&knob, knob.getLocalBounds()) : knob.getScreenBounds();
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), area, parent);
    if (parent == nullptr)
    {
        // On the desktop the box would fit only the screen: it stays inside the knob's window
        // (a knob near the window's edge would otherwise push half of it out), when the window
        // has room for it.
        auto window = knob.getTopLevelComponent()->getScreenBounds();
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (area))
            window = window.getIntersection (display->userArea);
        if (box.getWidth() <= window.getWidth() && box.getHeight() <= window.getHeight())
            box.updatePosition (area, window);
    }
    dropClosed();
    callOuts.emplace_back (&box);
}

void KnobCallOuts::dropClosed()
{
    callOuts.erase (std::remove_if (callOuts.begin(), callOuts.end(), [] (const auto& b) { return b == nullptr; }), callOuts.end());
}

void KnobCallOuts::closeAll()
{
    for (auto& b : callOuts)
        if (b != nullptr)
            b->dismiss();
    callOuts.clear();
}
