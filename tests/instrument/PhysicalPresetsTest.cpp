// The PHYSICAL tab's model presets and model changes without a window: the typed name kept when
// the file name is made legal, the root read without regard to case, a preset of another model
// switching the edited layer first, New, the chooser's counts, a failed write keeping the old file
// and name, the save hook, and the on state carried over to a new model.
#include "core/settings/Produits.h"
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PhysicalSide.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/operations/PhysicalPresets.h"
#include "state/generators/NommagePhysique.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct PhysicalPresetsTest : ::testing::Test
{
    void SetUp() override
    {
        for (int m = 0; m < 7; ++m)
        {
            auto d = PlimPhysique::dossierPresets (m);
            // A run that stopped inside the read-only part of the failed-write test leaves a
            // folder whose files cannot be deleted, so write permission is restored through the
            // whole tree first.
            d.setReadOnly (false, true);
            d.deleteRecursively();
        }
    }

    PhysiqueEngine& engine (int m) { return physical.physiqueEngines[(size_t) m]; }
    // The switch is kept as a float parameter; anything above one half counts as on.
    bool on (int m) { return engine (m).params.get (PhysIdx::enabled) > 0.5f; }
    // Puts a model on the edited layer and on the page by setting both values directly. Unlike
    // chooseModel it carries no on state over, so a test starts from exactly the engine states it
    // sets.
    void show (int m)
    {
        physical.layerPhysModel[(size_t) physical.physEditLayer.load()] = m;
        physical.modelShown = m;
    }

    OwnedProcessor owned;
    OndavellProcessor& p = *owned;
    // Built after the processor it looks into; the reference above must be bound first.
    PhysicalSide physical { p };
};

juce::File write (const juce::File& f, const juce::String& text)
{
    // Makes the missing parents too, so a path such as "Upright.xml/keep.txt" turns "Upright.xml"
    // into a folder.
    f.getParentDirectory().createDirectory();
    f.replaceWithText (text);
    return f;
}
} // namespace

TEST_F (PhysicalPresetsTest, ALegalFileNameKeepsTheTypedName)
{
    show (ModelePhysique::flute);
    // Holds a colon, a slash and a question mark, none of which may reach the file name.
    const juce::String typed ("Air: Soft/Low?");
    juce::File written;
    // The empty braces mean no save hook; the last argument receives the file that was really
    // written.
    ASSERT_TRUE (PhysicalPresets::save (p, typed, {}, &written).wasOk());
    EXPECT_EQ (written, PlimPhysique::dossierPresets (ModelePhysique::flute).getChildFile (juce::File::createLegalFileName (typed) + ".xml"));
    EXPECT_FALSE (written.getFileName().containsAnyOf (":/?"));
    const auto root = juce::parseXML (written);
    ASSERT_NE (root, nullptr);
    // The name must be the first attribute of the root, not merely present.
    EXPECT_EQ (root->getAttributeName (0), "name");
    // The document and the engine keep the typed text; the legal form appears in the file name
    // alone.
    EXPECT_EQ (root->getStringAttribute ("name"), typed);
    EXPECT_EQ (engine (ModelePhysique::flute).nomPreset, typed);

    // A name with nothing a file name can keep is refused, the engine's name unchanged.
    EXPECT_TRUE (PhysicalPresets::save (p, "///", {}).failed());
    EXPECT_EQ (engine (ModelePhysique::flute).nomPreset, typed);
}

TEST_F (PhysicalPresetsTest, TheSaveHookWritesIntoTheRoot)
{
    show (ModelePhysique::objects);
    juce::File written;
    // The hook gets the root before it is written, which is why the child it adds is found in the
    // file.
    ASSERT_TRUE (PhysicalPresets::save (p, "Hooked", [] (juce::XmlElement& root) { root.createNewChildElement ("GlobalMod"); },
                                        &written).wasOk());
    const auto root = juce::parseXML (written);
    ASSERT_NE (root, nullptr);
    EXPECT_NE (root->getChildByName ("GlobalMod"), nullptr);
    EXPECT_EQ (written.getParentDirectory().getFileName(), "PhysicalPresets");
}

TEST_F (PhysicalPresetsTest, RootComparedWithoutCaseAndRefusalsSayWhy)
{
    show (ModelePhysique::sax);
    juce::File saved;
    ASSERT_TRUE (PhysicalPresets::save (p, "Reed", {}, &saved).wasOk());
    // Every occurrence is replaced, opening and closing tag alike, so the document stays well
    // formed and differs just in the case of its root.
    const auto lower = write (saved.getSiblingFile ("lower.xml"), saved.loadFileAsString().replace ("PhysicalPreset", "physicalpreset"));
    // Switched off so that the on state seen after the load can come from nothing but the load.
    engine (ModelePhysique::sax).params.set (PhysIdx::enabled, 0.0f);
    EXPECT_TRUE (PhysicalPresets::load (p, lower, {}).wasOk());
    EXPECT_TRUE (on (ModelePhysique::sax));
    // The document still says "Reed"; after a load the engine is named after the file instead.
    EXPECT_EQ (engine (ModelePhysique::sax).nomPreset, "lower");

    // One case for each way to be refused: another root, a document cut short, and no file at all.
    // A null text means that the file is not written.
    const struct { const char* file; const char* text; const char* reason; } cases[] {
        { "other.xml", "<?xml version=\"1.0\"?><SynthPreset/>", "not PhysicalPreset" },
        { "cut.xml", "<?xml version=\"1.0\"?><PhysicalPreset model=\"epiano\"", "not an XML document" },
        { "missing.xml", nullptr, "does not exist" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        auto f = saved.getSiblingFile (c.file);
        if (c.text != nullptr)
            write (f, c.text);
        const auto r = PhysicalPresets::load (p, f, {});
        ASSERT_TRUE (r.failed());
        // The user has to learn both which file was refused and why, so the message must hold the
        // two.
        EXPECT_TRUE (r.getErrorMessage().contains (c.file)) << r.getErrorMessage();
        EXPECT_TRUE (r.getErrorMessage().contains (c.reason)) << r.getErrorMessage();
        // The cut file even names the e-piano as its model, yet the sax must stay on show.
        EXPECT_EQ (physical.modelShown.load(), (int) ModelePhysique::sax) << "a refused file switches no model";
    }
}

TEST_F (PhysicalPresetsTest, AnEPianoPresetWhileTheSaxShowsSwitchesTheLayerFirst)
{
    show (ModelePhysique::epiano);
    juce::File ep;
    // 0.25 goes into the file; afterwards the engine is moved to 0.9 and switched off, so finding
    // 0.25 and an engine that is on proves that the load brought them.
    engine (ModelePhysique::epiano).params.set (PhysIdx::outLevel, 0.25f);
    ASSERT_TRUE (PhysicalPresets::save (p, "Tines", {}, &ep).wasOk());
    engine (ModelePhysique::epiano).params.set (PhysIdx::outLevel, 0.9f);
    engine (ModelePhysique::epiano).params.set (PhysIdx::enabled, 0.0f);

    // Layer 2 plays the sax; no layer plays the e-piano.
    for (size_t i = 0; i < 4; ++i)
        physical.layerPhysModel[i] = (int) i == 1 ? (int) ModelePhysique::sax : (int) ModelePhysique::guitar;
    // Layers count from 0 here, so 1 is the second layer, the one given the sax above.
    physical.physEditLayer = 1;
    physical.modelShown = ModelePhysique::sax;
    int seenModel = -1;
    // The hook notes which model is on show at the moment it runs. It starts from -1, so a hook
    // that is not called fails the next check as well.
    ASSERT_TRUE (PhysicalPresets::load (p, ep, [&] (const juce::XmlElement&) { seenModel = physical.modelShown.load(); }).wasOk());
    EXPECT_EQ (seenModel, (int) ModelePhysique::epiano) << "the layer switched before the file was read";
    EXPECT_EQ (physical.layerPhysModel[1].load(), (int) ModelePhysique::epiano);
    EXPECT_EQ (physical.modelShown.load(), (int) ModelePhysique::epiano);
    EXPECT_TRUE (on (ModelePhysique::epiano));
    EXPECT_FLOAT_EQ (engine (ModelePhysique::epiano).params.get (PhysIdx::outLevel), 0.25f);
    EXPECT_EQ (engine (ModelePhysique::epiano).nomPreset, "Tines");
}

TEST_F (PhysicalPresetsTest, NewOnTheGuitar)
{
    show (ModelePhysique::guitar);
    auto& g = engine (ModelePhysique::guitar);
    g.nomPreset = "Old";
    // Half the start value plus 0.01 differs from the start value even when that is 0: 0 gives
    // 0.01 and 0.8 gives 0.41. The reset therefore has something to undo.
    g.params.set (PhysIdx::outLevel, PhysicalStartValues::depart (g.getModele(), PhysIdx::outLevel) * 0.5f + 0.01f);
    g.params.set (PhysIdx::enabled, 0.0f);
    // Takes no model: it works on the one on show, so show() has to come first.
    PhysicalPresets::reset (p);
    EXPECT_FLOAT_EQ (g.params.get (PhysIdx::outLevel), PhysicalStartValues::depart (g.getModele(), PhysIdx::outLevel));
    EXPECT_TRUE (on (ModelePhysique::guitar));
    EXPECT_TRUE (g.nomPreset.isEmpty());
}

TEST_F (PhysicalPresetsTest, CountsIgnorePacksAndSubFolders)
{
    const auto folder = PlimPhysique::dossierPresets (ModelePhysique::brass);
    // Of these five files two count: Packs.xml is left out by name, notes.txt by its extension and
    // Three.xml because it lies in a sub-folder.
    for (auto name : { "Packs.xml", "One.xml", "Two.xml", "notes.txt", "Sub/Three.xml" })
        write (folder.getChildFile (name), "<PhysicalPreset/>");
    EXPECT_EQ (PhysicalPresets::count (ModelePhysique::brass), 2);
    // SetUp deleted this model's folder and nothing here made it again.
    EXPECT_EQ (PhysicalPresets::count (ModelePhysique::flute), 0) << "a missing folder counts none";
}

TEST_F (PhysicalPresetsTest, AFailedWriteKeepsTheOldFileAndName)
{
    show (ModelePhysique::piano);
    juce::File written;
    ASSERT_TRUE (PhysicalPresets::save (p, "Grand", {}, &written).wasOk());
    const auto before = written.loadFileAsString();
    const auto folder = written.getParentDirectory();
    // The engine now differs from what "Grand" holds, so a failed save that still touched the file
    // would show in the comparison with `before`.
    engine (ModelePhysique::piano).params.set (PhysIdx::outLevel, 0.1f);

    // A folder standing where the file would go cannot be replaced by the file.
    const auto blocker = write (folder.getChildFile ("Upright.xml").getChildFile ("keep.txt"), "kept");
    auto r = PhysicalPresets::save (p, "Upright", {});
    EXPECT_TRUE (r.failed());
    // The message gives the full path, so the user can see what stands in the way.
    EXPECT_TRUE (r.getErrorMessage().contains (folder.getChildFile ("Upright.xml").getFullPathName())) << r.getErrorMessage();
    EXPECT_EQ (blocker.loadFileAsString(), "kept");
    // The new name is taken once the file is written; a failed save must not leave the engine
    // named after a preset that does not exist.
    EXPECT_EQ (engine (ModelePhysique::piano).nomPreset, "Grand");

    // A read-only folder (not for root, who writes anyway).
    if (::geteuid() != 0)
    {
        // Reading and entering stay allowed but no file can be created or renamed in the folder.
        // The mode is put back right after the save, before the checks.
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0555), 0);
        r = PhysicalPresets::save (p, "Grand", {});
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        EXPECT_TRUE (r.failed());
        EXPECT_EQ (written.loadFileAsString(), before);
        EXPECT_EQ (engine (ModelePhysique::piano).nomPreset, "Grand");
    }
    // The one file is Grand.xml. Upright.xml is a folder and is not counted, so a temporary file
    // left by either failed save would make it two.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left behind";
}

TEST_F (PhysicalPresetsTest, TheOnStateCarriesOverUnlessTheModelAlreadySounds)
{
    struct Case { bool shownOn, fluteOn, fluteInALayer, expectFluteOn; };
    // In the first two cases no layer plays the flute, so it takes the state of the model shown,
    // on or off. In the last two a layer holds it, and then it keeps an on state but not an off
    // one.
    const Case cases[] {
        { true, false, false, true },
        { false, true, false, false },
        { false, true, true, true },    // flute sounds in layer 3: its state is its own
        { true, false, true, true },    // flute in a layer but off: it takes the on state
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.shownOn << c.fluteOn << c.fluteInALayer);
        // Each layer starts every case with its own model, 0 to 3, which also removes the flute
        // that the previous case chose.
        for (size_t i = 0; i < 4; ++i)
            physical.layerPhysModel[i] = (int) i;
        if (c.fluteInALayer)
            physical.layerPhysModel[2] = ModelePhysique::flute;
        // The edited layer is the first, which holds model 0, so model 0 is the one whose on state
        // may be carried over.
        physical.physEditLayer = 0;
        physical.modelShown = 0;
        engine (0).params.set (PhysIdx::enabled, c.shownOn ? 1.0f : 0.0f);
        engine (ModelePhysique::flute).params.set (PhysIdx::enabled, c.fluteOn ? 1.0f : 0.0f);
        PhysicalPresets::chooseModel (p, ModelePhysique::flute);
        EXPECT_EQ (on (ModelePhysique::flute), c.expectFluteOn);
    }
    // The model shown already: nothing happens.
    engine (ModelePhysique::flute).params.set (PhysIdx::enabled, 0.0f);
    // Model 0 is on and the flute is off: had the choice gone through a second time, an on state
    // could have been carried into the flute.
    engine (0).params.set (PhysIdx::enabled, 1.0f);
    physical.modelShown = ModelePhysique::flute;
    PhysicalPresets::chooseModel (p, ModelePhysique::flute);
    EXPECT_FALSE (on (ModelePhysique::flute));
}
