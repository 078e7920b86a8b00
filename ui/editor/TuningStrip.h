#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class MicrotonalPanel;
class OndavellProcessor;

/** The tuning strip at the bottom of the frame's content, shown while the "µ" button is on: it
    takes its height from the page area above it, and every tuning change it makes goes to the
    voices. Thread: message. */
class TuningStrip
{
public:
    explicit TuningStrip (OndavellProcessor&);
    ~TuningStrip();

    /** Called when the frame must lay out again (the strip shown or hidden). */
    std::function<void()> relayout;

    /** Adds the strip (hidden) to `content`, then its button, which shows and hides it. */
    void addTo (juce::Component& content, juce::Button& button);
    /** The strip off the bottom of `area` while shown (with its gap), else no bounds. */
    void place (juce::Rectangle<int>& area);
    /** The strip re-reads the tuning, while shown. */
    void sync();

private:
    static constexpr int stripHeight = 250, stripGap = 8;
    OndavellProcessor& processor;
    std::unique_ptr<MicrotonalPanel> panel;
    bool shown = false;

    JUCE_DECLARE_NON_COPYABLE (TuningStrip)
};
