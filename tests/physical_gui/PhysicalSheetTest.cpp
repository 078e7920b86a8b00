// The sheet of the physical pages' parts from outside: the bound controls in the tree dump, and
// the sheet painted in a real window with pixel probes.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/physical/PhysicalSheet.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>

namespace
{
juce::Component* trouver (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            return c;
    return nullptr;
}
} // namespace

TEST (PhysicalSheet, TreeDump)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    const auto dir = testsupport::testHome().getChildFile ("sheet");
    dir.createDirectory();
    const auto json = dir.getChildFile ("tree.json");
    const auto run = testsupport::runProgram (ONDAVELL_APP_BINARY,
                                              { "--page", "physical/views", "--dump-tree", json.getFullPathName(), "--quit" },
                                              60000);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto tree = juce::JSON::parse (json);
    PhysiqueEngine reference (0);
    for (const auto& [name, index] : { std::pair { "phys_bowForce", PhysIdx::bowForce }, std::pair { "phys_aDecay", PhysIdx::aDecay },
                                       std::pair { "phys_outLevel", PhysIdx::outLevel } })
    {
        const auto node = guitest::treeNode (tree, name);
        ASSERT_FALSE (node.isVoid()) << name;
        EXPECT_EQ (node.getProperty ("paramId", {}).toString(), name);
        EXPECT_FLOAT_EQ ((float) (double) node.getProperty ("value", {}), reference.params.get (index)) << name;
    }
    for (const auto* vue : { "vueObjet3", "vueObjet7Tall", "vueObjetEPiano", "vueSortieObjects", "vueSortieEPiano",
                             "vueSortieSax", "vueTon", "carteMatiere", "choixModele", "vueMetre" })
        EXPECT_FALSE (guitest::treeNode (tree, vue).isVoid()) << vue;
}

TEST (PhysicalSheet, RealWindowProbes)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    juce::ScopedJuceInitialiser_GUI gui;
    for (const int style : { 0, 1, 2 })
    {
        Styles::appliquer (style);
        PhysicalSheet sheet;
        guitest::TestWindow fenetre (sheet, sheet.getWidth(), sheet.getHeight());
        guitest::runFor (50);
        const auto image = guitest::paint (sheet);
        // The chosen model's cell is tinted with the accent; the others are cards.
        const auto cell0 = image.getPixelAt (12 + 12 + 4, 34 + 120), cell1 = image.getPixelAt (12 + 196 + 4, 34 + 120);
        EXPECT_TRUE (guitest::near (cell1, SynthUI::CARD, 3)) << guitest::hex (cell1);
        EXPECT_FALSE (guitest::near (cell0, SynthUI::CARD, 3)) << guitest::hex (cell0);
        // The selected choice button (the noise filter starts at LP) is an accent block.
        auto* choix = dynamic_cast<PhysiqueBriques::Selecteur*> (trouver (sheet, "selecteur"));
        ASSERT_NE (choix, nullptr);
        const int on = juce::roundToInt (sheet.engine().params.get (PhysIdx::noiseMode));
        const auto bouton = choix->buttons[on]->getBounds() + choix->getPosition();
        const auto pixel = image.getPixelAt (bouton.getX() + 3, bouton.getCentreY());
        EXPECT_TRUE (guitest::near (pixel, SynthUI::ACCENT, 40)) << guitest::hex (pixel);
        // The fader's fill at the foot of its track, and the meter's empty wells.
        auto* fader = trouver (sheet, "fader");
        ASSERT_NE (fader, nullptr);
        const auto pied = image.getPixelAt (fader->getX() + fader->getWidth() / 2, fader->getY() + 16 + 8 + (fader->getHeight() - 34 - 16) - 3);
        EXPECT_TRUE (guitest::near (pied, SynthUI::ACCENT, 3)) << guitest::hex (pied);
        auto* metre = trouver (sheet, "vueMetre");
        ASSERT_NE (metre, nullptr);
        const auto puits = image.getPixelAt (metre->getX() + 26 + 8, metre->getY() + 60);
        EXPECT_TRUE (guitest::near (puits, SynthUI::INSET, 3)) << guitest::hex (puits);
        // The first swatch (NYLON): the middle of its gradient at 86 % over the page.
        const auto nylon = image.getPixelAt (12 + 16, 960 + 11);
        const auto attendu = SynthUI::PAGE.overlaidWith (juce::Colour (0xffcfc8b6).withAlpha (0.86f));
        EXPECT_TRUE (guitest::near (nylon, attendu, 8)) << guitest::hex (nylon) << " against " << guitest::hex (attendu);
        // The small PLATE view: its skin is a card-coloured plate, not a 2 px sliver.
        auto* plaque = trouver (sheet, "vueObjet3");
        ASSERT_NE (plaque, nullptr);
        const auto peau = image.getPixelAt (plaque->getBounds().getCentreX() + 6, plaque->getY() + 62);
        EXPECT_TRUE (guitest::near (peau, SynthUI::CARD, 3)) << guitest::hex (peau);
    }
    Styles::appliquer (0);
}
