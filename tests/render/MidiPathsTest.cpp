// Every way the renderer plays a MIDI file reads it alike: a track that claims more bytes than the
// file holds plays up to the file's end, and a file that is no MIDI file is refused with the reason.
#include "RenderRun.h"
#include <gtest/gtest.h>

namespace
{
juce::File folder()
{
    auto d = testsupport::testHome().getChildFile ("midi-paths");
    d.createDirectory();
    return d;
}

/** Middle C at tick 0 for a beat, then a note at beat 1, in a track whose length says 1,000 bytes
    more than the file holds. */
juce::File cutShort()
{
    const auto whole = rendertest::writeMidi (folder().getChildFile ("whole.mid"));
    juce::MemoryBlock bytes;
    whole.loadFileAsData (bytes);
    auto* b = static_cast<juce::uint8*> (bytes.getData());
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) b + 14, 4), "MTrk");
    const auto length = (juce::uint32) ((b[18] << 24) | (b[19] << 16) | (b[20] << 8) | b[21]) + 1000;
    for (int i = 0; i < 4; ++i)
        b[18 + i] = (juce::uint8) (length >> (8 * (3 - i)));
    // The end-of-track event goes: the file ends inside the track.
    bytes.setSize (bytes.getSize() - 3);
    const auto cut = folder().getChildFile ("cut.mid");
    cut.replaceWithData (bytes.getData(), bytes.getSize());
    return cut;
}
} // namespace

TEST (RenderMidiPaths, ReadATrackCutShortAndNameTheReasonOfAFileThatIsNone)
{
    const auto cut = cutShort();
    const auto junk = folder().getChildFile ("junk.mid");
    junk.replaceWithText ("these bytes are no MIDI file");
    for (const char* path : { "--midi", "--play-midi", "--song" })
    {
        SCOPED_TRACE (path);
        const auto log = folder().getChildFile ("notes.log"), wav = folder().getChildFile ("out.wav");
        log.deleteFile();
        auto r = rendertest::runRender ({ path, cut.getFullPathName(), "--seconds", "1", "--midi-log", log.getFullPathName(),
                                          "--out", wav.getFullPathName() });
        ASSERT_EQ (r.exitCode, 0) << r.output;
        const auto lines = juce::StringArray::fromLines (log.loadFileAsString().trim());
        bool noteOn = false;
        for (const auto& line : lines)
            noteOn |= line.endsWith (" 3c 64") && line.fromFirstOccurrenceOf (" ", false, false).startsWith ("9");
        EXPECT_TRUE (noteOn) << "the note of the track cut short did not play:\n" << lines.joinIntoString ("\n");

        r = rendertest::runRender ({ path, junk.getFullPathName(), "--seconds", "0.1", "--out", wav.getFullPathName() });
        EXPECT_EQ (r.exitCode, 1) << r.output;
        EXPECT_TRUE (r.output.contains ("Could not read the MIDI file " + junk.getFullPathName() + ": The file is not a MIDI file (no MThd header)")
                     || (juce::String (path) == "--song" && r.output.contains (junk.getFileName())))
            << r.output;
    }
}
