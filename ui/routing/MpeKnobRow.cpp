/*
 * Shows and edits one source of one modulation record: depth as a bar and as text, rise and fall
 * times, and for KEY F a small curve. The record in the processor is the only store; the bar, the
 * label and the sliders are copies that handlers write through and tick() refreshes. The
 * constructor cuts the entry's label into layer and parameter name, and the owner then passes
 * common column widths to setColumns() so that rows line up. The record must outlive the row,
 * which keeps only a pointer to it.
 */
#include "ui/routing/MpeKnobRow.h"
#include "core/modulation/ModAmounts.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"

namespace
{
// A typed depth may go past the bar's full length, up to ten times the span.
constexpr float maxSpans = 10.0f;
/** The depth bar's least width where the parameter's name needs its room. */
constexpr int leastBar = 200;

// Used for both measuring and painting, so the column widths match the drawn text.
juce::Font groupFont() { return RoutingUi::mono (12.0f); }
juce::Font nameFont() { return RoutingUi::police (13.0f, false); }
} // namespace

bool MpeKnobRow::parseDepth (const juce::String& text, float spanOfRow, float& depth)
{
    const auto lower = text.toLowerCase();
    // Must be tested on the raw text: the filter below drops letters, and "inf" would then pass as
    // an empty text, which means 0.
    if (lower.contains ("nan") || lower.contains ("inf"))
        return false;
    // Drops the unit and spaces, so "+2.50 st" reads as 2.5; text with none of these characters
    // gives 0.
    const auto kept = text.retainCharacters ("-+.0123456789");
    const double v = kept.isEmpty() ? 0.0 : kept.getDoubleValue();
    if (! std::isfinite (v))
        return false;
    // The absolute value keeps the limits in order for a negative span. With span 1, typing 25
    // gives 10.
    const double limit = maxSpans * std::abs ((double) spanOfRow);
    depth = (float) juce::jlimit (-limit, limit, v);
    return true;
}

juce::String MpeKnobRow::depthText (float d, const juce::String& u)
{
    const float a = std::abs (d);
    // Fewer decimals as the number grows: 0.25 gives "+0.250", 2.5 gives "+2.50" and 12.34 gives
    // "+12.3". Zero has no sign.
    const int decimals = a >= 100.0f ? 0 : a >= 10.0f ? 1 : a >= 1.0f ? 2 : 3;
    return (d > 0.0f ? "+" : "") + juce::String (d, decimals) + u;
}

MpeKnobRow::MpeKnobRow (const MpeKnobEntry& e, int s)
    : label (e.label), amounts (e.amounts), span (e.span), source (juce::jlimit (0, MpeSources::count - 1, s))
{
    setName ("mpeRow");
    // The last separator is the cut, so one inside the group part would stay there; without any,
    // the whole label is the parameter.
    const auto cut = label.lastIndexOf (RoutingUi::separator());
    const auto groupPart = cut >= 0 ? label.substring (0, cut) : juce::String();
    auto paramPart = cut >= 0 ? label.substring (cut + RoutingUi::separator().length()) : label;
    // "LFO 1" has to stay whole; the split at the first space below would make it "LFO" and "1
    // DEPTH".
    if (groupPart.startsWith ("LFO "))
    {
        group = groupPart;
        name = paramPart;
    }
    else
    {
        // Only the first word is the layer: a group "S2 FX1 Reverb" with parameter "MIX" becomes
        // group "S2" and name "FX1 REVERB MIX".
        group = groupPart.upToFirstOccurrenceOf (" ", false, false);
        const auto rest = groupPart.fromFirstOccurrenceOf (" ", false, false);
        if (rest.isNotEmpty())
            paramPart = rest + " " + paramPart;
        name = paramPart.toUpperCase();
    }
    unit = (name == "TUNE" || name == "SUB TUNE" || name.endsWith ("SEMI 2")) ? " st" : "";

    bar.setName ("bar");
    bar.plage = span;
    bar.valeur = mpeDepth (*amounts, source);
    bar.onChange = [this] (float v)
    {
        setMpeDepth (*amounts, source, v);
        majValeur();
        if (onEdit) onEdit();
    };

    valueLabel.setName ("valueLabel");
    valueLabel.setFont (RoutingUi::mono (12.0f));
    valueLabel.setColour (juce::Label::textColourId, DS::TEXT_HI);
    valueLabel.setJustificationType (juce::Justification::centredRight);
    // One click opens the editor, and losing the focus keeps the typed text instead of dropping
    // it.
    valueLabel.setEditable (true, true, false);
    valueLabel.setTooltip ("Clic : taper une valeur");
    valueLabel.onTextChange = [this] { textEntered(); };
    majValeur();

    for (auto* slider : { &riseSlider, &fallSlider })
    {
        // The sliders are tied to the record's own two times, which its other sources use too.
        RoutingUi::bindTime (*slider, slider == &riseSlider ? amounts->slewRise : amounts->slewFall, [this]
        {
            if (onEdit) onEdit();
        });
    }
    riseSlider.setName ("riseSlider");
    fallSlider.setName ("fallSlider");

    if (source == MpeSources::keyFollow)
    {
        miniCurve = std::make_unique<KeyCurveEditor> (amounts);
        miniCurve->setName ("miniCurve");
        miniCurve->curveColour = mpeSrcColour (source);
        // The preview lets clicks through to the transparent button that resized() lays over it.
        miniCurve->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*miniCurve);
        curveButton = std::make_unique<juce::TextButton>();
        curveButton->setName ("curveButton");
        curveButton->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        curveButton->setTooltip ("Edit the KEY FOLLOW curve");
        curveButton->onClick = [this] { ouvrirCourbe(); };
        addAndMakeVisible (*curveButton);
    }

    RoutingUi::styleRemoveButton (deleteButton, "Supprimer ce routage (amount = 0)");
    deleteButton.setColour (juce::TextButton::buttonOnColourId, DS::TAB_ON);
    deleteButton.onClick = [this]
    {
        // The depth goes to zero first, so that the rebuild no longer finds this source. The
        // rebuild comes last because it ends in this row's removal.
        setMpeDepth (*amounts, source, 0.0f);
        if (onEdit) onEdit();
        if (onRebuild) onRebuild();
    };

    for (auto* c : std::initializer_list<juce::Component*> { &bar, &valueLabel, &riseSlider, &fallSlider, &deleteButton })
        addAndMakeVisible (c);
}

MpeKnobRow::~MpeKnobRow()
{
    // A curve editor still open in its call-out then finds no row to report to.
    masterReference.clear();
}

void MpeKnobRow::textEntered()
{
    float depth = 0.0f;
    if (parseDepth (valueLabel.getText(), span, depth))
    {
        setMpeDepth (*amounts, source, depth);
        if (bar.valeur != depth)
        {
            bar.valeur = depth;
            bar.repaint();
        }
        if (onEdit) onEdit();
    }
    // Also runs when the text was refused, which puts the current depth back, and shows the
    // limited value when it was out of range.
    majValeur();
}

int MpeKnobRow::groupWidthNeeded() const
{
    return (int) std::ceil (groupFont().getStringWidthFloat (group)) + 2;
}

int MpeKnobRow::nameWidthNeeded() const
{
    return (int) std::ceil (nameFont().getStringWidthFloat (name)) + 2;
}

void MpeKnobRow::setColumns (int groupWidth, int nameWidth, bool curveInSomeRow)
{
    // The browser calls this for each row on each layout; unchanged columns cost nothing.
    if (groupWidth == groupColumn && nameWidth == nameColumn && curveInSomeRow == curveColumn)
        return;
    groupColumn = groupWidth;
    nameColumn = nameWidth;
    curveColumn = curveInSomeRow;
    // Called directly, since the columns can change while the bounds stay the same.
    resized();
    repaint();
}

void MpeKnobRow::majValeur()
{
    // Leaves the text alone while the user types; dontSendNotification keeps this from coming back
    // through textEntered().
    if (! valueLabel.isBeingEdited())
        valueLabel.setText (depthText (mpeDepth (*amounts, source), unit), juce::dontSendNotification);
}

void MpeKnobRow::ouvrirCourbe()
{
    if (curveButton == nullptr)
        return;
    auto editor = std::make_unique<KeyCurveEditor> (amounts);
    editor->curveColour = mpeSrcColour (source);
    editor->setSize (520, 150);
    // The call-out can outlive the row, as after a rebuild, so its callback holds a weak reference
    // and not this.
    juce::WeakReference<MpeKnobRow> self (this);
    editor->onChange = [self]
    {
        if (auto* row = self.get())
            if (row->onEdit) row->onEdit();
    };
    // The box takes ownership of the editor. With no parent component the area is read in screen
    // coordinates.
    juce::CallOutBox::launchAsynchronously (std::move (editor), curveButton->getScreenBounds(), nullptr);
}

bool MpeKnobRow::tick()
{
    bool changed = false;
    // During a drag the bar holds the newest value and must not be overwritten by the poll.
    if (! bar.isDragging())
    {
        const float d = mpeDepth (*amounts, source);
        if (d != bar.valeur)
        {
            bar.valeur = d;
            bar.repaint();
            majValeur();
            changed = true;
        }
    }
    for (auto* slider : { &riseSlider, &fallSlider })
    {
        const double before = slider->getValue();
        // The slider's value is compared before and after, not with the record, so a value the
        // slider rounds does not count as a change on each tick.
        if (! slider->isMouseButtonDown())
            slider->setValue (slider == &riseSlider ? amounts->slewRise.load() : amounts->slewFall.load(), juce::dontSendNotification);
        slider->setColour (juce::Slider::textBoxTextColourId, slider->getValue() > 0.5 ? DS::TEXT_HI : DS::TEXT_MID);
        changed = changed || slider->getValue() != before;
    }
    const bool wasHovered = hovered;
    RoutingUi::followHover (*this, hovered);
    return changed || hovered != wasHovered;
}

void MpeKnobRow::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (hovered)
    {
        g.setColour (DS::TAB_ON);
        g.fillAll();
    }
    g.setColour (DS::BORDER.withAlpha ((juce::uint8) 0x80));
    g.fillRect (0, h - 1, w, 1);
    RoutingUi::pastilleSource (g, chipArea.withSizeKeepingCentre (chipArea.getWidth(), juce::jmin (22, chipArea.getHeight())).toFloat(),
                               mpeSrcLabel (source), mpeSrcColour (source));
    g.setFont (RoutingUi::police (13.0f, false));
    g.setColour (DS::TEXT_MID);
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x92")), arrowArea, juce::Justification::centred, false);
    g.setFont (groupFont());
    g.drawText (group, groupArea, juce::Justification::centredLeft, false);
    g.setColour (DS::TEXT_HI);
    g.setFont (nameFont());
    // A name wider than its column takes a second line rather than an ending.
    g.drawFittedText (name, nameArea, juce::Justification::centredLeft, 2, 1.0f);
    if (shared)
    {
        g.setColour (DS::ACCENT_DIM);
        for (auto* slider : { &riseSlider, &fallSlider })
            g.drawRoundedRectangle (slider->getBounds().toFloat().expanded (1.0f), 3.0f, 1.2f);
    }
}

void MpeKnobRow::resized()
{
    const int h = getHeight();
    auto r = juce::Rectangle<int> (12, 0, juce::jmax (getWidth() - 24, 0), h);
    auto gauche = [&r] (int w) { return r.removeFromLeft (juce::jmin (w, r.getWidth())); };
    auto droite = [&r] (int w) { return r.removeFromRight (juce::jmin (w, r.getWidth())); };
    auto centre = [h] (juce::Rectangle<int> a, int ph) { return a.withSizeKeepingCentre (a.getWidth(), juce::jmin (ph, h)); };
    chipArea = gauche (64);
    gauche (8);
    arrowArea = gauche (18);
    // The group starts at 12 + 64 + 8 + 18 = 102; with a column of 40, the name starts at 150.
    groupArea = gauche (groupColumn);
    gauche (8);
    // The controls on the right are taken before the bar and the name, which share what remains.
    deleteButton.setBounds (centre (droite (24), 24));
    droite (8);
    fallSlider.setBounds (centre (droite (64), 22));
    droite (8);
    riseSlider.setBounds (centre (droite (64), 22));
    droite (8);
    valueLabel.setBounds (centre (droite (80), 22));
    droite (8);
    const int rest = r.getWidth();
    // The widest the bar may be: 160 below 310, then all but 150, so 250 for a rest of 400, and
    // 420 from 570 on.
    const int wide = juce::jmin (rest, rest < 310 ? 160 : rest < 570 ? rest - 150 : 420);
    // The bar gives the parameter's name the room it needs, down to its own least width; the
    // same in every row, which leaves room for a key curve where some row shows one.
    const int curveRoom = curveColumn || miniCurve != nullptr ? 128 : 0;
    // With a rest of 574 and a name column of 200, the bar gets 574 - 8 - 200 = 366. If some row
    // has a curve, 128 more is held back, 120 for the curve and 8 for the gap, and each bar is
    // 238.
    bar.setBounds (droite (juce::jmin (wide, juce::jmax (juce::jmin (wide, leastBar), rest - 8 - curveRoom - nameColumn))));
    droite (8);
    if (miniCurve != nullptr)
    {
        const auto area = droite (juce::jmin (r.getWidth() / 2, 120)).withTrimmedTop (3).withTrimmedBottom (3);
        miniCurve->setBounds (area);
        curveButton->setBounds (area);
        droite (8);
    }
    nameArea = r;
}
