// Every writer of the program, on a full file system (a small memory file system filled to the
// last block, mounted by the test), fails, says the disk is full ("No space left on device") and
// leaves what was there whole: presets, the settings, a SoundFont save, the checked copies that
// packs, delivered sounds and DNA instruments go through, a sidecar's reason.
#include "StateDocTestSupport.h"
#include "core/files/CheckedCopy.h"
#include "core/files/WholeFileStream.h"
#include "core/files/WriteFailure.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/PresetFile.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>

namespace
{
/** A memory file system of 256 kB at `folder`, filled to its last byte, for one scope. */
struct FullDisk
{
    explicit FullDisk (const juce::File& f) : folder (f)
    {
        folder.deleteRecursively();
        folder.createDirectory();
        mounted = ::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=256k") == 0;
        if (! mounted)
            why = std::strerror (errno);
    }
    ~FullDisk()
    {
        if (mounted)
            ::umount (folder.getFullPathName().toRawUTF8());
    }
    void fill() const
    {
        juce::FileOutputStream out (folder.getChildFile ("filler"));
        std::vector<char> block (4096, 'f');
        while (out.write (block.data(), block.size()) && out.getStatus().wasOk())
            out.flush();
        for (int i = 0; i < 10000 && folder.getChildFile ("entry" + juce::String (i)).create().wasOk(); ++i)
            ;   // the last inodes and the folder's room
    }
    juce::File folder;
    bool mounted = false;
    juce::String why;
};
} // namespace

TEST (FullDiskReasons, EveryWriterSaysTheDiskIsFullAndKeepsWhatWasThere)
{
    FullDisk disk (testsupport::testHome().getChildFile ("full-disk"));
    if (! disk.mounted)
        GTEST_SKIP() << "no tmpfs could be mounted here (" << disk.why << "); the writers' reasons are not checked";
    const auto place = disk.folder;
    // What each writer replaces, written before the disk fills.
    const auto old = [&] (const juce::String& name)
    {
        const auto f = place.getChildFile (name);
        EXPECT_TRUE (f.replaceWithText ("old " + name));
        return f;
    };
    const auto source = testsupport::testHome().getChildFile ("full-disk-source.wav");
    {
        std::vector<char> bytes (300000, 's');
        ASSERT_TRUE (source.replaceWithData (bytes.data(), bytes.size()));
    }
    struct Case
    {
        const char* writer;
        juce::File target;
        std::function<juce::String()> write;   // the reason of the failure ("" when it wrote)
    };
    auto processor = statedoc::freshProcessor();
    std::vector<Case> cases {
        { "preset", old ("Piano.xml"), [&]
          {
              const auto r = PresetFile::ecrire (*processor, place.getChildFile ("Piano.xml"), "Piano");
              return r.wasOk() ? juce::String() : r.getErrorMessage();
          } },
        { "settings", old ("Tactivane.settings"), [&]
          {
              // The framework's properties file, as the application stores its state, and the
              // reason the application gives when that fails.
              juce::PropertiesFile::Options o;
              o.storageFormat = juce::PropertiesFile::storeAsXML;
              o.millisecondsBeforeSaving = -1;
              juce::PropertiesFile settings (place.getChildFile ("Tactivane.settings"), o);
              settings.setValue ("filterState", juce::String::repeatedString ("A", 20000));
              return settings.save() ? juce::String() : WriteFailure::withReason ("could not be written", settings.getFile(), 20000);
          } },
        { "SoundFont save", old ("bank.sf2"), [&]
          {
              WholeFileStream out (place.getChildFile ("bank.sf2"));
              std::vector<char> bytes (100000, 'b');
              out.write (bytes.data(), bytes.size());
              return out.commit() ? juce::String() : out.failure();
          } },
        { "checked copy (packs, delivered sounds, DNA)", old ("sample.wav"), [&]
          {
              juce::String reason;
              return CheckedCopy::copyFile (source, place.getChildFile ("sample.wav"), &reason) ? juce::String() : reason;
          } },
        { "sidecar's reason", old ("Piano.pmeta"), [&]
          { return WriteFailure::withReason ("the sidecar could not be written", place.getChildFile ("Piano.pmeta"), 4096); } },
    };
    disk.fill();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.writer);
        const auto before = c.target.loadFileAsString();
        const auto reason = c.write();
        EXPECT_TRUE (reason.contains ("No space left on device")) << "the reason: \"" << reason << "\"";
        EXPECT_EQ (c.target.loadFileAsString(), before);
    }
    // With room again, the reason no longer blames the disk.
    place.getChildFile ("filler").deleteFile();
    EXPECT_EQ (WriteFailure::reasonFor (place.getChildFile ("Piano.pmeta"), 4096), juce::String());
}
