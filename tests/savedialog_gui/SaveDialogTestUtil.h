#pragma once
#include "online/assistant/AssistantNommage.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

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

/** A mouse event on `c` at `p`, pressed at `down` (as after a drag from there). */
inline juce::MouseEvent eventAt (juce::Component& c, juce::Point<float> p, juce::Point<float> down = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &c, &c, now, down, now, 1,
                             false);
}

/** An assistant that keeps each request's callback so the test answers when it likes. */
struct HeldAssistant : AssistantNommage
{
    bool installe() const override { return found; }
    Reponse demander (const juce::String&) override { return {}; }
    void lancer (const juce::String& brief, std::function<void (Reponse)> callback) override
    {
        briefs->add (brief);
        *pending = std::move (callback);
    }
    bool found = true;
    std::shared_ptr<juce::StringArray> briefs = std::make_shared<juce::StringArray>();
    std::shared_ptr<std::function<void (Reponse)>> pending = std::make_shared<std::function<void (Reponse)>>();
};

} // namespace savedialogtest
