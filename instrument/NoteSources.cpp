// The note sources of the audio road, in order: the song engine, the demo stop rule, the two MIDI
// file players, the per-channel MPE table, the arpeggiator and the re-sent expression of its notes.
#include "instrument/PluginProcessor.h"
#include "sequencing/ArpData.h"
#include "sequencing/ArpeggiatorEngine.h"
#include "sequencing/MidiFilePlayer.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "core/midi/MidiAppend.h"
#include <cmath>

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

    updateMpeTable (midi);
    runArpeggiator (midi, n, sampleRate, playHead);

    if (noteSourcesTap != nullptr)
        MidiAppend::addRange (*noteSourcesTap, midi, 0, n, 0);
}

void OndavellProcessor::runArpeggiator (juce::MidiBuffer& midi, int n, double sampleRate,
                                        juce::AudioPlayHead* playHead) noexcept
{
    // The play head is asked whatever the song engine's sync setting.
    float bpm = 120.0f;
    if (playHead != nullptr)
        if (const auto position = playHead->getPosition())
            if (const auto hostBpm = position->getBpm())
                bpm = (float) *hostBpm;

    // The global modulation of the previous block: this block's runs after the note sources.
    arpEngine.publishesLiveState = globalMod.isLiveWriter();
    arpEngine.processBlock (midi, n, sampleRate, bpm, arpData, globalMod.globalModBlock.data());
    if (! arpData.enabled)
        return;

    // Every note-on on a member channel is followed by the channel's pressure, timbre and bend,
    // so an arpeggiated note starts with the expression its channel has now.
    auto level = [] (float v, float scale, int lo, int hi) { return juce::jlimit (lo, hi, (int) std::nearbyint (v * scale)); };
    reexpressMidi.clear();
    for (const auto meta : midi)
    {
        MidiAppend::add (reexpressMidi, meta);
        const auto* d = meta.data;
        const int channel = d[0] & 0x0f;
        if (meta.numBytes < 3 || (d[0] & 0xf0) != 0x90 || d[2] == 0 || channel == 0)
            continue;
        const auto& c = mpeChannels[(size_t) channel];
        const int pos = meta.samplePosition;
        MidiAppend::add2 (reexpressMidi, pos, 0xd0 | channel, level (c.pressure, 127.0f, 0, 127));
        MidiAppend::add3 (reexpressMidi, pos, 0xb0 | channel, 74, level (c.cc74, 127.0f, 0, 127));
        const int bend = level (c.pitchbend, 8192.0f, -8192, 8191) + 8192;
        MidiAppend::add3 (reexpressMidi, pos, 0xe0 | channel, bend & 0x7f, bend >> 7);
    }
    midi.swapWith (reexpressMidi);
}

bool OndavellProcessor::jouerDemo (const juce::File& file)
{
    demoPlayer.requestStop();
    if (! demoPlayer.loadFile (file))
        return false;
    demoPlayer.requestStart (0.0);
    return true;
}
