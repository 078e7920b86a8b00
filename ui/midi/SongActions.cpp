#include "ui/midi/SongActions.h"
#include "instrument/PluginProcessor.h"

namespace SongActions
{
const juce::StringArray& names()
{
    static const juce::StringArray n { "song-open" };
    return n;
}

bool run (OndavellProcessor& p, const juce::String& name, const juce::String& arg, juce::StringArray& lines, juce::String& error)
{
    if (name != "song-open")
        return false;
    if (arg.isEmpty())
    {
        error = "song-open needs a file";
        return false;
    }
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
    juce::String reason;
    if (! p.song.load (file, &reason))
    {
        if (reason.isEmpty())
            reason = "cannot be read";
        // The reader's reasons usually name the file already.
        error = reason.contains (file.getFileName()) ? reason : file.getFullPathName() + ": " + reason;
        return false;
    }
    int notes = 0, clips = 0;
    {
        const juce::ScopedLock sl (p.song.lock);
        clips = (int) p.song.track.clips.size();
        for (const auto& c : p.song.track.clips)
            notes += (int) c.notes.size();
    }
    lines.add ("song: " + file.getFileName() + ": " + juce::String (clips) + " clips, " + juce::String (notes) + " notes");
    return true;
}
} // namespace SongActions
