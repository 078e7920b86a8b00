/*
 * Feeds a stereo FIFO from a sound file in chunks on the worker thread and copies frames out of it
 * for the audio thread. useTimeSlice is the only writer and pull the only reader, so the FIFO's
 * two positions are all they share besides the readDone and cancelled flags. Frames enter the FIFO
 * before readDone is raised, and exhausted() relies on that order.
 */
#include "instrument/AuditionStream.h"

AuditionStream::AuditionStream (std::unique_ptr<juce::AudioFormatReader> r, juce::TimeSliceThread& t)
    : reader (std::move (r)), thread (t),
      rate (reader->sampleRate),
      length (std::max ((juce::int64) 0, reader->lengthInSamples)),
      chunk (2, chunkFrames),
      fifoData (2, fifoFrames)
{
    // An empty file is marked done before registering, because the worker may call useTimeSlice as
    // soon as it knows the client.
    if (length == 0) readDone.store (true);
    thread.addTimeSliceClient (this);
}

AuditionStream::~AuditionStream()
{
    // Waits for a time slice in progress, so the worker is out of reader and fifoData before they
    // are destroyed.
    thread.removeTimeSliceClient (this);
}

int AuditionStream::useTimeSlice()
{
    if (readDone.load (std::memory_order_relaxed) || cancelled.load (std::memory_order_acquire))
        return 200;
    const int free = fifo.getFreeSpace();
    // A file of 10000 frames is read as 4096, 4096 and 1808 when the FIFO has room.
    const int n = (int) std::min ({ (juce::int64) free, (juce::int64) chunkFrames, length - readPosition });
    if (n <= 0)
        return 5;

    chunk.clear();
    const bool mono = reader->numChannels < 2;
    float* dest[2] = { chunk.getWritePointer (0), chunk.getWritePointer (1) };
    // A file that cannot be read any further ends here rather than looping on the error.
    if (! reader->read (dest, mono ? 1 : 2, readPosition, n))
    {
        readDone.store (true, std::memory_order_release);
        return 200;
    }
    if (mono)
        chunk.copyFrom (1, 0, chunk, 0, 0, n);

    {
        // The scoped write publishes the frames when this block closes, ahead of readDone below.
        // Near the end of the ring it splits in two: 4096 frames from index 65000 become 536 there
        // and 3560 at index 0.
        const auto w = fifo.write (n);
        for (int ch = 0; ch < 2; ++ch)
        {
            if (w.blockSize1 > 0) fifoData.copyFrom (ch, w.startIndex1, chunk, ch, 0, w.blockSize1);
            if (w.blockSize2 > 0) fifoData.copyFrom (ch, w.startIndex2, chunk, ch, w.blockSize1, w.blockSize2);
        }
    }
    readPosition += n;
    if (readPosition >= length)
        readDone.store (true, std::memory_order_release);
    // Comes back quickly while another full chunk fits, and more slowly once the FIFO is nearly
    // full.
    return fifo.getFreeSpace() >= chunkFrames ? 1 : 10;
}

int AuditionStream::pull (float* left, float* right, int maxFrames) noexcept
{
    const auto r = fifo.read (std::min (maxFrames, fifo.getNumReady()));
    const float* src[2] = { fifoData.getReadPointer (0), fifoData.getReadPointer (1) };
    if (r.blockSize1 > 0)
    {
        std::copy (src[0] + r.startIndex1, src[0] + r.startIndex1 + r.blockSize1, left);
        std::copy (src[1] + r.startIndex1, src[1] + r.startIndex1 + r.blockSize1, right);
    }
    if (r.blockSize2 > 0)
    {
        std::copy (src[0] + r.startIndex2, src[0] + r.startIndex2 + r.blockSize2, left + r.blockSize1);
        std::copy (src[1] + r.startIndex2, src[1] + r.startIndex2 + r.blockSize2, right + r.blockSize1);
    }
    return r.blockSize1 + r.blockSize2;
}

bool AuditionStream::exhausted() const noexcept
{
    // The flag is read first: once it is seen true no frame can follow, so an empty FIFO really is
    // the end.
    return readDone.load (std::memory_order_acquire) && fifo.getNumReady() == 0;
}
