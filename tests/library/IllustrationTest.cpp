/*
 * Checks how Illustration installs, finds and removes the picture of a preset in the Images
 * folder, using real picture files. Sources are kept in imagesDir(), which the tests share, while
 * each test that installs pictures makes its own presets folder. Results are judged by the return
 * value and by imageNames, which lists the whole Images folder so that a leftover temporary file
 * shows. Files of at most tailleMaximale bytes are copied and larger ones re-encoded, so sources
 * are padded or filled with noise to land on the wanted side of that limit.
 */
#include "LibraryTestUtil.h"
#include "online/Illustration.h"
#include <tuple>

using librarytest::freshFolder;

namespace
{
juce::File imagesDir()
{
    // The initialiser runs once, on the first call. The folder is not emptied between tests, so
    // two tests that need different contents must use different file names.
    static const juce::File dir = [] {
        auto d = testsupport::testHome().getChildFile ("artwork-sources");
        d.createDirectory();
        return d;
    }();
    return dir;
}

// A noise picture made by ImageMagick (the Debian package), created once per run.
juce::File convertMade (const juce::String& name, const juce::StringArray& convertArgs)
{
    // The name alone decides whether a picture is reused: a second call with the same name and
    // other arguments gets the first picture back.
    const auto f = imagesDir().getChildFile (name);
    if (! f.existsAsFile())
    {
        const juce::File real ("/usr/bin/convert");
        juce::StringArray cmd { real.existsAsFile() ? real.getFullPathName() : juce::String ("convert") };
        cmd.addArray (convertArgs);
        // convert takes its output file as the last argument, so the path is added after all the
        // others.
        cmd.add (f.getFullPathName());
        const auto run = testsupport::runProgram (cmd);
        EXPECT_EQ (run.exitCode, 0) << run.output;
    }
    return f;
}

// Noise compresses badly, which is what pushes these files over the size limit; plain gray would
// stay tiny. The tall picture has 6 million pixels against 14.7 million here, hence its quality of
// 100.
juce::File bigJpeg()  { return convertMade ("big.jpg", { "-size", "5120x2880", "xc:gray50", "+noise", "Gaussian" }); }
juce::File tallJpeg() { return convertMade ("tall.jpg", { "-size", "2000x3000", "xc:gray50", "+noise", "Gaussian", "-quality", "100" }); }

// A small PNG, padded after its end chunk to an exact size when asked (decoders stop at IEND).
juce::File smallPng (const juce::File& f, juce::int64 paddedTo = 0, juce::Colour colour = juce::Colours::orange)
{
    juce::Image img (juce::Image::RGB, 64, 48, true);
    img.clear (img.getBounds(), colour);
    juce::MemoryOutputStream out;
    // The bytes are PNG whatever the extension of f, so a source called "d.jpeg" holds a PNG too.
    juce::PNGImageFormat().writeImageToStream (img, out);
    juce::MemoryBlock bytes (out.getData(), out.getDataSize());
    // Padding only ever lengthens the file, with zeros; the default of 0 leaves the encoded
    // picture as it is.
    if (paddedTo > (juce::int64) bytes.getSize())
        bytes.setSize ((size_t) paddedTo, true);
    f.getParentDirectory().createDirectory();
    f.replaceWithData (bytes.getData(), bytes.getSize());
    return f;
}

juce::StringArray imageNames (const juce::File& presets)
{
    juce::StringArray names;
    // Directories are listed too, because one test puts a folder in the place of a picture. Hidden
    // files are not filtered out, so a temporary with a leading dot would also appear.
    for (const auto& f : presets.getChildFile ("Images").findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (f.getFileName());
    // The order in which a directory is read is not fixed, so the names are sorted before they are
    // compared.
    names.sort (false);
    return names;
}
} // namespace

TEST (Illustration, ScaledSizeTable)
{
    struct Case { int w, h, ew, eh; };
    // The longer side is brought down to 2560 and the other follows, rounded: 2000 * 2560 / 3000 =
    // 1706.7 gives 1707. For 10000x1 the short side would be 0.256 and is held at 1. Pictures that
    // already fit, such as 100x40, are not enlarged.
    const Case cases[] = {
        { 5120, 2880, 2560, 1440 }, { 2000, 3000, 1707, 2560 }, { 2560, 2560, 2560, 2560 },
        { 2561, 10, 2560, 10 }, { 100, 40, 100, 40 }, { 10000, 1, 2560, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Illustration::tailleReduite (c.w, c.h), juce::Point<int> (c.ew, c.eh)) << c.w << "x" << c.h;
}

TEST (Illustration, LargePicturesBecomeAJpegOfAtMost2560Pixels)
{
    struct Case { juce::File source; int w, h; };
    for (const auto& c : { Case { bigJpeg(), 2560, 1440 }, Case { tallJpeg(), 1707, 2560 } })
    {
        // A source under the limit would be copied and never scaled, so the test stops here if the
        // noise did not make the file large enough.
        ASSERT_GT (c.source.getSize(), Illustration::tailleMaximale) << c.source.getFileName();
        const auto presets = freshFolder ("art");
        smallPng (presets.getChildFile ("Images/Warm Keys.png"));   // the old picture goes
        ASSERT_TRUE (Illustration::poser (presets, "Warm Keys", c.source));

        EXPECT_EQ (imageNames (presets), juce::StringArray ({ "Warm Keys.jpg" }));   // no temporary left
        const auto art = Illustration::trouver (presets, "Warm Keys");
        EXPECT_LE (art.getSize(), Illustration::tailleMaximale);
        auto* format = juce::ImageFileFormat::findImageFormatForFileExtension (art);
        ASSERT_NE (format, nullptr);
        EXPECT_EQ (format->getFormatName(), "JPEG");
        const auto img = juce::ImageFileFormat::loadFrom (art);
        EXPECT_EQ (img.getWidth(), c.w);
        EXPECT_EQ (img.getHeight(), c.h);
    }
}

TEST (Illustration, SizeLimitAndExtensionsTable)
{
    struct Case { const char* source; juce::int64 size; bool installed; const char* expected; };
    // All sources hold PNG bytes, so for the small ones the name decides: f.webp is refused, and
    // c.JPG and d.jpeg both end as N.jpg. The limit itself is inclusive, and one byte more leads
    // to a JPEG.
    const Case cases[] = {
        { "a.png", Illustration::tailleMaximale, true, "N.png" },          // copied as it is
        { "b.png", Illustration::tailleMaximale + 1, true, "N.jpg" },      // re-encoded
        { "c.JPG", 0, true, "N.jpg" },
        { "d.jpeg", 0, true, "N.jpg" },
        { "e.PNG", 0, true, "N.png" },
        { "f.webp", 0, false, "" },
        { "g.gif", 0, false, "" },
        { "h", 0, false, "" },
    };
    for (const auto& c : cases)
    {
        const auto presets = freshFolder ("art");
        const auto source = smallPng (imagesDir().getChildFile (c.source), c.size);
        EXPECT_EQ (Illustration::poser (presets, "N", source), c.installed) << c.source;
        EXPECT_EQ (imageNames (presets).joinIntoString (","), c.expected) << c.source;
        // At exactly the limit the copy must match byte for byte, including the zero padding that
        // a re-encoding would drop.
        if (c.size == Illustration::tailleMaximale)
            EXPECT_TRUE (Illustration::trouver (presets, "N").hasIdenticalContentTo (source));
    }

    const auto presets = freshFolder ("art");
    EXPECT_FALSE (Illustration::poser (presets, "N", imagesDir().getChildFile ("missing.png")));
    EXPECT_FALSE (Illustration::poser (presets, "N", presets.getChildFile ("dir.png")));
    // The same path is tried twice: first when nothing is there, then as a directory with a
    // picture's extension.
    presets.getChildFile ("dir.png").createDirectory();
    EXPECT_FALSE (Illustration::poser (presets, "N", presets.getChildFile ("dir.png")));
    const auto png = smallPng (imagesDir().getChildFile ("ok.png"));
    for (const char* bad : { "", ".", "..", "sub/N" })
        EXPECT_FALSE (Illustration::poser (presets, bad, png)) << bad;
    EXPECT_FALSE (presets.getChildFile ("sub").exists());
}

TEST (Illustration, OwnPicturesAndReplacement)
{
    const auto presets = freshFolder ("art");
    const auto images = presets.getChildFile ("Images");

    // The preset's own N.jpeg becomes N.jpg; its own N.png changes nothing.
    const auto own = smallPng (images.getChildFile ("N.jpeg"));
    // The bytes are read before the call, because the source is itself renamed away by it.
    juce::MemoryBlock ownBytes;
    own.loadFileAsData (ownBytes);
    ASSERT_TRUE (Illustration::poser (presets, "N", own));
    EXPECT_EQ (imageNames (presets), juce::StringArray ({ "N.jpg" }));
    juce::MemoryBlock installed;
    images.getChildFile ("N.jpg").loadFileAsData (installed);
    EXPECT_EQ (installed, ownBytes);

    const auto png = smallPng (images.getChildFile ("P.png"));
    // Source and target are the same file here. Removing the old picture before copying would
    // destroy the source, so the file must be left untouched.
    const auto time = png.getLastModificationTime();
    ASSERT_TRUE (Illustration::poser (presets, "P", png));
    EXPECT_EQ (png.getLastModificationTime(), time);

    // A PNG over a JPEG leaves only the PNG; trouver prefers .jpg when both are there.
    ASSERT_TRUE (Illustration::poser (presets, "N", smallPng (imagesDir().getChildFile ("x.png"))));
    EXPECT_EQ (imageNames (presets), juce::StringArray ({ "N.png", "P.png" }));
    smallPng (images.getChildFile ("N.jpg"));
    EXPECT_EQ (Illustration::trouver (presets, "N").getFileName(), "N.jpg");
    EXPECT_EQ (Illustration::trouver (presets, "Nobody"), juce::File());

    EXPECT_TRUE (Illustration::retirer (presets, "N"));
    EXPECT_EQ (imageNames (presets), juce::StringArray ({ "P.png" }));
    // Removing a picture that does not exist counts as success.
    EXPECT_TRUE (Illustration::retirer (presets, "Nobody"));
}

TEST (Illustration, AFailedInstallationKeepsTheOldPicture)
{
    const auto presets = freshFolder ("art");
    const auto images = presets.getChildFile ("Images");
    const auto old = smallPng (images.getChildFile ("N.jpg"));
    // Drawn with the same size and colour as the old picture, this is a reference copy outside
    // Images for the comparison at the end.
    const auto keep = smallPng (imagesDir().getChildFile ("old-copy.png"));

    // A large file that does not decode.
    const auto junk = imagesDir().getChildFile ("junk.jpg");
    // Being over the limit sends the file to the re-encoding path, where it has to be decoded.
    juce::MemoryBlock noise ((size_t) Illustration::tailleMaximale + 10, true);
    junk.replaceWithData (noise.getData(), noise.getSize());
    EXPECT_FALSE (Illustration::poser (presets, "N", junk));

    // Headers announcing more pixels than is decoded: refused before the decoder asks for gigabytes.
    const juce::uint8 pngHead[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0xea, 0x60, 0, 0, 0xea, 0x60, 8, 6, 0, 0, 0 };
    const juce::uint8 jpegHead[] = { 0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xff, 0xc2, 0, 17, 8, 0xff, 0xf0, 0xff, 0xf0, 3 };
    // The arrays decay to pointers inside the tuples, so each length has to travel with them.
    for (const auto& [name, bytes, count] : { std::tuple { "huge.png", pngHead, sizeof (pngHead) },
                                              std::tuple { "huge.jpg", jpegHead, sizeof (jpegHead) } })
    {
        juce::MemoryBlock hostile (bytes, count);
        // Growing the block keeps the header in front and passes the size limit, so the picture
        // cannot simply be copied.
        hostile.setSize ((size_t) Illustration::tailleMaximale + 100, true);
        const auto f = imagesDir().getChildFile (name);
        f.replaceWithData (hostile.getData(), hostile.getSize());
        EXPECT_FALSE (Illustration::poser (presets, "N", f)) << name;
    }

    // A target that cannot be replaced (a folder holding a file in its place).
    librarytest::writeText (images.getChildFile ("N.png/keep"), "x");
    // The new picture would be N.png and the old one is N.jpg, so the old one may go only once the
    // new one is in place.
    EXPECT_FALSE (Illustration::poser (presets, "N", smallPng (imagesDir().getChildFile ("y.png"))));

    // A folder that cannot be written.
    {
        // The inner scope makes the folder writable again before the final checks. This time the
        // target is N.jpg, the old picture's own name.
        librarytest::ReadOnlyFolder ro (images);
        ASSERT_TRUE (ro.effective());
        EXPECT_FALSE (Illustration::poser (presets, "N", smallPng (imagesDir().getChildFile ("z.jpeg"))));
    }

    EXPECT_TRUE (old.hasIdenticalContentTo (keep));
    EXPECT_EQ (imageNames (presets), juce::StringArray ({ "N.jpg", "N.png" }));   // no temporary left
}
