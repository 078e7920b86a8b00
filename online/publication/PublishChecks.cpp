/*
 * Reads a preset, its sidecar, cover and takes from disk and turns them into four rows of state
 * and text, plus the take lists the caller needs. The rows have fixed positions: row 0 is the
 * samples row, and blocked() finds it by that index. Sample paths are first collected by a
 * recursive walk through the XML that does not touch the disk, and their existence is tested
 * afterwards. Nothing is kept between calls, so a new call looks at the files again.
 */
#include "online/publication/PublishChecks.h"
#include "core/xml/XmlLecture.h"
#include "library/DemoTakes.h"
#include "library/FichiersIllustration.h"
#include "library/PluginPresetMeta.h"

namespace PublishChecks
{
namespace
{
// Compares the end of the text without regard to case, so "/a/Kick.WAV" counts.
bool hasSampleExtension (const juce::String& value)
{
    for (const auto* ext : { ".sf2", ".sfz", ".wav", ".aif", ".aiff", ".flac" })
        if (value.endsWithIgnoreCase (ext))
            return true;
    return false;
}

/** Slot type of the convolution reverb in the effect slots. */
constexpr int convolutionReverbType = 7;
} // namespace

void cheminsDEchantillons (const juce::XmlElement& element, juce::StringArray& samples, juce::StringArray& irs)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto name = element.getAttributeName (i);
        const auto value = element.getAttributeValue (i);
        // The name decides before the value does: an irFile never reaches the sample test, even
        // when its reverb is off. A missing impulse file therefore cannot block publishing.
        if (name == "irFile")
        {
            // A missing "enabled" counts as on, while a missing "type" means the element is not a
            // convolution reverb.
            if (value.isNotEmpty() && element.getStringAttribute ("enabled", "1") != "0"
                && element.hasAttribute ("type") && element.getIntAttribute ("type") == convolutionReverbType)
                irs.addIfNotAlreadyThere (value);
        }
        else if (value.startsWith ("/") && hasSampleExtension (value))
            samples.addIfNotAlreadyThere (value);
    }
    // The children add to the same two lists, so a file named by several elements is counted once.
    for (auto* child : element.getChildIterator())
        cheminsDEchantillons (*child, samples, irs);
}

juce::File coverOf (const juce::File& preset)
{
    const auto name = preset.getFileNameWithoutExtension();
    // The order of the extensions sets the priority when a sound has several pictures.
    for (const auto* extension : FichiersIllustration::extensions)
    {
        const auto cover = FichiersIllustration::fichier (preset.getParentDirectory(), name, extension);
        if (cover.existsAsFile())
            return cover;
    }
    return {};
}

Checks verifier (const juce::File& preset)
{
    Checks v;

    juce::StringArray samples, irs;
    if (preset.existsAsFile())
        if (auto root = XmlLecture::parseFile (preset))
            cheminsDEchantillons (*root, samples, irs);

    // Existence is tested on the full path, but only the file name goes into the text shown.
    juce::StringArray missing;
    for (const auto& s : samples)
        if (! juce::File (s).existsAsFile())
            missing.add (juce::File (s).getFileName());

    auto& samplesRow = v.controles[0];
    // Missing samples outrank the impulse warning: a sound with both shows state 2, and the
    // warning appears once the samples are found.
    if (! missing.isEmpty())
        samplesRow = { 2, juce::String (missing.size()) + " sample file(s) missing: " + missing.joinIntoString (", ")
                                + " (external drive unplugged?)" };
    else if (! irs.isEmpty())
    {
        juce::StringArray names;
        for (const auto& ir : irs)
            names.add (juce::File (ir).getFileName());
        samplesRow = { 1, "Sound complete, but its convolution reverb uses " + names.joinIntoString (", ")
                                + " from your disk - it does not travel in the pack" };
    }
    else
        samplesRow = { 0, "Sound complete - " + juce::String (samples.size()) + " sample file" + (samples.size() == 1 ? "" : "s")
                                + " found" };

    PluginPresetMeta meta;
    meta.load (preset);
    // Trimmed, so a description or tags made of blanks count as missing.
    const auto tags = meta.tags.trim(), comment = meta.comment.trim();
    if (tags.isNotEmpty() && comment.isNotEmpty())
        v.controles[1] = { 0, "Description and tags" };
    else
        v.controles[1] = { 1, juce::String (tags.isEmpty() && comment.isEmpty() ? "No description, no tags"
                                            : comment.isEmpty()                  ? "No description"
                                                                                 : "No tags")
                                  + " - add them with Edit... before publishing" };

    v.couverture = coverOf (preset);
    v.controles[2] = v.couverture != juce::File() ? Controle { 0, "Cover: " + v.couverture.getFileName() }
                                                  : Controle { 1, "No cover - the site will show a placeholder" };

    const auto etat = PresetPreviewRenderer::lireEtatPrises (preset);
    v.prises = etat.lecteurs();
    juce::StringArray labels;
    for (const int s : v.prises)
    {
        // Slots count from 0 and labels from 1: slot 2 is shown as "Take 3".
        labels.add ("Take " + juce::String (s + 1));
        const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, s);
        const auto& midi = etat.prises[(size_t) s].midi;
        // A preview is due when its WAV is absent or strictly older than the take. A WAV of 1000
        // ms against a take of 1500 ms is listed; equal times are not. Without the MIDI file there
        // is nothing to compare, and an existing WAV is accepted.
        if (! wav.existsAsFile())
            v.aRendre.add (s);
        else if (midi.existsAsFile()
                 && wav.getLastModificationTime().toMilliseconds() < midi.getLastModificationTime().toMilliseconds())
            v.aRendre.add (s);
    }
    // The separator holds bytes outside ASCII, which the plain juce::String constructor does not
    // read as UTF-8.
    const auto joined = labels.joinIntoString (juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")));
    // The row's state comes from both lists: no takes gives a warning, takes with no preview due
    // give 0, and a single preview due turns the row back into a warning.
    if (v.prises.isEmpty())
        v.controles[3] = { 1, "No demo - record takes in the MIDI page (TAKES panel)" };
    else if (v.aRendre.isEmpty())
        v.controles[3] = { 0, juce::String (v.prises.size()) + " demo" + (v.prises.size() == 1 ? "" : "s") + ": " + joined };
    else
        v.controles[3] = { 1, juce::String (v.prises.size()) + " demos: " + joined + " - " + juce::String (v.aRendre.size())
                                  + " preview(s) missing or out of date" };
    return v;
}
} // namespace PublishChecks
