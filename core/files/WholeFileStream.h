#pragma once
#include <juce_core/juce_core.h>

/** A file written so that no name shows it before it is whole, for writers whose bytes come as a
    stream (a SoundFont bank). On Linux the bytes go to an unnamed file of the target's folder
    (O_TMPFILE): a kill, a crash or a full disk before `commit` leaves nothing behind, and the
    target as it was. `commit` flushes the bytes to the disk, then links the file in: straight
    under the target's name when there is none yet, otherwise under a hidden name
    (`.<name>.<hex>.writing`) renamed over the target at once, so a name shows only a whole file.
    On a file system that refuses unnamed files the bytes go to that hidden name from the start:
    a kill then leaves it, and the next write to the same target clears it.
    Failures carry the system's reason ("No space left on device").
    Thread: message or worker (file I/O); never audio. */
class WholeFileStream : public juce::OutputStream
{
public:
    /** Opens the unnamed file (or the hidden one) in `target`'s folder, which must exist; clears
        the hidden names that killed writes to `target` left. Thread: message or worker. */
    explicit WholeFileStream (const juce::File& target);
    /** Discards what was written unless `commit` succeeded. Thread: message or worker. */
    ~WholeFileStream() override;

    /** False when nothing could be opened (`failure` says why). Thread: any. */
    bool openedOk() const noexcept { return fd >= 0; }
    /** Whether the bytes go to an unnamed file (false: to the hidden name). Thread: any. */
    bool unnamed() const noexcept { return hiddenName.isEmpty() && fd >= 0; }
    /** The first failure: the file's path and the system's reason; empty while all went well.
        Thread: any. */
    const juce::String& failure() const noexcept { return firstFailure; }

    /** Writes what is buffered, flushes the file to the disk and puts it in place of the target.
        False (with `failure`) when a write failed before or now; the target is then as it was.
        Thread: message or worker. */
    bool commit();

    /** For tests: act as a file system that refuses unnamed files (true) or not. Thread: any. */
    static void refuseUnnamedFiles (bool refuse) noexcept;

    /** The hidden names that killed writes to `target` leave where unnamed files are refused.
        Thread: any. */
    static juce::String hiddenPattern (const juce::File& target);

    bool write (const void* data, size_t bytes) override;
    void flush() override;
    juce::int64 getPosition() override { return position; }
    /** A stream that only goes forward: false. */
    bool setPosition (juce::int64) override { return false; }

private:
    bool fail (const juce::String& what, int code);
    bool drain();

    juce::File target, folder;
    juce::String hiddenName;   // where unnamed files are refused
    int fd = -1;
    bool committed = false;
    juce::String firstFailure;
    juce::HeapBlock<char> buffer;
    size_t buffered = 0;
    juce::int64 position = 0;
    static constexpr size_t bufferSize = 1 << 16;
};
