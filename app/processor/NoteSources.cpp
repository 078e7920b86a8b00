// The note sources of the audio road: the song engine, the demo stop rule and the two MIDI file
// players, each adding to the block's one MIDI buffer before the per-channel MPE table is updated.
#include "app/processor/PluginProcessor.h"

namespace
{
bool hasNoteOn (const juce::MidiBuffer& midi) noexcept
{
    for (const auto meta : midi)
        if (meta.numBytes >= 3 && (meta.data[0] & 0xf0) == 0x90 && meta.data[2] > 0)
            return true;
    return false;
}
} // namespace

void OndavellProcessor::runNoteSources (juce::MidiBuffer& midi, int n, double sampleRate) noexcept
{
    auto* playHead = getPlayHead();
    songPosition = songEngine.processBlock (midi, n, sampleRate, playHead);

    // Touching the keyboard (or a song note) silences the demo in this same block.
    if (demoPlayer.playing.load() && hasNoteOn (midi))
        demoPlayer.stopFromAudio();
    demoPlayer.processBlock (midi, nullptr, n, sampleRate);
    takePlayer.processBlock (midi, playHead, n, sampleRate);

    if (noteSourcesTap != nullptr)
        noteSourcesTap->addEvents (midi, 0, n, 0);
}

bool OndavellProcessor::jouerDemo (const juce::File& file)
{
    demoPlayer.requestStop();
    if (! demoPlayer.loadFile (file))
        return false;
    demoPlayer.requestStart (0.0);
    return true;
}
