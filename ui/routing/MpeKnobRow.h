#pragma once
#include "ui/routing/Bipolaire.h"
#include "ui/routing/MpeKnobCatalogue.h"
#include "ui/modulation/KeyCurveEditor.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** One (record, source) pair of the MPE routing browser: the source chip, the layer and the
    parameter, the depth as a bar and as typed text, the record's rise and fall slews, the key
    curve for KEY F, and delete (depth 0). Every edit is an atomic store into the record; the
    browser's shared 66 ms tick shows the live values. Thread: message. */
class MpeKnobRow : public juce::Component
{
public:
    MpeKnobRow (const MpeKnobEntry& entry, int source);
    ~MpeKnobRow() override;

    std::function<void()> onEdit, onRebuild;

    const juce::String label;
    ModAmounts* const amounts;
    const float span;
    const int source;
    juce::String group, name, unit;
    bool shared = false;

    /** Typed text to a depth: the characters of "-+.0123456789" read as a number (none: 0), at
        most 10 x span either way. False (nothing stored) for non-finite text. */
    static bool parseDepth (const juce::String& text, float span, float& depth);
    /** "+12.0 st", "-0.250": the depth with 0 to 3 decimals by magnitude, then the unit. */
    static juce::String depthText (float depth, const juce::String& unit);

    /** The width the layer and the parameter take on one line, in the fonts the row paints
        them in. */
    int groupWidthNeeded() const;
    int nameWidthNeeded() const;
    /** The layer column's width and the parameter column's least width, the same for every row
        of the browser so that the columns line up (the depth bar gives way to the parameter, down
        to its own least width; a parameter still wider wraps to a second line), and whether some
        row of the browser shows a key curve, which every row's bar leaves room for. Lays the row
        out again. */
    void setColumns (int groupWidth, int nameWidth, bool curveInSomeRow);
    juce::Rectangle<int> getGroupArea() const noexcept { return groupArea; }
    juce::Rectangle<int> getNameArea() const noexcept { return nameArea; }

    /** Rewrites the value text from the depth unless it is being edited. */
    void majValeur();
    /** Opens the key-curve editor in a call-out box over the curve button. */
    void ouvrirCourbe();
    /** One live-display step (the browser's shared poll); returns whether it repainted something. */
    bool tick();

    bool isBarHeld() const noexcept { return bar.isDragging(); }
    bool isTextBeingEdited() const { return valueLabel.isBeingEdited(); }
    bool isSlewHeld() const { return riseSlider.isMouseButtonDown() || fallSlider.isMouseButtonDown(); }
    bool occupe() const { return isBarHeld() || isTextBeingEdited() || isSlewHeld(); }

    RoutingUi::Bipolaire bar;
    juce::Label valueLabel;
    juce::Slider riseSlider, fallSlider;
    juce::TextButton deleteButton { juce::CharPointer_UTF8 ("\xc3\x97") };
    std::unique_ptr<KeyCurveEditor> miniCurve;
    std::unique_ptr<juce::TextButton> curveButton;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void textEntered();

    bool hovered = false;
    int groupColumn = 40, nameColumn = 0;
    bool curveColumn = false;
    juce::Rectangle<int> chipArea, arrowArea, groupArea, nameArea;
    juce::WeakReference<MpeKnobRow>::Master masterReference;
    friend class juce::WeakReference<MpeKnobRow>;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MpeKnobRow)
};
