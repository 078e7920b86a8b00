/*
 * Ties each kind of page control to an engine parameter and registers it for later refreshes. The
 * hooks are looked up at the time of a change, so the page may set them before or after binding,
 * and an empty one is skipped. Knobs, numbers and segments are kept as plain pointers, so a
 * control must stay alive while the binder can still walk its lists. Ghosts and slider rows are in
 * no list, so syncKnobs does not reach them.
 */
#include "ui/fm/FmControlBinder.h"
#include "engines/fm/FmEngine.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/Palette.h"

namespace
{
void call (const std::function<void()>& f)
{
    if (f)
        f();
}
} // namespace

FmControlBinder::~FmControlBinder()
{
    numbers.clear();
    potards.clear();
    segments.clear();
}

void FmControlBinder::potard (FmKnob& p, const juce::String& caption, int paramIndex, const juce::String& tooltip)
{
    p.lier (caption, paramIndex, tooltip, [this] { call (knobMoved); });
    p.knob.setName (p.knob.paramId);
    potards.add (&p);
    page.addAndMakeVisible (p);
}

void FmControlBinder::fantome (FmGhost& ghost, int i, juce::Component& layer)
{
    KnobOptions options;
    options.wholeSteps = true;
    options.ghost = true;
    bindKnob (ghost, engine.params.ref (i), juce::String ("fm_") + FmParams::desc (i).id, [this] { call (ghostMoved); },
              std::move (options));
    ghost.setName (ghost.paramId);
    layer.addAndMakeVisible (ghost);
}

void FmControlBinder::nombre (FmUI::Nombre& field, std::function<int()> index, const juce::String& tooltip)
{
    // index is called again at each read and write, so one field can move to another parameter;
    // repaintNumbers then shows the new value.
    field.getValue = [this, index] { return engine.params.get (index()); };
    field.onChange = [this, index] (float v)
    {
        engine.params.set (index(), v);
        call (numberChanged);
    };
    field.minimum = 0.0f;
    field.maximum = 99.0f;
    // choices is looked at once, here, so a field of choices needs them filled before this call to
    // go without the drag hint.
    field.setTooltip (field.choices.isEmpty() ? tooltip + juce::String::fromUTF8 (" \xc2\xb7 drag up/down, double-click to type")
                                              : tooltip);
    numbers.add (&field);
    page.addAndMakeVisible (field);
}

void FmControlBinder::glissiere (PhysiqueBriques::Glissiere& row, int i, const juce::String& caption, const juce::String& suffix1,
                                 const juce::String& suffix2, const juce::String& hint, const juce::String& tooltip)
{
    row.paramIndex = i;
    row.captionBefore = {};
    row.caption = caption;
    row.captionAfter = suffix1 + suffix2;
    auto& s = row.slider;
    row.valueText = [&s] { return s.getTextFromValue (s.getValue()); };
    if (hint.isNotEmpty())
        row.leftText = [hint] { return hint; };
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    KnobOptions options;
    options.tooltip = tooltip;
    bindKnob (s, engine.params.ref (i), juce::String ("fm_") + FmParams::desc (i).id, [this, &row]
    {
        row.repaint();
        call (rowMoved);
    }, std::move (options));
    s.setName (s.paramId);
    row.addAndMakeVisible (s);
    page.addAndMakeVisible (row);
}

void FmControlBinder::colourSegment (juce::TextButton& b)
{
    b.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    b.setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
    b.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    b.setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
}

void FmControlBinder::segment (juce::TextButton& b, int group, const juce::String& tooltip)
{
    colourSegment (b);
    segments.add (&b);
    // JUCE applies a radio group among the children of one parent, so the segments of a group
    // exclude each other because all are added to the page.
    b.setRadioGroupId (group);
    b.setClickingTogglesState (true);
    if (tooltip.isNotEmpty())
        b.setTooltip (tooltip);
    page.addAndMakeVisible (b);
}

void FmControlBinder::syncKnobs()
{
    // dontSendNotification keeps a refresh from counting as a move and firing knobMoved. The
    // repaint below is for the value text, which FmKnob paints itself, outside the slider.
    for (auto* p : potards)
        p->knob.setValue (engine.params.get (p->paramIndex), juce::dontSendNotification);
    for (auto* p : potards)
        p->repaint();
}

void FmControlBinder::repaintNumbers()
{
    for (auto* n : numbers)
        n->repaint();
}

void FmControlBinder::recolourSegments()
{
    for (auto* b : segments)
        colourSegment (*b);
}
