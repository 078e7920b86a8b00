/*
 * Sets up four rotary sliders, binds each to the macro of the same index and draws them with one
 * shared look that reads the explorer's palette at each paint, so a palette change needs no update
 * here. `addTo` must run once before the knobs are of use: it styles, binds and shows them. After
 * that `readMacros` copies values from the macro manager to the knobs without notifying, and its
 * result tells the caller whether something moved.
 */
#include "ui/explorer/ExplorerMacroKnobs.h"
#include "ui/explorer/NavigateurPresets.h"
#include "core/modulation/MacroManager.h"
#include "ui/kit/MacroKnobBinding.h"

/** The knobs' look: a thin arc in the explorer's colours of the moment. */
struct ExplorerMacroKnobs::Look : juce::LookAndFeel_V4
{
    explicit Look (const NavigateurPresets& e) : explorer (e) {}

    void drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float pos, float start, float end,
                           juce::Slider&) override
    {
        const auto& palette = explorer.getPalette();
        // The stroke is 3 wide and reaches 1.5 beyond the radius; the margin keeps it from being
        // cut at the component's edge.
        const auto zone = juce::Rectangle<float> ((float) x, (float) y, (float) w, (float) h).reduced (3.0f);
        const float r = juce::jmin (zone.getWidth(), zone.getHeight()) / 2.0f;
        const auto c = zone.getCentre();
        juce::Path piste, valeur;
        piste.addCentredArc (c.x, c.y, r, r, 0.0f, start, end, true);
        valeur.addCentredArc (c.x, c.y, r, r, 0.0f, start, start + pos * (end - start), true);
        const juce::PathStrokeType trait (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        g.setColour (palette[4]);
        g.strokePath (piste, trait);
        g.setColour (palette[9]);
        g.strokePath (valeur, trait);
        // Arc angles start at the top and cosine and sine start at the right, hence the quarter
        // turn taken off. At `pos` 0.5 the knobs' angle is 2 pi, so `a` is 1.5 pi: cosine 0, sine
        // -1, a needle pointing straight up.
        const float a = start + pos * (end - start) - juce::MathConstants<float>::halfPi;
        g.setColour (palette[6]);
        g.drawLine (c.x + std::cos (a) * r * 0.35f, c.y + std::sin (a) * r * 0.35f, c.x + std::cos (a) * r * 0.8f,
                    c.y + std::sin (a) * r * 0.8f, 1.6f);
    }

    const NavigateurPresets& explorer;
};

ExplorerMacroKnobs::ExplorerMacroKnobs (const NavigateurPresets& explorer)
    : look (std::make_unique<Look> (explorer))
{
}

ExplorerMacroKnobs::~ExplorerMacroKnobs()
{
    // `look` is declared after `knobs` and so is destroyed before them; without this the sliders
    // would still point at a deleted look.
    for (auto& k : knobs)
        k.setLookAndFeel (nullptr);
}

void ExplorerMacroKnobs::addTo (juce::Component& parent)
{
    for (int i = 0; i < 4; ++i)
    {
        auto& k = knobs[(size_t) i];
        k.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        k.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // A sweep of 270 degrees from lower left to lower right, with the gap at the bottom; the
        // last argument stops a drag at the ends.
        k.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
        k.setLookAndFeel (look.get());
        k.setName ("macro" + juce::String (i + 1));
        bindMacroKnob (k, i);
        parent.addAndMakeVisible (k);
    }
}

bool ExplorerMacroKnobs::readMacros()
{
    bool moved = false;
    for (int i = 0; i < 4; ++i)
    {
        auto& k = knobs[(size_t) i];
        // A knob under the user's hand keeps what the hand says.
        if (k.isMouseButtonDown())
            continue;
        const double before = k.getValue();
        // No notification is sent, so a value coming from the macros is not taken for a user's
        // edit.
        k.setValue (MacroManager::get().getValue (i), juce::dontSendNotification);
        // Compares what the slider holds after setting, since it may clamp or snap the value it
        // was given.
        moved = moved || k.getValue() != before;
    }
    return moved;
}
