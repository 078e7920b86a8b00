/*
 * Turns a block's incoming MIDI into the final note stream, in place. `runStage` prepares the
 * input, adds the queued on-screen keys and publishes the held notes; `run` then passes the buffer
 * through the song, demo and take players. `updateMpeTable` records each channel's expression from
 * the result, and `runArpeggiator` reads that table, so the table has to be updated first.
 * `prepare` must have reserved the buffers before the first block.
 */
#include "instrument/NoteSources.h"
#include "instrument/PluginProcessor.h"
#include "core/midi/MidiAppend.h"
#include <cmath>

namespace
{
bool hasNoteOn (const juce::MidiBuffer& midi) noexcept
{
    // A note-on with velocity 0 is a note-off in MIDI, so it does not count.
    for (const auto meta : midi)
        if (meta.numBytes >= 3 && (meta.data[0] & 0xf0) == 0x90 && meta.data[2] > 0)
            return true;
    return false;
}
} // namespace

void NoteSources::prepare (int blockSize)
{
    arpEngine.prepare (32768);
    reexpressMidi.ensureSize (32768);
    songEngine.batch.reserve (32768, blockSize);
    takePlayer.reserve (32768, blockSize);
    demoPlayer.reserve (32768, blockSize);
    midiPrep.reserve (32768);
}

void NoteSources::runStage (juce::MidiBuffer& midi, int n, double sampleRate) noexcept
{
    // The order decides who sees what: preparation touches only the incoming MIDI, because the
    // on-screen keys join after it. The held notes include both, but not the notes that the song,
    // the players or the arpeggiator add later.
    midiPrep.prepare (midi);
    keyboardQueue.drainInto (midi);
    processor.heldNotes.publish (midi);
    run (midi, n, sampleRate);
}

void NoteSources::run (juce::MidiBuffer& midi, int n, double sampleRate) noexcept
{
    auto* playHead = processor.getPlayHead();
    songPosition = songEngine.processBlock (midi, n, sampleRate, playHead);

    // Touching the keyboard (or a song note) silences the demo in this same block.
    if (demoPlayer.playing.load() && hasNoteOn (midi))
        demoPlayer.stopFromAudio();
    // Runs after the stop test, so the demo's own notes can never trigger its stop.
    demoPlayer.processBlock (midi, nullptr, n, sampleRate);
    takePlayer.processBlock (midi, playHead, n, sampleRate);

    updateMpeTable (midi);
    runArpeggiator (midi, n, sampleRate, playHead);

    // The tap receives the finished stream, arpeggiator output and re-sent expression included.
    if (processor.noteSourcesTap != nullptr)
        MidiAppend::addRange (*processor.noteSourcesTap, midi, 0, n, 0);
}

void NoteSources::updateMpeTable (const juce::MidiBuffer& midi) noexcept
{
    for (const auto meta : midi)
    {
        const auto* d = meta.data;
        // Skips events too short to carry data and system messages (0xf0 and up), which have no
        // channel.
        if (meta.numBytes < 2 || d[0] < 0x80 || d[0] >= 0xf0)
            continue;
        const int type = d[0] & 0xf0, channel = d[0] & 0x0f;
        auto& c = processor.mpeChannels[(size_t) channel];
        const int b1 = d[1], b2 = meta.numBytes > 2 ? d[2] : 0;
        switch (type)
        {
            case 0x90:
                // A new note starts with neutral bend and pressure, while the channel's timbre
                // (`cc74`) is kept. Velocity 0 falls through to the note-off case.
                if (meta.numBytes > 2 && b2 > 0)
                {
                    c.note = b1;
                    c.velocity = (float) b2 / 127.0f;
                    c.pitchbend = 0.0f;
                    c.pressure = 0.0f;
                    break;
                }
                [[fallthrough]];
            case 0x80:
                c.note = -1;
                c.velocity = 0.0f;
                break;
            case 0xa0:
                // Polyphonic pressure names a note, so it counts only when that is the note the
                // channel holds.
                if (meta.numBytes > 2 && b1 == c.note) c.pressure = (float) b2 / 127.0f;
                break;
            case 0xb0:
                if (meta.numBytes < 3) break;
                // Controller 74 is kept for every channel; modulation wheel, breath and expression
                // are taken from the first channel only.
                if (b1 == 74) c.cc74 = (float) b2 / 127.0f;
                else if (channel == 0 && b1 == 1) processor.modWheelValue = (float) b2 / 127.0f;
                else if (channel == 0 && b1 == 2) processor.breathValue = (float) b2 / 127.0f;
                else if (channel == 0 && b1 == 11) processor.expressionValue = (float) b2 / 127.0f;
                break;
            case 0xd0:
                c.pressure = (float) b1 / 127.0f;
                break;
            case 0xe0:
                // Joins two 7-bit halves and centres them: bytes 0 and 64 give 8192 and so 0.0,
                // the lowest value gives -1.0, and the highest, 16383, gives just under 1.0.
                if (meta.numBytes > 2) c.pitchbend = (float) ((b2 * 128 + b1) - 8192) / 8192.0f;
                break;
            default:
                break;
        }
    }
}

void NoteSources::runArpeggiator (juce::MidiBuffer& midi, int n, double sampleRate,
                                  juce::AudioPlayHead* playHead) noexcept
{
    // The play head is asked whatever the song engine's sync setting.
    float bpm = 120.0f;
    if (playHead != nullptr)
        if (const auto position = playHead->getPosition())
            if (const auto hostBpm = position->getBpm())
                bpm = (float) *hostBpm;

    // The global modulation of the previous block: this block's runs after the note sources.
    const auto& globalMod = processor.globalMod;
    arpEngine.publishesLiveState = globalMod.isLiveWriter();
    arpEngine.processBlock (midi, n, sampleRate, bpm, arpData, globalMod.globalModBlock.data());
    // With the arpeggiator off there are no generated notes to dress, so the block skips the
    // rewrite and the swap.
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
        // Lets only real note-ons on channels other than the first go on; every event has already
        // been copied above.
        if (meta.numBytes < 3 || (d[0] & 0xf0) != 0x90 || d[2] == 0 || channel == 0)
            continue;
        // The table was updated from the whole block beforehand, so these are the channel's values
        // at the block's end, whatever the note's position.
        const auto& c = processor.mpeChannels[(size_t) channel];
        const int pos = meta.samplePosition;
        MidiAppend::add2 (reexpressMidi, pos, 0xd0 | channel, level (c.pressure, 127.0f, 0, 127));
        MidiAppend::add3 (reexpressMidi, pos, 0xb0 | channel, 74, level (c.cc74, 127.0f, 0, 127));
        // The limit of 8191 keeps a full upward bend within 14 bits. A bend of 0.5 gives 4096 +
        // 8192 = 12288, sent as low byte 0 and high byte 96.
        const int bend = level (c.pitchbend, 8192.0f, -8192, 8191) + 8192;
        MidiAppend::add3 (reexpressMidi, pos, 0xe0 | channel, bend & 0x7f, bend >> 7);
    }
    // Exchanges storage instead of copying; the block's former buffer becomes the scratch buffer
    // that the next pass clears.
    midi.swapWith (reexpressMidi);
}
