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
/** Text colour against what lies under it (a pair the style table fixes aside). */
constexpr double minimumContrast = 4.5;

/** One rule a component breaks: "small", "contrast", "cut", "overlap" or "tooltip"; the
    component's path of names from the root (a class name for an unnamed one), and what was
    measured. */
struct Breach
{
    juce::String rule, path, detail;
};

/** Every breach of the showing components under root, one per rule and component (the worst
    measure kept). Disabled components are left out (their text is dimmed on purpose). Text a
    page draws faint by its own rule (a control marked with PhysiqueBriques::dimmedMark: its model
    or object off, a setting with no effect yet; the mark covers a component drawn below full
    opacity with its children, and on one at full opacity the text its own paint draws) is not
    held to the contrast rule; the other rules hold for it. Any other text is held to the rules as
    it shows. A glow or a shadow (a faint glyph under the same glyph
    drawn again at least twice as opaque within 2.5 px) is the text's halo, not text.
    - small: a glyph's font under minimumHeight;
    - contrast: a piece of text's colour under minimumContrast against the average of the band
      two pixels wide around its ink;
    - cut: a glyph partly outside the clip it is drawn under, or a text whose clip shows some of
      its glyphs and leaves others wholly out (inside a viewport's content: partly
      outside its own component; while the window scrolls its view, the window's edge cutting a
      component that runs on past it is no cut), or a label's text wider than its room at the label's smallest
      squash (the framework then ends it with "..."), or a text button wholly in view that draws
      its text ended early or with "..." (one later drawing covers in part is left alone), or
      a line a paint draws ending in "..." (the framework's end of a text too wide for its room)
      where the component's own text does not hold them (a label's, a button's, an editor's);
    - overlap: the ink of two separate pieces of text crossing;
    - tooltip: a control a player can click (ControlTooltips::isControl) that shows no tooltip,
      neither its own nor a parent's.
    Text in a pair of colours the style table fixes and the looks draw together
    (Contrast::stylePairOf) is kept as the table gives it: it breaks no contrast rule, and goes
    into `kept` (when given): the pair's names as the rule, the component's path, and the measured
    ratio, the text and the reason as the detail.
    Text that opaque drawing painted after it covers (at its middle and near each corner of its
    ink) is not on screen and breaks no rule; text partly covered still counts. Text a component
    draws into a picture of its own is not seen. Thread: message. */
std::vector<Breach> check (juce::Component& root, std::vector<Breach>* kept = nullptr);

/** Whether `breaches` hold one of `rule` by the component at `path`. Thread: any. */
bool breaks (const std::vector<Breach>& breaches, const juce::String& rule, const juce::String& path);

/** One piece of text a paint drew on screen: the path of the component it lies in and its
    characters, a space wherever the pen moved on by more than a tenth of the font's height. */
struct PaintedText
{
    juce::String path, text;
};

/** Every piece of text the showing components under root paint and leave on screen (text held by
    components and text a paint() draws alike), in painting order. Thread: message. */
std::vector<PaintedText> paintedTexts (juce::Component& root);
} // namespace PageRules
