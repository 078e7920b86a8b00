#include "ui/sampler/GestureKnob.h"

void GestureKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    wheeling = true;
    ModulatableSlider::mouseWheelMove (e, w);
    wheeling = false;
}

double GestureKnob::getValueFromText (const juce::String& text)
{
    // The slider calls this only for text the user typed; the value is set synchronously right
    // after, within this turn of the message loop.
    typing = true;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<GestureKnob> (this)]
    {
        if (safe != nullptr)
            safe->typing = false;
    });
    return ModulatableSlider::getValueFromText (text);
}
