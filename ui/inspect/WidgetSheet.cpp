/*
 * Builds a 1200 by 880 page on which one set of widgets is created twice, once in each column, and
 * each column is then given a different look-and-feel. The widgets are made through ajouter, which
 * names them and keeps them alive; resized finds the column widgets again by name, so a name
 * changed in the constructor must be changed there too. The looks are attached near the end of
 * construction and detached first on destruction. paint draws the card and the font samples in the
 * strip to the right of the columns.
 */
#include "ui/inspect/WidgetSheet.h"
#include "ui/style/Palette.h"
#include "ui/style/LayerColours.h"
#include "ui/style/SynthUI.h"
#include "ui/style/ValueFormatter.h"

// Ownership goes to `owned`, while the parent only refers to the child; the returned reference
// stays valid when the vector grows, because only the pointers move. The name is set after
// construction, so a button built with "PLAIN" keeps that as its caption but is called "plainOff".
// The order of calls is the child order, which resized follows.
template <typename T, typename... Args>
T& WidgetSheet::ajouter (juce::Component& parent, const juce::String& name, Args&&... args)
{
    auto c = std::make_unique<T> (std::forward<Args> (args)...);
    c->setName (name);
    auto& ref = *c;
    parent.addAndMakeVisible (ref);
    owned.push_back (std::move (c));
    return ref;
}

WidgetSheet::WidgetSheet()
{
    setName ("widgets");
    synthColumn.setName ("synthLAF");
    ondavellColumn.setName ("ondavellLookAndFeel");
    addAndMakeVisible (synthColumn);
    addAndMakeVisible (ondavellColumn);

    for (auto* column : { &synthColumn, &ondavellColumn })
    {
        ajouter<juce::TextButton> (*column, "plainOff", "PLAIN");
        auto& plainOn = ajouter<juce::TextButton> (*column, "plainOn", "ON");
        plainOn.setToggleState (true, juce::dontSendNotification);
        auto& neon = ajouter<juce::TextButton> (*column, "neonOn", "NEON");
        neon.getProperties().set ("neon", true);
        neon.setToggleState (true, juce::dontSendNotification);
        auto& disabled = ajouter<juce::TextButton> (*column, "plainDisabled", "OFF");
        disabled.setEnabled (false);
        auto& radio = ajouter<juce::TextButton> (*column, "radioOn", "RADIO");
        // A radio group works among children of one parent, so using id 1 in both columns does not
        // let one column's button switch the other's off.
        radio.setRadioGroupId (1);
        radio.setToggleState (true, juce::dontSendNotification);
        auto& band = ajouter<juce::TextButton> (*column, "band", "AMP ENVELOPE");
        band.getProperties().set ("bandePanneau", true);
        for (int i = 0; i < 3; ++i)
        {
            auto& badge = ajouter<juce::TextButton> (*column, "badge" + juce::String (i + 1), "L" + juce::String (i + 1));
            badge.getProperties().set ("pastilleCouche", true);
            badge.setColour (juce::TextButton::textColourOnId, layerColour (i));
            // L1 and L3 are on and L2 is off; L3 also carries the "eteinte" property, so the three
            // badges show three different states.
            badge.setToggleState (i != 1, juce::dontSendNotification);
            if (i == 2)
                badge.getProperties().set ("eteinte", true);
        }
        // The height is only recorded in the name here; resized reads it back from the trailing
        // digits.
        for (int h : { 26, 28 })
        {
            auto& sel = ajouter<juce::TextButton> (*column, "selector" + juce::String (h), "Grand piano");
            sel.getProperties().set ("morlixSelector", "ENGINE");
            // juce::var has no unsigned 32-bit type, so the ARGB value is stored as an int with
            // the same bits.
            if (h == 28)
                sel.getProperties().set ("legendeCouleur", (int) layerColour (0).getARGB());
        }
        for (int i = 0; i < 4; ++i)
        {
            auto& knob = ajouter<juce::Slider> (*column, "knob" + juce::String (i), juce::Slider::RotaryHorizontalVerticalDrag,
                                                juce::Slider::TextBoxBelow);
            knob.setRange (0.0, 1.0);
            // Printed as every knob of the kit prints its value: through the value formatter.
            knob.textFromValueFunction = [] (double v) { return ValueFormatter::text (v, "%"); };
            knob.setValue (i * 0.33);
            // Needed for the first knob above all: its value is already 0, so setValue changes
            // nothing and would not reprint the text with the new formatter.
            knob.updateText();
            knob.setEnabled (i != 3);
        }
        auto& h1 = ajouter<juce::Slider> (*column, "sliderBipolar", juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        h1.setRange (-1.0, 1.0);
        h1.setValue (0.5);
        auto& h2 = ajouter<juce::Slider> (*column, "sliderUnipolar", juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        h2.setRange (0.0, 1.0);
        h2.setValue (0.3);
        auto& v = ajouter<juce::Slider> (*column, "sliderVertical", juce::Slider::LinearVertical, juce::Slider::NoTextBox);
        v.setRange (-1.0, 1.0);
        v.setValue (-0.4);
        auto& label = ajouter<juce::Label> (*column, "label", "label", "Caption label");
        label.setJustificationType (juce::Justification::centredLeft);
        auto& combo = ajouter<juce::ComboBox> (*column, "combo");
        combo.addItemList ({ "Sine", "Saw", "Square" }, 1);
        // Item ids start at 1 in the list above, so 2 selects "Saw".
        combo.setSelectedId (2, juce::dontSendNotification);
        auto& toggle = ajouter<juce::ToggleButton> (*column, "toggle", "Toggle");
        toggle.setToggleState (true, juce::dontSendNotification);
    }
    for (int i = 0; i < 3; ++i)
    {
        auto& tab = ajouter<IconTabButton> (*this, "tab" + juce::String (i), i == 0 ? "SAMPLER" : i == 1 ? "SYNTH" : "MIXER");
        tab.setToggleState (i == 0, juce::dontSendNotification);
    }
    addAndMakeVisible (modulation);
    // Sized by hand because resized has not run yet; the layer would otherwise still be 0 by 0
    // when the box is pinned. Being added after modulation, it lies on top of it.
    mpeLayer.setBounds (0, 0, 1200, 880);
    addAndMakeVisible (mpeLayer);
    mpeLayer.pin (modulation.allTarget, modulation.sheetAll).setName ("sheetMpeBox");
    // Set last, so that the sliders build their text boxes with these looks.
    synthColumn.setLookAndFeel (&synthLaf);
    ondavellColumn.setLookAndFeel (&ondavellLaf);
    modulation.setLookAndFeel (&ondavellLaf);
    mpeLayer.setLookAndFeel (&ondavellLaf);
    // Comes last because it triggers resized, which can only place children that already exist.
    setSize (1200, 880);
}

WidgetSheet::~WidgetSheet()
{
    synthColumn.setLookAndFeel (nullptr);
    ondavellColumn.setLookAndFeel (nullptr);
    modulation.setLookAndFeel (nullptr);
    mpeLayer.setLookAndFeel (nullptr);
    // The boxes go while the target and the slider they were pinned to still exist. The owned
    // widgets follow while their parent columns are alive, since a component removes itself from
    // its parent when deleted.
    mpeLayer.boxes.clear();
    owned.clear();
}

void WidgetSheet::resized()
{
    auto area = getLocalBounds().reduced (16);
    auto tabs = area.removeFromTop (30);
    // The tabs are the only direct children found by type; they fill the row from the left in the
    // order they were added.
    for (auto* c : getChildren())
        if (dynamic_cast<IconTabButton*> (c) != nullptr)
            c->setBounds (tabs.removeFromLeft (90));
    area.removeFromTop (10);
    // Reserves the strip that paint fills, leaving 808 pixels: 390 for the first column, a gap of
    // 20 and 398 for the second.
    auto right = area.removeFromRight (360);
    synthColumn.setBounds (area.removeFromLeft (390));
    area.removeFromLeft (20);
    ondavellColumn.setBounds (area);
    juce::ignoreUnused (right);
    // The last row of a column ends at y 576 (56 + 520), so 600 is clear of the widgets; a further
    // row in the columns means moving this too.
    modulation.setBounds (16, 600, 800, 264);
    mpeLayer.setBounds (getLocalBounds());
    // At the page's size this is x 844, y 420, below the samples, whose last line ends at y 368.
    // Only the position is set; the box keeps its size.
    for (auto& box : mpeLayer.boxes)
        box->setTopLeftPosition (getWidth() - 16 - 340, 420);

    for (auto* column : { &synthColumn, &ondavellColumn })
    {
        auto r = column->getLocalBounds();
        // Takes a row of height h off the top of r and a gap of 8 after it. It changes r, so each
        // call yields the next row down.
        auto rowOf = [&r] (int h) { auto row = r.removeFromTop (h); r.removeFromTop (8); return row; };
        auto buttons = rowOf (26);
        int knobIndex = 0;
        juce::Rectangle<int> badges, selectors, knobs, sliders;
        for (auto* c : column->getChildren())
        {
            const auto n = c->getName();
            if (n == "plainOff" || n == "plainOn" || n == "neonOn" || n == "plainDisabled" || n == "radioOn")
                c->setBounds (buttons.removeFromLeft (74).withTrimmedRight (4));
            else if (n == "band")
                c->setBounds (rowOf (24));
            else if (n.startsWith ("badge"))
            {
                // The first badge claims the row and the others share it. The strip must not run
                // out early, since an empty one would start a new row: three badges use 330 of at
                // least 390 pixels.
                if (badges.isEmpty()) badges = rowOf (28);
                c->setBounds (badges.removeFromLeft (110).withTrimmedRight (6));
            }
            else if (n.startsWith ("selector"))
            {
                const int h = n.getTrailingIntValue();
                c->setBounds (rowOf (h).withWidth (260));
            }
            else if (n.startsWith ("knob"))
            {
                if (knobs.isEmpty()) knobs = rowOf (90);
                // The first knob is 40 by 50 and the others 80 by 90, which fills the row's height
                // exactly.
                const int size = knobIndex == 0 ? 40 : 80;
                c->setBounds (knobs.removeFromLeft (size + 10).withWidth (size).withHeight (size + 10));
                ++knobIndex;
            }
            else if (n == "sliderBipolar" || n == "sliderUnipolar")
                c->setBounds (rowOf (24));
            else if (n == "sliderVertical")
                c->setBounds (rowOf (90).withWidth (30));
            else if (n == "label" || n == "combo" || n == "toggle")
                c->setBounds (rowOf (24).withWidth (200));
        }
    }
}

void WidgetSheet::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::PAGE);
    // Must match resized: 40 is the 30 of the tab row plus the gap of 10, and 360 is the width
    // reserved there, so the card starts level with the columns.
    auto area = getLocalBounds().reduced (16).withTrimmedTop (40).removeFromRight (360);
    SynthUI::drawCard (g, area.removeFromTop (200), "CARD TITLE", 28, "subtitle");
    area.removeFromTop (12);
    g.setColour (SynthUI::TEXT_HI);
    const std::pair<const char*, juce::Font> fonts[] = { { "labelFont 12 bold", SynthUI::labelFont() },
                                                        { "captionFont 10.5 bold", SynthUI::captionFont() },
                                                        { "valueFont 12 mono 0.50", SynthUI::valueFont() },
                                                        { "titleFont 12.5 bold", SynthUI::titleFont() } };
    for (const auto& [text, font] : fonts)
    {
        g.setFont (font);
        g.drawText (text, area.removeFromTop (20), juce::Justification::centredLeft, false);
    }
    g.setFont (SynthUI::labelFont());
    // The literal holds UTF-8 bytes; a plain char pointer would be taken as ASCII by juce::String,
    // hence the explicit wrapper.
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb8 \xe2\x96\xbe \xc3\x97 \xe2\x97\x8f \xe2\x97\x8b \xc2\xb7 \xc2\xb5 \xe2\x80\x94 \xe2\x86\x92 \xc3\x98")),
                area.removeFromTop (20), juce::Justification::centredLeft, false);
}
