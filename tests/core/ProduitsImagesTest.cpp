/*
 * Checks that a picture is decoded once for each state of its file and that an unusable file gives
 * a null image. Each test works in its own folder under the test home.
 */
#include "ui/library/ProductImages.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
bool writePng (const juce::File& f, int w, int h)
{
    juce::Image img (juce::Image::RGB, w, h, true);
    // FileOutputStream opens an existing file at its end, so without this a rewrite would be
    // appended to the old picture.
    f.deleteFile();
    juce::FileOutputStream out (f);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (img, out);
}
} // namespace

TEST (ProductImages, DecodesOnceAndSeesRewrites)
{
    const auto dir = testsupport::testHome().getChildFile ("covers");
    dir.createDirectory();
    const auto f = dir.getChildFile ("cover.png");
    ASSERT_TRUE (writePng (f, 8, 4));
    const auto first = ProductImages::image (f);
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getWidth(), 8);
    // Two juce::Image objects are equal only when they share the same pixel data, so this proves a
    // cache hit and not just a similar picture.
    EXPECT_EQ (ProductImages::image (f), first);   // the same cached image

    // A new picture: the key changes with the file's size and time, so it is decoded again.
    ASSERT_TRUE (writePng (f, 64, 48));
    EXPECT_EQ (ProductImages::image (f).getWidth(), 64);
    dir.deleteRecursively();
}

TEST (ProductImages, UnusableFilesGiveNullImage)
{
    const auto dir = testsupport::testHome().getChildFile ("covers-bad");
    dir.createDirectory();
    const auto garbage = dir.getChildFile ("bad.png");
    garbage.replaceWithText ("not a picture");
    for (const auto& f : { juce::File(), dir.getChildFile ("missing.png"), dir, garbage })
        EXPECT_FALSE (ProductImages::image (f).isValid()) << f.getFullPathName();
    dir.deleteRecursively();
}
