/*
 * Lays the track header column beside the clip lanes and relays the events of both through the
 * view's own callbacks. The lanes hold the row heights and the scroll position; the headers only
 * follow them. A header drag goes through setHeaderHeight into the lanes, whose onViewChanged then
 * runs placeHeaders.
 */
#include "ui/midi/Arrangement.h"
#include "ui/midi/SeqTheme.h"
#include "ui/style/Palette.h"

namespace Seq
{
Arrangement::Arrangement (Song& song, Engine& engine) : lanes (song, engine)
{
    setName ("arrangement");
    headerColumn.setName ("headerColumn");
    // The column lets clicks on itself pass through, while its headers still receive theirs.
    headerColumn.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (headerColumn);
    auto* header = headers.add (new TrackHeader (song, engine, 0));
    headerColumn.addAndMakeVisible (header);
    header->onSelect = [this, header] { if (onTrackSelected) onTrackSelected (header->index); };
    header->onChange = [this] { if (onChange) onChange(); };
    header->onHeightDrag = [this, header] (int h) { setHeaderHeight (header->index, h); };

    addAndMakeVisible (lanes);
    lanes.onTrackClicked = [this] (int t) { if (onTrackSelected) onTrackSelected (t); };
    lanes.onOpenClip = [this] (int t, int id) { if (onOpenClip) onOpenClip (t, id); };
    lanes.onChanged = [this] { if (onChange) onChange(); };
    lanes.onViewChanged = [this] { placeHeaders(); };
}

void Arrangement::setHeaderHeight (int track, int h)
{
    if (track < 0 || track >= (int) lanes.trackHeights.size())
        return;
    const int most = std::max (lanes.getHeight(), 64) - Lanes::laneTop;
    // The floor of 18 is tested first, so it also holds for a requested height under 18 when
    // `most` is smaller still.
    lanes.trackHeights[(size_t) track] = h < 18 ? 18 : std::min (h, most);
    // With fit mode left on, the next resize would overwrite the dragged height.
    lanes.fitTracks = false;
    lanes.clampView();
    lanes.repaint();
    if (lanes.onViewChanged) lanes.onViewChanged();
}

void Arrangement::placeHeaders()
{
    // The column already starts at laneTop, so y counts from there. The scroll is cut to whole
    // pixels as in Lanes::hitTest, which keeps headers level with their lanes.
    int y = -(int) lanes.scrollY;
    for (int j = 0; j < headers.size(); ++j)
    {
        const int h = lanes.trackHeights[(size_t) j];
        headers[j]->setBounds (0, y, headerWidth, h);
        y += h;
    }
}

void Arrangement::resized()
{
    lanes.setBounds (headerWidth, 0, std::max (0, getWidth() - headerWidth), getHeight());
    headerColumn.setBounds (0, Lanes::laneTop, headerWidth, std::max (0, getHeight() - Lanes::laneTop));
    placeHeaders();
}

void Arrangement::paint (juce::Graphics& g)
{
    const int w = std::min (getWidth(), headerWidth), h = std::min (getHeight(), Lanes::laneTop);
    // The lanes paint the rest.
    g.setColour (SynthUI::PAGE);
    g.fillRect (0, 0, w, getHeight());
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, w, h);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (Theme::font (10.5f));
    g.drawText ("YOUR MPE TRACK", 14, 0, std::max (0, w - 14), h, juce::Justification::centredLeft, true);
}
} // namespace Seq
