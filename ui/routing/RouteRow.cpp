/*
 * Ties a row of controls to one slot of the routing matrix. The constructor fills the controls
 * from the slot without notification and then attaches handlers that write single fields back. The
 * source decides which of two editors sharing the same space is visible, the amount bar or the
 * range slider, so a source change must store first and then refresh the editor. The static
 * helpers turn source and destination numbers into the words used for filtering and display.
 */
#include "ui/routing/RouteRow.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"

namespace
{
// Relies on the macro sources being numbered consecutively.
bool isMacro (int source) { return source >= RoutingMatrix::srcMacro1 && source <= RoutingMatrix::srcMacro5; }

void colourCombo (juce::ComboBox& c)
{
    c.setColour (juce::ComboBox::backgroundColourId, DS::BG2);
    c.setColour (juce::ComboBox::textColourId, DS::TEXT_HI);
    c.setColour (juce::ComboBox::outlineColourId, DS::BORDER);
    c.setColour (juce::ComboBox::arrowColourId, DS::TEXT_MID);
}

/** A piece of nominal size placed in a slot that may be smaller: shrunk to the slot, centred. */
juce::Rectangle<int> inside (juce::Rectangle<int> slot, int w, int h)
{
    return slot.withSizeKeepingCentre (juce::jmin (w, slot.getWidth()), juce::jmin (h, slot.getHeight()));
}
} // namespace

juce::String RouteRow::sourceKeyword (int source)
{
    switch (source)
    {
        case RoutingMatrix::srcModWheel: return "WHEEL";
        case RoutingMatrix::srcPressure: return "PRESS";
        case RoutingMatrix::srcVelocity: return "VEL";
        case RoutingMatrix::srcPitchBend: return "BEND";
        case RoutingMatrix::srcTimbre: return "CC74";
        // Whatever is neither named above nor a macro reads as "CC", including source 0.
        default: return isMacro (source) ? "MACRO" : "CC";
    }
}

juce::StringArray RouteRow::layersOf (int dest)
{
    // The bands follow the numbering of the matrix's destinations: 1 to 6, 7 to 12 and 13 to 16.
    // Destination 0 and those above 16 carry no layer tag, so a change of numbering must be
    // repeated here.
    if (dest >= 1 && dest <= 6) return { "S1", "S2", "S3", "S4" };
    if (dest >= 7 && dest <= 12) return { "SY1", "SY2", "SY3", "SY4" };
    if (dest >= 13 && dest <= 16) return { RoutingUi::lfoArpLayer() };
    return {};
}

juce::String RouteRow::textOf (int source, int dest)
{
    // The range tests keep a number outside the tables from reaching the name lookups; it reads
    // "None", as 0 does.
    const juce::String s = source >= 1 && source < RoutingMatrix::numSources ? RoutingMatrix::sourceName (source) : "None";
    const juce::String d = dest >= 1 && dest < RoutingMatrix::numDests ? RoutingMatrix::destName (dest) : "None";
    return sourceKeyword (source) + " " + s + " " + d;
}

juce::String RouteRow::amountText (float amount)
{
    // Only the plus is added by hand, as a negative number brings its own sign and zero takes
    // none.
    return (amount > 0.0f ? "+" : "") + juce::String (amount, 2);
}

RouteRow::RouteRow (RoutingMatrix& m, int s) : matrix (m), slot (s)
{
    setName ("routeRow" + juce::String (slot + 1));
    // route() indexes the matrix unchecked, so each use is guarded by isSlotValid(); a row with an
    // invalid slot shows defaults and stores nothing.
    const int source = isSlotValid() ? route().source.load() : 0;
    const int dest = isSlotValid() ? route().dest.load() : 0;

    enableButton.setName ("enableButton");
    enableButton.setTooltip ("Turn this route on or off");
    enableButton.setClickingTogglesState (true);
    enableButton.setToggleState (isSlotValid() && route().enabled.load(), juce::dontSendNotification);
    enableButton.setColour (juce::TextButton::buttonColourId, DS::BG2);
    enableButton.setColour (juce::TextButton::buttonOnColourId, DS::ACCENT_DIM);
    enableButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    enableButton.setColour (juce::TextButton::textColourOnId, DS::TEXT_HI);
    enableButton.onClick = [this]
    {
        // The button flips its state before onClick runs, so this reads the new state.
        if (isSlotValid()) route().set (route().enabled, enableButton.getToggleState());
        if (onChange) onChange();
    };
    addAndMakeVisible (enableButton);

    sourceBox.setName ("sourceBox");
    sourceBox.setTooltip ("Where the route comes from: a MIDI controller or a macro");
    // The list normally ends at the fourth macro; the fifth is added only when the slot already
    // uses it, so that its source can still be shown.
    const int lastSource = source == RoutingMatrix::srcMacro5 ? RoutingMatrix::srcMacro5 : RoutingMatrix::srcMacro4;
    // Item ids are the number plus 1, because a combo box reserves id 0 for no selection; the
    // handlers subtract it again. The destination box does the same.
    for (int i = 0; i <= lastSource; ++i)
        sourceBox.addItem (RoutingMatrix::sourceName (i), i + 1);
    sourceBox.setSelectedId (source + 1, juce::dontSendNotification);
    colourCombo (sourceBox);
    sourceBox.onChange = [this]
    {
        const int v = sourceBox.getSelectedId() - 1;
        // Stored before showEditor(), which reads the source back from the slot to choose the
        // editor.
        if (isSlotValid()) route().set (route().source, v);
        showEditor();
        repaint();
        if (onChange) onChange();
    };
    addAndMakeVisible (sourceBox);

    destBox.setName ("destBox");
    destBox.setTooltip ("What the route moves");
    for (int i = 0; i < RoutingMatrix::numDests; ++i)
        destBox.addItem (RoutingMatrix::destName (i), i + 1);
    // Destinations 1 to 6 stay listed but cannot be picked, so a slot that already points at one
    // still shows its name.
    for (int i = 1; i <= 6; ++i)
        destBox.setItemEnabled (i + 1, false);
    destBox.setSelectedId (dest + 1, juce::dontSendNotification);
    colourCombo (destBox);
    destBox.onChange = [this]
    {
        if (isSlotValid()) route().set (route().dest, destBox.getSelectedId() - 1);
        if (onChange) onChange();
    };
    addAndMakeVisible (destBox);

    amountBar.setName ("amountBar");
    amountBar.plage = 1.0f;
    amountBar.valeur = isSlotValid() ? route().amount.load() : 0.0f;
    // Dragging stores the amount and repaints the value text, but does not call the row's
    // onChange; the range slider below behaves the same way.
    amountBar.onChange = [this] (float v)
    {
        if (isSlotValid()) route().set (route().amount, v);
        repaint();
    };
    // Added hidden, like the range slider; showEditor() at the end of the constructor reveals one
    // of the two.
    addChildComponent (amountBar);

    rangeSlider.setName ("rangeSlider");
    RoutingUi::styleMinMax (rangeSlider, isSlotValid() ? route().rangeMin.load() : 0.0, isSlotValid() ? route().rangeMax.load() : 1.0);
    rangeSlider.onValueChange = [this]
    {
        if (isSlotValid())
        {
            // The callback does not say which thumb moved, so both ends are stored on every
            // change.
            route().set (route().rangeMin, rangeSlider.getMinValue());
            route().set (route().rangeMax, rangeSlider.getMaxValue());
        }
        repaint();
    };
    addChildComponent (rangeSlider);

    RoutingUi::styleRemoveButton (deleteButton, "Supprimer cette route");
    deleteButton.onClick = [this] { if (onDelete) onDelete(); };
    addAndMakeVisible (deleteButton);

    showEditor();
}

RouteRow::~RouteRow() = default;

void RouteRow::showEditor()
{
    // With an invalid slot there is no stored source, so the choice in the box decides.
    const bool macro = isMacro (isSlotValid() ? route().source.load() : sourceBox.getSelectedId() - 1);
    amountBar.setVisible (! macro);
    rangeSlider.setVisible (macro);
}

bool RouteRow::occupe() const
{
    return amountBar.isDragging() || rangeSlider.isMouseButtonDown();
}

void RouteRow::paint (juce::Graphics& g)
{
    if (hover)
    {
        g.setColour (DS::TAB_ON);
        g.fillAll();
    }
    g.setColour (DS::BORDER.withAlpha ((juce::uint8) 0x80));
    g.fillRect (0, getHeight() - 1, getWidth(), 1);
    const int source = isSlotValid() ? route().source.load() : 0;
    // A macro's text is taken from the slider's two thumbs, while an amount is read from the slot.
    const auto text = isMacro (source) ? RoutingUi::minMaxTexte (rangeSlider)
                                        : amountText (isSlotValid() ? route().amount.load() : 0.0f);
    g.setColour (DS::TEXT_HI);
    g.setFont (RoutingUi::mono (12.0f));
    g.drawText (text, valueArea, juce::Justification::centredRight, true);
}

void RouteRow::resized()
{
    // Fixed pieces are cut from both ends and the editor gets what is left. With margins they take
    // 614 px, so a 900 px row leaves the editor 286. In a narrower row the cuts stop at the space
    // that remains, so the pieces cut last shrink first: the editor, then the value text, then the
    // destination box.
    auto r = getLocalBounds().reduced (12, 0);
    enableButton.setBounds (inside (r.removeFromLeft (36), 36, 22));
    r.removeFromLeft (juce::jmin (8, r.getWidth()));
    sourceBox.setBounds (inside (r.removeFromLeft (190), 190, 24));
    r.removeFromLeft (juce::jmin (8, r.getWidth()));
    deleteButton.setBounds (inside (r.removeFromRight (24), 24, 24));
    r.removeFromRight (juce::jmin (8, r.getWidth()));
    destBox.setBounds (inside (r.removeFromRight (210), 210, 24));
    r.removeFromRight (juce::jmin (8, r.getWidth()));
    valueArea = r.removeFromRight (90);
    r.removeFromRight (juce::jmin (8, r.getWidth()));
    // Both editors get the same bounds, since only one is visible at a time.
    amountBar.setBounds (r);
    rangeSlider.setBounds (r);
}
