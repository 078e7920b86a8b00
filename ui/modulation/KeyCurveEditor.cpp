/*
 * Draws a 128-key curve above a small keyboard and lets the mouse redraw it. A press or drag
 * becomes a key and a value, which dessiner stores, using lastKey and lastValue to join the new
 * point to the previous one; grab and released clear lastKey so that separate strokes stay
 * unjoined. Drawing, presets and reset end in notifyChanged, which repaints and then calls
 * onChange. Without a ModAmounts these edits do nothing and paint leaves the curve out.
 */
#include "ui/modulation/KeyCurveEditor.h"
#include "core/realtime/LiveSources.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
int nearest (float x) noexcept
{
    return juce::roundToInt (x);
}
} // namespace

KeyCurveEditor::KeyCurveEditor (ModAmounts* a) : amounts (a)
{
    setName ("keyCurve");
    setTooltip ("KEY FOLLOW curve: drag to draw (127 = knob as set, 0 = full amount). Double-click: straight line. Right-click: presets.");
    PollTicker::join (*this, 66);
}

KeyCurveEditor::~KeyCurveEditor()
{
    // Pairs with the join in the constructor, so that no tick reaches a destroyed editor.
    PollTicker::leave (*this);
}

bool KeyCurveEditor::frameTick()
{
    // The shown values stay untouched while the editor is hidden, so a live value that still
    // differs when it reappears triggers a repaint at the next tick.
    if (! isShowing())
        return false;
    const float v = MpeLiveSource::velocity.load (std::memory_order_relaxed), k = MpeLiveSource::keyTrack.load (std::memory_order_relaxed);
    if (v == shownVelocity && k == shownKey)
        return false;
    shownVelocity = v;
    shownKey = k;
    repaint();
    return true;
}

int KeyCurveEditor::keyAt (float x) const noexcept
{
    // The plot starts 2 px in, and truncation gives a key its whole column: with W = 256, x = 130
    // gives 128 / 256 * 128 = key 64. The minimum of 1 prevents a division by zero when the
    // component is too narrow, and positions outside clamp to key 0 or 127.
    const float W = largeur();
    const int k = (int) ((x - 2.0f) / juce::jmax (W, 1.0f) * 128.0f);
    return juce::jlimit (0, 127, k);
}

int KeyCurveEditor::valueAt (float y) const noexcept
{
    return juce::jlimit (0, 127, nearest (axis().valueAt (y)));
}

juce::String KeyCurveEditor::noteName (int key)
{
    static const char* const noms[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // Integer division truncates toward zero, so negative keys are shifted by 11 to round down:
    // key 60 gives 5 - 1 = 4, "C4", and key -1 gives -1 - 1 = -2, "B-2".
    const int octave = (key >= 0 ? key / 12 : (key - 11) / 12) - 1;
    return juce::String (noms[((key % 12) + 12) % 12]) + juce::String (octave);
}

void KeyCurveEditor::notifyChanged()
{
    repaint();
    if (onChange)
        onChange();
}

void KeyCurveEditor::dessiner (juce::Point<float> p)
{
    if (amounts == nullptr)
        return;
    const int k = keyAt (p.x), v = valueAt (p.y);
    if (lastKey < 0)
        amounts->keyCurve[(size_t) k].store ((uint8_t) v);
    else
        for (int j = juce::jmin (k, lastKey); j <= juce::jmax (k, lastKey); ++j)
        {
            // Fills the keys a fast drag skipped: from key 10 at 100 to key 14 at 80, key 12 gets
            // -20 * 2 / 4 + 100 = 90. On an unchanged key the divisor would be zero, so v is
            // stored directly.
            const int value = k == lastKey ? v
                                           : nearest ((float) (v - lastValue) * (float) (j - lastKey) / (float) (k - lastKey)
                                                      + (float) lastValue);
            amounts->keyCurve[(size_t) j].store ((uint8_t) juce::jlimit (0, 127, value));
        }
    lastKey = k;
    lastValue = v;
    hoveredHandle = k;
    notifyChanged();
}

juce::PopupMenu KeyCurveEditor::menuPresets()
{
    juce::PopupMenu m;
    m.addItem (1, "Line down (127 > 0)");
    m.addItem (2, "Line up (0 > 127)");
    m.addItem (3, "Flat (127)");
    m.addItem (4, "Down from C4 (127 below, 0 at top)");
    m.addItem (5, "Up from C4 (127 above, 0 at bottom)");
    return m;
}

void KeyCurveEditor::applyPreset (int id)
{
    if (amounts == nullptr || id < 1 || id > 5)
        return;
    for (int k = 0; k < 128; ++k)
    {
        int v = 127;
        switch (id)
        {
            case 1: v = 127 - k; break;
            case 2: v = k; break;
            case 3: v = 127; break;
            // Both C4 presets leave the flat part without a jump: this one gives 125 at key 61 and
            // 0 at key 127, the next 125 at key 59 and 0 at key 0.
            case 4: v = k <= 60 ? 127 : nearest ((float) (127 - k) * 127.0f / 67.0f); break;
            case 5: v = k >= 60 ? 127 : nearest ((float) k * 127.0f / 60.0f); break;
            default: break;
        }
        amounts->keyCurve[(size_t) k].store ((uint8_t) juce::jlimit (0, 127, v));
    }
    notifyChanged();
}

void KeyCurveEditor::menu()
{
    // The editor may be gone by the time a choice arrives, hence the SafePointer; applyPreset
    // ignores the 0 that JUCE reports for a dismissed menu.
    juce::Component::SafePointer<KeyCurveEditor> safe (this);
    MenuSeam::montrer (menuPresets(), juce::PopupMenu::Options().withTargetComponent (this),
                       [safe] (int id) { if (safe != nullptr) safe->applyPreset (id); });
}

int KeyCurveEditor::grab (const juce::MouseEvent& e)
{
    if (amounts == nullptr)
        return -1;
    if (isPopupGesture (e))
    {
        menu();
        return -1;
    }
    lastKey = -1;
    dessiner (e.position);
    return lastKey;
}

void KeyCurveEditor::dragTo (const juce::MouseEvent& e)
{
    if (amounts != nullptr && ! isPopupGesture (e))
        dessiner (e.position);
}

void KeyCurveEditor::resetAt (const juce::MouseEvent&)
{
    if (amounts == nullptr)
        return;
    for (int k = 0; k < 128; ++k)
        amounts->keyCurve[(size_t) k].store ((uint8_t) (127 - k));
    notifyChanged();
}

void KeyCurveEditor::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float W = largeur(), Hs = stripHeight(), Hp = plotHeight();
    auto xk = [W] (int k) { return 2.0f + ((float) k + 0.5f) * W / 128.0f; };
    const auto ax = axis();

    g.setColour (DS::onStyle (juce::Colour (0xFF0B0806)));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);

    g.setColour (DS::BORDER.withAlpha ((juce::uint8) 0x99));
    if (W > 0.0f)
        for (float f : { 0.0f, 0.5f, 1.0f })
            g.fillRect (2.0f, (float) (int) (4.0f + Hp - f * Hp), W, 1.0f);
    if (Hs > 0.0f)
        for (int j = 1; j <= 10; ++j)
            g.fillRect ((float) (int) (2.0f + W * (12.0f * (float) j + 0.5f) / 128.0f), 2.0f, 1.0f, Hs);

    if (amounts != nullptr)
    {
        const auto curve = through (128, [&] (int k) { return juce::Point<float> (xk (k), ax.y ((float) amounts->curve (k))); });
        g.setColour (curveColour.withAlpha ((juce::uint8) 0x2E));
        // The fill ends 2 px below the axis zero, so keys at value 0 still show a thin band.
        g.fillPath (areaUnder (curve, xk (0), xk (127), 2.0f + Hs));
        g.setColour (curveColour);
        g.strokePath (curve, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    constexpr auto relaxed = std::memory_order_relaxed;
    if (MpeLiveSource::velocity.load (relaxed) > 0.0f && Hs > 0.0f)
    {
        g.setColour (DS::TEXT_HI.withAlpha ((juce::uint8) 0x8C));
        // keyTrack is measured from middle C in units of 60 keys: 0 marks key 60 and 0.2 marks key
        // 72. The extra 0.5 centres the line on the key's column.
        const float x = (float) (int) (2.0f + W * (MpeLiveSource::keyTrack.load (relaxed) * 60.0f + 60.0f + 0.5f) / 128.0f);
        g.fillRect (x, 2.0f, 1.0f, Hs);
    }

    g.setColour (juce::Colour (0xFFD8D4CC));
    g.fillRect (2.0f, Hs + 2.0f, W, 13.0f);
    for (int k = 0; k < 128; ++k)
    {
        const int n = k % 12;
        if (n == 1 || n == 3 || n == 6 || n == 8 || n == 10)
        {
            g.setColour (juce::Colour (0xFF1A1714));
            g.fillRect (2.0f + (float) k * W / 128.0f, Hs + 2.0f, W / 128.0f, 8.06f);
        }
        else if (n == 0 || n == 5)
        {
            // C and F get a separator because no black key divides them from the white key on
            // their left.
            g.setColour (juce::Colour (0xFF8A857C));
            g.fillRect ((float) (int) (2.0f + (float) k * W / 128.0f), Hs + 2.0f, 1.0f, 13.0f);
        }
    }
    g.setColour (curveColour);
    g.fillRect (xk (60) - 1.0f, Hs + 12.0f, 2.0f, 3.0f);

    if (hoveredHandle >= 0 && amounts != nullptr)
    {
        g.setColour (DS::TEXT_HI);
        g.setFont (juce::Font (10.5f, juce::Font::bold));
        g.drawText (noteName (hoveredHandle) + "  " + juce::String ((int) amounts->curve (hoveredHandle)),
                    juce::Rectangle<float> (6.0f, 4.0f, juce::jmax (0.0f, W - 8.0f), juce::jmax (0.0f, Hs - 4.0f)),
                    juce::Justification::topRight, true);
    }
    g.setColour (DS::BORDER);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 3.0f, 0.8f);
}
