#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include "ui/modulation/KeyCurveEditor.h"
#include "ui/modulation/ModulationTarget.h"
#include <array>
#include <memory>
#include <vector>

class MpeControlBox;

/** The main editor's transparent overlay over its design area, in which pinned MPE boxes float.
    It takes no clicks itself (its boxes do) and owns its open boxes. While it exists it is
    MpeBoxLayer::current. Thread: message. */
class MpeBoxLayer : public juce::Component
{
public:
    MpeBoxLayer();
    ~MpeBoxLayer() override;
    void paint (juce::Graphics&) override {}

    /** Opens a new box for a copy of the knob's binding, at the knob's bottom-left corner, kept
        inside the layer. */
    MpeControlBox& pin (const ModulationTarget&, juce::Component& host);
    /** Removes and destroys a box (nothing when it is not one of the layer's). */
    void fermer (MpeControlBox&);
    /** Orphans at once every box whose host is this component (its destructor calls this). */
    void hostDestroyed (juce::Component& host);

    std::vector<std::unique_ptr<MpeControlBox>> boxes;
    static inline MpeBoxLayer* current = nullptr;
};

/** A small floating panel, pinned in the MpeBoxLayer, that shows and edits how strongly the five
    MPE play controls and key follow move one parameter, with its key-follow curve. It re-reads the
    record every 66 ms. When the knob that opened it goes, its sliders stop writing at once and it
    closes itself after one message-loop turn. Thread: message. */
class MpeControlBox : public juce::Component, private PollTicker::Client
{
public:
    static constexpr int boxWidth = 308, boxHeight = 336, numRows = 6;

    MpeControlBox (const ModulationTarget& target, juce::Component* host);
    ~MpeControlBox() override;

    /** Re-reads the record into the sliders not held; returns whether a slider moved. */
    bool syncFromAmounts();
    /** One poll: closes the box once its knob has gone, else re-reads the record. */
    bool frameTick() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    /** A style change: the rows' colours again (applyStyle). */
    void lookAndFeelChanged() override;

    /** Stops the box: no more writes, the curve detached, the removal posted (its host went). */
    void makeOrphan();
    bool isOrphan() const noexcept { return orphan; }

    ModulationTarget target;
    juce::WeakReference<juce::Component> host;
    bool hadHost;
    std::array<juce::Slider, numRows> amountSliders;
    std::array<juce::Label, numRows> sourceLabels;
    std::array<juce::TextButton, numRows> zeroButtons;
    KeyCurveEditor keyCurve;
    /** A text button whose "×" is drawn centred at a fixed size (never fitted to a shortened text). */
    struct CloseButton : juce::TextButton
    {
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };
    CloseButton closeButton;
    juce::ComponentDragger dragger;

private:
    /** The colours that follow the style: each source's name and amount in its own colour made
        readable on the box's background, the zero buttons, the close button and the curve. */
    void applyStyle();
    bool hostGone() const { return orphan || (hadHost && host == nullptr); }
    std::atomic<float>* amountField (int row) const;
    bool orphan = false;
};
