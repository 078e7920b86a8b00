#pragma once
#include "ui/bricks/Glissiere.h"
#include "ui/fm/FmBoundControls.h"
#include "ui/fm/FmNombre.h"
#include <functional>

class FmEngine;

/** Binds the FM page's controls to the engine and adds them to the page: captioned knobs, ghost
    sliders, number fields, slider rows and segmented buttons. It keeps the lists the page walks
    to bring the controls back to the engine's values, repaint the fields and colour the segments
    in a new style. What a change must repaint besides the control is the page's: the hooks.
    Thread: message. */
class FmControlBinder
{
public:
    FmControlBinder (juce::Component& page, FmEngine& engine) : page (page), engine (engine) {}
    ~FmControlBinder();

    /** A knob bound to parameter `paramIndex`, added to the page; a move calls knobMoved. */
    void potard (FmKnob&, const juce::String& caption, int paramIndex, const juce::String& tooltip);
    /** An envelope point's ghost slider, added to `layer`; a move calls ghostMoved. */
    void fantome (FmGhost&, int paramIndex, juce::Component& layer);
    /** A number field on the parameter `index()` gives now; a change writes it and calls numberChanged. */
    void nombre (FmUI::Nombre&, std::function<int()> index, const juce::String& tooltip);
    /** A slider row on parameter `paramIndex`; a move repaints the row and calls rowMoved. */
    void glissiere (PhysiqueBriques::Glissiere&, int paramIndex, const juce::String& caption, const juce::String& suffix1,
                    const juce::String& suffix2, const juce::String& hint, const juce::String& tooltip);
    /** A segmented button of radio group `group`, coloured from the palette. */
    void segment (juce::TextButton&, int group, const juce::String& tooltip);

    /** Every knob at the engine's value (no notification), repainted. */
    void syncKnobs();
    void repaintNumbers();
    /** The segments in the palette now (after a style change). */
    void recolourSegments();

    std::function<void()> knobMoved, ghostMoved, numberChanged, rowMoved;

private:
    static void colourSegment (juce::TextButton&);

    juce::Component& page;
    FmEngine& engine;
    juce::Array<FmKnob*> potards;
    juce::Array<juce::Component*> numbers;
    juce::Array<juce::TextButton*> segments;

    JUCE_DECLARE_NON_COPYABLE (FmControlBinder)
};
