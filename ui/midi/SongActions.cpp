/*
 * Runs a named song action, branching on the name: the two actions that take no file come first,
 * then saving and exporting, then opening. Where the page supplies a command for the action it is
 * called, otherwise SongDocument works on the processor's song directly; exporting takes the
 * direct way in both cases. Success adds text to `lines`.
 */
#include "ui/midi/SongActions.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "sequencing/SongDocument.h"

namespace SongActions
{
const juce::StringArray& names()
{
    static const juce::StringArray n { "song-open", "song-save", "song-export", "song-new", "take-song" };
    return n;
}

bool run (SongParts p, const juce::String& name, const juce::String& arg, juce::StringArray& lines, juce::String& error,
          const Document& page)
{
    // A new action must be listed in names() as well, or it is turned away here before reaching
    // its branch.
    if (! names().contains (name))
        return false;
    if (name == "song-new")
    {
        if (page.newSong)
            page.newSong();
        else
            Seq::SongDocument::newSong (p.song, p.songEngine);
        lines.add ("song: new");
        return true;
    }
    if (name == "take-song")
    {
        const int take = arg.getIntValue();
        // getIntValue reads "3x" as 3, so the digits test is what refuses it. Empty text passes
        // that test but reads as 0, which the range refuses.
        if (! arg.containsOnly ("0123456789") || take < 1 || take > 5)
        {
            error = "take-song needs a take number 1 to 5";
            return false;
        }
        if (! page.storeSong)
        {
            error = "take-song needs the MIDI page";
            return false;
        }
        juce::String status;
        // Takes count from 1 in the argument and from 0 in the page: "3" stores slot 2.
        if (! page.storeSong (take - 1, status))
        {
            error = status;
            return false;
        }
        lines.add ("song: " + status);
        return true;
    }
    if (arg.isEmpty())
    {
        error = name + " needs a file";
        return false;
    }
    // A relative path is resolved against the working directory; an absolute one is used as it
    // stands.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
    if (name != "song-open")
    {
        // Exporting happens right here, while saving starts from an empty result that the next
        // block fills in.
        auto result = name == "song-save" ? Seq::SongDocument::Result {}
                                          : Seq::SongDocument::exportMidi (p.song, Seq::SongDocument::exportChoice (file));
        if (name == "song-save")
        {
            if (page.save)
                result.ok = page.save (file, result.status);
            else
                result = Seq::SongDocument::saveTo (p.song, file);
        }
        if (! result.ok)
            error = result.status;
        else
            lines.add ("song: " + result.status);
        return result.ok;
    }
    // The page, when it is there, follows through the song's change notice.
    Seq::SongDocument::Result result;
    if (page.open)
        result.ok = page.open (file, result.status);
    else
        result = Seq::SongDocument::openFile (p.song, p.songEngine, file);
    if (! result.ok)
    {
        error = result.status;
        return false;
    }
    int notes = 0, clips = 0;
    {
        // Held only for the counting, so that the clip list cannot change under the loop through
        // code that takes the same lock; the text is built after release.
        const juce::ScopedLock sl (p.song.lock);
        clips = (int) p.song.track.clips.size();
        for (const auto& c : p.song.track.clips)
            notes += (int) c.notes.size();
    }
    lines.add ("song: " + file.getFileName() + ": " + juce::String (clips) + " clips, " + juce::String (notes) + " notes");
    lines.add ("song: " + result.status);
    return true;
}
} // namespace SongActions
