// Files dropped on the editor's window and its key shortcuts, sent through the window's peer as
// the desktop sends them: which file of a drop loads, the status texts, the drag refused for other
// files, Ctrl+I's inspector (one for the editor's life, closed only by its button), the keys that
// fall through, and the batch run's drop and key actions.
#include "instrument/FrontPanelSide.h"
#include "instrument/SoundEngines.h"
#include "presets_gui/PresetLoadFixture.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/document/PresetFile.h"
#include "ui/inspect/ComponentInspector.h"
#include "ui/kit/PeerInput.h"
#include "ui/sampler/SamplerPage.h"

namespace
{
struct KeysDropsTest : PresetLoadFixture
{
    KeysDropsTest() : PresetLoadFixture ("keysdrops", { "/usr/share/sounds/sf2/TimGM6mb.sf2" }) {}

    juce::File copyOfBank (const juce::String& name)
    {
        const auto f = dir.getChildFile (name);
        if (! f.existsAsFile())
        {
            EXPECT_TRUE (bank.copyFileTo (f));
        }
        return f;
    }

    juce::File presetFile (const juce::String& name)
    {
        const auto f = dir.getChildFile (name + ".xml");
        EXPECT_TRUE (PresetFile::ecrire (h->processor, f, name).wasOk());
        return f;
    }

    /** Drops the files through the peer and runs the loop until the status changes (or a while). */
    bool drop (const juce::StringArray& files)
    {
        const auto before = ed().getStatusLine().getText();
        if (! PeerInput::drop (ed(), files))
            return false;
        guitest::runUntil ([&] { return ed().getStatusLine().getText() != before; }, 5000);
        return true;
    }

    bool key (const juce::KeyPress& k) { return PeerInput::press (ed(), k); }

    const juce::File bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
};
} // namespace

TEST_F (KeysDropsTest, TheFirstSoundFontOfADropGoesIntoTheEditedLayer)
{
    const auto upper = copyOfBank ("Strings.SF2");
    const auto other = copyOfBank ("Other.sf2");
    const auto xml = presetFile ("Dropped");
    FrontPanelSide (h->processor).presetFacade = "/x/Current.xml";

    struct Case { const char* what; int layer; juce::StringArray files; juce::File loaded; juce::String status; };
    const Case cases[] = {
        { "upper-case extension", 1, { upper.getFullPathName() }, upper, "L2: Strings.SF2" },
        { "preset file first", 0, { xml.getFullPathName(), other.getFullPathName() }, other, "L1: Other.sf2" },
        { "preset file last", 2, { upper.getFullPathName(), xml.getFullPathName() }, upper, "L3: Strings.SF2" },
        { "two SoundFonts", 3, { other.getFullPathName(), upper.getFullPathName() }, other, "L4: Other.sf2" },
    };
    for (const auto& c : cases)
    {
        ed().getSamplerPage().layerBar.switchEditLayer (c.layer);
        SoundEngines (h->processor).samplerLayers[(size_t) c.layer].sf2.clear();
        ASSERT_TRUE (drop (c.files)) << c.what;
        EXPECT_EQ (ed().getStatusLine().getText(), c.status) << c.what;
        EXPECT_EQ (juce::File (SoundEngines (h->processor).samplerLayers[(size_t) c.layer].sf2), c.loaded) << c.what;
        EXPECT_FALSE (SoundEngines (h->processor).samplerLayers[(size_t) c.layer].parser.presets.empty()) << c.what;
        // The preset file of the drop is not loaded, and the SoundFont, not the preset recorded
        // before, is what plays now.
        EXPECT_TRUE (FrontPanelSide (h->processor).presetFacade.isEmpty()) << c.what << ": " << FrontPanelSide (h->processor).presetFacade;
        FrontPanelSide (h->processor).presetFacade = "/x/Current.xml";
    }
}

TEST_F (KeysDropsTest, PresetDropsRefusedDragsAndTheLoadersErrorText)
{
    const auto xml = presetFile ("Dropped Preset");
    ASSERT_TRUE (drop ({ xml.getFullPathName(), dir.getChildFile ("note.wav").getFullPathName() }));
    ASSERT_TRUE (guitest::runUntil ([&] { return ed().getStatusLine().getText() == "Imported: Dropped Preset"; }, 5000)) << ed().getStatusLine().getText();
    EXPECT_EQ (FrontPanelSide (h->processor).presetFacade, xml.getFullPathName());

    // Only .sf2 and .xml interest the editor, whatever the case.
    struct Interest { juce::StringArray files; bool wanted; };
    const Interest interests[] = {
        { { "/a/b.wav" }, false }, { { "/a/b.WAV", "/a/c.flac" }, false }, { { "/a/b.wav", "/a/c.XML" }, true },
        { { "/a/B.Sf2" }, true }, { { "/a/sf2" }, false }, {}, };
    for (const auto& i : interests)
        EXPECT_EQ (ed().isInterestedInFileDrag (i.files), i.wanted) << i.files.joinIntoString (" ");
    EXPECT_FALSE (PeerInput::drop (ed(), { dir.getChildFile ("note.wav").getFullPathName() })) << "refused";

    // A SoundFont that does not load shows the loader's own words.
    const auto broken = dir.getChildFile ("broken.sf2");
    ASSERT_TRUE (broken.replaceWithText ("RIFF but not really a SoundFont"));
    juce::String expected;
    {
        SamplerEngine fresh;
        ASSERT_FALSE (fresh.loadSF2 (broken, expected));
    }
    ASSERT_TRUE (drop ({ broken.getFullPathName() }));
    EXPECT_EQ (ed().getStatusLine().getText(), "Error: " + expected);
    EXPECT_FALSE (expected.isEmpty());
}

TEST_F (KeysDropsTest, CtrlIOpensOneInspectorThatOnlyItsCloseButtonDeletes)
{
    ASSERT_EQ (ed().getKeys().getInspector(), nullptr);
    // Cmd is Ctrl on Linux: the shortcut is built with the command modifier, in either case.
    EXPECT_TRUE (key (juce::KeyPress ('i', juce::ModifierKeys::commandModifier, 0)));
    auto* first = ed().getKeys().getInspector();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->getWindow().isVisible());
    EXPECT_TRUE (first->inspectionActive());

    // The tree lists the editor's components with class, name and bounds.
    const auto rows = first->lignes();
    ASSERT_FALSE (rows.isEmpty());
    EXPECT_TRUE (rows[0].startsWith ("OndavellEditor \"OndavellEditor\" 0 0 1200 880")) << rows[0];
    EXPECT_TRUE (rows.joinIntoString ("\n").contains ("juce::Label \"statusLabel\"")) << rows.joinIntoString ("\n");
    // Bounds are where the component shows: the scaled content covers the window.
    EXPECT_TRUE (rows.contains ("  juce::Component \"content\" 0 0 1200 880")) << rows.joinIntoString ("\n");

    // The component under the mouse is outlined.
    auto* status = h->find ("statusLabel");
    ASSERT_NE (status, nullptr);
    first->outlineAt (ed().getLocalPoint (status, status->getLocalBounds().getCentre()));
    EXPECT_EQ (first->outlinedComponent(), status);

    // Hidden, then Ctrl+I again: the same inspector comes back.
    first->getWindow().setVisible (false);
    EXPECT_TRUE (key (juce::KeyPress ('I', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (ed().getKeys().getInspector(), first);
    EXPECT_TRUE (first->getWindow().isVisible());

    // Keys that are not the shortcut fall through (Ctrl+Alt+B folds the presets panel now), and so
    // does Escape while no explorer is open.
    struct Fall { const char* what; juce::KeyPress key; };
    const Fall falls[] = {
        { "ctrl+shift+i", juce::KeyPress ('i', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0) },
        { "plain i", juce::KeyPress ('i') },
        { "escape", juce::KeyPress (juce::KeyPress::escapeKey) },
    };
    for (const auto& f : falls)
        EXPECT_FALSE (ed().keyPressed (f.key)) << f.what;

    // Its close button hands over; the editor deletes it on a later turn.
    first->getWindow().closeButtonPressed();
    EXPECT_EQ (ed().getKeys().getInspector(), first);
    ASSERT_TRUE (guitest::runUntil ([&] { return ed().getKeys().getInspector() == nullptr; }));
    EXPECT_TRUE (key (juce::KeyPress ('i', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_NE (ed().getKeys().getInspector(), nullptr) << "a new one after the close";
}

TEST_F (KeysDropsTest, KeyDescriptionsOfTheBatchRun)
{
    struct Case { const char* text; juce::KeyPress key; };
    const Case cases[] = {
        { "ctrl+i", juce::KeyPress ('i', juce::ModifierKeys::commandModifier, 0) },
        { "Cmd + Shift + Z", juce::KeyPress ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0) },
        { "alt+ctrl+b", juce::KeyPress ('b', juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier, 0) },
        { "escape", juce::KeyPress (juce::KeyPress::escapeKey) },
        { "f5", juce::KeyPress (juce::KeyPress::F5Key) },
    };
    for (const auto& c : cases)
    {
        juce::String erreur;
        const auto k = PeerInput::parseKey (c.text, erreur);
        EXPECT_EQ (k, c.key) << c.text << " " << erreur;
    }
    for (const char* bad : { "", "ctrl+", "hyper+i", "ctrl+nothing", "f13" })
    {
        juce::String erreur;
        EXPECT_FALSE (PeerInput::parseKey (bad, erreur).isValid()) << bad;
        EXPECT_TRUE (erreur.isNotEmpty()) << bad;
    }

    const auto f = copyOfBank ("Batch.sf2");
    // A refused drop fails the run (exit 1) where it comes, after the actions before it.
    dir.getChildFile ("a.wav").replaceWithText ("not taken by the editor");
    const auto r = testsupport::runProgram ({ ONDAVELL_APP_BINARY, "--do", "key:ctrl+i", "--do", "key:ctrl+k", "--do",
                                              "drop:" + f.getFullPathName(), "--do",
                                              "drop:" + dir.getChildFile ("a.wav").getFullPathName(), "--quit" });
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("key: not used")) << "an unbound key falls through: " << r.output;
    EXPECT_TRUE (r.output.contains ("drop: refused")) << r.output;
    EXPECT_TRUE (r.output.contains ("status: L1: Batch.sf2")) << r.output;
}
