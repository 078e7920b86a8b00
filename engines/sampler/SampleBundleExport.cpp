/*
 * Writes the layer's samples out as WAV files and points each sample at its new file, while
 * keeping what is needed to undo that. An undo needs two records: the Result holds the earlier
 * paths, and the layer itself holds the indices whose `replaced` flag was cleared. Export and
 * restore each hold `sampleLock` from their first slot to their last, so during an export other
 * users of that lock wait for the disk.
 */
#include "engines/sampler/SampleBundleExport.h"
#include "engines/sampler/SamplerEngine.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
/** Writes the audio as a 24-bit WAV file through a temporary sibling; false leaves `target` as it was. */
bool writeWav (const juce::File& target, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    juce::TemporaryFile temp (target);
    {
        // This inner block ends the writer, and with it the stream, so the file is closed before
        // it is moved onto the target.
        auto stream = std::make_unique<juce::FileOutputStream> (temp.getFile(), 16384);
        if (! stream->openedOk())
            return false;
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sampleRate, (unsigned) audio.getNumChannels(), 24, {}, 0));
        if (writer == nullptr)
            return false;
        stream.release();   // the writer owns the stream now
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return false;
        if (! writer->flush())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
} // namespace

juce::String SampleBundleExport::baseName (const std::string& sampleName)
{
    static const juce::String allowed ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _-");
    juce::String base = juce::String (juce::CharPointer_UTF8 (sampleName.c_str())).trim();
    if (base.isEmpty())
        base = "sample";
    // Dropping characters can expose new blanks at the ends, hence the second trim: "Pad ("
    // becomes "Pad ", then "Pad".
    base = base.retainCharacters (allowed).trim();
    return base.isEmpty() ? juce::String ("sample") : base;
}

SampleBundleExport::Result SampleBundleExport::exportSamplesForBundle (SamplerEngine& layer, const juce::File& folder,
                                                                       const juce::String& prefix)
{
    Result result;
    // A folder that cannot be made does not stop the loop: each sample taken is then listed as
    // failed.
    const bool folderReady = folder.isDirectory() || folder.createDirectory().wasOk();
    const juce::String safePrefix = juce::File::createLegalFileName (prefix).removeCharacters ("/\\");

    const juce::ScopedLock sl (layer.sampleLock);
    for (size_t j = 0; j < layer.layerSamples.size(); ++j)
    {
        auto& s = layer.layerSamples[j];
        if (s.index != (int) j || s.audio.getNumSamples() < 1)
            continue;
        // juce::File needs an absolute path, so an empty or relative one is recorded as an empty
        // File.
        const juce::File before = juce::File::isAbsolutePath (s.file) ? juce::File (s.file) : juce::File();
        result.previousFiles.emplace_back ((int) j, before);
        if (s.replaced)
        {
            layer.exportClearedIndices.push_back ((int) j);
            s.replaced = false;
        }
        // The slot number keeps equal names apart: with prefix "A", two samples "Kick" in slots 3
        // and 7 become A_3_Kick.wav and A_7_Kick.wav.
        const auto target = folder.getChildFile (safePrefix + "_" + juce::String ((int) j) + "_" + baseName (s.name) + ".wav");
        if (folderReady && s.audio.getNumChannels() > 0 && s.sampleRate > 0.0 && writeWav (target, s.audio, s.sampleRate))
            s.file = target.getFullPathName();
        else
            result.failed.push_back ((int) j);
    }
    return result;
}

void SampleBundleExport::restore (SamplerEngine& layer, const Result& exported)
{
    const juce::ScopedLock sl (layer.sampleLock);
    auto& samples = layer.layerSamples;
    // The list may have changed since the export, so both the bounds and the slot's own index are
    // checked.
    for (const auto& [index, previous] : exported.previousFiles)
        if (index >= 0 && (size_t) index < samples.size() && samples[(size_t) index].index == index)
            samples[(size_t) index].file = previous.getFullPathName();
    for (const int index : layer.exportClearedIndices)
        if (index >= 0 && (size_t) index < samples.size())
            samples[(size_t) index].replaced = true;
    layer.exportClearedIndices.clear();
}
