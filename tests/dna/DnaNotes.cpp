/*
 * Renders one guitar note offline by driving a complete processor block by block. All sound
 * sources but the first sampler layer are switched off first, so the result holds that layer's
 * sound alone. The bank and preset are chosen before prepareToPlay, and the blocks are then joined
 * into one buffer.
 */
#include "tests/dna/DnaNotes.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace dnatest
{
juce::AudioBuffer<float> nylonGuitar (const juce::File& bank, int key, double seconds, double releaseSeconds)
{
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    const SoundEngines engines (*owned);
    const MixerValues mixer (*owned);
    for (size_t i = 0; i < 4; ++i) { mixer.moogActive[i] = false; mixer.layerActive[i] = i == 0; }
    engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    auto& layer = engines.samplerLayers[0];
    juce::String error;
    if (! bank.existsAsFile() || ! layer.loadSF2 (bank, error))
        return {};
    for (size_t i = 0; i < layer.parser.presets.size(); ++i)
        if (layer.parser.presets[i].bank == 0 && layer.parser.presets[i].program == 24)
            layer.selectPreset ((int) i);
    p.setRateAndBufferSizeDetails (44100.0, 512);
    p.prepareToPlay (44100.0, 512);
    const int total = (int) std::lround (seconds * 44100.0);
    juce::AudioBuffer<float> out (2, total), block (2, 512);
    juce::MidiBuffer midi;
    // -1 lies below every block position, so a held note never meets the condition for its
    // note-off.
    const int release = releaseSeconds > 0.0 ? (int) std::lround (releaseSeconds * 44100.0) : -1;
    for (int pos = 0; pos < total; pos += 512)
    {
        const int n = std::min (512, total - pos);
        block.setSize (2, n, false, false, true);
        midi.clear();
        if (pos == 0)
            midi.addEvent (juce::MidiMessage::noteOn (2, key, (juce::uint8) 100), 0);
        // The event offset is relative to the block: a release at 0.5 s is sample 22050, which
        // falls in the block starting at 22016, at offset 34.
        if (release >= pos && release < pos + n)
            midi.addEvent (juce::MidiMessage::noteOff (2, key), release - pos);
        p.processBlock (block, midi);
        for (int c = 0; c < 2; ++c)
            out.copyFrom (c, pos, block, c, 0, n);
    }
    return out;
}
} // namespace dnatest
