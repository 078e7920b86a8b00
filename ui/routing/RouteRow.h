#pragma once
#include "ui/routing/HoverWatch.h"
#include "ui/routing/Bipolaire.h"
#include "core/modulation/RoutingMatrix.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** One line of the routing page's CC & MACRO section, editing one slot of the routing matrix:
    enable, source, amount (or a 0..1 range for a macro source), value text, destination and
    delete. Each control writes its one field with an atomic store; the controls show the slot as
    it was when the row was built, the value text re-reads it at each repaint. Thread: message. */
class RouteRow : public juce::Component
{
public:
    RouteRow (RoutingMatrix& matrix, int slot);
    ~RouteRow() override;

    /** After the enable toggle, the source or the destination changed. */
    std::function<void()> onChange;
    /** The delete button was clicked; the page removes the row. */
    std::function<void()> onDelete;

    int getSlot() const noexcept { return slot; }
    /** True while the amount bar is dragged or a button is held on the range editor. */
    bool occupe() const;

    /** The source keyword the page's chips filter on ("WHEEL", "MACRO", "CC" ...). */
    static juce::String sourceKeyword (int source);
    /** The layer tags of a destination ("S1".."S4", "SY1".."SY4", "LFO·ARP" or none). */
    static juce::StringArray layersOf (int dest);
    /** "WHEEL Mod Wheel (CC1) Synth: Filter Cutoff": what the text filter searches. */
    static juce::String textOf (int source, int dest);
    /** The value text of an amount: "+0.50", "-0.25", "0.00". */
    static juce::String amountText (float amount);

    juce::TextButton enableButton { "ON" };
    juce::ComboBox sourceBox, destBox;
    RoutingUi::Bipolaire amountBar;
    juce::Slider rangeSlider;
    juce::TextButton deleteButton { juce::CharPointer_UTF8 ("\xc3\x97") };

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void showEditor();
    bool isSlotValid() const noexcept { return slot >= 0 && slot < RoutingMatrix::numRoutes; }
    RoutingMatrix::Route& route() { return matrix[slot]; }

    RoutingMatrix& matrix;
    const int slot;
    bool hover = false;
    HoverWatch hoverWatch { *this, hover };
    juce::Rectangle<int> valueArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RouteRow)
};
