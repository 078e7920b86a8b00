// The OBJECTS page of the PHYSICAL tab: the dimming and enabling rules as transparency bytes, the
// scrolling at a short tab, the controls' contract (each writes only its own parameter, a refresh
// writes nothing), the object preset bars' alerts and the file drops handed to the capture flow.
#include "engines/physical/PhysiqueParams.h"
#include "instrument/operations/ObjectPresets.h"
#include "support/GuiTestSupport.h"
#include "ui/front/Aide.h"
#include "ui/physical/PhysiqueEditor.h"
#include "ObjectsPageFixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <set>

using namespace PhysIdx;

namespace
{
// Gives transparency, not opacity: 0 is fully visible. An alpha of 0.42 is byte 107 and so gives
// 148.
int octet (const juce::Component& c) { return 255 - juce::roundToInt (c.getAlpha() * 255.0f); }

// Copies each float's bits through memcpy, so two snapshots compare exactly, with no tolerance to
// hide a tiny write.
std::array<uint32_t, PhysiqueParams::nombre> releve (const PhysiqueParams& p)
{
    std::array<uint32_t, PhysiqueParams::nombre> r {};
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const float v = p.get (i);
        std::memcpy (&r[(size_t) i], &v, sizeof v);
    }
    return r;
}

// Looks only among the card's main cells and throws if the parameter has none there, so a test
// cannot go on with the wrong cell.
PhysiqueBriques::Cellule& cellule (ObjetUI& carte, int param)
{
    for (auto& c : carte.cellules)
        if (c->paramIndex == param)
            return *c;
    throw std::runtime_error ("no cell");
}

} // namespace

TEST_F (ObjectsPageTest, StateRulesAsTransparencyBytes)
{
    // Expected transparency of one sample control per group: a cell of each card (also used for
    // A's map and B's drawing), the link buttons and the balance slider.
    struct Cas
    {
        const char* what;
        std::vector<std::pair<int, float>> set;
        int cardA, cardB, links, balance;
    };
    // 148 is alpha 0.42, 140 is 0.45 and 207 is their product, 0.189. A card dims once, whether
    // the engine, its own switch or both are off. The links dim by 0.45 when one object is off,
    // and by 0.42 more with the engine. The balance follows the engine alone.
    const Cas cases[] = {
        { "all on", { { enabled, 1 }, { aOn, 1 }, { bOn, 1 } }, 0, 0, 0, 0 },
        { "engine off", { { enabled, 0 }, { aOn, 1 }, { bOn, 1 } }, 148, 148, 148, 148 },
        { "A off", { { enabled, 1 }, { aOn, 0 }, { bOn, 1 } }, 148, 0, 140, 0 },
        { "engine and B off", { { enabled, 0 }, { aOn, 1 }, { bOn, 0 } }, 148, 148, 207, 148 },
    };
    for (const auto& c : cases)
    {
        regler (c.set);
        EXPECT_EQ (octet (cellule (*page->cardA, aDecay)), c.cardA) << c.what;
        EXPECT_EQ (octet (cellule (*page->cardB, bDecay)), c.cardB) << c.what;
        EXPECT_EQ (octet (page->cardA->carte), c.cardA) << c.what;
        EXPECT_EQ (octet (page->cardB->vue), c.cardB) << c.what;
        EXPECT_EQ (octet (page->lienFrappe), c.links) << c.what;
        EXPECT_EQ (octet (page->glissiereBalance), c.balance) << c.what;
    }

    // Types: PIPE disables POINT and SPREAD; STRING alone enables STIFF and BEAT; CAPTURE hides them.
    regler ({ { enabled, 1 }, { aType, 5 }, { bType, 0 } });
    EXPECT_TRUE (cellule (*page->cardA, aHit).inactive);
    EXPECT_TRUE (cellule (*page->cardA, aShape).inactive);
    EXPECT_TRUE (cellule (*page->cardA, aStiff).inactive);
    EXPECT_FALSE (cellule (*page->cardB, bHit).inactive);
    // SPREAD is inactive on a STRING as well as on a PIPE, whereas POINT stays active on a STRING.
    EXPECT_TRUE (cellule (*page->cardB, bShape).inactive);
    EXPECT_FALSE (cellule (*page->cardB, bStiff).inactive);
    EXPECT_TRUE (cellule (*page->cardB, bBeat).slider.isEnabled());
    EXPECT_TRUE (page->cardB->puces[0]->getToggleState());   // STRING chip
    regler ({ { bType, 7 } });
    EXPECT_FALSE (cellule (*page->cardB, bStiff).isVisible());
    // A chip's place is not its type number: type 7 lights chip 6, and type 4 lights chip 1.
    EXPECT_TRUE (page->cardB->puces[6]->getToggleState());
    regler ({ { serie, 1 } });
    EXPECT_TRUE (page->lienEntraine.getToggleState());
}

TEST_F (ObjectsPageTest, OnOffDimsThePageAndShortTabScrolls)
{
    tab->setSize (1172, 700);
    // The click toggles the button, so the test needs it on to begin with. SetUp switches the
    // engine on.
    ASSERT_TRUE (tab->boutonOn.getToggleState());
    ASSERT_TRUE (guitest::click (tab->boutonOn));
    EXPECT_EQ (objets().params.get (enabled), 0.0f);
    EXPECT_EQ (octet (cellule (*page->cardA, aDecay)), 148);   // 0.42
    EXPECT_EQ (octet (*page->cellulesMix[0]), 148);
    EXPECT_EQ (octet (page->jeu->fader), 148);
    EXPECT_TRUE (cellule (*page->cardA, aDecay).slider.isEnabled()) << "dimmed controls stay usable";

    // The tab is shorter than the page: the page scrolls and its last row can be reached.
    EXPECT_EQ (page->contenu.getHeight(), PageObjets::minHeight);
    EXPECT_LT (page->getHeight(), PageObjets::minHeight);
    const auto bas = page->jeu->getBoundsInParent().getBottom();
    EXPECT_LE (bas, PageObjets::minHeight);
    // Asks for a position beyond the end. The viewport stops at the last possible one, which
    // brings the bottom of the page into view.
    page->defilement.setViewPosition (0, PageObjets::minHeight);
    EXPECT_GE (page->defilement.getViewPositionY() + page->defilement.getViewHeight(), bas);
    EXPECT_GT (page->defilement.getViewPositionY(), 0);
}

// Moves each slider once and compares all parameters before and after, then checks that a refresh
// leaves every bit alone.
TEST_F (ObjectsPageTest, EachControlWritesOnlyItsOwnParameterAndRefreshWritesNothing)
{
    std::set<juce::String> ids;
    std::vector<PhysiqueBriques::Cellule*> toutes;
    for (auto* carte : { page->cardA.get(), page->cardB.get() })
        for (auto* groupe : { &carte->cellules, &carte->cellulesCapture })
            for (auto& c : *groupe)
                toutes.push_back (c.get());
    for (auto* c : page->cellulesMix)
        toutes.push_back (c);
    std::vector<std::pair<ModulatableSlider*, int>> controles;
    for (auto* c : toutes)
        controles.push_back ({ &c->slider, c->paramIndex });
    for (auto* carte : { page->cardA.get(), page->cardB.get() })
        for (auto* r : { &carte->aigus, &carte->couleur })
            controles.push_back ({ &r->slider, r->paramIndex });
    for (auto [slider, param] : controles)
    {
        EXPECT_TRUE (slider->paramId.startsWith ("phys_")) << slider->paramId;
        // insert reports false for an id already in the set, so two controls sharing one id are
        // caught here.
        EXPECT_TRUE (ids.insert (slider->paramId).second) << "twice: " << slider->paramId;
        // Taken anew for each control, so the writes of the controls before it do not count
        // against this one.
        auto avant = releve (objets().params);
        const auto& d = PhysiqueParams::desc (param);
        // 37 % of the way through the range, neither an end nor the middle: a range of -1 to 1
        // gives -0.26.
        const double cible = d.minimum + 0.37 * (d.maximum - d.minimum);
        // The synchronous notification runs the slider's listeners before it returns, so the
        // snapshot after it already holds the write.
        slider->setValue (cible, juce::sendNotificationSync);
        const auto apres = releve (objets().params);
        for (int i = 0; i < PhysiqueParams::nombre; ++i)
            if (i != param)
                EXPECT_EQ (apres[(size_t) i], avant[(size_t) i]) << slider->paramId << " wrote " << d.id;
        // Compared with the slider's own value and not with the target, because a slider with a
        // step rounds what it is given.
        EXPECT_NEAR (objets().params.get (param), slider->getValue(), 1e-4) << slider->paramId;
    }
    const auto avant = releve (objets().params);
    tab->syncFromParams();
    EXPECT_EQ (releve (objets().params), avant);
}

TEST_F (ObjectsPageTest, ObjectPresetBarsSaveIntoEitherCardAndAlertOnFailure)
{
    // Stands in for the alert windows and records them in asked. It has to exist before the first
    // save, or a failure would open a real dialog.
    guitest::FakeDialogs dialogs;
    regler ({ { aType, 4 }, { aDecay, 7.5f } });
    ASSERT_TRUE (page->cardA->enregistrer ("Drum").wasOk());
    EXPECT_EQ (objets().aPreset, "Drum");
    EXPECT_TRUE (dialogs.asked.empty());

    // B is switched off first, so that the switch found on after the load proves that loading
    // turns the object on.
    regler ({ { bOn, 0 } });
    ASSERT_TRUE (page->cardB->charger (ObjectPresets::folder().getChildFile ("Drum.xml")).wasOk());
    // The preset was saved from A and is read into B: its values land on the parameters of the
    // card that loads it.
    EXPECT_EQ (objets().params.get (bType), 4.0f);
    EXPECT_TRUE (page->cardB->marche.getToggleState());
    EXPECT_TRUE (page->cardB->puces[1]->getToggleState());   // SKIN

    // A folder in the way of the file: the alert names the file, the object keeps its name.
    ObjectPresets::folder().getChildFile ("Bad.xml").getChildFile ("x").create();
    // File::create also makes the parent folder, so Bad.xml is now a directory and no file of that
    // name can be written.
    EXPECT_TRUE (page->cardA->enregistrer ("Bad").failed());
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].title, "PRESET");
    EXPECT_TRUE (dialogs.asked[0].text.contains ("Bad.xml")) << dialogs.asked[0].text;
    EXPECT_EQ (objets().aPreset, "Drum");

    // A refused load is not silent.
    const auto model = ObjectPresets::folder().getChildFile ("model.xml");
    // Well-formed XML with another root element: the refusal must come from the kind of preset,
    // not from a parsing error.
    model.replaceWithText ("<PhysicalPreset/>");
    EXPECT_TRUE (page->cardA->charger (model).failed());
    // The list of alerts keeps growing, so this second failure is entry 1.
    ASSERT_EQ (dialogs.asked.size(), 2u);
    EXPECT_TRUE (dialogs.asked[1].text.contains ("not an object preset")) << dialogs.asked[1].text;
}

TEST_F (ObjectsPageTest, DropsGoToTheCardUnderThePointer)
{
    const juce::StringArray flac { "/tmp/bowl.flac" };
    page->onDrop = nullptr;
    EXPECT_FALSE (page->isInterestedInFileDrag (flac)) << "unset: no drop is taken";

    std::vector<std::pair<int, juce::String>> recus;
    // Records the object number and the first file, and returns true as a handler that accepts the
    // drop.
    page->onDrop = [&] (int o, const juce::StringArray& f) { recus.push_back ({ o, f[0] }); return true; };
    EXPECT_TRUE (page->isInterestedInFileDrag (flac));
    // Two sound files at once are refused: the page takes a single recording.
    EXPECT_FALSE (page->isInterestedInFileDrag ({ "/tmp/a.flac", "/tmp/b.flac" }));
    EXPECT_FALSE (page->isInterestedInFileDrag ({ "/tmp/notes.txt" })) << "only a sound file";

    // The card's zone is in the coordinates of the scrolled content, while a drop arrives in those
    // of the page. The conversion keeps the point on the card wherever the page is scrolled.
    const auto surB = page->getLocalPoint (&page->contenu, page->cardB->zone.getCentre());
    page->filesDropped (flac, surB.x, surB.y);
    ASSERT_EQ (recus.size(), 1u);
    // Object 1 is B, the card under the pointer.
    EXPECT_EQ (recus[0].first, 1);
    EXPECT_EQ (recus[0].second, "/tmp/bowl.flac");

    // With the FX chain shown the page is hidden and takes nothing.
    tab->montrer (false);
    EXPECT_FALSE (page->isInterestedInFileDrag (flac));
}

TEST_F (ObjectsPageTest, EveryNamedControlHasAHelpRow)
{
    int vus = 0;
    // A std::function and not an auto lambda, because the walk has to call itself for the children
    // of each component.
    std::function<void (juce::Component&)> parcourir = [&] (juce::Component& c)
    {
        for (auto* e : c.getChildren())
        {
            const auto nom = e->getName();
            if (nom.startsWith ("phys_"))
            {
                ++vus;
                EXPECT_NE (Aide::chercher (nom), nullptr) << nom;
            }
            parcourir (*e);
        }
    };
    parcourir (page->contenu);
    // At least 33 named controls must have been seen. Without this bound, a walk that met none
    // would pass without checking anything.
    EXPECT_GE (vus, 2 * 9 + 2 * 6 + 3);
}

// Drives the application as a separate process, so it does not use the fixture and repeats the
// display check and the cleaning of the preset folder.
TEST (ObjectsPageBatch, ObjectSaveAndLoadPrintAndTheTreeShowsTheCards)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    ObjectPresets::folder().deleteRecursively();
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects", "--do", "physical-set:aType=4,aDecay=7",
                                                       "--do", "object-save:A:Drum/2" });
    ASSERT_EQ (r.code, 0) << r.out;
    // The slash in Drum/2 cannot stand in a file name, so the expected path goes through JUCE's
    // own clean-up of illegal characters.
    const auto file = ObjectPresets::folder().getChildFile (juce::File::createLegalFileName ("Drum/2") + ".xml");
    EXPECT_TRUE (r.out.contains ("object preset: " + file.getFullPathName())) << r.out;
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "phys_type_skin")["toggle"]);

    // A new process loads what the first one saved, which shows that the preset really went
    // through the disk.
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects", "--do", "object-load:B:" + file.getFullPathName() });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE (r.out.contains ("object preset: " + file.getFileNameWithoutExtension())) << r.out;

    const auto bad = file.getSiblingFile ("model.xml");
    bad.replaceWithText ("<PhysicalPreset/>");
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects", "--do", "object-load:A:" + bad.getFullPathName() });
    // Code 1 marks a command that was understood but failed. The unknown card C below gives 2, an
    // argument that is not accepted.
    EXPECT_EQ (r.code, 1) << r.out;
    EXPECT_TRUE (r.out.contains ("object preset not read: " + bad.getFullPathName())) << r.out;
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects", "--do", "object-save:C:Name" });
    EXPECT_EQ (r.code, 2) << r.out;
}
