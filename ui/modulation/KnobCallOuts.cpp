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
    oublierBulles();
    bulles.emplace_back (&box);
}

void KnobCallOuts::oublierBulles()
{
    bulles.erase (std::remove_if (bulles.begin(), bulles.end(), [] (const auto& b) { return b == nullptr; }), bulles.end());
}

void KnobCallOuts::fermerToutes()
{
    for (auto& b : bulles)
        if (b != nullptr)
            b->dismiss();
    bulles.clear();
}
