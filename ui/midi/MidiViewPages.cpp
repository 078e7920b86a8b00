/*
 * Builds a single MIDI view, the arrangement or the piano roll in one of its modes, inside a
 * holder that owns it and gives it the page's look. The holder takes the song's onChanged callback
 * for as long as it lives; each change first runs the view's own update and then repaints it. The
 * song and the engine must outlive the built component.
 */
#include "ui/midi/MidiViewPages.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "ui/midi/Arrangement.h"
#include "ui/midi/PianoRoll.h"
#include "ui/midi/SeqLookAndFeel.h"

namespace
{
/** Holds one view in the MIDI page's look and follows the song: every change of the song
    repaints it. */
class ViewPage : public juce::Component
{
public:
    ViewPage (Seq::Song& s, std::unique_ptr<juce::Component> v) : song (s), view (std::move (v))
    {
        setName ("midiView");
        setLookAndFeel (&look);
        addAndMakeVisible (*view);
        // The song has one onChanged slot, so this replaces whatever was set before.
        song.onChanged = [this] { songChanged(); };
    }
    ~ViewPage() override
    {
        // The callback holds this page's address, so it must be cleared before the page goes.
        song.onChanged = nullptr;
        setLookAndFeel (nullptr);
    }

    std::function<void()> onSongChanged;
    void resized() override { view->setBounds (getLocalBounds()); }

private:
    void songChanged()
    {
        if (onSongChanged) onSongChanged();
        view->repaint();
    }

    // Declared before the view so that it is destroyed after it; the view uses this look until its
    // end.
    Seq::LookAndFeel look;
    Seq::Song& song;
    std::unique_ptr<juce::Component> view;
};
} // namespace

namespace MidiViewPages
{
juce::StringArray names() { return { "midi/lanes", "midi/pianoroll", "midi/drums", "midi/bend" }; }

bool handles (const juce::String& page) { return names().contains (page); }

std::unique_ptr<juce::Component> build (const juce::String& page, SongParts p)
{
    if (page == "midi/lanes")
    {
        auto arrangement = std::make_unique<Seq::Arrangement> (p.song, p.songEngine);
        // The plain pointer is taken before ownership moves to the page. It stays valid in the
        // callback because the page owns both the view and the callback.
        auto* a = arrangement.get();
        auto out = std::make_unique<ViewPage> (p.song, std::move (arrangement));
        out->onSongChanged = [a] { for (auto* h : a->headers) h->refresh(); a->lanes.clampView(); };
        out->setSize (1100, 360);
        return out;
    }
    if (! handles (page))
        return nullptr;
    auto roll = std::make_unique<Seq::PianoRoll> (p.song, p.songEngine);
    auto* r = roll.get();
    if (page == "midi/drums")
    {
        // The toggles are set without notification, so their handlers don't run and drumMode is
        // set by hand.
        r->allDrumsButton.setToggleState (true, juce::dontSendNotification);
        r->drumButton.setToggleState (true, juce::dontSendNotification);
        r->drumMode = true;
    }
    if (page == "midi/bend")
        r->gestureLanes.activeLane = 3;
    // Copies the first clip's id under the lock and calls setClip after releasing it; -1 stands
    // for a song with no clips. It runs again on every song change, so the roll moves on when the
    // first clip is deleted or replaced.
    auto bindFirstClip = [r, &song = p.song]
    {
        int first = -1;
        {
            const juce::ScopedLock sl (song.lock);
            if (! song.track.clips.empty())
                first = song.track.clips.front().id;
        }
        r->setClip (0, first);
    };
    bindFirstClip();
    auto out = std::make_unique<ViewPage> (p.song, std::move (roll));
    out->onSongChanged = bindFirstClip;
    out->setSize (1200, 700);
    return out;
}
} // namespace MidiViewPages
