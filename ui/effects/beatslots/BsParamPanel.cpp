/*
 * Builds a card of controls from a beat-slot effect's parameter table and ties each one to the
 * slot's stored values. The constructor makes one cell per parameter, in table order, so a cell's
 * index is also its parameter's index; the layout and the graph callback rely on this. The kind is
 * read once at construction and fixes the size, the cells and whether a graph exists. Controls
 * write to the slot first and call changed() afterwards, so a listener reads the new value.
 */
#include "ui/effects/beatslots/BsParamPanel.h"
#include "effects/FxSlotParams.h"
#include "ui/effects/FxKnobText.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace
{
constexpr int columnWidth = 76, rowHeight = 82, maxColumns = 6, eqGraphSpace = 168;

BeatSlotsFx::Kind kindOf (const FxSlotParams& slot)
{
    return BeatSlotsFx::kindOfType (slot.type.load());
}
} // namespace

float BsParamPanel::nextChoice (float value, int n) noexcept
{
    // With n = 5 the positions are 0, 0.25, 0.5, 0.75 and 1: a value of 0.5 gives p = 2 and
    // returns 0.75, while 1 gives 1.25 and wraps to 0. n must be above 1, or the divisions below
    // are by zero.
    const float span = (float) (n - 1);
    const float p = std::round (juce::jlimit (0.0f, 1.0f, value) * span);   // halves away from zero
    const float next = p / span + 1.0f / span;
    // The small margin over 1 keeps a last position that rounding pushed slightly past 1 from
    // wrapping early.
    return next > 1.0001f ? 0.0f : next;
}

juce::Rectangle<int> BsParamPanel::sizeFor (int kind)
{
    // Eight parameters give 6 columns and 2 rows, so 476 x 200 without the graph. The column count
    // is held at 1 or more because the row count divides by it. resized() repeats the same column
    // rule, and the two must stay in step.
    const int n = BeatSlotsFx::info (kind).paramCount;
    const int c = juce::jmax (1, juce::jmin (n, maxColumns));
    const int rows = (n + c - 1) / c;
    return { 0, 0, columnWidth * c + 20, rowHeight * rows + 36 + (kind == BeatSlotsFx::Eq ? eqGraphSpace : 0) };
}

BsParamPanel::BsParamPanel (FxSlotParams& s, std::function<void()> changedCallback)
    : slot (s), onChange (std::move (changedCallback)), kind (kindOf (s))
{
    setName ("bsParamPanel");
    setLookAndFeel (&laf.get());
    const auto& in = BeatSlotsFx::info (kind);

    for (int i = 0; i < in.paramCount; ++i)
    {
        const auto& spec = in.params[i];
        auto* c = cells.add (new Cell());
        const juce::String index (i);
        c->caption.setName ("caption" + index);
        c->knob.setName ("knob" + index);
        c->button.setName ("button" + index);
        const bool isMix = i == in.mixParam;
        // The wet/dry parameter lives in the slot's own `mix`, not in `bs`, and the knob below
        // pairs it with `mixMod` in the same way.
        auto& value = isMix ? slot.mix : slot.bs[(size_t) i];

        // Shared by knobs and choice buttons; an on/off button carries the parameter's name itself
        // and needs no caption.
        auto showCaption = [&]
        {
            c->caption.setText (spec.name, juce::dontSendNotification);
            c->caption.setJustificationType (juce::Justification::centred);
            c->caption.setFont (SynthUI::labelFont());
            c->caption.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
            addAndMakeVisible (c->caption);
        };

        switch (formOf (spec.steps))
        {
            case knobForm:
            {
                showCaption();
                auto& k = c->knob;
                k.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
                k.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, 17);
                // Copied so that the text function depends on the captured numbers alone and not
                // on the panel.
                const auto theKind = kind;
                KnobOptions options;
                options.text = [theKind, i] (double v) { return FxKnobText::valueText (FxKnobRows::Text::beatSlot, v, theKind, i); };
                const ParamDesc row { spec.name, spec.name, "", spec.defaultValue, 0.0, 1.0, true, 0.001 };
                bindKnob (k, ParamRef::of (row, value, isMix ? &slot.mixMod : &slot.bsMod[(size_t) i]), {},
                          [this] { changed(); }, std::move (options));
                k.hideMacroItems = true;
                addAndMakeVisible (k);
                break;
            }
            case onOffForm:
            {
                auto& b = c->button;
                b.setButtonText (spec.name);
                b.setClickingTogglesState (true);
                // A stored value of 0.5 or more counts as on; a click then writes exactly 0 or 1.
                b.setToggleState (slot.bs[(size_t) i].load() >= 0.5f, juce::dontSendNotification);
                // The button has already toggled when onClick runs, so the handler reads the new
                // state. The captured cell pointer stays valid because the array owns cells on the
                // heap.
                b.onClick = [this, c, i]
                {
                    slot.bs[(size_t) i].store (c->button.getToggleState() ? 1.0f : 0.0f);
                    changed();
                };
                addAndMakeVisible (b);
                break;
            }
            case choiceForm:
            {
                showCaption();
                c->choice = true;
                auto& b = c->button;
                b.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
                b.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
                b.setButtonText (FxKnobText::valueText (FxKnobRows::Text::beatSlot, slot.bs[(size_t) i].load(), kind, i));
                const int n = spec.steps;
                // Each click starts from the value stored at that moment, so a change made
                // elsewhere is stepped on from, not overwritten with an old position.
                b.onClick = [this, c, i, n]
                {
                    const float v = nextChoice (slot.bs[(size_t) i].load(), n);
                    slot.bs[(size_t) i].store (v);
                    c->button.setButtonText (FxKnobText::valueText (FxKnobRows::Text::beatSlot, v, kind, i));
                    changed();
                };
                addAndMakeVisible (b);
                break;
            }
        }
    }

    if (kind == BeatSlotsFx::Eq)
    {
        // The graph writes to `bs` without going through the knobs, so they are brought up to date
        // here. No notification is sent, because the values are already stored and the knobs need
        // not write them again.
        graph = std::make_unique<BsEqGraph> (slot, [this]
        {
            const auto& info = BeatSlotsFx::info (kind);
            for (int i = 0; i < cells.size(); ++i)
                if (info.params[i].steps == 0 && i != info.mixParam)
                    cells[i]->knob.setValue (slot.bs[(size_t) i].load(), juce::dontSendNotification);
            changed();
        });
        addAndMakeVisible (*graph);
    }

    // Setting the size calls resized() at once, so the cells and the graph must exist by now.
    setSize (sizeFor (kind).getWidth(), sizeFor (kind).getHeight());
    // The knobs made their value boxes before they joined the panel, with the default look:
    // they make them again with the panel's, in the style's colours.
    sendLookAndFeelChange();
}

BsParamPanel::~BsParamPanel()
{
    // The Component base is destroyed after the `laf` member, so it must let go of the look and
    // feel first.
    setLookAndFeel (nullptr);
    graph = nullptr;
    cells.clear();
}

void BsParamPanel::paint (juce::Graphics& g)
{
    SynthUI::drawCard (g, getLocalBounds(), juce::String (BeatSlotsFx::info (kind).name).toUpperCase(), 24, {});
}

void BsParamPanel::resized()
{
    const auto& in = BeatSlotsFx::info (kind);
    const int columns = juce::jmax (1, juce::jmin (in.paramCount, maxColumns));
    // Cells start at y = 30 below the title, or at 198 with the graph, which ends at 190.
    const int top = 30 + (kind == BeatSlotsFx::Eq ? eqGraphSpace : 0);
    for (int i = 0; i < cells.size(); ++i)
    {
        auto& c = *cells[i];
        // Controls are 70 px wide in 76 px columns, which leaves 13 px at both sides of the card.
        // With 6 columns, cell 7 lands in column 1 of row 1, at x = 89.
        const int x = 13 + columnWidth * (i % columns);
        const int t = top + rowHeight * (i / columns);
        switch (formOf (in.params[i].steps))
        {
            case knobForm:
                c.caption.setBounds (x, t + 3, 70, 16);
                c.knob.setBounds (x, t + 19, 70, 60);
                break;
            case onOffForm:
                c.button.setBounds (x, t + 29, 70, 24);
                break;
            case choiceForm:
                c.caption.setBounds (x, t + 3, 70, 16);
                c.button.setBounds (x, t + 37, 70, 24);
                break;
        }
    }
    if (graph != nullptr)
        graph->setBounds (10, 30, getWidth() - 20, 160);
}
