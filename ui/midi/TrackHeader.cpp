/*
 * Draws a track's header and turns mouse actions on it into callbacks and changes of the song's
 * mute flag. A press near the bottom edge starts a height drag, which lasts while dragStartHeight
 * is above zero; a press elsewhere selects the track. The mute flag is shared with the engine's
 * side and is touched under song.lock, while the callbacks run outside it.
 */
#include "ui/midi/TrackHeader.h"
#include "ui/midi/SeqTheme.h"
#include "ui/style/Palette.h"
#include "ui/style/Contrast.h"

namespace Seq
{
TrackHeader::TrackHeader (Song& s, Engine& e, int i) : song (s), engine (e), index (i)
{
    setName ("trackHeader");
    setOpaque (true);   // paint() starts with an opaque fill of the whole header
    muteButton.setName ("muteButton");
    muteButton.setClickingTogglesState (true);
    muteButton.setWantsKeyboardFocus (false);
    muteButton.setTooltip ("Mute the track");
    muteButton.setColour (juce::TextButton::buttonOnColourId, SynthUI::TEXT_MID);
    addAndMakeVisible (muteButton);
    muteButton.onClick = [this]
    {
        {
            // The inner scope frees the lock before allOff is raised and onChange runs, so the
            // listener is not called with the song locked.
            const juce::ScopedLock sl (song.lock);
            song.track.mute = muteButton.getToggleState();
        }
        engine.allOff.exchange (true);
        song.dirty = true;
        if (onChange) onChange();
    };
    refresh();
}

void TrackHeader::refresh()
{
    bool muted;
    {
        const juce::ScopedLock sl (song.lock);
        muted = song.track.mute;
    }
    // Without dontSendNotification this would run onClick, which marks the song dirty and raises
    // allOff just for showing its state.
    muteButton.setToggleState (muted, juce::dontSendNotification);
    repaint();
}

void TrackHeader::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (e.y >= getHeight() - edge ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
}

void TrackHeader::mouseDown (const juce::MouseEvent& e)
{
    // The grip is the last 5 px: at height 40 it starts at y = 35. A height of zero is refused
    // because zero in dragStartHeight means no drag.
    if (e.y >= getHeight() - edge && getHeight() > 0)
    {
        dragStartHeight = getHeight();
        return;
    }
    dragStartHeight = 0;
    if (onSelect) onSelect();
}

void TrackHeader::mouseDrag (const juce::MouseEvent& e)
{
    // Start height plus the whole distance since the press, so steps add up no rounding: from 40,
    // a pointer 12 px lower gives 52.
    if (dragStartHeight > 0 && onHeightDrag)
        onHeightDrag (dragStartHeight + juce::roundToInt (e.position.y - e.mouseDownPosition.y));
}

void TrackHeader::mouseUp (const juce::MouseEvent&) { dragStartHeight = 0; }

void TrackHeader::resized()
{
    const int h = getHeight();
    const int m = std::max (2, (h - 22) / 2);
    // Centres the 22 px button: at height 40 its top is 9. In a lower header it overhangs evenly,
    // at height 20 from -1 to 21.
    muteButton.setBounds (getWidth() - 8 - 22, m + (h - 2 * m - 22) / 2, 22, 22);
}

void TrackHeader::paint (juce::Graphics& g)
{
    const bool active = engine.recordTrack == index;
    key.begin();
    // The key must hold whatever paintStill reads that can change; index is constant and stays
    // out. A new input left out here would keep showing the old picture.
    key.add (getWidth()).add (getHeight()).add (active ? 1 : 0).add (muteButton.getX()).add (song.track.name).addEditorPalette();
    picture.draw (g, getLocalBounds(), key.changed(), [this, active] (juce::Graphics& pg) { paintStill (pg, active); });
}

void TrackHeader::paintStill (juce::Graphics& g, bool active)
{
    const int w = getWidth(), h = getHeight();
    const auto ground = (active ? SynthUI::CARD : SynthUI::INSET).overlaidWith (SynthUI::ACCENT.withAlpha ((juce::uint8) (active ? 0x24 : 0x14)));
    g.fillAll (ground);
    if (w > 0)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (0, h - 1, w, 1);
    }
    const int s = std::min (w, 4);
    g.setColour (SynthUI::ACCENT);
    g.fillRect (0, 0, s, h);
    // Each width takes only what the one before left, so none goes negative: at w = 10 the bar
    // gets 4, the gap 6 and the number 0.
    const int p = std::min (w - s, 8), n = std::min (w - s - p, 20);
    g.setColour (Contrast::readable (SynthUI::TEXT_MID, ground, 4.7));
    g.setFont (Theme::mono (11.0f));
    g.drawText (juce::String (index + 1).paddedLeft ('0', 2), s + p, 0, n, h, juce::Justification::centredLeft, true);
    const int nameX = s + p + n;
    const int nameW = std::max (0, muteButton.getX() - 8 - nameX);
    const auto name = song.track.name;
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (Theme::font (13.0f));
    // Two lines need 34 px. At height 40 the name ends at y = 22 and the hint starts there.
    if (active && h >= 34)
    {
        const int h1 = std::min (h, h / 2 + 2);
        g.drawText (name, nameX, 2, nameW, std::max (0, h1 - 2), juce::Justification::bottomLeft, true);
        // In the accent where it reads on the tinted card.
        g.setColour (Contrast::readable (SynthUI::ACCENT, ground, 4.7));
        g.setFont (Theme::font (10.5f));
        g.drawText ("Your keys play it", nameX, h1, nameW, h - h1, juce::Justification::topLeft, true);
    }
    else
        g.drawText (name, nameX, 0, nameW, h, juce::Justification::centredLeft, true);
}
} // namespace Seq
