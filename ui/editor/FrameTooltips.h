#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The tooltips the frame gives the controls of its pages, in one place: a control with a help row
    (its "aide" property, or the parameter of its knob) shows the row's first line, what the control
    does; else a control named in the table below shows the table's text. A page's own setTooltip
    always wins: only a control that shows no tooltip is given one. Thread: message. */
namespace FrameTooltips
{
/** The text for c: its help row's first line, else the table's text for its name and its
    parent's name; empty when neither has one. */
juce::String textFor (juce::Component& c);

/** Gives every control under root that shows no tooltip its text (ControlTooltips::fill). */
void fill (juce::Component& root);
} // namespace FrameTooltips
