/*
 * Drives EditionPreset::appliquer and fichierPour on real files and compares what is on disk
 * afterwards. makePreset lays out a preset with its companions, Warnings collects what an edit
 * reports through its callback, and snapshot captures the bytes for the cases that must change
 * nothing. The preview folder and the tag list are the same for all tests, unlike the folder each
 * test gets from freshFolder. Tests that count tags or expect no tag file therefore delete that
 * file before the edit, and most tests clear the previews when they end.
 */
#include "LibraryTestUtil.h"
#include "library/DemoTakes.h"
#include "library/EditionPreset.h"
#include "library/PackStore.h"
#include "library/TagStore.h"
#include "core/settings/Produits.h"
#include <map>

using librarytest::freshFolder;
using librarytest::writeText;

namespace
{
juce::File previews() { return Produits::sousDossier ("WAV_Preview"); }

// The preview of take `take` (1..5) of the preset `name` in `folder`, named as the takes name it.
juce::File preview (const juce::File& folder, const juce::String& name, int take)
{
    // Takes count from 1 here but the renderer is given take - 1, so take 3 asks for index 2.
    return PresetPreviewRenderer::previewWavFileFor (folder.getChildFile (name + ".xml"), take - 1);
}

// A preset with every companion: sidecar with foreign attributes, single take, two pictures,
// previews of takes 1 and 3, and a pack.
juce::File makePreset (const juce::File& folder, const juce::String& name)
{
    // The CRLF line ends, demoDefaultTake and Master are there to be lost: a rename must keep the
    // attribute and the child, and an edit without a rename must keep every byte.
    const auto doc = writeText (folder.getChildFile (name + ".xml"),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OndavellPreset name=\"" + name
                                    + "\" demoDefaultTake=\"2\"><Master gain=\"0.5\"/></OndavellPreset>\r\n");
    // edited() sets none of profil, reference and idee, so they survive only if the edit merges
    // into the old sidecar. Its stars and fav differ from these, which makes a stale value
    // visible.
    writeText (folder.getChildFile (name + ".pmeta"),
               "<PluginPresetMeta fav=\"1\" stars=\"4\" tags=\"Keys\" comment=\"c\" notes=\"n\" designer=\"d\" "
               "profil=\"doux\" reference=\"Base\" idee=\"7\"/>");
    // Each companion's content carries the preset name, so "MThd-Old" found under a new name
    // proves that the old bytes were moved.
    writeText (folder.getChildFile (name + ".mid"), "MThd-" + name);
    writeText (folder.getChildFile ("Images/" + name + ".png"), "png-" + name);
    writeText (folder.getChildFile ("Images/" + name + ".jpg"), "jpg-" + name);
    // Take 2 is left out on purpose of the layout: a move that stops at the first missing take
    // would leave take 3 behind.
    writeText (preview (folder, name, 1), "wav1-" + name);
    writeText (preview (folder, name, 3), "wav3-" + name);
    PackStore::setPack (folder, name, "Pack A");
    return doc;
}

// Every file under the folders that an edit touches, with its bytes.
std::map<juce::String, juce::String> snapshot (const juce::File& folder)
{
    std::map<juce::String, juce::String> files;
    // The full path is the key, so a moved file shows as one entry lost and one gained.
    // Directories are not recorded, only the files in them.
    for (const auto& root : { folder, previews() })
        for (const auto& f : root.findChildFiles (juce::File::findFiles, true, "*"))
            files[f.getFullPathName()] = f.loadFileAsString();
    return files;
}

struct Warnings
{
    juce::StringArray seen;
    // The returned callback holds this pointer, so the Warnings object must stay alive and in
    // place for as long as the callback may be called.
    EditionPreset::Avertir callback()
    {
        return [this] (const juce::String& title, const juce::String& text) { seen.add (title + " | " + text); };
    }
};

PluginPresetMeta edited()
{
    PluginPresetMeta m;
    m.fav = false;
    m.stars = 2;
    // The blank entry between two commas checks that an empty tag does no harm when the list is
    // split.
    m.tags = "Keys, Warm, , Lo-Fi";
    m.comment = "new comment";
    m.designer = "Ana";
    return m;
}
} // namespace

// The extension is added after the whole name, not put in place of what follows the last dot:
// "Keys v1.2" must not become "Keys v1.xml". An unusable name gives an invalid File.
TEST (EditionPreset, DocumentNameKeepsEveryDotOfTheName)
{
    const auto folder = freshFolder ("edit");
    EXPECT_EQ (EditionPreset::fichierPour (folder, "Keys v1.2").getFileName(), "Keys v1.2.xml");
    EXPECT_EQ (EditionPreset::fichierPour (folder, "Warm Keys").getFileName(), "Warm Keys.xml");
    // juce::File::getChildFile takes an absolute path as it stands, so a name like "/abs" would
    // leave the preset folder altogether.
    for (const char* bad : { "", ".", "..", "sub/Evil", "/abs" })
        EXPECT_EQ (EditionPreset::fichierPour (folder, bad), juce::File()) << bad;
    // A typed name is made legal by its caller first.
    EXPECT_EQ (EditionPreset::fichierPour (folder, juce::File::createLegalFileName ("sub/../Evil")).getFileName(), "sub..Evil.xml");
}

TEST (EditionPreset, RenameMovesEveryCompanionToTheWholeNewName)
{
    // The names cover inner dots, a non-ASCII letter, a double space, and "old", which differs
    // from "Old" only by case and must still count as a free name.
    const char* names[] = { "New.Name v1.2", "Piano \xc3\xa9lectrique No. 2", "With  Spaces", "old" };
    for (const auto* raw : names)
    {
        // The bytes are UTF-8 and must be wrapped as such; juce::String's plain const char*
        // constructor expects ASCII.
        const auto newName = juce::String (juce::CharPointer_UTF8 (raw));
        const auto folder = freshFolder ("edit");
        // The tag file outlives each pass, so it is removed to give every pass the same starting
        // list and the same count at the end.
        TagStore::tagsFile().deleteFile();
        const auto old = makePreset (folder, "Old");

        Warnings w;
        const auto result = EditionPreset::appliquer (old, newName, edited(), "Pack B", w.callback());
        EXPECT_TRUE (w.seen.isEmpty()) << w.seen.joinIntoString ("\n");
        ASSERT_EQ (result, folder.getChildFile (newName + ".xml")) << raw;

        // The document, with its root name and its other content.
        EXPECT_FALSE (old.exists());
        auto doc = librarytest::parse (result);
        ASSERT_NE (doc, nullptr);
        EXPECT_EQ (doc->getStringAttribute ("name"), newName);
        EXPECT_EQ (doc->getStringAttribute ("demoDefaultTake"), "2");
        EXPECT_NE (doc->getChildByName ("Master"), nullptr);

        // The sidecar: the edited record plus the old one's foreign attributes.
        EXPECT_FALSE (folder.getChildFile ("Old.pmeta").exists());
        auto side = librarytest::parse (folder.getChildFile (newName + ".pmeta"));
        ASSERT_NE (side, nullptr) << raw;
        EXPECT_EQ (side->getStringAttribute ("stars"), "2");
        // A missing attribute would read as an empty string, so "0" also proves that a false fav
        // is written out.
        EXPECT_EQ (side->getStringAttribute ("fav"), "0");
        EXPECT_EQ (side->getStringAttribute ("designer"), "Ana");
        EXPECT_EQ (side->getStringAttribute ("profil"), "doux");
        EXPECT_EQ (side->getStringAttribute ("reference"), "Base");
        EXPECT_EQ (side->getStringAttribute ("idee"), "7");

        // The single take, both pictures and both previews.
        EXPECT_EQ (folder.getChildFile (newName + ".mid").loadFileAsString(), "MThd-Old");
        EXPECT_EQ (folder.getChildFile ("Images/" + newName + ".png").loadFileAsString(), "png-Old");
        EXPECT_EQ (folder.getChildFile ("Images/" + newName + ".jpg").loadFileAsString(), "jpg-Old");
        EXPECT_EQ (preview (folder, newName, 1).loadFileAsString(), "wav1-Old");
        EXPECT_EQ (preview (folder, newName, 3).loadFileAsString(), "wav3-Old");
        for (const auto& gone : { folder.getChildFile ("Old.mid"), folder.getChildFile ("Images/Old.png"),
                                  folder.getChildFile ("Images/Old.jpg"), preview (folder, "Old", 1), preview (folder, "Old", 3) })
            EXPECT_FALSE (gone.exists()) << gone.getFullPathName();

        // The pack follows, and the new tags are learned.
        const auto table = PackStore::load (folder);
        // Entries with an empty pack are skipped. Comparing the whole list also catches a leftover
        // "Old=Pack A" beside the new entry.
        juce::StringArray assigned;
        for (int i = 0; i < table.size(); ++i)
            if (table.getAllValues()[i].isNotEmpty())
                assigned.add (table.getAllKeys()[i] + "=" + table.getAllValues()[i]);
        EXPECT_EQ (assigned, juce::StringArray ({ newName + "=Pack B" }));
        const auto known = TagStore::load();
        EXPECT_TRUE (known.contains ("Warm") && known.contains ("Lo-Fi"));
        // An exact count catches a surplus tag that the two contains checks would let pass.
        EXPECT_EQ (known.size(), 21);
        previews().deleteRecursively();
    }
}

TEST (EditionPreset, RefusedRenamesChangeNothing)
{
    struct Case { const char* newName; bool takenByFolder; const char* warning; };
    const Case cases[] = {
        { "Taken", false, "Rename preset | A preset called \"Taken\" already exists. Nothing was changed." },
        { "Shelf", true, "Rename preset | A preset called \"Shelf\" already exists. Nothing was changed." },
        { "..", false, "Rename preset | A preset cannot be called \"..\". Nothing was changed." },
        { "sub/Evil", false, "Rename preset | A preset cannot be called \"sub/Evil\". Nothing was changed." },
    };
    for (const auto& c : cases)
    {
        const auto folder = freshFolder ("edit");
        const auto old = makePreset (folder, "Old");
        // Taken has companions of its own, so a rename that got partway before refusing would
        // show: Taken.mid, for example, would hold "MThd-Old" instead of "MThd-Taken".
        makePreset (folder, "Taken");
        // A directory holding the document's name must block the rename just as a file does.
        folder.getChildFile ("Shelf.xml").createDirectory();
        const auto before = snapshot (folder);

        Warnings w;
        EXPECT_EQ (EditionPreset::appliquer (old, c.newName, edited(), "Pack B", w.callback()), juce::File());
        // Comparing the whole array also requires that the refusal is reported exactly once.
        EXPECT_EQ (w.seen, juce::StringArray ({ c.warning }));
        EXPECT_EQ (snapshot (folder), before) << c.newName;
        previews().deleteRecursively();
    }
}

TEST (EditionPreset, ReadOnlyFolderKeepsEveryOldFileAndReportsTheFailure)
{
    const auto folder = freshFolder ("edit-ro");
    const auto old = makePreset (folder, "Old");
    const auto before = snapshot (folder);

    // The guard does not go into subfolders, so Images and the previews stay writable. The
    // snapshot can match only if the edit leaves them alone, or puts them back, once the document
    // cannot be renamed.
    librarytest::ReadOnlyFolder ro (folder);
    ASSERT_TRUE (ro.effective());

    Warnings rename;
    EXPECT_EQ (EditionPreset::appliquer (old, "Renamed", edited(), "Pack B", rename.callback()), juce::File());
    EXPECT_EQ (rename.seen, juce::StringArray ({ "Rename preset | Could not rename the preset file. Nothing was changed." }));
    EXPECT_EQ (snapshot (folder), before);

    // Without a rename: the sidecar and the pack cannot be written, and the edit says so.
    Warnings edit;
    // When the name stays the same, the preset itself is returned even though nothing could be
    // saved; the warning is the only sign of failure.
    EXPECT_EQ (EditionPreset::appliquer (old, "Old", edited(), "Pack B", edit.callback()), old);
    // Both failures must share one warning. The assertion stops the test before seen[0] is read
    // from an empty array.
    ASSERT_EQ (edit.seen.size(), 1);
    EXPECT_TRUE (edit.seen[0].startsWith ("Edit preset | Some changes could not be saved"));
    EXPECT_TRUE (edit.seen[0].contains ("details") && edit.seen[0].contains ("pack"));
    EXPECT_EQ (snapshot (folder), before);
}

TEST (EditionPreset, NewSidecarIsWrittenBeforeTheOldOneGoes)
{
    const auto folder = freshFolder ("edit");
    const auto old = makePreset (folder, "Old");
    const auto oldSidecar = folder.getChildFile ("Old.pmeta").loadFileAsString();
    writeText (folder.getChildFile ("New.pmeta/blocker"), "x");   // the new sidecar cannot be written

    Warnings w;
    const auto result = EditionPreset::appliquer (old, "New", edited(), "Pack A", w.callback());
    // A failed sidecar does not undo the rename: the document is now New.xml, while the details
    // stay in Old.pmeta, their only remaining copy.
    EXPECT_EQ (result, folder.getChildFile ("New.xml"));
    ASSERT_EQ (w.seen.size(), 1);
    EXPECT_TRUE (w.seen[0].contains ("details")) << w.seen[0];
    EXPECT_EQ (folder.getChildFile ("Old.pmeta").loadFileAsString(), oldSidecar);
    previews().deleteRecursively();
}

TEST (EditionPreset, EditWithoutRenameRewritesOnlyTheLibraryFiles)
{
    const auto folder = freshFolder ("edit");
    TagStore::tagsFile().deleteFile();
    const auto preset = makePreset (folder, "Same");
    const auto doc = preset.loadFileAsString();
    const auto docTime = preset.getLastModificationTime();
    // This drops the "Pack A" that makePreset assigned, so the empty pack passed below is no
    // change.
    PackStore::packsFile (folder).deleteFile();
    // File times have limited resolution; the pause makes a rewrite with identical bytes show up
    // as a later time.
    juce::Thread::sleep (20);

    // Same pack as before (none): Packs.xml is written all the same.
    auto m = edited();
    // Two spellings of one tag that is already known, so the edit has no reason to create the tag
    // file.
    m.tags = "Keys, keys";
    Warnings w;
    EXPECT_EQ (EditionPreset::appliquer (preset, "Same", m, {}, w.callback()), preset);
    EXPECT_TRUE (w.seen.isEmpty());
    EXPECT_EQ (preset.loadFileAsString(), doc);
    EXPECT_EQ (preset.getLastModificationTime(), docTime);
    EXPECT_TRUE (PackStore::packsFile (folder).existsAsFile());
    EXPECT_FALSE (TagStore::tagsFile().exists());   // nothing new to learn
    auto side = librarytest::parse (folder.getChildFile ("Same.pmeta"));
    EXPECT_EQ (side->getStringAttribute ("comment"), "new comment");
    EXPECT_EQ (side->getStringAttribute ("profil"), "doux");

    // A pack that is not declared gets declared; an empty one leaves every pack.
    EditionPreset::appliquer (preset, "Same", m, "Fresh", w.callback());
    EXPECT_EQ (PackStore::packOf (folder, "Same"), "Fresh");
    EXPECT_TRUE (PackStore::declaredPacks (folder).contains ("Fresh"));
    EditionPreset::appliquer (preset, "Same", m, {}, w.callback());
    EXPECT_EQ (PackStore::packOf (folder, "Same"), "");
    // The same Warnings object served all three edits, so this covers the last two as well.
    EXPECT_TRUE (w.seen.isEmpty());
    previews().deleteRecursively();
}
