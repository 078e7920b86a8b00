#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The tooltips of the controls a player can click: which components are such controls, the text
    that shows over one (its own tooltip, else the one a parent gives), and a pass that gives every
    control left without a text the one a source has for it. The tooltip window of the editor
    shows what `shownFor` gives, and the page rules check the same. Thread: message. */
namespace ControlTooltips
{
/** True for a control a player can click: a button, a slider, a chooser, or a component of our
    own that shows the pointing hand over itself. Not: a text editor, a part of another control (a
    slider's value box and arrows, a chooser's label, a scroll bar's buttons), a component that
    lets every click through to its parent. */
bool isControl (const juce::Component&);

/** The text the tooltip window shows over c: c's own tooltip, else the nearest parent's; empty
    when none gives one. */
juce::String shownFor (juce::Component& c);

/** Gives a text. Empty: the source has none for that component. */
using Source = std::function<juce::String (juce::Component&)>;

/** Gives `c`, when it is a control showing no tooltip and one the framework can set, the text
    `source` has for it. Returns true when it set one. */
bool fillOne (juce::Component& c, const Source& source);

/** fillOne over root and every component under it, hidden ones included (a page shown later gets
    its texts now). */
void fill (juce::Component& root, const Source& source);

/** A tooltip window that shows what shownFor gives: a control whose tooltip a parent gives shows
    that one. With a source, a control the mouse rests on that shows no tooltip is first given
    the source's text (fillOne), so controls made after the last fill get theirs too. */
class Window : public juce::TooltipWindow
{
public:
    Window (juce::Component* parent, int delayMs, Source source = {});
    juce::String getTipFor (juce::Component&) override;

private:
    Source source;
};
} // namespace ControlTooltips
