#pragma once
#include "core/events/PollTicker.h"
#include "ui/kit/PollWhileShowing.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

/** The four macro knobs of the bank panel's hero card, with their captions: each knob is bound to
    its macro's row (MacroRows); while the card shows, the poll ticker brings the knobs (but one held by the mouse)
    and the captions to the macros' values and names every `syncMs`, and out of it the card never
    wakes. The knobs and captions are children of the panel. Thread: message. */
class HeroMacros : private PollTicker::Client
{
public:
    /** `shown` says whether the hero card shows in the panel's form. */
    HeroMacros (juce::Component& panel, std::function<bool()> shown);
    ~HeroMacros() override;

    /** Makes the knobs and captions from the macros and adds them to the panel, hidden. */
    void build();
    /** Shows or hides the knobs and captions. */
    void setVisible (bool visible);
    /** Two rows of two knobs in `content`, the first row at `top`. */
    void layout (juce::Rectangle<int> content, int top);
    /** Joins the ticker while the card shows, else leaves (run when `shown` may have changed). */
    void follow() { poll.update(); }
    /** True while the knobs follow the macros in the poll ticker (the card shows). */
    bool syncing() const { return poll.isPolling(); }

    std::array<juce::Slider, 4> macroKnobs;
    std::array<juce::Label, 4> macroLabels;

    static constexpr int syncMs = 66;

private:
    /** The knobs and captions from the macros; true when one changed. */
    bool syncMacros();
    bool frameTick() override { return syncMacros(); }

    juce::Component& panel;
    std::function<bool()> shown;
    /** Keeps the sync in the ticker while the hero card shows. */
    PollWhileShowing poll { panel, *this, syncMs };

    JUCE_DECLARE_NON_COPYABLE (HeroMacros)
};
