/*
 * Plays a processor from the audio device's callback, feeding it the live MIDI events. Incoming
 * messages are stamped and queued; each device block is cut into parts no longer than the prepared
 * size, and each part takes its events from the feed, runs the processor on a scratch buffer and
 * copies the result out. The `prepared` flag pairs every prepareToPlay with one releaseResources,
 * and without it a part is silent.
 */
#include "app/LivePlayer.h"
#include <cstring>

LivePlayer::LivePlayer() = default;

LivePlayer::~LivePlayer()
{
    setProcessor (nullptr);
}

void LivePlayer::setProcessor (juce::AudioProcessor* p)
{
    if (p == processor)
        return;
    if (processor != nullptr && prepared)
        processor->releaseResources();
    // A new processor starts unprepared and stays silent until audioDeviceAboutToStart() runs
    // again.
    prepared = false;
    processor = p;
}

void LivePlayer::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // Stamped on arrival by the blocks' own clock: the input's stamp may come from another.
    midiQueue.push (message, now(), false);
}

void LivePlayer::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    rate = device->getCurrentSampleRate();
    block = juce::jmax (1, device->getCurrentBufferSizeSamples());
    // Done before the processor check, because playPart() drains the feed even when there is no
    // processor.
    midiFeed.prepare (rate, midi);
    if (processor == nullptr)
        return;
    // A device may start again without a stop in between; the earlier preparation is released
    // first.
    if (prepared)
        processor->releaseResources();
    processor->setRateAndBufferSizeDetails (rate, block);
    processor->setNonRealtime (false);
    processor->prepareToPlay (rate, block);
    prepared = true;
    // Wide enough for the larger of the input and output counts, since processBlock() uses the
    // same channels for both.
    scratch.setSize (juce::jmax (1, processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels()), block);
}

void LivePlayer::audioDeviceStopped()
{
    if (processor != nullptr && prepared)
        processor->releaseResources();
    prepared = false;
}

void LivePlayer::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs, int numSamples,
                                                   const juce::AudioIODeviceCallbackContext& context)
{
    // The JACK device gives the time its cycle started, by which its events are stamped.
    const double start = context.hostTimeNs != nullptr ? (double) *context.hostTimeNs * 1e-9 : now();
    // With a prepared size of 256, a call of 600 samples becomes parts of 256, 256 and 88,
    // starting at offsets 0, 256 and 512; each start time moves on by offset / rate, so events
    // keep their place.
    for (int offset = 0; offset < numSamples; offset += block)
    {
        const int samples = juce::jmin (block, numSamples - offset);
        playPart (outputs, numOutputs, offset, samples, start + (double) offset / rate);
    }
}

void LivePlayer::playPart (float* const* outputs, int numOutputs, int offset, int samples, double start) noexcept
{
    midi.clear();
    const auto silence = [&]
    {
        for (int c = 0; c < numOutputs; ++c)
            if (outputs[c] != nullptr)
                std::memset (outputs[c] + offset, 0, sizeof (float) * (size_t) samples);
    };
    if (processor == nullptr || ! prepared)
    {
        // Nothing plays the events: they are let go rather than piled up for a later processor.
        midiFeed.fill (midi, start, samples);
        silence();
        return;
    }
    // Only tried, never waited for: the audio thread must not block on whoever holds the lock. On
    // this path the feed is not asked for events.
    const juce::ScopedTryLock locked (processor->getCallbackLock());
    if (! locked.isLocked() || processor->isSuspended())
    {
        silence();
        return;
    }
    midiFeed.fill (midi, start, samples);
    // Refers to the scratch memory at this part's length. It is cleared because the processor
    // reads its inputs from it, and nothing is recorded here.
    juce::AudioBuffer<float> buffer (scratch.getArrayOfWritePointers(), scratch.getNumChannels(), samples);
    buffer.clear();
    processor->processBlock (buffer, midi);
    for (int c = 0; c < numOutputs; ++c)
        if (outputs[c] != nullptr)
        {
            // Device channels beyond the processor's are silenced, as they would otherwise keep
            // whatever the buffer held.
            if (c < buffer.getNumChannels())
                std::memcpy (outputs[c] + offset, buffer.getReadPointer (c), sizeof (float) * (size_t) samples);
            else
                std::memset (outputs[c] + offset, 0, sizeof (float) * (size_t) samples);
        }
}
