#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/KeptLayer.h"
#include "ui/kit/SceneKey.h"

class FmEditor;

/** The operator map of the FM page: the detailed diagram of the current algorithm; a click on an
    operator box (grown by 4 px) selects that operator for editing. The map is kept over the card
    under it and drawn again only when what it shows changed. Thread: message. */
class FmOperatorMap : public juce::Component, public juce::SettableTooltipClient
{
public:
    FmOperatorMap() = default;

    /** The area the diagram is drawn in. */
    juce::Rectangle<float> drawingArea() const noexcept;
    /** The operator (0..5) whose grown box holds the point, the lower number first; -1 for none. */
    int operatorAt (juce::Point<float> p) const;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    FmEditor* owner = nullptr;

    /** The next paint draws the map again instead of copying what it left (for tests). */
    void forgetPicture() noexcept { picture.forget(); }

private:
    /** Reads what the map is drawn from (every value of the engine, the chosen operator, the size
        and the palette); true when it changed. */
    bool sceneChanged();

    /** The map drawn over the card under it, kept as the pixels it left. */
    KeptOverdraw picture;
    SceneKey scene;
};
