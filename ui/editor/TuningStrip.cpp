// The tuning strip of the frame.
#include "ui/editor/TuningStrip.h"
#include "instrument/PerformanceSide.h"
#include "ui/mixer/MicrotonalPanel.h"

TuningStrip::TuningStrip (OndavellProcessor& p) : processor (p), panel (std::make_unique<MicrotonalPanel> (PerformanceSide (p).tuning)) {}

// Defined here because deleting the panel through its unique_ptr needs the complete
// MicrotonalPanel type, which the header only forward-declares.
TuningStrip::~TuningStrip() = default;

void TuningStrip::addTo (juce::Component& content, juce::Button& button)
{
    // The panel hands every tuning change to the voices.
    content.addChildComponent (*panel);
    panel->onChange = [this] { PerformanceSide (processor).propagateTuning(); };
    button.setTooltip ("Microtonal tuning (SCL)");
    button.onClick = [this, &button]
    {
        shown = button.getToggleState();
        // sync() skips a hidden strip, so the panel may hold old values and is re-read before it
        // appears. `shown` is already set by then because place(), run by the relayout, depends on
        // it.
        if (shown)
            panel->syncFromTuning();
        panel->setVisible (shown);
        if (relayout)
            relayout();
    };
    content.addAndMakeVisible (button);
}

void TuningStrip::place (juce::Rectangle<int>& area)
{
    if (shown)
    {
        // With only 200 px left the strip takes all 200 and the gap gets 0.
        panel->setBounds (area.removeFromBottom (juce::jmin (area.getHeight(), stripHeight)));
        area.removeFromBottom (juce::jmin (area.getHeight(), stripGap));
    }
    else
        panel->setBounds ({});
}

void TuningStrip::sync()
{
    if (shown)
        panel->syncFromTuning();
}
