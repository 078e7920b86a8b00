// ondavell-library artwork with files that are no picture: each is refused at once with its reason
// and exit 1, and the preset's readable cover stays as it was.
#include "LibraryTestUtil.h"
#include "online/Illustration.h"
#include <sys/stat.h>

using librarytest::freshFolder;

namespace
{
/** Runs the tool, ending it when it does not end in time (a wait on a named pipe would hang). */
testsupport::ProgramRun artwork (const juce::StringArray& args, int limitMs = 20000)
{
    // Only the render binary's path comes in as a macro, so the tool is looked up in the same
    // folder; both programs have to be built into one directory.
    const auto binary = juce::File (ONDAVELL_RENDER_BINARY).getSiblingFile ("ondavell-library");
    juce::StringArray command { binary.getFullPathName(), "artwork" };
    command.addArray (args);
    juce::ChildProcess p;
    // Both streams are captured because the tests search the text without caring where it was
    // printed. The codes -1 and -2 keep a failed start and a timeout apart from the exit 1 that a
    // refusal must give.
    if (! p.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, "could not start" };
    if (! p.waitForProcessToFinish (limitMs))
    {
        p.kill();
        return { -2, "did not end within " + juce::String (limitMs) + " ms" };
    }
    // The pipe is read after the exit, so this helper suits a tool that prints little.
    return { (int) p.getExitCode(), p.readAllProcessOutput() };
}

// Encodes one 96 x 64 gradient in the caller's format, so the PNG and the JPEG hold the same
// drawing. Both are whole files, from which the cut and oversized variants are made.
juce::MemoryBlock encoded (juce::ImageFileFormat& format)
{
    juce::Image img (juce::Image::RGB, 96, 64, true);
    juce::Graphics g (img);
    g.setGradientFill (juce::ColourGradient (juce::Colours::red, 0, 0, juce::Colours::blue, 96, 64, false));
    g.fillAll();
    juce::MemoryOutputStream out;
    format.writeImageToStream (img, out);
    return out.getMemoryBlock();
}

juce::File write (const juce::File& f, const void* data, size_t size)
{
    // (replaceWithData deletes the file for no bytes)
    f.deleteFile();
    if (size == 0)
        f.create();
    else
        f.replaceWithData (data, size);
    // Handing the file back lets a row of the case table create its source in place.
    return f;
}
} // namespace

TEST (ArtworkRefusal, NoPictureReplacesACover)
{
    const auto folder = freshFolder ("artwork-refusal");
    const auto sources = freshFolder ("artwork-sources");
    juce::PNGImageFormat pngFormat;
    juce::JPEGImageFormat jpegFormat;
    const auto png = encoded (pngFormat);
    const auto jpeg = encoded (jpegFormat);
    juce::MemoryBlock noise (4096);
    // The fixed seed gives the same 4096 bytes on each run, so the noise can't now and then begin
    // like a real picture.
    juce::Random r (6);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) r.nextInt (256);
    // A PNG header announcing a picture too large to decode, then nothing.
    juce::MemoryBlock hugePng (png.getData(), 33);
    // The 33 bytes are the 8-byte signature and the 25-byte IHDR chunk. Byte 16 is the high byte
    // of the big-endian width, so 96 (00 00 00 60) becomes 7f 00 00 60, about 2.1 billion. The
    // reason expected below is the size, not damage, although the chunk's checksum no longer fits
    // either.
    hugePng[16] = 0x7f;

    // Opening a pipe for reading waits for a writer, and none comes here: the tool has to look at
    // the file type before it opens the source. mkfifo fails on an existing path, hence the fresh
    // folder.
    const auto fifo = sources.getChildFile ("pipe.png");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    sources.getChildFile ("folder.png").createDirectory();

    struct Case
    {
        juce::File source;
        const char* reason;
    };
    // Each reason is a fragment of the expected message. The sources are written while the table
    // is built, before the first run. picture.webp holds a valid PNG and is refused for its
    // extension alone, while random.png and random.jpg have accepted extensions and are refused
    // for their content.
    const std::vector<Case> cases {
        { write (sources.getChildFile ("empty.png"), "", 0), "the file is empty" },
        { write (sources.getChildFile ("cut.png"), png.getData(), png.getSize() / 2), "the PNG picture is damaged or cut" },
        { write (sources.getChildFile ("cut.jpg"), jpeg.getData(), jpeg.getSize() * 2 / 3), "the JPEG picture is cut" },
        { write (sources.getChildFile ("random.png"), noise.getData(), noise.getSize()), "not a PNG or JPEG picture" },
        { write (sources.getChildFile ("random.jpg"), noise.getData(), noise.getSize()), "not a PNG or JPEG picture" },
        { write (sources.getChildFile ("huge.png"), hugePng.getData(), hugePng.getSize()), "more than a picture is decoded at" },
        { fifo, "not a regular file" },
        { sources.getChildFile ("folder.png"), "it is a folder" },
        { sources.getChildFile ("missing.png"), "does not exist" },
        { write (sources.getChildFile ("picture.webp"), png.getData(), png.getSize()), "only .jpg, .jpeg and .png" },
    };

    // The cover in place: a readable PNG.
    const auto cover = write (sources.getChildFile ("cover.png"), png.getData(), png.getSize());
    auto run = artwork ({ folder.getFullPathName(), "Keys", cover.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // The picture is installed byte for byte under the preset's name, with the extension of its
    // source. This has to succeed first, as the loop compares against it.
    const auto installed = folder.getChildFile ("Images/Keys.png");
    ASSERT_TRUE (installed.hasIdenticalContentTo (cover));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.source.getFileName().toStdString());
        run = artwork ({ folder.getFullPathName(), "Keys", c.source.getFullPathName() });
        EXPECT_EQ (run.exitCode, 1) << run.output;
        EXPECT_TRUE (run.output.contains (c.source.getFileName()) && run.output.contains (c.reason)) << run.output;
        EXPECT_TRUE (run.output.contains ("unchanged")) << run.output;
        EXPECT_TRUE (installed.hasIdenticalContentTo (cover));
        // One entry means that a refusal left neither a second picture nor a visible partial copy
        // beside the cover; hidden files are not counted.
        EXPECT_EQ (folder.getChildFile ("Images").getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                                         | juce::File::ignoreHiddenFiles), 1);
    }

    // A whole JPEG replaces the PNG cover (the one picture of the preset).
    const auto whole = write (sources.getChildFile ("whole.jpg"), jpeg.getData(), jpeg.getSize());
    // This runs last because it removes Keys.png, which each refusal above needs in place.
    run = artwork ({ folder.getFullPathName(), "Keys", whole.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (folder.getChildFile ("Images/Keys.jpg").hasIdenticalContentTo (whole));
    EXPECT_FALSE (installed.exists());
}
