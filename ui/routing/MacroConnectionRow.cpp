/*
 * The row keeps its slider in positions 0..1 and converts to the control's units when it reports a
 * change. A moved thumb goes through rangeChanged, which compares each end with the last reported
 * one and calls the matching callback. resized works out the areas that paint then draws into, so
 * the two must agree on the left margin of 12. Switch rows have no slider at all, so code touching
 * rangeSlider has to check for that.
 */
#include "ui/routing/MacroConnectionRow.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"

double MacroConnectionRow::toPosition (double value, juce::Range<double> r)
{
    // A range of zero length passes the value through instead of dividing by zero; toValue mirrors
    // this.
    return r.getLength() > 0.0 ? (value - r.getStart()) / r.getLength() : value;
}

double MacroConnectionRow::toValue (double position, juce::Range<double> r)
{
    return r.getLength() > 0.0 ? r.getStart() + position * r.getLength() : position;
}

MacroConnectionRow::MacroConnectionRow (const MacroManager::MacroConnectionInfo& info, juce::Range<double> r)
    : isSwitch (info.kind == 1), macro (info.macro), cible (info.target), range (r)
{
    setName ("macroRow");
    if (! isSwitch)
    {
        // Primes the comparison in rangeChanged with the stored mapping, so an end that has not
        // moved is not reported.
        lastMin = info.min;
        lastMax = info.max;
        rangeSlider = std::make_unique<juce::Slider>();
        rangeSlider->setName ("rangeSlider");
        RoutingUi::styleMinMax (*rangeSlider, toPosition (info.min, range), toPosition (info.max, range));
        rangeSlider->onValueChange = [this] { rangeChanged(); };
        addAndMakeVisible (*rangeSlider);
    }
    RoutingUi::styleRemoveButton (deleteButton, "Retirer de la macro");
    deleteButton.onClick = [this] { if (onRemove) onRemove(); };
    addAndMakeVisible (deleteButton);
}

MacroConnectionRow::~MacroConnectionRow() = default;

void MacroConnectionRow::rangeChanged()
{
    // Only the thumb that moved is reported: the other end keeps the manager's exact value.
    const double lo = toValue (rangeSlider->getMinValue(), range);
    const double hi = toValue (rangeSlider->getMaxValue(), range);
    // Half a percent of the range hides rounding from the position conversion. For 20..120 the
    // step is 0.5: from 45, a move to 45.4 stays silent and 45.6 is reported. As lastMin changes
    // only on a report, slow movements still add up.
    const double pas = range.getLength() * 0.005;
    if (onMinChange && std::abs (lo - lastMin) > pas)
    {
        lastMin = lo;
        onMinChange (lo);
    }
    if (onMaxChange && std::abs (hi - lastMax) > pas)
    {
        lastMax = hi;
        onMaxChange (hi);
    }
    repaint();
}

juce::StringArray MacroConnectionRow::layersOf (const juce::String& name)
{
    // "SY2 Cutoff" gives SY2 and "lfo1 rate" gives the shared LFO and arp layer, while a first
    // word not recognised here gives an empty list.
    const auto word = name.upToFirstOccurrenceOf (" ", false, false).toUpperCase();
    static const juce::StringArray layers { "S1", "S2", "S3", "S4", "SY1", "SY2", "SY3", "SY4", "PHYS", "MASTER" };
    if (layers.contains (word))
        return { word };
    if (word == "ARP" || word.startsWith ("LFO"))
        return { RoutingUi::lfoArpLayer() };
    return {};
}

juce::StringArray MacroConnectionRow::couches() const
{
    return layersOf (cible);
}

void MacroConnectionRow::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (hover)
    {
        g.setColour (DS::TAB_ON);
        g.fillAll();
    }
    g.setColour (DS::BORDER.withAlpha ((juce::uint8) 0x80));
    g.fillRect (0, h - 1, w, 1);

    // The badge is drawn 80 wide even in a narrower slot, centred on it: with 60 available it
    // starts at x = 2.
    const int nw = nameArea.getWidth(), badge = juce::jmin (nw, 80);
    RoutingUi::pastilleSource (g, juce::Rectangle<float> (12.0f + (float) (badge - 80) / 2.0f, (float) (h - 22) / 2.0f, 80.0f, 22.0f),
                               "MACRO " + juce::String (macro + 1), DS::ACCENT);
    g.setFont (RoutingUi::police (13.0f, false));
    const int arrow = juce::jmin (nw - badge, 26);
    g.setColour (DS::TEXT_MID);
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x92")), 12 + badge, 0, arrow, h, juce::Justification::centred, false);
    g.setColour (DS::TEXT_HI);
    g.drawText (cible, 12 + badge + arrow, 0, juce::jmax (nw - badge - arrow, 0), h, juce::Justification::centredLeft, true);

    g.setFont (RoutingUi::mono (12.0f));
    g.drawText (isSwitch ? juce::String ("on / off") : RoutingUi::minMaxTexte (*rangeSlider), valueArea,
                juce::Justification::centredRight, true);
}

void MacroConnectionRow::resized()
{
    const int h = getHeight();
    int rest = juce::jmax (getWidth() - 24, 0);
    int right = 12 + rest;
    // Takes width from the right edge and returns the new left position; the clamp keeps rest from
    // going negative in a narrow row.
    auto take = [&] (int w) { w = juce::jlimit (0, rest, w); rest -= w; right -= w; return right; };

    const int del = juce::jmin (24, rest);
    deleteButton.setBounds (take (24), (h - del) / 2, del, del);
    take (8);
    const int vw = juce::jmin (rest, 110);
    valueArea = { take (vw), 0, vw, h };
    take (8);
    if (rangeSlider != nullptr)
    {
        // The three cases meet without a jump: 160 at 420 and 420 at 680. In a row 600 wide, 426
        // remain here, so the slider gets 166 and the name area 252.
        const int s = juce::jmin (rest, rest < 420 ? 160 : rest < 680 ? rest - 260 : 420);
        rangeSlider->setBounds (take (s), 0, s, h);
    }
    nameArea = { 12, 0, juce::jmax (rest - 8, 0), h };
}
