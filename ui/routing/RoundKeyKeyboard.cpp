/*
 * Draws a keyboard whose keys follow live bend and pressure. Each paint first refreshes the two
 * per-note arrays, then lets the framework's paint call the two note-drawing overrides, which read
 * only those arrays, so all keys in one pass show the same snapshot.
 */
#include "ui/routing/RoundKeyKeyboard.h"

namespace
{
juce::Colour pressed (juce::Colour c, float p)
{
    if (p <= 0.01f)
        return c;
    // Pressure divides the brightness and leaves the alpha alone: at p = 1 the factor is 1 / 1.35,
    // about 0.74, and a channel of 235 becomes 174.
    const float k = 1.0f / (1.0f + 0.35f * p);
    return juce::Colour ((juce::uint8) ((float) c.getRed() * k), (juce::uint8) ((float) c.getGreen() * k),
                         (juce::uint8) ((float) c.getBlue() * k), c.getAlpha());
}
}

RoundKeyKeyboard::RoundKeyKeyboard (juce::MidiKeyboardState& state, OndavellProcessor* p)
    : juce::MidiKeyboardComponent (state, juce::MidiKeyboardComponent::horizontalKeyboard), readings (p != nullptr ? std::optional<LiveReadings> (*p) : std::nullopt),
      poll (*this, state)
{
    setName ("keyboard");
}

void RoundKeyKeyboard::readKeyStates()
{
    // Cleared on every read, so a key that no channel holds any more returns to its rest shape;
    // without a processor all keys stay there.
    keyBend.fill (0.0f);
    keyPressure.fill (0.0f);
    if (! readings)
        return;
    for (int ch = 1; ch < 16; ++ch)
    {
        const auto& st = readings->mpeChannels[(size_t) ch];
        // Copied once, so the range check and the array index use the same value.
        const int note = st.note;
        if (note < 0 || note > 127)
            continue;
        const float bend = st.pitchbend, pressure = st.pressure;
        keyBend[(size_t) note] = bend;
        keyPressure[(size_t) note] = pressure;
    }
}

void RoundKeyKeyboard::paint (juce::Graphics& g)
{
    readKeyStates();
    juce::MidiKeyboardComponent::paint (g);
}

void RoundKeyKeyboard::drawWhiteNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                      bool isOver, juce::Colour, juce::Colour)
{
    const float b = bendOf (note), p = pressureOf (note);
    const auto colour = pressed (juce::Colour (isDown ? 0xffc8c8c8 : isOver ? 0xffe0e0e0 : 0xffebebeb), p);
    // Pressure shortens the capsule, from 34 px at rest to 31 at p = 1 and never below 4.
    const float sh = juce::jmax (34.0f - 3.0f * p, 4.0f);
    // A bend widens the capsule whichever way it goes, since the sign is dropped: 16 px at rest,
    // 25.6 at b = 1 or -1. The shift of x below keeps the sign, 26 px either way.
    const float sw = (0.6f * std::abs (b) + 1.0f) * 16.0f;
    constexpr float top = 608.0f / 35.0f;
    const float x = area.getCentreX() + 26.0f * b;
    // Centres the capsule in the part of the key below top; the clamp holds it at top when the key
    // is shorter than that.
    const float y = area.getY() + top + juce::jmax (area.getHeight() - top, 0.0f) / 2.0f + 1.5f * p;
    const juce::Rectangle<float> capsule (x - sw / 2.0f, y - sh / 2.0f, sw, sh);
    const float corner = juce::jmin (sw, sh) / 2.0f;
    g.setColour (colour);
    g.fillRoundedRectangle (capsule, corner);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x94));
    g.drawRoundedRectangle (capsule, corner, 1.0f);
}

void RoundKeyKeyboard::drawBlackNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                      bool isOver, juce::Colour)
{
    const float b = bendOf (note), p = pressureOf (note);
    g.setColour (pressed (juce::Colour (isDown ? 0xff6c6c6c : isOver ? 0xff4e4e4e : 0xff383838), p));
    // The dot shrinks as it sinks: 16 px across at rest, touching the key's top edge, and 12.8 at
    // p = 1 with its centre 1.5 px lower.
    const float dd = (1.0f - 0.2f * p) * 16.0f;
    const juce::Point<float> c (area.getCentreX() + 26.0f * b, area.getY() + 8.0f + 1.5f * p);
    g.fillEllipse (c.x - dd / 2.0f, c.y - dd / 2.0f, dd, dd);
}
