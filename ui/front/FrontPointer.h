#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class FacadeTactivane;

/** The front panel's pointer: the painted parts under it (the hand over the clickable ones, the
    tooltip of the last one it moved over), what a click on each part calls, and the window-size
    menu a menu click opens. Thread: message. */
class FrontPointer
{
public:
    /** `panel` owns the pointer. */
    explicit FrontPointer (FacadeTactivane& panel) noexcept : panel (panel) {}

    /** The pointer moved to `p` of the design canvas: the hand shows over a clickable part. */
    void hover (juce::Point<float> p);
    /** The tooltip of the painted part the pointer last moved over (the logo, the gear, the
        capsule's parts). */
    juce::String tooltip() const;
    /** Clicks at a point of the design canvas as the pointer would (the batch's click-at). */
    void clickAt (juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);

    /** The window-size menu of the panel ("Window size" and the scales). */
    juce::PopupMenu sizeMenu() const;
    /** What the window-size menu does with the chosen id. */
    static std::function<void (int)> sizeMenuAction();

private:
    FacadeTactivane& panel;
    juce::Point<float> lastPosition;
};
