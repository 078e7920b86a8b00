/*
 * Ties the arrangement, piano roll, takes panel, library and tool row to one song and its engine.
 * User actions arrive as callbacks, key presses or mouse events, change the song or engine, and
 * end in refresh() or a narrower repaint. Changes made by the engine come the other way, through
 * flags that poll() picks up on a timer. Layout depends on two states, takesFolded and the
 * visibility of the piano roll, so code that changes either one calls resized() afterwards. Song
 * data is copied out under song.lock and shown after the lock is released.
 */
#include "ui/midi/MidiPageEditor.h"
#include "core/events/EditCounter.h"
#include "core/settings/PluginSettings.h"
#include "sequencing/SongDocument.h"
#include "sequencing/SongCapture.h"
#include "sequencing/SongTransport.h"
#include "ui/midi/MidiPageLayout.h"
#include "ui/midi/ShortcutText.h"
#include "ui/style/Palette.h"
#include "ui/style/Rail.h"

namespace
{
// Read in the constructor and written in setTakesFolded(); both must use the same key or the
// folded state is lost between sessions.
const char* const foldKey = "prises";
} // namespace

MidiPageEditor::MidiPageEditor (Seq::Song& s, Seq::Engine& e)
    : song (s), engine (e), arrangement (s, e), pianoRoll (s, e)
{
    setName ("midiPage");
    setOpaque (true);   // paint() starts with an opaque fill of the whole page
    setLookAndFeel (&lookAndFeel);
    setWantsKeyboardFocus (true);
    // Assigned directly, since setTakesFolded() would write the value back to the settings and lay
    // out a page that is still being built.
    takesFolded = PluginSettings::getPanneauPlie (foldKey);
    // Added hidden, like the library below: resized() decides whether they show, from takesFolded.
    addChildComponent (takesPanel);
    takesPanel.nbNotesChoisies = [this] { return takes.selectionCount(); };
    takesPanel.rangerSelection = [this] (int slot) { takes.storeSelection (slot); };
    takesPanel.rangerMotif = [this] (int slot) { takes.storeSong (slot); };
    // The file is captured by value because the question may be answered long after the reference
    // f has gone.
    takesPanel.ouvrirMidi = [this] (const juce::File& f) { files.askToDiscard ([this, f] { files.openFile (f); }); };
    takesPanel.plier = [this] { setTakesFolded (true); };
    addChildComponent (library);
    library.onOpen = [this] (juce::File f) { files.askToDiscard ([this, f] { files.openFile (f); }); };
    toolRow.build();
    wireViews();
    setStatus ("Double-click a clip to edit its notes. Space plays, F9 records, the File menu opens and saves songs.");
    // Called by hand to join the ticker. A new component starts invisible, so polling begins at
    // the slow rate and speeds up when the page is shown.
    visibilityChanged();
    refresh();
}

void MidiPageEditor::visibilityChanged()
{
    PollTicker::join (*this, isVisible() ? shownMs : hiddenMs);
}

// Leaving the ticker comes first, so no tick reaches a page that is being torn down. The song
// outlives the page, so its callback into this object is cleared, and the look and feel is
// detached before that member is destroyed.
MidiPageEditor::~MidiPageEditor()
{
    PollTicker::leave (*this);
    arrangement.removeMouseListener (this);
    pianoRoll.removeMouseListener (this);
    song.onChanged = nullptr;
    files.closeChooser();
    setLookAndFeel (nullptr);
}

void MidiPageEditor::refreshTitle()
{
    juce::String text;
    {
        const juce::ScopedLock sl (song.lock);
        text = Seq::SongDocument::titleText (song);
    }
    toolRow.titleLabel.setText (text, juce::dontSendNotification);
}

void MidiPageEditor::refresh()
{
    for (auto* h : arrangement.headers)
        h->refresh();
    arrangement.lanes.repaint();
    if (pianoRoll.isVisible())
    {
        // Only clips of track 0 are looked up; any other index closes the roll.
        bool gone = pianoRoll.trackIndex != 0;
        {
            const juce::ScopedLock sl (song.lock);
            gone = gone || song.findClip (pianoRoll.clipId) == nullptr;
        }
        if (gone)
        {
            pianoRoll.setVisible (false);
            resized();
        }
        else
            pianoRoll.repaint();
    }
    toolRow.tempoSlider.setValue (song.bpm, juce::dontSendNotification);
    refreshTitle();
    // Shows the transport state now instead of at the next tick.
    poll();
}

void MidiPageEditor::wireViews()
{
    addAndMakeVisible (arrangement);
    // Listening to nested children as well lets mouseDown() see which editor was clicked last.
    arrangement.addMouseListener (this, true);
    arrangement.onTrackSelected = [this] (int)
    {
        for (auto* h : arrangement.headers)
            h->refresh();
        arrangement.lanes.repaint();
    };
    arrangement.onOpenClip = [this] (int track, int clipId) { openEditor (track, clipId); };
    arrangement.onChange = [this] { refreshTitle(); };
    pianoRoll.setName ("pianoRoll");
    addChildComponent (pianoRoll);
    pianoRoll.addMouseListener (this, true);
    pianoRoll.onHide = [this]
    {
        // Hidden before resized(), which reads the visibility to give the space back to the
        // arrangement. The page then takes the focus so its shortcuts keep working.
        pianoRoll.setVisible (false);
        resized();
        grabKeyboardFocus();
    };
    pianoRoll.onChange = [this] { arrangement.lanes.repaint(); refreshTitle(); };
    song.onChanged = [this] { refresh(); };
}

bool MidiPageEditor::isInterestedInFileDrag (const juce::StringArray& dropped)
{
    return SongFileActions::firstMidiFile (dropped) != juce::File();
}

void MidiPageEditor::filesDropped (const juce::StringArray& dropped, int, int)
{
    files.filesDropped (dropped);
}

// The order matters: the clip is set before the roll appears, and resized() gives the roll bounds
// only while it is visible.
void MidiPageEditor::openEditor (int track, int clipId)
{
    pianoRollFocus = true;
    pianoRoll.setClip (track, clipId);
    pianoRoll.setVisible (true);
    resized();
    pianoRoll.fitRows();   // at the height the roll has now, whatever it had when it was last shown
    // A component that is not on screen cannot take the keyboard focus, as when the page is opened
    // in the background.
    if (isShowing())
        pianoRoll.grabKeyboardFocus();
}

void MidiPageEditor::doCapture()
{
    const auto result = Seq::Capture::capture (song, engine);
    setStatus (result.text());
}

// Loops from the earliest start to the latest end of the selected clips, gaps included: clips at
// beats 4 to 8 and 12 to 16 give a loop from 4 to 16.
void MidiPageEditor::loopSelection()
{
    double from = 1e300, to = -1e300;
    {
        const juce::ScopedLock sl (song.lock);
        for (const auto& c : song.track.clips)
            if (c.selected)
            {
                from = std::min (from, c.start);
                to = std::max (to, c.end());
            }
    }
    // With nothing selected, from stays at 1e300 and to at -1e300, so this one test catches an
    // empty selection as well as a span of no length.
    if (! (to > from))
    {
        setStatus (Seq::shortcutText ("Select one or more clips first, then Cmd+L loops them."));
        return;
    }
    song.loopStart = from;
    song.loopEnd = to;
    engine.loop = true;
    toolRow.loopButton.setToggleState (true, juce::dontSendNotification);
    song.dirty = true;
    refresh();
}

void MidiPageEditor::setTakesFolded (bool folded)
{
    // Stops early so that an unchanged state costs no settings write or layout.
    if (folded == takesFolded)
        return;
    takesFolded = folded;
    PluginSettings::setPanneauPlie (foldKey, folded);
    resized();
    repaint();
}

void MidiPageEditor::showSubPage (const juce::String& sub)
{
    // Remembered so that a song opened later can be shown in the same way.
    subPage = sub;
    if (sub == "folded")
        setTakesFolded (true);
    if (sub == "open")
    {
        int first = -1;
        {
            // The id is copied out under the lock and used after it, as openEditor() does its own
            // work on the views. It stays -1 when there are no clips.
            const juce::ScopedLock sl (song.lock);
            if (! song.track.clips.empty())
                first = song.track.clips.front().id;
        }
        if (first >= 0)
            openEditor (0, first);
    }
}

void MidiPageEditor::resized()
{
    const auto l = MidiPageLayout::compute (getWidth(), getHeight(), takesFolded, pianoRoll.isVisible());
    toolRow.place (l);
    // An empty rectangle while the column is unfolded, so no mouse position can fall inside it.
    unfoldStrip = l.rail;
    takesPanel.setVisible (! takesFolded);
    takesPanel.setBounds (l.takes);
    library.setVisible (! takesFolded);
    library.setBounds (l.library);
    arrangement.setBounds (l.arrangement);
    if (pianoRoll.isVisible())
        pianoRoll.setBounds (l.pianoRoll);
}

void MidiPageEditor::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::PAGE);
    const int w = getWidth(), h = getHeight();
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, w, std::min (h, MidiPageLayout::rowHeight));
    if (w > 0)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (0, 47, w, 1);
    }
    g.setColour (SynthUI::INSET);
    g.fillRect (0, h - std::min (h, MidiPageLayout::statusHeight), w, std::min (h, MidiPageLayout::statusHeight));
    if (takesFolded)
        Rail::dessiner (g, unfoldStrip.toFloat(), "TAKES", unfoldHover);
    else
    {
        g.setColour (SynthUI::BORDER);
        // The frame lies one pixel outside the library, because the panel paints over everything
        // within its own bounds.
        g.drawRoundedRectangle (library.getBounds().expanded (1).toFloat(), 4.0f, 1.0f);
    }
}

void MidiPageEditor::mouseMove (const juce::MouseEvent& e)
{
    // Events from the arrangement and the piano roll arrive here too, with positions relative to
    // those children, so they must not be tested against the strip.
    if (e.eventComponent != this)
        return;
    const bool over = takesFolded && unfoldStrip.contains (e.getPosition());
    if (over != unfoldHover)
    {
        unfoldHover = over;
        repaint (unfoldStrip);
    }
}

void MidiPageEditor::mouseExit (const juce::MouseEvent& e)
{
    if (e.eventComponent == this && unfoldHover)
    {
        unfoldHover = false;
        repaint (unfoldStrip);
    }
}

void MidiPageEditor::mouseDown (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;
    // A click elsewhere, such as on the tool row, leaves pianoRollFocus as it was.
    if (c == &pianoRoll || pianoRoll.isParentOf (c))
        pianoRollFocus = true;
    else if (c == &arrangement || arrangement.isParentOf (c))
        pianoRollFocus = false;
    if (c == this && takesFolded && unfoldStrip.contains (e.getPosition()))
    {
        // The strip is about to disappear, so its hover state is cleared here and not left for a
        // later mouse event.
        unfoldHover = false;
        setTakesFolded (false);
    }
}

bool MidiPageEditor::keyPressed (const juce::KeyPress& key)
{
    const auto m = key.getModifiers();
    const bool cmd = m.isCommandDown(), shift = m.isShiftDown();
    const int code = key.getKeyCode();
    // Letter keys can arrive with an upper or lower case code, so both are accepted.
    auto is = [&] (char c) { return code == c || code == juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c); };
    // In this chain the Shift variants must stay above the plain ones: the test for Cmd+Z does not
    // look at Shift, so placed first it would turn Redo into Undo. Unmatched keys return false and
    // pass on to the parent.
    if (code == juce::KeyPress::spaceKey) { Seq::Transport::playOrStop (engine); refresh(); }
    else if (code == juce::KeyPress::F9Key) { engine.record(); refresh(); }
    else if (cmd && shift && is ('C')) doCapture();
    else if (cmd && shift && is ('Z')) song.swapWith (song.redo, song.undo);
    else if (cmd && is ('Z')) song.swapWith (song.undo, song.redo);
    else if (cmd && shift && is ('S')) files.save (true);
    else if (cmd && is ('S')) files.save (false);
    else if (cmd && is ('O')) files.open();
    else if (cmd && is ('N')) files.newSong();
    else if (cmd && is ('L')) loopSelection();
    else if (code == juce::KeyPress::returnKey)
    {
        const auto first = arrangement.lanes.firstSelected();
        // A negative clip id means nothing is selected; Return is still consumed.
        if (first.clipId >= 0)
            openEditor (first.track, first.clipId);
    }
    else
        return false;
    return true;
}

bool MidiPageEditor::poll()
{
    bool drew = false;
    // Input is read before the check below, so the last notes played are in before a recording is
    // finished.
    engine.recorder.readInput();
    // A recording still marked as on, with the engine neither playing nor following the host, has
    // lost its transport and is closed here.
    if (engine.recording.load() && ! engine.playing.load() && ! engine.followHost.load())
        engine.recorder.finishRecording();
    // exchange() reads and clears the flag in one step, so a change the engine makes during this
    // block sets it again and is handled at the next tick.
    if (engine.songChanged.exchange (false))
    {
        // The played notes no longer move the edit counter: a song the engine changed (a recorded
        // take) tells the edit history itself.
        EditCounter::bump();
        drew = true;
        song.dirty = true;
        refreshTitle();
        arrangement.lanes.repaint();
        if (pianoRoll.isVisible())
            pianoRoll.repaint();
    }
    const bool running = Seq::Transport::runs (engine);
    // While the transport runs, the views are redrawn at each tick to keep up with it, even if the
    // song has not changed.
    if (running)
    {
        drew = true;
        arrangement.lanes.repaint();
        if (pianoRoll.isVisible())
            pianoRoll.repaint();
    }
    // Updated at each tick, running or not, and not counted in the returned value.
    toolRow.show (running);
    return drew;
}
