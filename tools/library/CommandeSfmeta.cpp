// ondavell-library sfmeta BANK [--set INDEX KEY=VALUE ...]: the metadata of a SoundFont bank's
// presets (INDEX counts the bank's presets in file order), changed and printed: the metadata
// file's path, then one line per entry.
#include "LibraryCommands.h"
#include "library/PresetMetaStore.h"
#include "engines/sampler/SF2Parser.h"
#include "core/xml/XmlLecture.h"
#include <cstdio>

namespace
{
// Returns false, with m untouched, for a key that is neither a short nor a long name; the match is
// case-sensitive. Only the value's meaning is converted here, so an empty value clears a text
// field.
bool poser (PresetMeta& m, const juce::String& key, const juce::String& value)
{
    if (key == "dn" || key == "displayName")        m.displayName = value;
    else if (key == "sd" || key == "soundDesigner") m.soundDesigner = value;
    else if (key == "ds" || key == "description")   m.description = value;
    else if (key == "cm" || key == "comment")       m.comment = value;
    else if (key == "tg" || key == "tags")          m.tags = value;
    else if (key == "rt" || key == "rating")        m.rating = value.getIntValue();
    else if (key == "fv" || key == "favourite")     m.favourite = XmlLecture::boolText (value);
    else return false;
    return true;
}

int run (const juce::StringArray& args)
{
    if (args.isEmpty())
        return 2;
    // An absolute BANK path is taken as it stands; a relative one starts from the working
    // directory.
    const auto bank = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    PresetMetaStore store;
    store.load (bank);

    bool changed = false;
    SF2Parser parser;
    // The bank is parsed at the first --set and then reused, so a plain listing needs no parse of
    // it.
    bool loaded = false;
    // Options come in threes: in "BANK --set 3 dn=Piano" i is 1, the index is args[2] and the pair
    // args[3]; a further --set starts at 4.
    for (int i = 1; i < args.size(); i += 3)
    {
        if (args[i] != "--set" || i + 2 >= args.size() || ! args[i + 2].containsChar ('='))
            return 2;
        if (! loaded && ! parser.load (bank))
        {
            std::fprintf (stderr, "%s: %s\n", bank.getFullPathName().toRawUTF8(), parser.error.toRawUTF8());
            return 1;
        }
        loaded = true;
        const int index = args[i + 1].getIntValue();
        // getIntValue reads "3x" as 3 and "abc" as 0, so the digits-only test is what turns such
        // words away.
        if (index < 0 || index >= (int) parser.presets.size() || ! args[i + 1].containsOnly ("0123456789"))
        {
            std::fprintf (stderr, "no preset %s in the bank (it holds %d)\n", args[i + 1].toRawUTF8(), (int) parser.presets.size());
            return 1;
        }
        const auto& preset = parser.presets[(size_t) index];
        auto& m = store.entries[PresetMetaStore::key (preset)];
        m.bank = preset.bank;
        m.program = preset.program;
        const auto kv = args[i + 2];
        // The split is at the first '=', so "cm=a=b" stores "a=b" as the comment.
        if (! poser (m, kv.upToFirstOccurrenceOf ("=", false, false), kv.fromFirstOccurrenceOf ("=", false, false)))
        {
            std::fprintf (stderr, "unknown key: %s\n", kv.toRawUTF8());
            return 2;
        }
        changed = true;
    }
    // Saved once, after the last --set: an error in any of them returns earlier and leaves the
    // file on disk as it was.
    if (changed && ! store.save (bank))
    {
        std::fprintf (stderr, "could not write %s\n", PresetMetaStore::metaFileFor (bank).getFullPathName().toRawUTF8());
        return 1;
    }

    std::printf ("%s\n", PresetMetaStore::metaFileFor (bank).getFullPathName().toRawUTF8());
    for (const auto& [k, m] : store.entries)
        std::printf ("k=%s\tdn=%s\tsd=%s\tds=%s\tcm=%s\ttg=%s\trt=%d\tfv=%d\tbk=%d\tpg=%d\n",
                     k.toRawUTF8(), m.displayName.toRawUTF8(), m.soundDesigner.toRawUTF8(),
                     m.description.toRawUTF8(), m.comment.toRawUTF8(), m.tags.toRawUTF8(),
                     m.rating, m.favourite ? 1 : 0, m.bank, m.program);
    return 0;
}

// Constructing this object is what registers the command, before main searches the list.
const LibraryCommand command { "sfmeta", "BANK [--set INDEX KEY=VALUE ...]", run };
} // namespace
