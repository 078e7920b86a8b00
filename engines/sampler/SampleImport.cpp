/*
 * Brings audio files into a layer, as new samples or in place of an existing slot's audio, and can
 * put a slot back from a saved copy. A new sample enters the parser's pool first, and the index
 * the pool returns selects its slot in the layer's list, which keeps the two matched by number.
 * Reloading and replacing decode the file before taking `sampleLock`, so a refused file leaves the
 * slot as it was.
 */
#include "engines/sampler/SampleImport.h"
#include "engines/sampler/LoopBaker.h"
#include "engines/sampler/SampleAudioFile.h"
#include "engines/sampler/SamplerEngine.h"
#include <algorithm>

namespace
{
bool validIndex (const SamplerEngine& layer, int s)
{
    return s >= 0 && (size_t) s < layer.layerSamples.size();
}

bool isPlainFile (const juce::File& f)
{
    return f != juce::File() && f.existsAsFile();
}

/** A stored path as a file; none for an empty or relative path. */
juce::File fileAt (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

// Neither locks nor publishes; a caller working on a live layer must do both, as importSampleFile
// does. A failed decode returns -1 with the pool and the list untouched.
int SampleImport::appendToPool (SF2Parser& pool, std::vector<LoadedSample>& list,
                                juce::AudioFormatManager& formats, const juce::File& file, juce::String* error)
{
    SampleAudioFile decoded;
    if (! decoded.read (formats, file, true))
    {
        if (error != nullptr)
            *error = decoded.error;
        return -1;
    }
    return appendDecoded (pool, list, decoded, file, error);
}

int SampleImport::appendDecoded (SF2Parser& pool, std::vector<LoadedSample>& list, SampleAudioFile& decoded,
                                 const juce::File& file, juce::String* error)
{
    const auto name = SampleAudioFile::nameFromFile (file);
    const int frames = decoded.audio.getNumSamples();
    // The pool must be given the audio before the move below takes it out of `decoded`. When the
    // pool refuses it, `decoded` still holds its audio.
    const int index = pool.addSampleToPool (name, (unsigned) decoded.sampleRate, decoded.audio, 60, false, 0, 0);
    if (index < 0)
    {
        if (error != nullptr)
            *error = "The layer's sample pool is full";
        return -1;
    }
    // Index 7 with a list of 5 grows the list to 8, leaving slots 5 and 6 at their defaults.
    // Resizing may relocate the entries, so the reference is taken afterwards.
    if ((size_t) index >= list.size())
        list.resize ((size_t) index + 1);

    auto& e = list[(size_t) index];
    e = LoadedSample();
    e.index = index;
    e.name = name;
    e.sampleRate = decoded.sampleRate;
    e.audio = std::move (decoded.audio);
    // A loop found in the file is not adopted here, unlike in replaceSample: the points span the
    // whole sample and looping stays off.
    e.hasLoop = false;
    e.loopStart = 0;
    e.loopEnd = frames;
    e.xfadeLen = 0;
    e.smpStart = 0;
    e.smpEnd = frames;
    e.rootKey = 60;
    e.file = file.getFullPathName();
    // Baked last, because the baker is handed the entry and needs its audio and loop fields in
    // place.
    e.playback = LoopBaker::bake (e);
    return index;
}

int SampleImport::importSampleFile (SamplerEngine& layer, const juce::File& file, juce::String* error)
{
    const juce::ScopedLock sl (layer.sampleLock);
    const int index = appendToPool (layer.parser, layer.layerSamples, layer.formats, file, error);
    if (index >= 0)
        layer.publish();
    return index;
}

// Holds the lock only for the pool and list work, whereas importSampleFile also decodes under it.
int SampleImport::importDecoded (SamplerEngine& layer, SampleAudioFile& decoded, const juce::File& file, juce::String* error)
{
    const juce::ScopedLock sl (layer.sampleLock);
    const int index = appendDecoded (layer.parser, layer.layerSamples, decoded, file, error);
    if (index >= 0)
        layer.publish();
    return index;
}

bool SampleImport::reloadSampleFromFile (SamplerEngine& layer, int s, const juce::File& file)
{
    if (! validIndex (layer, s))
        return false;
    // Without a usable file the sample is read again from its stored path, and `file` is then left
    // unchanged.
    const bool givenUsable = isPlainFile (file);
    const juce::File source = givenUsable ? file : fileAt (layer.layerSamples[(size_t) s].file);

    const bool currentMono = layer.layerSamples[(size_t) s].audio.getNumChannels() == 1;
    SampleAudioFile decoded;
    if (! isPlainFile (source) || ! decoded.read (layer.formats, source, false))
        return false;
    // A slot that is mono stays mono when its file has several channels; other slots take the
    // file's channel count.
    if (decoded.fileChannels >= 2 && currentMono)
        decoded.audio = SampleAudioFile::mixToOneChannel (decoded.audio);

    const juce::ScopedLock sl (layer.sampleLock);
    auto& e = layer.layerSamples[(size_t) s];
    const int M = decoded.audio.getNumSamples();
    e.audio = std::move (decoded.audio);
    e.sampleRate = decoded.sampleRate;
    if (givenUsable)
        e.file = file.getFullPathName();

    const int top = std::max (0, M - 2);
    if (decoded.hasLoop)
    {
        // With M = 1000, a file loop of 999..1000 becomes 998..1000, since the start may be at
        // most M - 2.
        e.loopStart = std::min (decoded.loopStart, top);
        e.loopEnd = std::max (decoded.loopEnd, e.loopStart + 1);
        e.hasLoop = true;
    }
    else
    {
        // Without a loop in the file, the old points are fitted to the new length and `hasLoop` is
        // kept. With M = 5000, a loop 2000..8000 becomes 2000..5000 and 6000..8000 becomes
        // 4998..5000.
        const int oldEnd = e.loopEnd;
        e.loopStart = std::clamp (e.loopStart, 0, top);
        e.loopEnd = oldEnd <= e.loopStart ? e.loopStart + 1 : std::min (M, oldEnd);
    }
    const int oldSmpEnd = e.smpEnd;
    e.smpStart = std::clamp (e.smpStart, 0, top);
    // An old end of 0 or less counts as unset and becomes the whole length.
    e.smpEnd = oldSmpEnd <= 0 ? M : (oldSmpEnd <= e.smpStart ? e.smpStart + 1 : std::min (M, oldSmpEnd));
    layer.rebakeLoop (e);
    return true;
}

bool SampleImport::replaceSample (SamplerEngine& layer, int s, const juce::File& file)
{
    if (! validIndex (layer, s))
        return false;
    SampleAudioFile decoded;
    if (! decoded.read (layer.formats, file, true, 2))
        return false;
    const auto name = SampleAudioFile::nameFromFile (file);
    const int frames = decoded.audio.getNumSamples();

    const juce::ScopedLock sl (layer.sampleLock);
    auto& e = layer.layerSamples[(size_t) s];
    // Must be worked out before `replaced` and `file` are overwritten. An unflagged slot whose own
    // file still exists stays unflagged; one without such a file, or already flagged, ends up
    // flagged, so a second replacement keeps the mark.
    const bool importedBefore = ! e.replaced && isPlainFile (fileAt (e.file));
    e.replaced = ! importedBefore;
    e.audio = std::move (decoded.audio);
    e.sampleRate = decoded.sampleRate;
    e.name = name;
    e.file = file.getFullPathName();
    // The file's loop is adopted, or the whole sample with looping off; crossfade, curve and root
    // key stay as they were.
    e.hasLoop = decoded.hasLoop;
    e.loopStart = decoded.hasLoop ? decoded.loopStart : 0;
    e.loopEnd = decoded.hasLoop ? decoded.loopEnd : frames;
    e.smpStart = 0;
    e.smpEnd = frames;
    layer.rebakeLoop (e);
    return true;
}

void SampleImport::restoreSample (SamplerEngine& layer, int s, const LoadedSample& saved)
{
    if (! validIndex (layer, s))
        return;
    const juce::ScopedLock sl (layer.sampleLock);
    auto& e = layer.layerSamples[(size_t) s];
    // The outgoing buffer is handed to the layer before its pointer is overwritten. If the saved
    // copy shares that buffer, there is nothing to hand over.
    if (e.playback != saved.playback)
        layer.keepUntilReleased (e.playback);
    // The saved playback buffer returns together with the audio and loop values saved beside it,
    // so publishing is enough and no bake is needed.
    e.playback = saved.playback;
    e.audio.makeCopyOf (saved.audio);
    e.index = saved.index;
    e.sampleRate = saved.sampleRate;
    e.loopStart = saved.loopStart;
    e.loopEnd = saved.loopEnd;
    e.xfadeLen = saved.xfadeLen;
    e.xfadeCurve = saved.xfadeCurve;
    e.hasLoop = saved.hasLoop;
    e.smpStart = saved.smpStart;
    e.smpEnd = saved.smpEnd;
    e.rootKey = saved.rootKey;
    e.name = saved.name;
    e.file = saved.file;
    e.replaced = saved.replaced;
    layer.publish();
}
