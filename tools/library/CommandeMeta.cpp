// ondavell-library meta PRESET [--set KEY=VALUE ...]: a preset's sidecar, changed and printed.
#include "LibraryCommands.h"
#include "library/PluginPresetMeta.h"
#include <cstdio>

namespace
{
// Sets the one field named by `key`; an unknown key returns false and leaves `m` untouched. `fav`
// is read as a number, so "1" sets it, while "0" or a word such as "true" clears it.
bool poser (PluginPresetMeta& m, const juce::String& key, const juce::String& value)
{
    if (key == "fav")            m.fav = value.getIntValue() != 0;
    else if (key == "stars")     m.stars = value.getIntValue();
    else if (key == "tags")      m.tags = value;
    else if (key == "comment")   m.comment = value;
    else if (key == "notes")     m.notes = value;
    else if (key == "designer")  m.designer = value;
    else if (key == "recadrage") m.recadrage = value;
    else return false;
    return true;
}

// Returns 2 for bad arguments, 1 when the sidecar cannot be written, otherwise 0.
int run (const juce::StringArray& args)
{
    if (args.isEmpty())
        return 2;
    const juce::File preset (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]));
    PluginPresetMeta m;
    // Loaded first so that fields not named by --set are saved back with their present values.
    m.load (preset);

    bool changed = false;
    for (int i = 1; i < args.size(); ++i)
    {
        if (args[i] != "--set" || i + 1 >= args.size() || ! args[i + 1].containsChar ('='))
            return 2;
        // Split at the first equals sign only, so "comment=a=b" sets the comment to "a=b".
        const auto kv = args[++i];
        if (! poser (m, kv.upToFirstOccurrenceOf ("=", false, false), kv.fromFirstOccurrenceOf ("=", false, false)))
        {
            std::fprintf (stderr, "unknown key: %s\n", kv.toRawUTF8());
            return 2;
        }
        changed = true;
    }
    // Saved once, after all the arguments have been accepted: an unknown key late in the line
    // leaves the file as it was.
    if (changed && ! m.save (preset))
    {
        std::fprintf (stderr, "could not write %s\n", PluginPresetMeta::sidecarFor (preset).getFullPathName().toRawUTF8());
        return 1;
    }

    std::printf ("fav=%d\nstars=%d\ntags=%s\ncomment=%s\nnotes=%s\ndesigner=%s\nrecadrage=%s\n",
                 m.fav ? 1 : 0, m.stars, m.tags.toRawUTF8(), m.comment.toRawUTF8(), m.notes.toRawUTF8(),
                 m.designer.toRawUTF8(), m.recadrage.toRawUTF8());
    return 0;
}

const LibraryCommand command { "meta", "PRESET [--set KEY=VALUE ...]", run };
} // namespace
