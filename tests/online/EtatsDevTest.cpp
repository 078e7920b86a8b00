/*
 * Exercises the developer-side publishing helpers against real files: the MD5 routine, the
 * fingerprint of a sound, the publication log and the striped badge. The tests share one chain: a
 * preset is written to disk, its fingerprint is computed from its files, and the log records that
 * value under the sound's name. Expected digests are built from the bytes on disk and logs are
 * parsed again after writing, so the results are judged from outside the helpers. The product
 * folders are wiped before each test, which the counts of files and entries rely on.
 */
#include "PublishTest.h"
#include "online/publication/EtatsDev.h"
#include "core/xml/XmlLecture.h"
#include <juce_gui_basics/juce_gui_basics.h>

using namespace publishtest;

namespace
{
class EtatsDevTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Produits::documents().deleteRecursively();
        Produits::donnees().deleteRecursively();
    }
};

juce::String md5 (const juce::String& text)
{
    // The length is the UTF-8 byte count without the terminating zero, so "abc" hashes 3 bytes and
    // "" hashes none.
    return EtatsDev::md5Hex (text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

TEST_F (EtatsDevTest, Md5OfTheRfc1321Suite)
{
    // The lengths matter as much as the text. MD5 works on 64-byte blocks and needs at least 9
    // bytes of padding: 26 letters fit in one block, 62 characters spill into a second (62 + 9 =
    // 71), and 80 cross the boundary with data alone.
    const std::vector<std::pair<const char*, const char*>> suite {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& [text, digest] : suite)
        EXPECT_EQ (md5 (text), digest) << text;
}

TEST_F (EtatsDevTest, TheFingerprintCoversPresetSidecarAndTheJpgBeforeThePng)
{
    const auto p = preset ("Bell");
    juce::MemoryBlock bytes;
    p.loadFileAsData (bytes);
    // With no sidecar or image, the fingerprint is the plain MD5 of the file, so neither its name
    // nor its date is mixed in.
    EXPECT_EQ (EtatsDev::empreinte (p), EtatsDev::md5Hex (bytes.getData(), bytes.getSize()));   // preset alone

    writeSidecar (p, "bright", "bells");
    const auto images = p.getParentDirectory().getChildFile ("Images");
    images.createDirectory();
    images.getChildFile ("Bell.png").replaceWithText ("PNG");
    images.getChildFile ("Bell.jpg").replaceWithText ("JPG");
    // Both images exist at this point, so a size of three shows that just one of them counts.
    const auto files = EtatsDev::fichiersDe (p);
    ASSERT_EQ (files.size(), 3);
    EXPECT_EQ (files[1].getFileName(), "Bell.pmeta");
    EXPECT_EQ (files[2].getFileName(), "Bell.jpg");

    juce::MemoryBlock all;
    // Joins the contents in the order of the list, with no separator. Changing that order would
    // change the fingerprint of a sound whose files are the same.
    for (const auto& f : files)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        all.append (b.getData(), b.getSize());
    }
    const auto digest = EtatsDev::empreinte (p);
    EXPECT_EQ (digest, EtatsDev::md5Hex (all.getData(), all.getSize()));

    // Touching a file changes the signature: computed again, the same digest.
    setModified (files[2], 5000);
    EXPECT_EQ (EtatsDev::empreinte (p), digest);
    // New bytes of the same size and time are not seen (the signature is the cache's key) ...
    const auto when = p.getLastModificationTime();
    // One letter is swapped for another, so the length stays the same. The old time was read
    // beforehand because this write moves it.
    p.replaceWithText (p.loadFileAsString().replace ("OndavellPreset", "OndavellPresxt"));
    p.setLastModificationTime (when);
    EXPECT_EQ (EtatsDev::empreinte (p), digest);
    // ... until the time moves.
    setModified (p, 7000);
    // This also proves that the replacement above did change the bytes; otherwise the digest would
    // have stayed equal.
    EXPECT_NE (EtatsDev::empreinte (p), digest);
}

TEST_F (EtatsDevTest, TheLogKeepsOneEntryPerSoundLastPublishedLast)
{
    const auto log = EtatsDev::carnet();
    const auto a = preset ("Alpha"), b = preset ("Beta");
    ASSERT_TRUE (EtatsDev::noterPublication (a));
    ASSERT_TRUE (EtatsDev::noterPublication (b));
    // Publishing Alpha a second time moves its entry instead of adding one: Alpha, Beta, Alpha
    // must end as Beta, Alpha.
    ASSERT_TRUE (EtatsDev::noterPublication (a));

    const auto root = XmlLecture::parseFile (log);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "Publications");
    ASSERT_EQ (root->getNumChildElements(), 2);
    EXPECT_EQ (root->getChildElement (0)->getStringAttribute ("nom"), "Beta");
    const auto* last = root->getChildElement (1);
    EXPECT_EQ (last->getTagName(), "Son");
    EXPECT_EQ (last->getStringAttribute ("nom"), "Alpha");
    // Attributes are read by position here because a lookup by name would not notice a changed
    // order.
    EXPECT_EQ (last->getAttributeName (0), "nom");
    EXPECT_EQ (last->getAttributeName (1), "empreinte");
    EXPECT_EQ (last->getAttributeName (2), "le");
    EXPECT_EQ (last->getStringAttribute ("empreinte"), EtatsDev::empreinte (a));
    // The length is tested before the positions are read. Date, time and milliseconds take 23
    // characters, so 24 is the shortest form with a zone, a single "Z"; an offset such as +01:00
    // gives 29.
    const auto le = last->getStringAttribute ("le");
    // Local time with separators and milliseconds: 2026-12-17T13:05:09.120+01:00
    EXPECT_TRUE (le.length() >= 24 && le[4] == '-' && le[10] == 'T' && le[13] == ':' && le[19] == '.') << le;
    // Parsing the text back also checks the zone: an offset wrong by one hour would differ by 3600
    // seconds.
    EXPECT_LT (std::abs ((juce::Time::fromISO8601 (le) - juce::Time::getCurrentTime()).inSeconds()), 60.0);
    // Written whole through a temporary file: nothing else is left beside it.
    EXPECT_EQ (log.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*publications*").size(), 1);
}

TEST_F (EtatsDevTest, ALowerCaseRootStaysAndABrokenLogIsKeptAsideBeforeStartingOver)
{
    const auto log = EtatsDev::carnet();
    log.getParentDirectory().createDirectory();
    log.replaceWithText ("<publications><Son nom=\"Old\" empreinte=\"x\" le=\"y\"/></publications>");
    const auto p = preset ("New");
    ASSERT_TRUE (EtatsDev::noterPublication (p));
    auto root = XmlLecture::parseFile (log);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "publications");
    // The entry that was already there survives although its fingerprint and date are not real
    // values; the new one is added after it.
    ASSERT_EQ (root->getNumChildElements(), 2);
    EXPECT_EQ (root->getChildElement (1)->getTagName(), "Son");

    // Cut in the middle of an attribute, so the text cannot be parsed as XML.
    log.replaceWithText ("<Publications><Son nom=");
    ASSERT_TRUE (EtatsDev::noterPublication (p));
    root = XmlLecture::parseFile (log);
    ASSERT_NE (root, nullptr);
    // Only the new publication is present: nothing is recovered from the damaged text.
    EXPECT_EQ (root->getNumChildElements(), 1);
    const auto aside = log.getParentDirectory().findChildFiles (juce::File::findFiles, false, "publications-dev.xml.*.damaged");
    ASSERT_EQ (aside.size(), 1);
    EXPECT_EQ (aside[0].loadFileAsString(), "<Publications><Son nom=");
}

TEST_F (EtatsDevTest, TheBadgeCoversAFivePixelHighRectangleWithStripesEveryFivePixels)
{
    juce::Image image (juce::Image::ARGB, 40, 11, true);
    {
        // The inner block destroys the Graphics before the pixels are read, so the drawing is
        // finished by then.
        juce::Graphics g (image);
        EtatsDev::zebre (g, { 10.0f, 3.0f, 20.0f, 5.0f }, 2.5f);
    }
    int yellow = 0, black = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // The right and bottom edges are excluded: columns 10 to 29 and rows 3 to 7, which
            // makes 20 x 5 = 100 pixels.
            const bool inside = x >= 10 && x < 30 && y >= 3 && y < 8;
            if (! inside)
            {
                EXPECT_EQ (c.getAlpha(), 0) << x << "," << y;   // nothing outside the zone
                continue;
            }
            EXPECT_EQ (c.getAlpha(), 255) << x << "," << y;     // covered edge to edge
            // Red is high in yellow and low in black. Blended pixels from 60 to 150 count for
            // neither, so the two totals need not add up to 100.
            yellow += c.getRed() > 150 ? 1 : 0;
            black += c.getRed() < 60 ? 1 : 0;
        }
    EXPECT_NEAR (yellow, 50, 12);   // half of 100 pixels, give or take the edges' blending
    EXPECT_NEAR (black, 50, 12);
    // The middle row: a stripe starts every 5 pixels, so the pattern repeats with period 5.
    for (int x = 12; x < 23; ++x)
        EXPECT_EQ (image.getPixelAt (x, 5).getRed() > 128, image.getPixelAt (x + 5, 5).getRed() > 128) << x;
}
