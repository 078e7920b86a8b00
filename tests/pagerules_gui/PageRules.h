#pragma once
// The rules every page keeps for its text, read from the page's own painting: the component tree
// is painted as the framework paints it, through a context that records every glyph drawn, and
// each text that is on screen is laid to the smallest showing component holding its middle.
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace PageRules
{
/** Text under this height (the font's, at the component's own scale) is too small. */
constexpr float minimumHeight = 9.0f;
/** Text colour against what lies under it. */
constexpr double minimumContrast = 4.5;

/** One rule a component breaks: "small", "contrast", "cut", "overlap" or "tooltip"; the
    component's path of names from the root (a class name for an unnamed one), and what was
    measured. */
struct Breach
{
    juce::String rule, path, detail;
};

/** Every breach of the showing components under root, one per rule and component (the worst
    measure kept). Disabled components are left out (their text is dimmed on purpose), and so is
    text drawn under 50 % opacity (a control dimmed for having nothing to do, a glow, a watermark).
    - small: a glyph's font under minimumHeight;
    - contrast: a piece of text's colour under minimumContrast against the average of the band
      two pixels wide around its ink;
    - cut: a glyph partly outside the clip it is drawn under (inside a viewport's content: partly
      outside its own component), or a label's text wider than its room at the label's smallest
      squash (the framework then ends it with "...");
    - overlap: the ink of two separate pieces of text crossing;
    - tooltip: a control a player can click (ControlTooltips::isControl) that shows no tooltip,
      neither its own nor a parent's.
    Text that opaque drawing painted after it covers (at its middle and near each corner of its
    ink) is not on screen and breaks no rule; text partly covered still counts. Text a component
    draws into a picture of its own is not seen. Thread: message. */
std::vector<Breach> check (juce::Component& root);
} // namespace PageRules
