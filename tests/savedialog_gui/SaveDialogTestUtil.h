#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace savedialogtest
{
/** The direct child of `parent` with the component name `name`, as a T (null when none). */
template <typename T>
T* child (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            return dynamic_cast<T*> (c);
    return nullptr;
}
} // namespace savedialogtest
