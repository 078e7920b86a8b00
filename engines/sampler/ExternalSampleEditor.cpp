/*
 * Hands a sample to an external editor and brings the edited file back. The editor's path is kept
 * in a small text file, and a sample is edited either in its own file or in a WAV export. Watching
 * records the file, layer, sample index and modification time that polling later compares, for one
 * file at a time. The layer is held by plain pointer and must outlive the watch.
 */
#include "engines/sampler/ExternalSampleEditor.h"
#include "core/settings/Produits.h"
#include "core/system/SystemeFichiers.h"
#include "engines/sampler/SamplerEngine.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <unistd.h>

juce::File ExternalSampleEditor::prefFile() { return Produits::donnees().getChildFile ("external_editor.txt"); }

juce::File ExternalSampleEditor::storedEditor()
{
    const auto pref = prefFile();
    if (! pref.existsAsFile()) return {};
    const auto text = pref.loadFileAsString().trim();
    // An empty or relative text gives an empty File. Whether the program still exists is tested
    // only on opening.
    return juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File();
}

bool ExternalSampleEditor::storeEditor (const juce::File& editor, juce::String& error)
{
    const auto pref = prefFile();
    if (! pref.getParentDirectory().createDirectory())
    {
        error = "Could not create the folder " + pref.getParentDirectory().getFullPathName();
        return false;
    }
    // The text goes to a temporary file that then replaces the target, so a failed write leaves
    // the earlier choice in place.
    juce::TemporaryFile temp (pref);
    if (! temp.getFile().replaceWithText (editor.getFullPathName(), false, false, nullptr) || ! temp.overwriteTargetFileWithTemporary())
    {
        error = "Could not write " + pref.getFullPathName();
        return false;
    }
    return true;
}

bool ExternalSampleEditor::isUsableEditor (const juce::File& editor)
{
    const auto path = editor.getFullPathName();
    // The file test is needed beside X_OK, because a folder can carry the execute permission too.
    return juce::File::isAbsolutePath (path) && editor.existsAsFile() && ::access (path.toRawUTF8(), X_OK) == 0;
}

juce::File ExternalSampleEditor::exportFile (int layerNumber, int sampleIndex)
{
    // The name depends only on layer and index, as in sample_L2_5.wav, so a new export of the same
    // slot replaces the last.
    return Produits::sousDossier ("Export").getChildFile ("sample_L" + juce::String (layerNumber) + "_" + juce::String (sampleIndex) + ".wav");
}

juce::File ExternalSampleEditor::ownFile (const LoadedSample& sample)
{
    if (sample.file.isEmpty() || ! juce::File::isAbsolutePath (sample.file)) return {};
    const juce::File f (sample.file);
    return f.existsAsFile() ? f : juce::File();
}

bool ExternalSampleEditor::writeExport (const LoadedSample& sample, const juce::File& target, juce::String& error)
{
    const auto& audio = sample.audio;
    if (audio.getNumSamples() < 1 || audio.getNumChannels() < 1)
    {
        error = "The sample holds no audio";
        return false;
    }
    if (! target.getParentDirectory().createDirectory())
    {
        error = "Could not create the folder " + target.getParentDirectory().getFullPathName();
        return false;
    }
    juce::TemporaryFile temp (target);
    {
        // This inner block destroys the writer before the move below; that completes the WAV
        // header and closes the stream, without which an unfinished file could be moved into
        // place.
        auto stream = temp.getFile().createOutputStream();
        if (stream == nullptr)
        {
            error = "Could not write " + target.getFullPathName();
            return false;
        }
        juce::WavAudioFormat wav;
        const double rate = sample.sampleRate > 0.0 ? sample.sampleRate : 44100.0;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), rate, (unsigned) audio.getNumChannels(), 24, {}, 0));
        // A null writer has not taken the stream, which the unique_ptr then still deletes. The
        // release must therefore come after this test.
        if (writer == nullptr)
        {
            error = "No WAV writer for " + target.getFullPathName();
            return false;
        }
        stream.release();   // the writer owns it now
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        {
            error = "Could not write " + target.getFullPathName();
            return false;
        }
    }
    if (! temp.overwriteTargetFileWithTemporary())
    {
        error = "Could not move the export into place: " + target.getFullPathName();
        return false;
    }
    return true;
}

bool ExternalSampleEditor::open (const juce::File& editor, const juce::File& file)
{
    return isUsableEditor (editor) && SystemeFichiers::openWith (editor, file);
}

void ExternalSampleEditor::watch (SamplerEngine& l, int i, const juce::File& file)
{
    watched = file;
    layer = &l;
    index = i;
    // A missing file counts as time 0, so its first appearance is a change. Call this after an
    // export, or the export's own write is taken for an edit.
    modTime = file.existsAsFile() ? file.getLastModificationTime().toMilliseconds() : 0;
}

ExternalSampleEditor::Change ExternalSampleEditor::poll()
{
    // A file that vanishes for a moment while an editor replaces it is no change; the old time is
    // kept, so its newer successor is noticed.
    if (layer == nullptr || ! watched.existsAsFile()) return Change::none;
    const auto now = watched.getLastModificationTime().toMilliseconds();
    if (now <= modTime) return Change::none;
    // The time is stored before the reload, so a file that cannot be loaded is reported once and
    // tried again only after a newer write.
    modTime = now;
    return layer->reloadSampleFromFile (index, watched) ? Change::reloaded : Change::failed;
}
