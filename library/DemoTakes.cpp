/*
 * Works out which MIDI file each demo take of a preset uses, whether it holds notes and how long
 * it lasts, and where previews and new recordings go. Reading parses the preset once, looks up
 * each slot's file and then reads that file; lecteurs later picks the takes to play from the
 * result. The setters share one path that parses the preset, changes an attribute in memory and
 * writes the document back, so a preset that does not parse is left as it is.
 */
#include "library/DemoTakes.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
juce::String takeAttribute (int slot) { return "demoMidiPath" + juce::String (slot + 1); }

bool isFile (const juce::File& f) { return f != juce::File() && f.existsAsFile(); }

juce::File midiFolder() { return Produits::sousDossier ("MIDI"); }

juce::String takeFileName (const juce::File& presetFile, int slot)
{
    return presetFile.getFileNameWithoutExtension() + "_take" + juce::String (slot + 1);
}

// A full path from an attribute; relative or empty text names no file.
juce::File fileFromPath (const juce::String& path)
{
    // juce::File expects an absolute path, so the text is tested before a File is built from it.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// True when the path has a ".." step, which juce::File keeps as written.
bool climbsUp (const juce::String& path)
{
    // Whole steps are compared, split at both kinds of slash: "a/../b" climbs, "a..b" does not.
    return juce::StringArray::fromTokens (path, "/\\", {}).contains ("..");
}

// 32-bit FNV-1a over the path's UTF-8 bytes: stable from run to run and machine to machine.
juce::String folderTag (const juce::File& folder)
{
    const auto path = folder.getFullPathName().toStdString();
    juce::uint32 h = 2166136261u;
    // unsigned char keeps bytes above 127 from being sign-extended into the upper bits, which
    // would change the tag of a path with accents.
    for (unsigned char c : path)
        h = (h ^ c) * 16777619u;
    // Padding keeps the tag at eight digits: a hash of 0x1a2b gives "00001a2b".
    return juce::String::toHexString ((juce::int64) h).paddedLeft ('0', 8);
}

std::unique_ptr<juce::XmlElement> parse (const juce::File& presetFile)
{
    if (! isFile (presetFile))
        return nullptr;
    return XmlLecture::parseFile (presetFile);   // a file cut short is refused, never half rewritten
}

// Reads the preset, lets `change` set its attributes and writes the whole document back through a
// temporary file beside it.
template <typename Change>
bool rewrite (const juce::File& presetFile, Change&& change)
{
    auto root = parse (presetFile);
    if (root == nullptr)
        return false;
    change (*root);
    return root->writeTo (presetFile);
}
} // namespace

juce::Array<int> EtatPrises::lecteurs() const
{
    // A priority list with each slot once, filtered below. With listen {3, 1} and default take 0
    // it is 3, 1, 0, 2, 4.
    juce::Array<int> candidates;
    for (int s : listen)
        candidates.addIfNotAlreadyThere (s);
    candidates.addIfNotAlreadyThere (defaultTake);
    for (int s = 0; s < 5; ++s)
        candidates.addIfNotAlreadyThere (s);

    juce::Array<int> taken;
    for (int s : candidates)
    {
        // `listen` and `defaultTake` are open fields that can hold any number, so a slot is
        // range-checked before it serves as an index.
        if (s < 0 || s >= (int) prises.size() || ! prises[(size_t) s].hasNotes)
            continue;
        bool sameFile = false;
        for (int t : taken)
            sameFile = sameFile || Produits::memeChemin (prises[(size_t) t].midi, prises[(size_t) s].midi);
        if (sameFile)
            continue;
        taken.add (s);
        if (taken.size() == 3)
            break;
    }
    return taken;
}

namespace PresetPreviewRenderer
{
juce::File previewWavFileFor (const juce::File& presetFile, int slot)
{
    const auto folder = Produits::sousDossier ("WAV_Preview");
    folder.createDirectory();
    auto name = presetFile.getFileNameWithoutExtension();
    const auto presetFolder = presetFile.getParentDirectory();
    // The result depends on the preset's folder as well as its name, so it must be computed again
    // when either changes. A rename inside one folder keeps the same tag.
    if (presetFolder != PluginSettings::getMainPresetsFolder())
        name << "_" << folderTag (presetFolder);
    return folder.getChildFile (name + "_take" + juce::String (slot + 1) + "_preview.wav");
}

juce::File demoMidiFileForPreset (const juce::File& presetFile, int slot, const juce::XmlElement* root)
{
    if (root != nullptr)
    {
        const auto attribute = takeAttribute (slot);
        // hasAttribute tells an empty attribute, which ends the search, from a missing one, which
        // lets it go on to the default places.
        if (root->hasAttribute (attribute) && root->getStringAttribute (attribute).isEmpty())
            return {};
        auto value = root->getStringAttribute (attribute);
        if (value.isEmpty() && slot == 0)
            value = root->getStringAttribute ("demoMidiPath");
        const auto named = fileFromPath (value);
        // An attribute naming a file that is gone does not end the search; the default places are
        // tried next.
        if (isFile (named))
            return named;
    }

    const auto inFolder = midiFolder().getChildFile (takeFileName (presetFile, slot) + ".mid");
    if (isFile (inFolder))
        return inFolder;

    if (slot == 0)
    {
        const auto sibling = presetFile.withFileExtension ("mid");
        if (isFile (sibling))
            return sibling;
    }
    return {};
}

void lireMidi (EtatPrise& take)
{
    // The size is tested before opening because MidiFile loads the whole stream into memory.
    if (! isFile (take.midi) || take.midi.getSize() > tailleMidiMaximale)
        return;
    juce::FileInputStream in (take.midi);
    juce::MidiFile file;
    if (! in.openedOk() || ! file.readFrom (in))
        return;

    bool notes = false;
    for (int t = 0; t < file.getNumTracks() && ! notes; ++t)
        for (const auto* e : *file.getTrack (t))
        {
            const auto* data = e->message.getRawData();
            // A status byte of 0x90 to 0x9f is a note-on, and velocity 0 is MIDI's other way to
            // write a note-off: 90 3C 40 counts, 90 3C 00 does not. The size test comes first so
            // that data[2] exists.
            if (e->message.getRawDataSize() >= 3 && (data[0] & 0xf0) == 0x90 && data[2] != 0)
            {
                notes = true;
                break;
            }
        }
    if (! notes)
        return;

    // Timestamps are still in ticks after reading, so they are converted before the end times are
    // taken. The track that ends last sets the length.
    file.convertTimestampTicksToSeconds();
    double end = 0.0;
    for (int t = 0; t < file.getNumTracks(); ++t)
        end = juce::jmax (end, file.getTrack (t)->getEndTime());
    take.hasNotes = true;
    take.length = end;
}

EtatPrises lireEtatPrises (const juce::File& presetFile)
{
    EtatPrises state;
    const auto root = parse (presetFile);
    if (root == nullptr)
        return state;

    for (int slot = 0; slot < 5; ++slot)
    {
        auto& take = state.prises[(size_t) slot];
        take.midi = demoMidiFileForPreset (presetFile, slot, root.get());
        lireMidi (take);
    }

    const int v = root->getStringAttribute ("demoDefaultTake").getIntValue();
    // The attribute counts from 1: "3" gives slot 2, "9" is cut to 5 and gives slot 4, and missing
    // or non-numeric text reads as 0 and gives slot 0.
    state.defaultTake = v > 0 ? juce::jmin (v, 5) - 1 : 0;

    for (const auto& piece : juce::StringArray::fromTokens (root->getStringAttribute ("demoListen"), ",", {}))
    {
        // A piece that is not a number reads as 0 and becomes slot -1, which the range test drops:
        // "2,x,2,7" leaves just slot 1.
        const int slot = piece.trim().getIntValue() - 1;
        if (slot >= 0 && slot < 5)
            state.listen.addIfNotAlreadyThere (slot);
    }
    return state;
}

bool setDemoMidiPathInPreset (const juce::File& presetFile, int slot, const juce::File& midiFile)
{
    // An empty File stores an empty attribute, which demoMidiFileForPreset reads as a slot without
    // a take.
    return rewrite (presetFile, [&] (juce::XmlElement& root)
                    { root.setAttribute (takeAttribute (slot), midiFile.getFullPathName()); });
}

bool setDefaultTakeSlot (const juce::File& presetFile, int slot)
{
    return rewrite (presetFile, [&] (juce::XmlElement& root)
                    { root.setAttribute ("demoDefaultTake", juce::jlimit (0, 4, slot) + 1); });
}

bool setListenSlots (const juce::File& presetFile, const juce::Array<int>& slots)
{
    juce::StringArray numbers;
    // Slots are written as given; lireEtatPrises drops duplicates and numbers out of range when it
    // reads them back.
    for (int s : slots)
        numbers.add (juce::String (s + 1));
    return rewrite (presetFile, [&] (juce::XmlElement& root)
                    { root.setAttribute ("demoListen", numbers.joinIntoString (",")); });
}

juce::File defaultDemoMidiTargetFor (const juce::File& presetFile, int slot)
{
    const auto folder = midiFolder();
    folder.createDirectory();
    const auto stem = takeFileName (presetFile, slot);
    auto candidate = folder.getChildFile (stem + ".mid");
    // Slot 0 of "Pad" gives Pad_take1.mid, then Pad_take1_2.mid, then Pad_take1_3.mid. Nothing is
    // created here, so two calls with no write between them return the same path.
    for (int k = 2; candidate.existsAsFile(); ++k)
        candidate = folder.getChildFile (stem + "_" + juce::String (k) + ".mid");
    return candidate;
}

juce::File cibleEnregistrementPrise (const juce::File& presetFile, int slot)
{
    if (const auto root = parse (presetFile))
    {
        auto value = root->getStringAttribute (takeAttribute (slot));
        if (value.isEmpty() && slot == 0 && ! root->hasAttribute (takeAttribute (slot)))
            value = root->getStringAttribute ("demoMidiPath");
        const auto own = fileFromPath (value);
        // isAChildOf goes by the path's text, so a path with a ".." step could pass it and still
        // lead elsewhere; the raw text is therefore tested as well. The file need not exist: a
        // path inside "MIDI" whose file is gone is used again.
        if (own != juce::File() && ! climbsUp (value) && ! own.isDirectory() && own.isAChildOf (midiFolder()))
            return own;
    }
    return defaultDemoMidiTargetFor (presetFile, slot);
}
}
