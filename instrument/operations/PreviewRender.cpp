#include "instrument/operations/PreviewRender.h"
#include "core/modulation/MacroManager.h"
#include "instrument/PluginProcessor.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/MidiFilePlayer.h"
#include "instrument/document/PresetFile.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>

namespace
{
bool isReadableFile (const juce::File& f)
{
    return f != juce::File() && f.existsAsFile();
}

// After the document is applied: every chain builds what its slots call for now.
void buildEveryChain (OndavellProcessor& p, double rate, int block)
{
    auto build = [rate, block] (FxSlotChain& chain)
    {
        chain.reloadConvIRs (rate, block);
        chain.syncBuiltEffects();
    };
    for (auto& layer : p.samplerLayers)
        build (layer.fxChain);
    for (auto& layer : p.synthLayers)
        build (layer.chain);
    for (size_t m = 0; m < p.physiqueEngines.size(); ++m)
        build (p.physiqueEngines[m].fx);
    build (p.fmEngine.fx);
    build (p.masterFxChain);
}

bool writeWav (const juce::AudioBuffer<float>& audio, const juce::File& outFile, double rate)
{
    juce::TemporaryFile temp (outFile, juce::TemporaryFile::useHiddenFile);
    {
        auto stream = std::make_unique<juce::FileOutputStream> (temp.getFile(), 32768);
        if (! stream->openedOk())
            return false;
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, 24, {}, 0));
        if (writer == nullptr)
            return false;
        stream.release();   // the writer owns and closes it
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return false;
        writer.reset();
    }
    return temp.overwriteTargetFileWithTemporary();
}
} // namespace

void PresetPreviewRenderer::prepareOffline (OndavellProcessor& p, const juce::XmlElement& document, double sampleRate, int blockSize)
{
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.applyStateXml (document);
    // The macros as the document saved them (a preset file carries them beside its state).
    const auto macros = MacroManager::valuesIn (document);
    for (size_t i = 0; i < macros.size(); ++i)
        p.globalMod.ownMacros[i].store (macros[i]);
    p.prepareToPlay (sampleRate, blockSize);
    buildEveryChain (p, sampleRate, blockSize);
}

bool PresetPreviewRenderer::detail::finishPreview (juce::AudioBuffer<float>& audio, int fadeSamples)
{
    const int length = audio.getNumSamples();
    float peak = 0.0f;
    for (int c = 0; c < audio.getNumChannels(); ++c)
        peak = juce::jmax (peak, audio.getMagnitude (c, 0, length));
    if (! (peak >= 0.0001f))
        return false;
    if (peak > 1.0f)
        audio.applyGain (1.0f / peak);

    const int m = juce::jmin (length, juce::jmax (0, fadeSamples));
    if (m > 0)
        for (int c = 0; c < audio.getNumChannels(); ++c)
        {
            auto* d = audio.getWritePointer (c, length - m);
            for (int i = 0; i < m; ++i)
                d[i] *= (float) (1.0 - (double) i / (double) m);
        }
    return true;
}

bool PresetPreviewRenderer::renderPreview (const juce::File& presetFile, const juce::File& midiFile, const juce::File& outFile,
                                           double sampleRate, int blockSize, double tailSeconds,
                                           double maxSeconds, double fadeSeconds, const std::atomic<bool>* stop)
{
    if (! isReadableFile (presetFile) || ! isReadableFile (midiFile) || outFile == juce::File()
        || sampleRate <= 0.0 || blockSize <= 0)
        return false;
    juce::String reason;
    const auto root = PresetFile::lire (presetFile, reason);
    if (root == nullptr)
        return false;

    const int maxSamples = juce::jmax (0, (int) std::llround (maxSeconds * sampleRate));
    const int tailSamples = juce::jmax (0, (int) std::llround (tailSeconds * sampleRate));
    const int fadeSamples = juce::jmax (0, (int) std::llround (fadeSeconds * sampleRate));

    juce::AudioBuffer<float> output;
    {
        // The private processor: no start-up installs, timers, settings writes or live values;
        // its first-start SoundFont load is already marked done.
        auto processor = std::make_unique<OndavellProcessor> (ProcessorMode::privateRender);
        auto& p = *processor;
        prepareOffline (p, *root, sampleRate, blockSize);
        // The same noise and drift on every render: a preview rendered again is the same file.
        for (auto& layer : p.synthLayers)
            layer.seedRandom (1);

        if (! p.takePlayer.loadFile (midiFile))
        {
            p.releaseResources();
            return false;
        }
        p.takePlayer.requestStart (0.0);

        // Allocated zeroed (the pages are touched only as the render reaches them) and, at the
        // end, shortened in place: a short take never pays for the whole 30 s buffer.
        output.setSize (2, maxSamples, false, true);
        juce::AudioBuffer<float> block (juce::jmax (2, p.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        int rendered = 0;
        int tail = -1;   // not started: the take still plays
        while (rendered < maxSamples)
        {
            if (stop != nullptr && stop->load())
            {
                p.releaseResources();
                return false;
            }
            block.clear();
            midi.clear();
            p.processBlock (block, midi);
            const int n = juce::jmin (blockSize, maxSamples - rendered);
            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, rendered, block, c, 0, n);
            rendered += n;

            // The tail counts from the block in which the take is first seen stopped, that block included.
            if (p.takePlayer.playing.load())
                continue;
            tail = (tail < 0 ? tailSamples : tail) - n;
            if (tail <= 0)
                break;
        }
        p.releaseResources();
        output.setSize (2, rendered, true, false, true);
    }

    if (! detail::finishPreview (output, fadeSamples))
        return false;
    return writeWav (output, outFile, sampleRate);
}
