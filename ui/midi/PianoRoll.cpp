/*
 * Shows the notes of one clip as a pitch grid or as drum rows, and turns buttons, wheel and menus
 * into changes of the view or of the notes. setClip() keeps only a track index and a clip id;
 * notes() finds the clip in the song again on each call, so song.lock has to be held for as long
 * as its result is used. The button edits call song.checkpoint(), change the clip under the lock
 * and finish in afterEdit() once it is released. viewStart and pixelsPerBeat place time, topPitch
 * and rowHeight or drumRows and rowScroll place pitch, and paint() hands them all to the picture.
 */
#include "ui/midi/PianoRoll.h"
#include "ui/kit/MenuSeam.h"
#include "sequencing/SeqNoteEdits.h"
#include "ui/midi/SeqTheme.h"
#include "ui/midi/ShortcutText.h"
#include "ui/style/Palette.h"

namespace Seq
{
PianoRoll::PianoRoll (Song& s, Engine& e) : song (s), engine (e)
{
    setName ("pianoRoll");
    setWantsKeyboardFocus (true);
    setOpaque (true);   // every paint starts with an opaque fill of the whole roll
    auto setup = [this] (juce::Component& c, const char* name, const juce::String& tip)
    {
        c.setName (name);
        c.setWantsKeyboardFocus (false);
        // Only buttons take the tip here. The grid box and the slider pass an empty one and set
        // their tooltip in a call of their own.
        if (auto* b = dynamic_cast<juce::Button*> (&c))
            b->setTooltip (tip);
        addAndMakeVisible (c);
    };
    setup (drawButton, "drawButton", "Draw mode (B): click adds a note");
    drawButton.setClickingTogglesState (true);
    setup (gridBox, "gridBox", {});
    gridBox.setTooltip ("The grid that notes snap to");
    gridBox.addItemList ({ "Grid 1/4", "Grid 1/8", "Grid 1/16", "Grid 1/32" }, 1);
    gridBox.setSelectedId (3, juce::dontSendNotification);
    gridBox.onChange = [this]
    {
        // Item ids turn into beats by halving: id 1 gives 1.0, id 3 gives 1 / (1 << 2) = 0.25, id
        // 4 gives 0.125. Id 0 means nothing is selected and leaves the grid alone.
        if (const int id = gridBox.getSelectedId(); id >= 1)
            grid = 1.0 / (double) (1 << (id - 1));
        repaint();
    };
    setup (quantizeButton, "quantizeButton", shortcutText ("Quantize the selected notes to the grid (Cmd+U)"));
    quantizeButton.onClick = [this] { tighten (1.0); };
    setup (tightButton, "tightButton", "Pull the notes towards the grid by the amount on the right, keeping the feel");
    tightButton.onClick = [this] { tighten (tightAmount.getValue() / 100.0); };
    setup (tightAmount, "tightAmount", {});
    tightAmount.setTooltip ("How far TIGHT pulls the notes towards the grid");
    tightAmount.setSliderStyle (juce::Slider::LinearBar);
    tightAmount.setRange (0.0, 100.0, 1.0);
    tightAmount.setValue (60.0, juce::sendNotificationAsync);
    tightAmount.setTextValueSuffix (" %");
    tightAmount.setColour (juce::Slider::trackColourId, SynthUI::ACCENT.withAlpha ((juce::uint8) 0x80));
    tightAmount.setColour (juce::Slider::textBoxTextColourId, SynthUI::TEXT_HI);
    setup (loopButton, "loopButton", "Loop this clip: the part under the amber bar repeats when you stretch the clip");
    loopButton.setClickingTogglesState (true);
    loopButton.onClick = [this] { clipLoopClicked(); };
    setup (drumButton, "drumButton", "Drum grid: one row per drum, click to put a hit, click again to take it away");
    drumButton.setClickingTogglesState (true);
    drumButton.onClick = [this]
    {
        drumMode = drumButton.getToggleState();
        buildRows();
        allDrumsButton.setVisible (drumMode);
        resized();
        repaint();
    };
    setup (allDrumsButton, "allDrumsButton", "Show every drum sound, not only the main ones");
    allDrumsButton.setClickingTogglesState (true);
    allDrumsButton.setVisible (false);
    allDrumsButton.onClick = [this] { buildRows(); repaint(); };
    setup (hideButton, "hideButton", {});
    hideButton.setTooltip ("Hides the piano roll");
    hideButton.onClick = [this] { if (onHide) onHide(); };
}

PianoRoll::~PianoRoll() = default;

// The reference points into the clip itself, so writing through it edits the song. Do not keep it
// past the lock: the clip may be changed or removed afterwards. Any track index but 0, or an
// unknown id, gives the shared empty list.
std::vector<Note>& PianoRoll::notes()
{
    static std::vector<Note> none;
    // The list is shared by all callers, so it is emptied each time in case one of them added a
    // note to it.
    none.clear();
    if (trackIndex != 0)
        return none;
    if (auto* c = song.findClip (clipId))
        return c->notes;
    return none;
}

void PianoRoll::setClip (int track, int id)
{
    trackIndex = track;
    clipId = id;
    bool looping = false;
    double shownFrom = 0.0;
    {
        const juce::ScopedLock sl (song.lock);
        if (auto* c = track == 0 ? song.findClip (id) : nullptr)
        {
            looping = c->looping;
            // The view opens on the bar of the first note the clip plays (its notes may lie well
            // after its left edge, as a whole-file import's do), else on the bar of its left edge.
            shownFrom = looping ? c->loopStart : c->offset;
            double first = -1.0;
            // The notes are not assumed to be sorted by start, so all are looked at and the
            // earliest one that plays wins. A negative value means none was found yet.
            for (const auto& n : c->notes)
                if (c->plays (n.start) && (first < 0.0 || n.start < first))
                    first = n.start;
            if (first >= 0.0)
                shownFrom = first;
        }
    }
    // Without a notification, showing another clip's loop state does not count as a click and does
    // not run clipLoopClicked().
    loopButton.setToggleState (looping, juce::dontSendNotification);
    buildRows();
    allDrumsButton.setVisible (drumMode);
    // Rounds down to a multiple of four beats: a first note at 9.5 opens the view at 8.
    viewStart = std::max (0.0, std::floor (shownFrom / 4.0) * 4.0);
    fitRows();
    repaint();
}

// Chooses rowHeight and topPitch so that the clip's pitches sit in the middle of the grid, with at
// least fitSemitones of range so that a few close notes do not fill the height.
void PianoRoll::fitRows()
{
    const int rowsHeight = gridHeight();
    // Before the roll has a size there is nothing to divide, so the fit is put off and resized()
    // tries it again.
    fitPending = rowsHeight <= 0;
    if (fitPending)
        return;
    int lo = 128, hi = -1;
    {
        const juce::ScopedLock sl (song.lock);
        for (const auto& n : notes())
        {
            lo = std::min (lo, n.pitch);
            hi = std::max (hi, n.pitch);
        }
    }
    if (hi < 0)
    {
        lo = 48;   // C2 and C6 as the keys name them
        hi = 96;
    }
    const int span = std::max (hi - lo, fitSemitones);
    // Centres the range on the notes and keeps it within 0..127. Pitches 60 to 72 with a span of
    // 24 give (60 + 72 - 24) / 2 = 54, so 54 to 78.
    const int low = juce::jlimit (0, 127 - span, (lo + hi - span) / 2);
    rowHeight = juce::jlimit (minFitRowHeight, 13, rowsHeight / (span + 1));
    const int shown = rowsHeight / rowHeight;
    // Works from the middle of the range, so rows held at the minimum height lose as much above as
    // below. With 300 pixels, low 54 and span 24, rows are 12 high, 25 fit, and the top is 54 + 12
    // + 12 = 78.
    topPitch = juce::jlimit (12, 127, low + span / 2 + shown / 2);
}

// Must run again when the clip, the drum mode or the all-drums toggle changes, since rectOf() and
// pitchAt() read the rows by index. It also scrolls back to the first row.
void PianoRoll::buildRows()
{
    drumRows.clear();
    rowScroll = 0;
    if (! drumMode)
        return;
    const bool all = allDrumsButton.getToggleState();
    for (int p = all ? 35 : 36; p <= (all ? 81 : 51); ++p)
        drumRows.push_back (p);
    const juce::ScopedLock sl (song.lock);
    // A note outside the chosen range gets a row of its own, so no note of the clip goes missing.
    // The search keeps two notes of one pitch from adding the row twice.
    for (const auto& n : notes())
        if (std::find (drumRows.begin(), drumRows.end(), n.pitch) == drumRows.end())
            drumRows.push_back (n.pitch);
    std::sort (drumRows.begin(), drumRows.end());
}

juce::Rectangle<float> PianoRoll::rectOf (const Note& n) const
{
    const float x = (float) xOf (n.start);
    // One pixel is left free above and below, and very short notes stay 3 pixels wide so they can
    // still be seen and grabbed. With topPitch 78 and rows of 12, pitch 76 starts 25 pixels below
    // the ruler and is 10 high.
    if (! drumMode)
        return { x, (float) (rulerBottom + (topPitch - n.pitch) * rowHeight + 1),
                 (float) std::max (n.length * pixelsPerBeat - 1.0, 3.0), (float) (rowHeight - 2) };
    const auto it = std::find (drumRows.begin(), drumRows.end(), n.pitch);
    // A pitch without a row is put far below the visible area.
    const float y = it == drumRows.end() ? 2400056.0f
                                         : (float) (rulerBottom + drumRowHeight * ((int) (it - drumRows.begin()) - rowScroll) + 2);
    // A hit is a fixed square centred on its start; the note's length plays no part.
    return { x - 10.0f, y, 20.0f, 20.0f };
}

// floor() matters above the ruler, where a plain cast would round towards zero and return the
// first row. Drum mode gives -1 outside the rows; the pitch grid does not limit its result.
int PianoRoll::pitchAt (float y) const
{
    if (! drumMode)
        return topPitch - (int) std::floor ((y - rulerBottom) / (float) rowHeight);
    const int r = (int) std::floor ((y - rulerBottom) / (float) drumRowHeight) + rowScroll;
    return r >= 0 && r < (int) drumRows.size() ? drumRows[(size_t) r] : -1;
}

juce::Point<int> PianoRoll::gridArea() const { return { std::max (0, getWidth() - keyWidth()), gridHeight() }; }

bool PianoRoll::hasSelection()
{
    const juce::ScopedLock sl (song.lock);
    const auto& ns = notes();
    return std::any_of (ns.begin(), ns.end(), [] (const Note& n) { return n.selected; });
}

void PianoRoll::setGrid (double g)
{
    g = juce::jlimit (0.125, 1.0, g);
    gridBox.setSelectedId (g >= 1.0 ? 1 : g >= 0.5 ? 2 : g >= 0.25 ? 3 : 4, juce::sendNotificationAsync);
}

void PianoRoll::tighten (double strength)
{
    const bool onlySelected = hasSelection();
    song.checkpoint();
    {
        const juce::ScopedLock sl (song.lock);
        // Moves each start by a share of its distance to the nearest grid line: 1.1 on a 0.25 grid
        // with strength 0.6 becomes 1.1 + 0.6 * (1.0 - 1.1) = 1.04. With nothing selected, all
        // notes move.
        for (auto& n : notes())
            if (n.selected || ! onlySelected)
                n.start = std::max (0.0, n.start + strength * (std::round (n.start / grid) * grid - n.start));
    }
    afterEdit();
}

void PianoRoll::clipLoopClicked()
{
    const bool v = loopButton.getToggleState();
    song.checkpoint();
    {
        const juce::ScopedLock sl (song.lock);
        auto* c = trackIndex == 0 ? song.findClip (clipId) : nullptr;
        if (c == nullptr)
            return;
        // Turning the loop on takes the part the clip shows now as its region, at least 1 long:
        // offset 4 and length 0.5 loop from 4 for 1. A clip that already loops keeps its region.
        if (v && ! c->looping)
        {
            c->loopStart = c->offset;
            c->loopLength = std::max (c->length, 1.0);
        }
        c->looping = v;
    }
    afterEdit();
}

// Call this after releasing song.lock, as the edits here do, because it runs outside callbacks.
void PianoRoll::afterEdit()
{
    song.dirty = true;
    song.notifyChanged();
    if (onChange) onChange();
    repaint();
}

juce::String PianoRoll::gridName (double v)
{
    // Thirds have no exact binary value, hence the tolerance. Other values count as parts of a
    // four-beat bar: 0.25 gives 4 / 0.25, so "1/16 Note".
    if (std::abs (v - 1.0 / 3.0) < 1e-6) return "1/8 Triplet";
    if (std::abs (v - 1.0 / 6.0) < 1e-6) return "1/16 Triplet";
    return "1/" + juce::String (juce::roundToInt (4.0 / v)) + " Note";
}

juce::String PianoRoll::noteName (int pitch)
{
    static const char* names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // floor() and the double modulo keep negative pitches in order: 60 is C3, and -1 is B-3 rather
    // than an index outside the table.
    const int octave = (int) std::floor (pitch / 12.0);
    return juce::String (names[((pitch % 12) + 12) % 12]) + juce::String (octave - 2);
}

juce::String PianoRoll::drumName (int pitch)
{
    static const char* gm[] = {
        "Acoustic Bass Drum", "Bass Drum", "Side Stick", "Acoustic Snare", "Hand Clap", "Electric Snare", "Low Floor Tom",
        "Closed Hi-Hat", "High Floor Tom", "Pedal Hi-Hat", "Low Tom", "Open Hi-Hat", "Low-Mid Tom", "Hi-Mid Tom",
        "Crash Cymbal 1", "High Tom", "Ride Cymbal 1", "Chinese Cymbal", "Ride Bell", "Tambourine", "Splash Cymbal",
        "Cowbell", "Crash Cymbal 2", "Vibraslap", "Ride Cymbal 2", "Hi Bongo", "Low Bongo", "Mute Hi Conga",
        "Open Hi Conga", "Low Conga", "High Timbale", "Low Timbale", "High Agogo", "Low Agogo", "Cabasa", "Maracas",
        "Short Whistle", "Long Whistle", "Short Guiro", "Long Guiro", "Claves", "Hi Wood Block", "Low Wood Block",
        "Mute Cuica", "Open Cuica", "Mute Triangle", "Open Triangle" };
    // The table holds 47 names for pitches 35 to 81 in order, so these limits and the offset must
    // change together with it.
    if (pitch >= 35 && pitch <= 81)
        return gm[pitch - 35];
    return "Note " + noteName (pitch);
}

juce::Colour PianoRoll::drumColour (int pitch)
{
    static const juce::uint32 c[] = { 0xffff5d6c, 0xffffa24a, 0xffffe15a, 0xffa3e635, 0xff22d3ee, 0xff60c6ff,
                                      0xff5b8cff, 0xffb794f6, 0xffe879f9, 0xfff472b6, 0xff5eead4, 0xffd9a33a };
    return juce::Colour (c[((pitch % 12) + 12) % 12]);
}

void PianoRoll::zoomAround (float x, double newZoom)
{
    const double old = pixelsPerBeat;
    pixelsPerBeat = juce::jlimit (minPixelsPerBeat, maxPixelsPerBeat, std::isfinite (newZoom) ? newZoom : old);
    // Keeps the beat under x in place. From viewStart 4, a point 200 pixels right of the keys,
    // zoomed from 40 to 80 pixels per beat, gives 4 + 5 - 2.5 = 6.5, and beat 9 stays put. Near
    // the start the limit at 0 wins and the point shifts.
    viewStart = std::max (0.0, viewStart + (x - keyWidth()) / old - (x - keyWidth()) / pixelsPerBeat);
    repaint();
}

void PianoRoll::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    if (e.mods.isCommandDown())
        zoomAround (e.position.x, pixelsPerBeat * (w.deltaY + 1.0));
    else if (! e.mods.isShiftDown() && std::abs (w.deltaY) >= std::abs (w.deltaX))
    {
        if (! drumMode)
            topPitch = juce::jlimit (12, 127, topPitch + juce::roundToInt (w.deltaY * 24.0f));
        else
            rowScroll = juce::jlimit (0, std::max (0, (int) drumRows.size() - gridHeight() / drumRowHeight),
                                      rowScroll - juce::roundToInt (w.deltaY * 12.0f));
        repaint();
    }
    else
    {
        // A wheel turned with Shift may report only deltaY, which then scrolls sideways. A delta
        // of 1 moves half the grid width: 800 pixels at 40 per beat and 0.1 move the view 1 beat
        // earlier.
        const double d = w.deltaX != 0.0f ? w.deltaX : w.deltaY;
        viewStart = std::max (0.0, viewStart - std::max (0, getWidth() - keyWidth()) * d / pixelsPerBeat * 0.5);
        repaint();
    }
}

void PianoRoll::mouseMove (const juce::MouseEvent& e) { mouse.move (e); }
void PianoRoll::mouseDown (const juce::MouseEvent& e) { mouse.down (e); }
void PianoRoll::mouseDrag (const juce::MouseEvent& e) { mouse.drag (e); }
void PianoRoll::mouseUp (const juce::MouseEvent& e) { mouse.up (e); }
void PianoRoll::mouseDoubleClick (const juce::MouseEvent& e) { mouse.doubleClick (e); }

void PianoRoll::placeHit (juce::Point<float> p)
{
    const int pitch = pitchAt (p.y);
    // A row's own grid, chosen in rowGridMenu(), goes before the common one. The sound is
    // previewed only when placeHit() returns true.
    const auto it = rowGrids.find (pitch);
    if (NoteEdits::placeHit (notes(), pitch, beatAt (p.x), it != rowGrids.end() ? it->second : grid))
        engine.preview (pitch, 100);
}

juce::StringArray PianoRoll::menuNames() const
{
    return { "rowGrid", "gestures" };
}

// Returns true only when a menu was really opened. The row grid menu needs drum mode and falls
// back to the first row when none is selected; the gesture menu needs an active lane above 0.
bool PianoRoll::openNamedMenu (const juce::String& name)
{
    if (name == "rowGrid")
    {
        const int pitch = selectedDrumRow >= 0 ? selectedDrumRow : drumRows.empty() ? -1 : drumRows.front();
        if (! drumMode || pitch < 0)
            return false;
        rowGridMenu (pitch);
        return true;
    }
    if (name == "gestures" && gestureLanes.activeLane > 0)
    {
        gestureLanes.gestureMenu();
        return true;
    }
    return false;
}

void PianoRoll::rowGridMenu (int pitch)
{
    static const double values[] = { 1.0, 0.5, 0.25, 0.125, 1.0 / 3.0, 1.0 / 6.0 };
    const auto it = rowGrids.find (pitch);
    const double current = it != rowGrids.end() ? it->second : grid;
    juce::PopupMenu m;
    for (int i = 0; i < 6; ++i)
        m.addItem (i + 1, gridName (values[i]), true, std::abs (values[i] - current) < 1e-6);
    // The answer may come after the roll is deleted, so the callback checks this pointer before
    // touching it. An id below 1 means the menu was closed without a choice.
    juce::Component::SafePointer<PianoRoll> safe (this);
    MenuSeam::montrer (m, juce::PopupMenu::Options().withMousePosition(), [safe, pitch] (int id)
    {
        if (safe == nullptr || id < 1)
            return;
        safe->rowGrids[pitch] = values[id - 1];
        safe->repaint();
    });
}

bool PianoRoll::keyPressed (const juce::KeyPress& key) { return keys.pressed (key); }

void PianoRoll::mouseMagnify (const juce::MouseEvent& e, float scale)
{
    zoomAround (e.position.x, pixelsPerBeat * scale);
}

void PianoRoll::resized()
{
    // Finishes a fit that setClip() asked for before the roll had any height.
    if (fitPending)
        fitRows();
    auto strip = juce::Rectangle<int> (8, 6, std::max (0, getWidth() - 16), std::max (0, std::min (getHeight(), stripHeight) - 12));
    auto take = [&strip] (juce::Component& c, int width, int gap)
    {
        // Places the controls from right to left, each taking at most what is left, so a narrow
        // roll shrinks the leftmost ones to nothing instead of giving negative widths.
        c.setBounds (strip.removeFromRight (std::min (width, strip.getWidth())));
        strip.removeFromRight (std::min (gap, strip.getWidth()));
    };
    take (hideButton, 64, 16);
    take (loopButton, 56, 16);
    take (drumButton, 84, 4);
    // Its place is reserved even while hidden, so the other buttons do not move when drum mode
    // changes.
    take (allDrumsButton, 44, 16);
    take (tightAmount, 70, 4);
    take (tightButton, 56, 10);
    take (quantizeButton, 78, 10);
    take (gridBox, 100, 6);
    take (drawButton, 64, 0);
}

void PianoRoll::paint (juce::Graphics& g)
{
    PianoRollPicture::View v;
    v.width = getWidth();
    v.height = getHeight();
    v.keyWidth = keyWidth();
    v.lanesHeight = lanesHeight();
    v.gridHeight = gridHeight();
    v.viewStart = viewStart;
    v.pixelsPerBeat = pixelsPerBeat;
    v.grid = grid;
    v.topPitch = topPitch;
    v.rowHeight = rowHeight;
    v.rowScroll = rowScroll;
    v.selectedDrumRow = selectedDrumRow;
    v.activeLane = gestureLanes.activeLane;
    v.drumMode = drumMode;
    // The view points at the roll's own rows and grids without copying them, so it must not
    // outlive them.
    v.drumRows = &drumRows;
    v.rowGrids = &rowGrids;
    v.title = juce::String (trackIndex + 1).paddedLeft ('0', 2) + "  " + song.track.name;
    v.titleRight = drawButton.getX() - 40;
    v.showBand = mouse.showsBand();
    v.band = mouse.getBand();
    // Id -1 asks for no clip on the other tracks, matching notes(), which is empty there.
    picture.capture (song, engine, trackIndex == 0 ? clipId : -1, v);
    picture.draw (g, keepPicture);
    auto& props = getProperties();
    props.set ("clipId", clipId);
    // Set after capture() and draw() so that the counts belong to the picture just painted.
    props.set ("notes", picture.noteCount);
    props.set ("notesDrawn", picture.notesDrawn);
    props.set ("drumMode", drumMode);
    props.set ("lane", gestureLanes.activeLane);
}
} // namespace Seq
