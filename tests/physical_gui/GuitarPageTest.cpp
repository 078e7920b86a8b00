// The GUITAR page: what a fresh page shows, the string kinds loading their column (NYLON being
// the start sound), the pluck and body cards, the filter choice, and each control writing only
// its own parameter.
#include "Contrat.h"
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/physical/GuitarStrings.h"
#include "Souris.h"
#include "support/GuiTestSupport.h"
#include "ui/physical/guitar/DessinsGuitare.h"
#include "ui/physical/guitar/PageGuitare.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
// Gives each test a fresh guitar engine, already switched on, and two helpers: one clicks a button
// and lets the click take effect, the other copies the parameters for a before-and-after
// comparison. The pages are built inside the tests on this engine, so they are destroyed before
// it. The JUCE initialiser comes first among the members because the message loop used by the
// clicks must exist for the whole test.
struct GuitarPage : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { ModelePhysique::guitar };
    GuitarPage() { e.params.set (PhysIdx::enabled, 1.0f); }

    static void cliquer (juce::Button& b)
    {
        // triggerClick only posts the click. Without the short run of the message loop after it,
        // the checks would read the state from before the click.
        b.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    std::vector<float> valeurs() const
    {
        // Values are stored in index order, so position i in the result is parameter i and two
        // copies can be compared entry by entry.
        std::vector<float> v;
        for (int i = 0; i < PhysiqueParams::nombre; ++i)
            v.push_back (e.params.get (i));
        return v;
    }
};
} // namespace

TEST_F (GuitarPage, FreshPageShowsOnlyTheMpeRowsInItsCard)
{
    PageGuitare page (e);
    page.setSize (1340, 640);
    EXPECT_EQ (page.toutesCellules.size(), 30u);
    // The card opens on its MPE rows; the controls of its other contents exist from the start and
    // are only hidden, which is why they can be asked for here.
    for (int row = 1; row < 4; ++row)
        EXPECT_TRUE (page.glissieres[(size_t) row].isVisible());
    EXPECT_FALSE (page.mono.isVisible());
    EXPECT_FALSE (page.legato.isVisible());
    for (auto* c : page.cellulesGlisse)
        EXPECT_FALSE (c->isVisible());
    for (auto* c : page.cellulesVibrato)
        EXPECT_FALSE (c->isVisible());
    for (auto* b : page.filtres)
        EXPECT_FALSE (b->isVisible());
    EXPECT_FALSE (page.fader.isVisible());
    EXPECT_FALSE (page.vueMetre.isVisible());

    // The parameter is written before the tab is clicked, and the filter buttons must show it once
    // the tab opens. A value between two choices goes to the nearest: 2.6 becomes 3.
    e.params.set (PhysIdx::outFilter, 2.6f);
    cliquer (page.ongletOutput);
    EXPECT_TRUE (page.filtres[3]->getToggleState()) << "2.6 rounds to HP";
}

TEST_F (GuitarPage, SteelLoadsItsColumnAndNylonRestoresTheStartSound)
{
    PageGuitare page (e);
    Vents::CarteChoix* acier = nullptr;
    Vents::CarteChoix* nylon = nullptr;
    // The conditional picks which pointer receives the card, so every card but steel passes
    // through nylon and the last one stays. The assertion on its name below makes sure that this
    // is the nylon card.
    for (auto* c : page.cartesCorde)
        (c->getName() == "gtr_string_steel" ? acier : nylon) = c;
    ASSERT_NE (acier, nullptr);
    ASSERT_EQ (nylon->getName(), "gtr_string_nylon");

    // Both values are set before the snapshot and are distinctive, so a kind that wrote to them
    // would be noticed.
    e.params.set (PhysIdx::gtrMute, 0.7f);
    e.params.set (PhysIdx::gtrPressMute, 0.2f);
    const auto avant = valeurs();
    cliquer (*acier);
    EXPECT_EQ (e.params.get (PhysIdx::gtrPluck), 2.0f);
    EXPECT_EQ (e.params.get (PhysIdx::gtrBody), 1.0f);
    EXPECT_FLOAT_EQ (e.params.get (PhysIdx::gtrMute), 0.7f) << "HAND is no part of a kind";
    EXPECT_FLOAT_EQ (e.params.get (PhysIdx::gtrPressMute), 0.2f) << "MPE is no part of a kind";
    // The set holds the parameters a kind is allowed to change. Everything outside it must keep
    // exactly its earlier value.
    std::set<int> colonne;
    for (int j = 0; j < GuitarStrings::paramCount; ++j)
        colonne.insert (GuitarStrings::parameter (j));
    const auto apres = valeurs();
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
        if (colonne.count (i) == 0)
            EXPECT_EQ (apres[(size_t) i], avant[(size_t) i]) << PhysiqueParams::desc (i).id;
    EXPECT_TRUE (page.cartesAttaque[2]->getToggleState()) << "PICK lights";
    EXPECT_TRUE (page.cartesCaisse[1]->getToggleState()) << "DREADNOUGHT lights";
    EXPECT_EQ (page.cartesCaisse[1]->getName(), "gtr_body_dreadnought");
    EXPECT_EQ (page.cartesAttaque[2]->getName(), "gtr_pluck_pick");

    // The whole column is compared with the model's start values, so after steel nothing of steel
    // may remain in it.
    cliquer (*nylon);
    for (int j = 0; j < GuitarStrings::paramCount; ++j)
        EXPECT_FLOAT_EQ (e.params.get (GuitarStrings::parameter (j)), PhysicalStartValues::depart (e.getModele(), GuitarStrings::parameter (j)))
            << PhysiqueParams::desc (GuitarStrings::parameter (j)).id;
}

TEST_F (GuitarPage, EachControlWritesOnlyItsOwnParameter)
{
    PageGuitare page (e);
    std::set<juce::String> ids;
    const auto depart = valeurs();
    // A refresh copies parameters into controls. If it sent notifications back, small rounding
    // steps could alter the sound merely by showing the page.
    page.syncFromParams();
    EXPECT_EQ (valeurs(), depart) << "a refresh writes nothing";
    // Each slider is paired with the parameter it is meant to write, for both the knob cells and
    // the slider rows, so one check can go through them all.
    std::vector<std::pair<juce::Slider*, int>> controles;
    for (auto* c : page.toutesCellules)
        controles.push_back ({ &c->slider, c->paramIndex });
    for (auto& g : page.glissieres)
        controles.push_back ({ &g.slider, g.paramIndex });
    contrat::verifier (e, controles, "gtr_", ids);
    for (auto* liste : { &page.cartesAttaque, &page.cartesCaisse })
        for (auto* c : *liste)
        {
            // insert reports false for a name already in the set, so no two cards can share a
            // name.
            EXPECT_TRUE (ids.insert (c->getName()).second) << c->getName();
            const auto avant = contrat::bits (e);
            cliquer (*c);
            const int param = liste == &page.cartesAttaque ? PhysIdx::gtrPluck : PhysIdx::gtrBody;
            const auto d = contrat::ecarts (avant, contrat::bits (e));
            // An empty difference is accepted because the clicked card may already be the chosen
            // one. Otherwise the card's own parameter must be the only one to move.
            EXPECT_TRUE (d.empty() || d == std::vector<int> { param }) << c->getName();
        }
}

TEST_F (GuitarPage, PluckPointMovesThePositionAndNamesTheMissingHarmonic)
{
    using GuitareUI::VuePosition;
    // The results agree with 2 / p rounded: 2 / 0.3 = 6.67 gives 7, 2 / 0.1 gives 20, and 1.0, the
    // middle of the string, gives 2.
    const std::pair<float, int> cas[] = { { 0.3f, 7 }, { 0.1f, 20 }, { 1.0f, 2 } };
    for (const auto& [p, k] : cas)
        EXPECT_EQ (VuePosition::harmoniqueManquante (p), k) << p;
    EXPECT_EQ (VuePosition::legende (7), "harmonic 7 is left out: the point sits on its node");
    EXPECT_EQ (VuePosition::legende (20), "near the bridge: every harmonic, thin and bright");

    PageGuitare page (e);
    page.setSize (1340, 640);
    auto& vue = page.vuePosition;
    const float w = (float) vue.getWidth();
    int changements = 0;
    // The page's own callback is kept and called from the counting one, so the page still reacts
    // as usual. The new callback holds references to locals and is valid only within this test.
    const auto suite = vue.onChange;
    vue.onChange = [&] { ++changements; suite(); };
    // The position grows from right to left. A press at -50, outside the view, is held at 1.0, the
    // same value as at a tenth of the width.
    const std::pair<float, float> souris[] = { { 0.82f * w, 0.04f }, { 0.1f * w, 1.0f }, { -50.0f, 1.0f }, { 0.46f * w, 0.5f } };
    for (const auto& [x, attendu] : souris)
    {
        vue.mouseDown (souris::evenement (vue, { x, 40.0f }));
        EXPECT_NEAR (e.params.get (PhysIdx::gtrPosition), attendu, 1e-5f) << x;
    }
    // One call for each press, including the third, which writes the 1.0 that is already there.
    EXPECT_EQ (changements, 4);
    EXPECT_NEAR (VuePosition::xPoint (0.5f, w), 0.46f * w, 1e-3f) << "the marker sits where the position puts it";

    // The marker is painted where gtrPosition puts it.
    e.params.set (PhysIdx::gtrPosition, 0.3f);
    juce::Image image (juce::Image::ARGB, vue.getWidth(), vue.getHeight(), true);
    juce::Graphics g (image);
    vue.paint (g);
    // The column is computed with the same helper as the marker, so this checks that paint follows
    // the parameter, with no call to refresh the page in between.
    const int xp = juce::roundToInt (VuePosition::xPoint (0.3f, w));
    EXPECT_EQ (image.getPixelAt (xp, 46).getARGB(), SynthUI::ACCENT.getARGB());
}

TEST_F (GuitarPage, CardPicturesDrawInTheCardsColour)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    PageGuitare page (e);
    page.setSize (1340, 640);
    std::vector<Vents::CarteChoix*> cartes;
    for (auto* liste : { &page.cartesCorde, &page.cartesAttaque, &page.cartesCaisse })
        cartes.insert (cartes.end(), liste->begin(), liste->end());
    ASSERT_EQ (cartes.size(), 10u);
    for (auto* c : cartes)
    {
        // A fixed size makes the scanned area below the same for every card, whatever the page's
        // layout gave it.
        c->setSize (170, 44);
        for (bool on : { false, true })
        {
            // The toggle is set without notification: only the look changes, and no card loads its
            // kind while being painted.
            c->setToggleState (on, juce::dontSendNotification);
            const auto image = guitest::paint (*c);
            const auto couleur = on ? SynthUI::TEXT_HI : SynthUI::TEXT_MID;
            int encre = 0;
            // The scan covers rows 7 to 36 and the columns of the picture only, so matching ink
            // elsewhere on the card does not count. The tolerance of 40 lets in slightly blended
            // pixels.
            for (int y = 7; y < 37; ++y)
                for (int x = 9; x < 8 + (int) c->largeurDessin; ++x)
                    encre += guitest::near (image.getPixelAt (x, y), couleur, 40) ? 1 : 0;
            EXPECT_GT (encre, 4) << c->getName() << (on ? " on" : " off");
        }
    }
}

TEST_F (GuitarPage, BodyOutlinesClampAndStandOnTheBottom)
{
    for (float u : { 0.0f, 0.3f, 0.72f, 1.0f })
    {
        // Body numbers outside 0 to 3 are held at the nearest end, at each height tried.
        EXPECT_FLOAT_EQ (GuitareUI::profilCaisse (-1, u), GuitareUI::profilCaisse (0, u));
        EXPECT_FLOAT_EQ (GuitareUI::profilCaisse (9, u), GuitareUI::profilCaisse (3, u));
    }
    EXPECT_FLOAT_EQ (GuitareUI::profilCaisse (3, 0.72f), 0.98f) << "JUMBO's lower bout";
    EXPECT_FLOAT_EQ (GuitareUI::profilCaisse (0, 0.0f), 0.55f * 0.60f);
    EXPECT_FLOAT_EQ (GuitareUI::profilCaisse (1, 1.0f), 0.0f);
    // The first station is 0.55 x 0.60 = 0.33 and the next 0.6. Half way, the half-cosine weight
    // is exactly 0.5, so the result is their mean, 0.465.
    EXPECT_NEAR (GuitareUI::profilCaisse (0, 0.11f), 0.5f * (0.33f + 0.6f), 1e-6) << "half way between stations, half cosine";

    // In a wide flat box the body keeps 0.8 x the height; the parlour's body is the shortest, so
    // its neck the longest.
    auto largeurDessinee = [] (int body) {
        juce::Image image (juce::Image::ARGB, 200, 40, true);
        {
            // The inner scope ends the Graphics before the pixels are read, so that drawing is
            // finished by then.
            juce::Graphics g (image);
            GuitareUI::caisse (g, body, { 0.0f, 0.0f, 200.0f, 40.0f }, juce::Colours::white);
        }
        // Both limits start at the opposite side, so the first inked pixel replaces them. Only
        // pixels more than half opaque count, which leaves out faint smoothed edges.
        int gauche = 200, droite = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 128)
                    gauche = std::min (gauche, x), droite = std::max (droite, x);
        return droite - gauche;
    };
    // 0.8 x 40 is 32; the limit of 33 leaves one pixel for the edges.
    EXPECT_LE (largeurDessinee (3), 33) << "at most 0.8 x 40 wide";
}

TEST_F (GuitarPage, RowsAtTheirPlacesAndTheirReadings)
{
    PageGuitare page (e);
    page.setSize (1340, 900);
    EXPECT_EQ (page.vuePosition.getBounds(), juce::Rectangle<int> (188, 146, 346, 148));
    EXPECT_EQ (page.vuesGuitare[0].getBounds(), juce::Rectangle<int> (690, 100, 322, 100));
    EXPECT_EQ (page.vuesGuitare[3].getBounds(), juce::Rectangle<int> (524, 474, 298, 100));
    EXPECT_EQ (page.vuesGuitare[4].getBounds(), juce::Rectangle<int> (524, 652, 488, 230));
    // The card's zone ends at 392 + 500 = 892, which is 8 above the bottom of a 900 high page.
    EXPECT_EQ (page.zoneCarte, juce::Rectangle<int> (1052, 392, 280, 500));
    EXPECT_EQ (page.fader.getHeight(), 160);
    page.setSize (1340, 600);
    // The same margin of 8 under a height of 770 gives 762, so a page of 600 is laid out as if it
    // were 770 high.
    EXPECT_EQ (page.zoneCaisse.getBottom(), 762) << "never laid out shorter than 770";

    EXPECT_EQ (PageGuitare::valeurAttaque (0, 0.3f), juce::String (juce::CharPointer_UTF8 ("FINGER \xc2\xb7 BRIDGE SIDE")));
    EXPECT_EQ (PageGuitare::valeurAttaque (2, 0.9f), juce::String (juce::CharPointer_UTF8 ("PICK \xc2\xb7 OVER THE NECK")));
    EXPECT_EQ (PageGuitare::valeurAttaque (1, 0.1f), juce::String (juce::CharPointer_UTF8 ("NAIL \xc2\xb7 AT THE BRIDGE")));
    // The first value names the fretting finger and the second adds the palm: 0.3 is enough for
    // PALM to appear, while 0.1 in the last case is not.
    EXPECT_EQ (PageGuitare::valeurMain (0.05f, 0.0f), "OPEN STRING");
    EXPECT_EQ (PageGuitare::valeurMain (0.5f, 0.3f), "FRETTED + PALM");
    EXPECT_EQ (PageGuitare::valeurMain (0.8f, 0.1f), "SOFT FINGER");
}
