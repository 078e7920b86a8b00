/*
 * Builds the mixer page: fourteen strips in a sideways scrolling view, two group strips beside it
 * and a performance panel at the right. bindStrip() ties each strip once to its values, switches,
 * meter and callbacks, and from then on the strips work through those bindings. The page itself
 * handles what spans several strips: moving selected faders together, clearing the selection,
 * titles, layout and scrolling in whole strips. Ganged dragging needs grabAll() before gangDrag(),
 * because the start volumes it stores are the base of each move.
 */
#include "ui/mixer/MixerEditor.h"
#include "instrument/MixerStrips.h"
#include "instrument/MixerTitles.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

namespace
{
constexpr juce::uint32 layerColours[] { 0xff4cc9f0, 0xffaa88ff, 0xffff6688, 0xffffcc44 };

/** A row over a switch the document does not store (a solo, a physical or DNA mute). */
ParamRef flagRow (std::atomic<bool>& flag)
{
    // The row holds the flag by reference, so the flag must outlive the strip bound to it. Writing
    // 0.5 or more sets it, anything lower clears it.
    return { ParamDesc { "", "", "", 0.0, 0.0, 1.0, false, 1.0 }, [&flag] { return flag.load() ? 1.0f : 0.0f; },
             [&flag] (float x) { flag.store (x >= 0.5f); }, nullptr };
}

/** The stored value's row, or an empty row when the strip has none. */
ParamRef stripRow (OndavellProcessor& p, int s, int value)
{
    // An empty row has no read function, which is what grabAll() and gangDrag() test before using
    // a volume.
    return MixerStrips::has (s, value) ? MixerStrips::ref (p, s, value) : ParamRef {};
}
} // namespace

MixerEditor::MixerEditor (OndavellProcessor& p) : processor (p), mixer (p), readings (p), perfPanel (mixer.globalPerf)
{
    setName ("mixerPage");
    setOpaque (true);   // paint() covers the whole area
    content.setName ("mixerContent");
    perfPanel.setName ("globalPerfPanel");
    addAndMakeVisible (perfPanel);
    for (int s = 0; s < MixerStrips::numStrips; ++s)
        bindStrip (s);

    addAndMakeVisible (viewport);
    // The page keeps ownership of content; the view only shows it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (false, true);
    // Clicks on bare content beside the strips reach mouseDown() this way. The false leaves out
    // clicks on its children.
    content.addMouseListener (this, false);

    meterModeButton.setName ("meterModeButton");
    meterModeButton.setClickingTogglesState (true);
    colourMeterModeButton();
    meterModeButton.setTooltip ("Toggle meters: PK/LU (peak+loudness) vs true L/R channel peaks");
    meterModeButton.setToggleState (meterModeLR, juce::dontSendNotification);
    meterModeButton.onClick = [this]
    {
        // The strips hold a pointer to this flag, so one write switches them together; the ticks
        // then bring their meters up to date without waiting for the next poll.
        meterModeLR = meterModeButton.getToggleState();
        for (auto& s : strips)
            s.tick();
        repaint();
    };
    addAndMakeVisible (meterModeButton);

    for (auto& s : strips)
    {
        s.onFaderGrab = [this] { grabAll(); };
        // The strip is captured by reference, which holds because strips is a member that is not
        // rebuilt.
        s.onFaderDrag = [this, &s] (float change) { gangDrag (s, change); };
    }
    refreshLayerLabels();
    // Titles may have changed while the page was not being polled, so they are read again when it
    // joins.
    showingPoll.onJoin = [this] { refreshLayerLabels(); };
}

MixerEditor::~MixerEditor()
{
    content.removeMouseListener (this);
}

void MixerEditor::StripView::visibleAreaChanged (const juce::Rectangle<int>& shown)
{
    // Also runs before there is anything to view, hence the test.
    auto* viewed = getViewedComponent();
    if (viewed == nullptr)
        return;
    // A strip scrolled wholly out of the view is hidden: what shows is what a player can reach.
    for (auto* strip : viewed->getChildren())
        strip->setVisible (strip->getBounds().intersects (shown));
    // The pitch is one strip plus its gap, set by resized(). The test skips snapping while no
    // pitch is known and ends the repeat call that setViewPosition() causes once the view sits on
    // a strip's edge.
    if (pitch <= 0 || shown.getX() % pitch == 0)
        return;
    // With a pitch of 60, a view at 95 moves on to 120 and one at 85 goes back to 60.
    const int snapped = juce::roundToInt ((float) shown.getX() / (float) pitch) * pitch;
    setViewPosition (juce::jlimit (0, juce::jmax (0, viewed->getWidth() - getViewWidth()), snapped), shown.getY());
}

// Relies on each family of four starting at a multiple of four: the low two bits of s are then the
// place within the family, which picks the colour, the flags, the meter and the number in the
// short name. So s = 6 gives i = 2 and a name ending in 3.
void MixerEditor::bindStrip (int s)
{
    using namespace MixerStrips;
    auto& strip = strips[(size_t) s];
    const int i = s & 3;
    strip.setName ("strip" + juce::String (s + 1));
    strip.volume = stripRow (processor, s, volume);
    strip.pan = stripRow (processor, s, pan);
    strip.muted = stripRow (processor, s, muted);
    strip.active = stripRow (processor, s, active);
    strip.group = stripRow (processor, s, group);
    strip.title = MixerTitles::title (processor, s);
    if (s < physical1)
    {
        const bool synth = s >= synth1;
        strip.shortName = (synth ? "M" : "S") + juce::String (i + 1);
        strip.colour = juce::Colour (layerColours[i]);
        strip.solo = flagRow ((synth ? mixer.moogSolo : mixer.layerSolo)[(size_t) i]);
        strip.meter = &readings.meters[(size_t) (synth ? 4 + i : i)];
        strip.onEdit = [this, i, synth]
        {
            // The callback is looked up at the click, not now, so the owner may set it after the
            // page is built.
            if (auto& edit = synth ? onEditSynthLayer : onEditSamplerLayer)
                edit (i);
        };
        strip.onRename = [this, i, synth] { promptRenameStrip (i, synth); };
    }
    else if (s < dna)
    {
        strip.shortName = "P" + juce::String (i + 1);
        strip.colour = juce::Colour (layerColours[i]);
        // Replaces the row bound above: the mute of a physical strip is a plain flag, as is the
        // one of the strip below.
        strip.muted = flagRow (mixer.physMuted[(size_t) i]);
        strip.solo = flagRow (mixer.physSolo[(size_t) i]);
        // Meter slots are 0 to 3 for the samplers, 4 to 7 for the synths and 9 to 12 here; slot 8
        // belongs to none of these layers.
        strip.meter = &readings.meters[(size_t) (9 + i)];
        strip.onEdit = [this, i] { if (onEditPhysicalLayer) onEditPhysicalLayer (i); };
    }
    else if (s == dna)
    {
        strip.shortName = "D";
        strip.colour = juce::Colour (0xffd9a066);
        strip.muted = flagRow (mixer.dnaMuted);
        strip.solo = flagRow (mixer.dnaSolo);
        strip.meter = &readings.meters[13];
        strip.onEdit = [this] { if (onEditDna) onEditDna(); };
    }
    else if (s == master)
    {
        strip.colour = juce::Colour (0xff88ee44);
        strip.meter = &readings.meters[(size_t) LiveReadings::masterMeter];
        strip.trimDb = &mixer.niveauDb;
    }
    else
    {
        strip.colour = juce::Colour (s == groupA ? 0xff4cc9f0 : 0xffaa88ff);
    }
    // The groups are given no meter above, so they need no meter mode either.
    if (s != groupA && s != groupB)
        strip.meterModeLR = &meterModeLR;
    strip.brancherModulation (identifier (s));
    strip.getProperties().set ("title", strip.title);
    strip.getProperties().set ("level", (double) MeterBallistics::floorDb);
    // The groups are children of the page, not of the scrolled content, so they stay in place
    // while the others scroll.
    if (s == groupA || s == groupB)
        addAndMakeVisible (strip);
    else
        content.addAndMakeVisible (strip);
}

// The order is what links a strip to its entry in grabVolumes, so grabAll() and gangDrag() must
// both go through this list.
std::array<ChannelStrip*, 16> MixerEditor::allStrips()
{
    using namespace MixerStrips;
    std::array<ChannelStrip*, 16> list {};
    for (int s = 0; s < master; ++s)
        list[(size_t) s] = &strips[(size_t) s];
    list[13] = &strips[groupA];
    list[14] = &strips[groupB];
    list[15] = &strips[master];
    return list;
}

// Stores the volumes of unselected strips too; a strip without a volume gets 0 and is skipped when
// dragging.
void MixerEditor::grabAll()
{
    auto list = allStrips();
    for (size_t j = 0; j < list.size(); ++j)
        grabVolumes[j] = list[j]->volume.read ? list[j]->volume.read() : 0.0f;
}

void MixerEditor::gangDrag (ChannelStrip& source, float change)
{
    // Dragging a strip outside the selection moves that strip alone.
    if (! source.selected)
        return;
    auto list = allStrips();
    for (size_t j = 0; j < list.size(); ++j)
    {
        auto* s = list[j];
        // The source already follows the mouse, so setting it here would move it twice.
        if (s == &source || ! s->selected || ! s->volume.read)
            continue;
        // The change counts from the volume at the grab, not from the last step, so strips keep
        // their distances after reaching an end. A strip grabbed at 0.9 stops at 1.0 for +0.3 and
        // returns to 0.95 when the drag comes back to +0.05.
        s->fader.setValue (juce::jlimit (0.0f, 1.0f, grabVolumes[j] + change), juce::sendNotificationSync);
        s->repaint();
    }
}

// Compares before it writes, so a strip repaints only when its title differs. The strips from dna
// on are left out and keep the title from bindStrip().
bool MixerEditor::refreshLayerLabels()
{
    bool changed = false;
    for (int s = 0; s < MixerStrips::dna; ++s)
    {
        auto& strip = strips[(size_t) s];
        const auto t = MixerTitles::title (processor, s);
        if (t != strip.title)
        {
            strip.title = t;
            strip.getProperties().set ("title", t);
            strip.repaint();
            changed = true;
        }
    }
    return changed;
}

void MixerEditor::promptRenameStrip (int layer, bool synth)
{
    const int l = juce::jlimit (0, 3, layer);
    auto& strip = strips[(size_t) (synth ? MixerStrips::synth1 + l : MixerStrips::sampler1 + l)];
    juce::Component::SafePointer<MixerEditor> safe (this);
    // The answer comes through a callback that may outlive the page, so it holds a safe pointer
    // and the layer's number instead of the strip. A cancelled or blank name leaves the old one.
    Dialogs::get().namePromptAt (strip, "Rename", strip.title, [safe, l, synth] (bool ok, juce::String name)
    {
        name = name.trim();
        if (safe == nullptr || ! ok || name.isEmpty())
            return;
        (synth ? safe->mixer.moogName : safe->mixer.layerName)[(size_t) l] = name;
        safe->refreshLayerLabels();
    });
}

void MixerEditor::refreshFromState()
{
    perfPanel.syncFromParams();
    refreshLayerLabels();
    for (auto& s : strips)
        s.tick();
}

void MixerEditor::setPageShown (bool shown)
{
    setVisible (shown);
}

void MixerEditor::mouseDown (const juce::MouseEvent& e)
{
    // A listener also hears events from other components; only a click on bare page or bare
    // content clears the selection.
    if (e.eventComponent != this && e.eventComponent != &content)
        return;
    bool any = false;
    for (auto& s : strips)
    {
        any = any || s.selected;
        s.selected = false;
        s.repaint();
    }
    if (any)
        repaint();
}

void MixerEditor::lookAndFeelChanged()
{
    // The stored backdrop still has the old colours. The button's colours were set on the button
    // itself, so they do not follow a new look on their own.
    backdrop.forget();
    colourMeterModeButton();
}

void MixerEditor::colourMeterModeButton()
{
    using namespace SynthUI;
    meterModeButton.setColour (juce::TextButton::buttonColourId, INSET);
    meterModeButton.setColour (juce::TextButton::buttonOnColourId, TRACK);
    meterModeButton.setColour (juce::TextButton::textColourOffId, TEXT_MID);
    meterModeButton.setColour (juce::TextButton::textColourOnId, ACCENT);
}

void MixerEditor::paint (juce::Graphics& g)
{
    // Only the gaps between the strips show the backdrop: a copy of them, not a fill and a frame
    // cut around every strip.
    auto& k = backdropKey;
    k.begin();
    // The key has to name everything paintBackdrop() depends on: size, meter mode, button position
    // and palette. Whatever else is drawn there must be added here, or the stored picture stays
    // out of date.
    k.add (getLocalBounds()).add ((int) meterModeLR).add (meterModeButton.getX()).addEditorPalette();
    backdrop.draw (g, getLocalBounds(), k.changed(), [this] (juce::Graphics& pg) { paintBackdrop (pg); });
}

void MixerEditor::paintBackdrop (juce::Graphics& g)
{
    using namespace SynthUI;
    const int w = getWidth(), h = getHeight();
    g.fillAll (INSET);
    g.setColour (CARD);
    g.fillRect (0, 0, w, juce::jmin (h, 32));
    g.setColour (ACCENT);
    g.fillRect (0, 0, juce::jmin (w, 3), juce::jmin (h, 32));
    g.setColour (TEXT_HI);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText ("MIXER", 12, 0, 200, 32, juce::Justification::centredLeft, true);
    g.setColour (TEXT_LO);
    g.setFont (juce::Font (10.0f, juce::Font::plain));
    // The label's box ends 4 px before the button, which is why the button's position is part of
    // the key.
    g.drawText (meterModeLR ? "L/R" : "PK/LU", meterModeButton.getX() - 54, 0, 50, 32, juce::Justification::centredRight, true);
    g.setColour (BORDER);
    g.drawRect (0, 0, w, h, 1);
}

// The division rounds down, so the strips do not outgrow the room until the minimum width takes
// over.
int MixerEditor::stripWidthFor (int room)
{
    // Sixteen strips: the fourteen of the viewport and the two groups, with the gap before them.
    return juce::jlimit (minimumStripWidth, maximumStripWidth, (room - groupsGap - 15 * stripGap) / 16);
}

int MixerEditor::stripsWidthFor (int stripWidth)
{
    return 14 * stripWidth + 13 * stripGap;
}

void MixerEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    // Room is taken from the right in order: panel, then groups, and the view gets what remains.
    // Each removal is capped at what is left, so a narrow page gives empty bounds.
    meterModeButton.setBounds (w - 54, 5, 44, 22);
    juce::Rectangle<int> rest (6, 36, juce::jmax (0, w - 12), juce::jmax (0, h - 40));
    auto panel = rest.removeFromRight (juce::jmin (rest.getWidth(), 144));
    panel.removeFromLeft (juce::jmin (panel.getWidth(), 14));
    perfPanel.setBounds (panel);
    // The strips grow with the page up to their full width, and narrow down to fit every strip
    // in view at the window's default size; below that the fourteen scroll.
    const int sw = stripWidthFor (rest.getWidth());
    auto groups = rest.removeFromRight (juce::jmin (rest.getWidth(), groupsGap + 2 * sw + stripGap));
    groups.removeFromLeft (juce::jmin (groups.getWidth(), groupsGap));
    strips[MixerStrips::groupA].setBounds (groups.removeFromLeft (juce::jmin (groups.getWidth(), sw)));
    groups.removeFromLeft (juce::jmin (groups.getWidth(), stripGap));
    strips[MixerStrips::groupB].setBounds (groups.removeFromLeft (juce::jmin (groups.getWidth(), sw)));
    const int stripsWidth = stripsWidthFor (sw);
    // Set before the view gets its bounds, since that can call visibleAreaChanged(), which snaps
    // by this pitch.
    viewport.pitch = sw + stripGap;
    // When the fourteen do not all fit, the view is as wide as the whole strips it can show, so
    // the one at its edge is never drawn cut against the groups.
    if (rest.getWidth() < stripsWidth)
        rest.setWidth (juce::jmax (sw, (rest.getWidth() + stripGap) / viewport.pitch * viewport.pitch - stripGap));
    // The width now ends on a strip's edge when scrolling. With strips of 56 and gaps of 4, a room
    // of 400 holds (400 + 4) / 60 = 6 strips, so the view is 6 * 60 - 4 = 356 wide; the last strip
    // needs no gap after it.
    viewport.setBounds (rest);
    // When the strips scroll, the scroll bar takes the bottom of the view.
    const int scrollBar = rest.getWidth() < stripsWidth ? viewport.getScrollBarThickness() : 0;
    content.setSize (juce::jmax (rest.getWidth(), stripsWidth), juce::jmax (0, rest.getHeight() - scrollBar));
    // Centres the strips when there is room to spare. When they scroll this is 0, so multiples of
    // the pitch fall on the left edges of strips.
    const int x0 = (content.getWidth() - stripsWidth) / 2;
    for (int k = 0; k <= MixerStrips::master; ++k)
        strips[(size_t) k].setBounds (x0 + (sw + stripGap) * k, 0, sw, content.getHeight());
    // Moving the strips inside content does not notify the view, so their visibility is worked out
    // again here.
    viewport.visibleAreaChanged (viewport.getViewArea());
}
