/*
 * Draws and edits the two cut frequencies and the mode switches of the tone strip, working
 * directly on the slot's atomics. A press on the cut slider picks the marker to move, and the drag
 * keeps that choice; moveTo() turns the position into a frequency and holds the two cuts apart.
 * The mode buttons flip their value on a press and draw an icon for it. None of them watches the
 * slot, so a change made elsewhere needs a repaint.
 */
#include "ui/effects/RcStripControls.h"
#include "effects/FxSlotParams.h"
#include "ui/style/Palette.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace
{
/** The caption band under the cut slider's track. */
float captionHeight (float h) noexcept { return juce::jmin (h, 11.0f); }
} // namespace

//==============================================================================
RcCutSlider::RcCutSlider (FxSlotParams& p) : params (p) {}
RcCutSlider::~RcCutSlider() = default;

float RcCutSlider::portee() const noexcept { return (float) getWidth() - 12.0f; }

float RcCutSlider::margin() const noexcept
{
    const float u = portee();
    return u < 0.0f ? 6.0f - u / 2.0f : 6.0f;
}

float RcCutSlider::xOf (float hz) const noexcept
{
    // Logarithmic scale from 20 Hz to 20 kHz, a ratio of 1000: about 632 Hz, which is 20 times the
    // square root of 1000, falls in the middle. moveTo() holds the inverse, and both must change
    // together.
    return margin() + portee() * std::log (hz / 20.0f) / std::log (1000.0f);
}

float RcCutSlider::trackTop() const noexcept
{
    const float h = (float) getHeight();
    return (juce::jmax (h - captionHeight (h), 0.0f) - 9.0f) / 2.0f;
}

void RcCutSlider::mouseDown (const juce::MouseEvent& e)
{
    const float dLow = std::abs (e.position.x - xOf (params.rcLowHz.load()));
    const float dHigh = std::abs (e.position.x - xOf (params.rcHighHz.load()));
    // Almost equal distances arise when the markers lie together, but also on a press midway
    // between them. The height then decides: below the middle of the 9-pixel track means the low
    // cut.
    if (std::abs (dLow - dHigh) < 3.0f)
        lowHandle = e.position.y > trackTop() + 4.5f;   // the low-cut marker hangs below the track
    else
        lowHandle = dLow < dHigh;
    moveTo (e.position.x);
}

void RcCutSlider::mouseDrag (const juce::MouseEvent& e) { moveTo (e.position.x); }

void RcCutSlider::moveTo (float x)
{
    const float t = (x - margin()) / portee();
    // NaN (a zero-wide track) compares false and gives 20 Hz.
    const float f = t >= 0.0f ? 20.0f * std::pow (1000.0f, juce::jmin (t, 1.0f)) : 20.0f;
    if (lowHandle)
    {
        // The low cut stays at or under 0.8 times the high cut, and the high cut at or over 1.25
        // times the low one, the same ratio from either side. With the high cut at 1000 Hz the low
        // one stops at 800, and with the low cut at 800 the high one stops at 1000.
        const float v = f < 20.0f ? 20.0f : juce::jmin (f, 0.8f * params.rcHighHz.load(), 2000.0f);
        params.rcLowHz.store (v);
    }
    else
    {
        const float lowest = juce::jmax (1.25f * params.rcLowHz.load(), 500.0f);
        params.rcHighHz.store (f < lowest ? lowest : juce::jmin (f, 20000.0f));
    }
    repaint();
}

void RcCutSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // The presses of the double click have already moved a marker through mouseDown(); both values
    // are overwritten here.
    params.rcLowHz.store (20.0f);
    params.rcHighHz.store (20000.0f);
    repaint();
}

void RcCutSlider::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float m = margin(), u = portee(), yT = trackTop();
    const juce::Rectangle<float> piste (m, yT, u, 9.0f);

    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (piste, 3.0f);
    g.setColour (SynthUI::HANDLE);
    g.drawRoundedRectangle (piste, 3.0f, 1.0f);

    const float xLow = xOf (params.rcLowHz.load());
    const float xHigh = xOf (params.rcHighHz.load());
    g.setColour (SynthUI::TEXT_HI);
    // At least 2 pixels wide, so the bar stays visible when the markers meet.
    g.fillRoundedRectangle (xLow, yT + 1.5f, juce::jmax (xHigh - xLow, 2.0f), 6.0f, 2.0f);

    juce::Path marques;
    marques.addTriangle (xHigh - 4.5f, yT - 7.0f, xHigh + 4.5f, yT - 7.0f, xHigh, yT - 0.5f);
    marques.addTriangle (xLow - 4.5f, yT + 16.0f, xLow + 4.5f, yT + 16.0f, xLow, yT + 9.5f);
    g.fillPath (marques);

    const float caption = captionHeight (h);
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (juce::Font (9.0f, juce::Font::bold));
    g.drawText ("CUT", juce::Rectangle<float> (0.0f, h - caption, w, caption), juce::Justification::centred, false);
}

//==============================================================================
RcModeButton::RcModeButton (std::atomic<int>& m, int k) : mode (m), kind (k) {}
RcModeButton::~RcModeButton() = default;

void RcModeButton::mouseDown (const juce::MouseEvent&)
{
    int ancien = mode.load();
    // A failed exchange reloads `ancien`, so the flip starts again from the latest value and no
    // write from another thread is lost. Any value other than 0 becomes 0.
    while (! mode.compare_exchange_weak (ancien, ancien == 0 ? 1 : 0)) {}
    repaint();
}

juce::Path RcModeButton::icon (int m) const
{
    const float dx = (float) juce::jmax (getWidth() - 8, 0);
    const float dy = (float) juce::jmax (getHeight() - 11, 0);
    const float yB = dy + 5.5f;
    juce::Path p;
    if (kind == 2)
    {
        p.startNewSubPath (4.0f, yB);
        if (m != 0)
            p.quadraticTo (dx / 2.0f + 4.0f, 3.5f, dx + 4.0f, yB);
        else
            p.lineTo (dx + 4.0f, 5.5f);
        return p;
    }
    // Kind 1 is the mirror image of kind 0: the ends are swapped, so `s` is negative and the
    // offsets below run leftwards. In a button 16 wide, kind 0 has its bend at x = 8.4 for mode 0
    // and at 6.4 otherwise.
    const float x0 = kind == 0 ? 4.0f : dx + 4.0f;
    const float x1 = kind == 0 ? dx + 4.0f : 4.0f;
    const float s = x1 - x0;
    const float xk = x0 + s * (m != 0 ? 0.3f : 0.55f);
    p.startNewSubPath (x0, yB);
    p.quadraticTo (xk, yB, xk, dy / 2.0f + 5.5f);
    p.lineTo (xk + 0.12f * s, 5.5f);
    p.lineTo (x1, 5.5f);
    return p;
}

void RcModeButton::paint (juce::Graphics& g)
{
    const juce::Rectangle<float> boite (0.5f, 0.5f, (float) juce::jmax (getWidth() - 1, 0),
                                        (float) juce::jmax (getHeight() - 1, 0));
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (boite, 3.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (boite, 3.0f, 1.0f);

    g.setColour (SynthUI::ACCENT);
    g.strokePath (icon (mode.load()),
                  juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

