/*
 * Draws a piano keyboard on which a key is lit when either the keyboard state or the set of held
 * notes has it down. The poll calls `repaintHeldKeys`, which compares the held notes with
 * `shownHeld` and repaints the keys that differ. The drawing methods then ask `held` again, so
 * `shownHeld` serves only to detect changes.
 */
#include "ui/editor/MorlixKeyboard.h"
#include "core/realtime/KeyboardQueue.h"
#include "ui/style/Palette.h"

// `poll` is declared last, so `held` and `shownHeld` exist before its callback can run, and it is
// destroyed before them.
MorlixKeyboard::MorlixKeyboard (juce::MidiKeyboardState& state, const HeldNotes& h)
    : juce::MidiKeyboardComponent (state, juce::MidiKeyboardComponent::horizontalKeyboard), held (h),
      poll (*this, state, [this] { return repaintHeldKeys(); })
{
    setMidiChannel (2);
    setKeyWidth (18.0f);
    setAvailableRange (21, 108);
    setOctaveForMiddleC (4);
    restyle();
}

MorlixKeyboard::~MorlixKeyboard() = default;

void MorlixKeyboard::restyle()
{
    setColour (whiteNoteColourId, juce::Colour (0xffe9eaf0));
    setColour (blackNoteColourId, SynthUI::INSET);
    setColour (keySeparatorLineColourId, juce::Colour (0xff9a9fb3));
    setColour (keyDownOverlayColourId, SynthUI::ACCENT);
    setColour (mouseOverKeyOverlayColourId, SynthUI::ACCENT.withAlpha ((juce::uint8) 0x40));
    // The octave names lie on the white keys, which stay light in every style.
    setColour (textLabelColourId, juce::Colour (0xff50566a));
    setColour (shadowColourId, juce::Colours::transparentBlack);
    setColour (upDownButtonBackgroundColourId, SynthUI::INSET);
    setColour (upDownButtonArrowColourId, SynthUI::TEXT_MID);
}

void MorlixKeyboard::lookAndFeelChanged()
{
    // A style change sends a look-and-feel change: take the new palette.
    restyle();
    juce::MidiKeyboardComponent::lookAndFeelChanged();
}

void MorlixKeyboard::drawWhiteNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                                    juce::Colour lineColour, juce::Colour textColour)
{
    juce::MidiKeyboardComponent::drawWhiteNote (note, g, area, isDown || held.isHeld (note), isOver, lineColour, textColour);
}

// A pressed key takes precedence over the mouse-over colour. The fill colour passed in is ignored.
void MorlixKeyboard::drawBlackNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                                    juce::Colour)
{
    isDown = isDown || held.isHeld (note);
    const float w = juce::jmax (area.getWidth() - 2.0f, 0.0f), h = juce::jmax (area.getHeight(), 0.0f);
    const auto body = isDown ? SynthUI::ACCENT : isOver ? juce::Colour (0xff565662) : juce::Colour (0xff1b1c2c);
    juce::Path p;
    // Starts 3 px above the key's area and rounds only the two lower corners.
    p.addRoundedRectangle (area.getX() + 1.0f, area.getY() - 3.0f, w, h + 3.0f, 3.0f, 3.0f, false, false, true, true);
    g.setColour (body);
    g.fillPath (p);

    // Moves each channel towards white, less so on a pressed key: an idle key's red of 27 becomes
    // 97, the colour of the strip near its lower edge.
    const float k = isDown ? 0.8333333f : 0.6896551f;
    auto light = [k] (juce::uint8 c) { return (juce::uint8) (255.0f - (255.0f - (float) c) * k); };
    g.setColour (juce::Colour (light (body.getRed()), light (body.getGreen()), light (body.getBlue()), (juce::uint8) 0xe6));
    g.fillRoundedRectangle (area.getX() + 3.0f, area.getY() + h - 5.0f, w - 4.0f, 3.0f, 1.5f);
}

// The result tells the poll whether anything changed. Notes outside the shown range are not looked
// at.
bool MorlixKeyboard::repaintHeldKeys()
{
    bool changed = false;
    for (int n = getRangeStart(); n <= getRangeEnd(); ++n)
    {
        const bool h = held.isHeld (n);
        if (h != shownHeld[(size_t) n])
        {
            // Stored before the repaint, so an unchanged key is not redrawn at the next poll.
            shownHeld[(size_t) n] = h;
            repaint (getRectangleForKey (n).getSmallestIntegerContainer());
            changed = true;
        }
    }
    return changed;
}
