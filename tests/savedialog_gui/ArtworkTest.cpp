/*
 * Runs the save dialog's picture handling against real files in a temporary folder: choosing,
 * dropping, removing and confirming. A test places any existing artwork first, then builds the
 * dialog, acts on it and calls confirm; the outcome is read from the folder and from what
 * onConfirm received. The artwork must be settled on disk before onConfirm runs, so its state is
 * recorded inside that callback. The last two tests need no folder and check the star's geometry
 * and the framer's painting.
 */
#include "support/GuiTestSupport.h"
#include "SaveDialogTestUtil.h"
#include "ui/savedialog/PresetSaveBox.h"
#include "online/Illustration.h"
#include <gtest/gtest.h>

namespace
{
using savedialogtest::child;

/** A presets folder of its own under the area's temporary folder, removed afterwards. */
struct Folder
{
    // `dir` already has its name here, since member initialisers run before the constructor's
    // body. A copy of this object would delete the same directory a second time.
    Folder() { dir.createDirectory(); }
    ~Folder() { dir.deleteRecursively(); }

    /** Writes a `w` x `h` PNG of one colour. */
    juce::File png (const juce::String& name, int w, int h, juce::Colour colour) const
    {
        juce::Image img (juce::Image::RGB, w, h, true);
        img.clear (img.getBounds(), colour);
        auto f = dir.getChildFile (name);
        // Lets `name` contain a subfolder.
        f.getParentDirectory().createDirectory();
        juce::FileOutputStream out (f);
        // A FileOutputStream opens an existing file at its end. Rewinding and truncating makes a
        // second picture under the same name replace the first instead of being appended to it.
        // The stream is flushed when it is destroyed on return, so the caller gets a complete
        // file.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (img, out);
        return f;
    }

    // The random suffix keeps tests that run side by side out of each other's folders.
    juce::File dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("artwork-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
};

// Filled by onConfirm through a reference, so it must outlive the dialog; the tests declare it
// first.
struct Outcome
{
    juce::String name;
    PluginPresetMeta meta;
    bool artworkAtConfirm = false;   // whether the new name's artwork existed when onConfirm ran
};

// Artwork that the dialog should show at opening has to be in `folder` before this call, because
// setDossierPresets is what points the dialog at it. `dir` is captured by value, `run` by
// reference.
std::unique_ptr<PresetSaveBox> box (const Folder& folder, const juce::String& name, PresetSaveBox::Mode mode, Outcome& run)
{
    auto b = std::make_unique<PresetSaveBox> (name, PluginPresetMeta(), mode, juce::StringArray(), juce::String(),
                                              std::make_unique<savedialogtest::HeldAssistant>());
    b->onConfirm = [&run, dir = folder.dir] (const juce::String& n, const PluginPresetMeta& m, const juce::String&)
    {
        run.name = n;
        run.meta = m;
        run.artworkAtConfirm = Illustration::trouver (dir, n).existsAsFile();
    };
    b->getArtwork().setDossierPresets (folder.dir);
    return b;
}
} // namespace

TEST (SaveDialogArtwork, ConfirmInstallsOrRemovesTheArtwork)
{
    struct Case
    {
        const char* why;
        PresetSaveBox::Mode mode;
        const char* typed;
        bool choose, remove;
        // Whether artwork must exist afterwards under the typed name and under "A". The second is
        // checked when the two names differ.
        bool newHasArt, oldHasArt;
    };
    // The first and third rows differ in mode alone: editing renames the preset, so nothing stays
    // under "A", while saving under another name leaves A's picture where it was.
    const Case cases[] = {
        { "edit rename with a new picture", PresetSaveBox::Mode::edit, "B", true, false, true, false },
        { "edit rename with REMOVE", PresetSaveBox::Mode::edit, "B", false, true, false, false },
        { "save under another name", PresetSaveBox::Mode::save, "B", true, false, true, true },
        { "save, same name, REMOVE", PresetSaveBox::Mode::save, "A", false, true, false, false },
        { "nothing changed", PresetSaveBox::Mode::edit, "A", false, false, true, true },
    };
    for (const auto& c : cases)
    {
        Folder folder;
        ASSERT_TRUE (Illustration::poser (folder.dir, "A", folder.png ("a-src.png", 300, 200, juce::Colours::red)));
        Outcome run;
        auto b = box (folder, "A", c.mode, run);
        auto* remove = child<juce::Button> (*b, "removeImageButton");
        ASSERT_NE (remove, nullptr);
        EXPECT_TRUE (b->getArtwork().getFramer().getPicture().isValid()) << c.why;
        EXPECT_TRUE (remove->isEnabled()) << c.why;
        if (c.choose)
        {
            b->getArtwork().choisirImage (folder.png ("new.png", 1000, 1000, juce::Colours::blue));
            auto& framer = b->getArtwork().getFramer();
            // Without this step the framing would stay at its default and the stored text would be
            // empty. Half a wheel unit takes the zoom from 0.5 to 0.350 and shifts the centre.
            framer.mouseWheelMove (savedialogtest::eventAt (framer, {}), { 0.0f, 0.5f, false, false, false });
        }
        // triggerClick posts the click instead of running it at once, so removeImage is also
        // called directly to have the removal in place before confirm.
        if (c.remove)
            remove->triggerClick(), b->getArtwork().removeImage();
        b->setTypedName (c.typed);
        b->confirm();
        const auto newName = juce::String (c.typed);
        EXPECT_EQ (run.name, newName) << c.why;
        EXPECT_EQ (run.artworkAtConfirm, c.newHasArt) << c.why;
        EXPECT_EQ (Illustration::trouver (folder.dir, newName).existsAsFile(), c.newHasArt) << c.why;
        if (newName != "A")
            EXPECT_EQ (Illustration::trouver (folder.dir, "A").existsAsFile(), c.oldHasArt) << c.why;
        // A wheel step away from the default framing is written; a removed picture writes none.
        EXPECT_EQ (run.meta.recadrage, c.choose ? juce::String ("0.575,0.299,0.350") : juce::String()) << c.why;
    }
}

TEST (SaveDialogArtwork, UnreadablePictureKeepsTheOldArtworkAndSaysSo)
{
    Folder folder;
    ASSERT_TRUE (Illustration::poser (folder.dir, "A", folder.png ("a-src.png", 300, 200, juce::Colours::red)));
    // A's artwork is compared byte for byte, so even a re-encoded copy of the same picture would
    // fail.
    juce::MemoryBlock old, after;
    ASSERT_TRUE (Illustration::trouver (folder.dir, "A").loadFileAsData (old));
    // The extension is that of a picture but the content cannot be decoded, so the failure comes
    // from reading the file and not from its name.
    auto bad = folder.dir.getChildFile ("broken.png");
    ASSERT_TRUE (bad.replaceWithText ("not a picture"));
    Outcome run;
    auto b = box (folder, "A", PresetSaveBox::Mode::edit, run);
    b->getArtwork().choisirImage (bad);
    EXPECT_FALSE (b->getArtwork().getFramer().getPicture().isValid());
    // The framer has nothing to show, yet the removal button stays active.
    EXPECT_TRUE (child<juce::Button> (*b, "removeImageButton")->isEnabled());
    auto* hint = child<juce::Label> (*b, "artworkHint");
    EXPECT_TRUE (hint->getText().contains ("broken.png")) << hint->getText();
    b->setTypedName ("B");
    b->confirm();
    EXPECT_EQ (run.name, "B");
    EXPECT_EQ (run.meta.recadrage, "");
    // Unlike a rename with a readable picture, this one leaves A's file in place and installs
    // nothing under B.
    ASSERT_TRUE (Illustration::trouver (folder.dir, "A").loadFileAsData (after));
    EXPECT_EQ (after, old);
    EXPECT_FALSE (Illustration::trouver (folder.dir, "B").existsAsFile());
}

TEST (SaveDialogArtwork, DropsTakeTheFirstPictureOnly)
{
    Folder folder;
    Outcome run;
    auto b = box (folder, "A", PresetSaveBox::Mode::save, run);
    EXPECT_FALSE (b->getArtwork().getFramer().getPicture().isValid());
    const auto text = folder.dir.getChildFile ("notes.txt").getFullPathName();
    // The extension in capitals must be recognised too. The width of 400 later identifies this
    // picture in the framer.
    const auto png = folder.png ("COVER.PNG", 400, 100, juce::Colours::green).getFullPathName();
    // A drag without a picture is refused; one picture among other files is enough to accept it.
    EXPECT_FALSE (b->isInterestedInFileDrag ({ text }));
    EXPECT_TRUE (b->isInterestedInFileDrag ({ text, png }));
    b->fileDragEnter ({ png }, 5, 5);
    EXPECT_TRUE (b->isFileHovering());
    // The text file comes first and has to be skipped. The drop also ends the hover state that
    // fileDragEnter began.
    b->filesDropped ({ text, png }, 5, 5);
    EXPECT_FALSE (b->isFileHovering());
    EXPECT_EQ (b->getArtwork().getFramer().getPicture().getWidth(), 400);
    b->confirm();
    EXPECT_TRUE (Illustration::trouver (folder.dir, "A").existsAsFile());
}

TEST (SaveDialogArtwork, StarFitsItsButton)
{
    // 32 x 28: inner area 26 x 22, so an outer radius of 11 centred at (16, 14), first point up.
    const auto star = PresetStarButton::starPath (32, 28).getBounds();
    // The top point lies at 14 - 11 = 3.
    EXPECT_NEAR (star.getY(), 3.0f, 1e-3);
    EXPECT_NEAR (star.getCentreX(), 16.0f, 1e-3);
    // The widest points sit 72 degrees (0.4 pi) either side of the vertical, so the width is 2 *
    // 11 * sin 72, about 20.9, less than the full 22.
    EXPECT_NEAR (star.getWidth(), 22.0f * std::sin (juce::MathConstants<float>::pi * 0.4f), 1e-2);
}

TEST (SaveDialogArtwork, FramerShowsThePictureRightOfTheShade)
{
    ApercuRecadrage framer;
    framer.setSize (262, 100);
    // A single flat colour makes the sampled pixel independent of which part of the picture the
    // framing shows.
    juce::Image red (juce::Image::RGB, 1000, 1000, true);
    red.clear (red.getBounds(), juce::Colours::red);
    framer.setPicture (red);
    const auto shot = guitest::paint (framer);
    EXPECT_TRUE (guitest::near (shot.getPixelAt (240, 50), juce::Colours::red, 8)) << guitest::hex (shot.getPixelAt (240, 50));
    EXPECT_TRUE (guitest::near (shot.getPixelAt (10, 50), juce::Colour (0xff0b1117), 8)) << guitest::hex (shot.getPixelAt (10, 50));
}
