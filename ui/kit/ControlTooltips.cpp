/*
 * Decides which components are clickable controls, looks up the text shown over them and gives
 * missing ones a text from a source. A fill walks the component tree and passes each component to
 * fillOne, which sets a text only where nothing shows yet. The window runs the same step on the
 * hovered component before its own lookup, so both ways follow the same conditions.
 */
#include "ui/kit/ControlTooltips.h"

namespace ControlTooltips
{
namespace
{
/** A part of another control: its parent (or a scroll bar above it) is what the player clicks. */
bool isPartOfAnother (const juce::Component& c)
{
    auto* parent = c.getParentComponent();
    if (dynamic_cast<const juce::Slider*> (parent) != nullptr || dynamic_cast<const juce::ComboBox*> (parent) != nullptr)
        return true;
    // A slider or combo box is looked for only as the direct parent, but a scroll bar counts at
    // any depth above.
    for (auto* p = parent; p != nullptr; p = p->getParentComponent())
        if (dynamic_cast<const juce::ScrollBar*> (p) != nullptr)
            return true;
    return false;
}

juce::String ownTooltip (juce::Component& c)
{
    if (auto* client = dynamic_cast<juce::TooltipClient*> (&c))
        return client->getTooltip();
    return {};
}
} // namespace

bool isControl (const juce::Component& c)
{
    const bool kind = dynamic_cast<const juce::Button*> (&c) != nullptr || dynamic_cast<const juce::Slider*> (&c) != nullptr
                      || dynamic_cast<const juce::ComboBox*> (&c) != nullptr;
    // The cast is there because getMouseCursor is not const in the framework; nothing is changed
    // through it.
    if (! kind && const_cast<juce::Component&> (c).getMouseCursor() != juce::MouseCursor::PointingHandCursor)
        return false;
    if (dynamic_cast<const juce::TextEditor*> (&c) != nullptr)
        return false;
    bool self = true, children = true;
    c.getInterceptsMouseClicks (self, children);
    return self && ! isPartOfAnother (c);
}

juce::String shownFor (juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (auto tip = ownTooltip (*p); tip.isNotEmpty())
            return tip;
    return {};
}

bool fillOne (juce::Component& c, const Source& source)
{
    auto* settable = dynamic_cast<juce::SettableTooltipClient*> (&c);
    // Most controls have their own text: that answer needs no walk up the parents.
    if (settable == nullptr || settable->getTooltip().isNotEmpty() || ! isControl (c) || shownFor (c).isNotEmpty())
        return false;
    const auto text = source (c);
    if (text.isEmpty())
        return false;
    settable->setTooltip (text);
    return true;
}

void fill (juce::Component& root, const Source& source)
{
    // The parent goes first: once it has a text, children without their own already show it
    // through shownFor and are left as they are.
    fillOne (root, source);
    for (auto* child : root.getChildren())
        fill (*child, source);
}

Window::Window (juce::Component* parent, int delayMs, Source s) : juce::TooltipWindow (parent, delayMs), source (std::move (s))
{
}

juce::String Window::getTipFor (juce::Component& c)
{
    if (source)
        fillOne (c, source);
    // Each ancestor goes through the framework's lookup, which keeps its own conditions, such as
    // giving no tip while a mouse button is down.
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (auto tip = juce::TooltipWindow::getTipFor (*p); tip.isNotEmpty())
            return tip;
    return {};
}
} // namespace ControlTooltips
