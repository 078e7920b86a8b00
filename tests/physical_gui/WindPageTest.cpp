// The flute and brass pages: the kind and mute cards, the controls that have no effect for a
// kind or while unmodulated, the lit markers, the flute's missing brass controls, the fold-out
// panels, and the contract that each control writes only its own parameter.
#include "engines/physical/PhysiqueEngine.h"
#include "Contrat.h"
#include "instrument/physical/ModelPageRules.h"
#include "support/GuiTestSupport.h"
#include "ui/front/Aide.h"
#include "ui/physical/wind/PageVent.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
using contrat::bits;
using contrat::ecarts;

// Gives each test JUCE running, an engine that is switched on, and look-ups that return null when
// the page has no such control.
struct WindPage : ::testing::Test
{
    // As a member it outlives everything a test body declares, so pages are gone before JUCE shuts
    // down.
    juce::ScopedJuceInitialiser_GUI gui;

    // The engine is switched on because a page dims itself for one that is off. Callers declare it
    // before the page, which takes it by reference.
    static std::unique_ptr<PhysiqueEngine> moteur (bool brass)
    {
        auto e = std::make_unique<PhysiqueEngine> (brass ? ModelePhysique::brass : ModelePhysique::flute);
        e->params.set (PhysIdx::enabled, 1.0f);
        return e;
    }
    // Returns the first cell bound to the parameter. The tests below dereference the result for
    // parameters that both pages carry.
    static PhysiqueBriques::Cellule* cellule (PageVent& page, int param)
    {
        for (auto* c : page.toutesCellules)
            if (c->paramIndex == param)
                return c;
        return nullptr;
    }
    // Searches the kind cards and then the mute cards; the flute has no mute cards, so there the
    // second loop does nothing.
    static juce::Button* carte (PageVent& page, const juce::String& nom)
    {
        for (auto* c : page.cartesSorte)
            if (c->getName() == nom)
                return c;
        for (auto* c : page.cartesSourdine)
            if (c->getName() == nom)
                return c;
        return nullptr;
    }
};
} // namespace

TEST_F (WindPage, FluteAndBrassHoldTheirOwnControls)
{
    auto f = moteur (false);
    auto b = moteur (true);
    PageVent flute (*f, false), brass (*b, true);
    flute.setSize (1340, 640);
    brass.setSize (1340, 640);
    // These are exact totals, so adding or removing a cell on either page means changing them
    // here.
    EXPECT_EQ (flute.toutesCellules.size(), 25u);
    EXPECT_EQ (brass.toutesCellules.size(), 29u);
    EXPECT_TRUE (flute.cartesSourdine.isEmpty());
    EXPECT_EQ (brass.cartesSourdine.size(), 5);
    // The button is a member of both pages, but the flute never adds it to itself, so its parent
    // is null there.
    EXPECT_EQ (flute.boutonNoteSuivante.getParentComponent(), nullptr);
    EXPECT_EQ (brass.boutonNoteSuivante.getParentComponent(), &brass);
    for (int carteJeu = 0; carteJeu < 3; ++carteJeu)
    {
        // The card is chosen by setting the field directly, so majPages has to be called for the
        // visibility to follow.
        flute.carteCourante = brass.carteCourante = carteJeu;
        flute.majPages();
        brass.majPages();
        EXPECT_FALSE (flute.glissieres[7].isVisible()) << "flute never shows PITCH BEND > TUBE";
        EXPECT_EQ (brass.glissieres[7].isVisible(), carteJeu == 0);
        // Slider 4 is the counter-check: it follows the card on the flute as well, so slider 7 is
        // not hidden merely because everything is.
        EXPECT_EQ (flute.glissieres[4].isVisible(), carteJeu == 0);
    }
}

TEST_F (WindPage, FluteCardsSelectKindsInTheirOrderAndLightTheChosenOne)
{
    auto e = moteur (false);
    PageVent page (*e, false);
    const char* noms[] = { "flute_kind_concert", "flute_kind_baroque", "flute_kind_shakuhachi", "flute_kind_ney",
                           "flute_kind_pan" };
    // The cards are not in the order of the kind numbers: the second card, baroque, is kind 4, and
    // the third, shakuhachi, is kind 1.
    const int sortes[] = { 0, 4, 1, 2, 3 };
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_EQ (page.cartesSorte[i]->getName(), noms[i]);
        page.cartesSorte[i]->triggerClick();
        // triggerClick only posts a message, so the loop has to run briefly before the click takes
        // effect. The same pair of calls recurs in the tests below.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        EXPECT_EQ (e->params.get (PhysIdx::windKind), (float) sortes[i]);
        // Checks all five cards after each click, so a card that stays lit beside the new one
        // fails.
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ (page.cartesSorte[j]->getToggleState(), i == j);
    }
    // The other direction: the parameter changes first and the page is told to follow. Kind 4 must
    // light card 1, not card 4.
    e->params.set (PhysIdx::windKind, 4.0f);
    page.syncFromParams();
    EXPECT_TRUE (page.cartesSorte[1]->getToggleState());
}

TEST_F (WindPage, ClicksHaveNoEffectWithoutValvesOrKeys)
{
    struct Cas { bool brass; int kind; bool inactive; };
    // Kind numbers mean different instruments on the two pages: kind 4 keeps its clicks on both,
    // while kind 2 has none on either.
    const Cas cas[] = { { true, 0, false }, { true, 2, true }, { true, 4, false }, { false, 0, false }, { false, 1, true },
                        { false, 2, true }, { false, 3, true }, { false, 4, false } };
    for (const auto& c : cas)
    {
        auto e = moteur (c.brass);
        PageVent page (*e, c.brass);
        e->params.set (PhysIdx::windKind, (float) c.kind);
        // Setting the parameter does not by itself update the page, so the test asks for a refresh
        // before reading the cell.
        page.syncFromParams();
        auto* clics = cellule (page, PhysIdx::windClick);
        EXPECT_EQ (clics->inactive, c.inactive) << c.brass << " kind " << c.kind;
        // The flag and the slider have to agree: a cell marked inactive must also refuse input.
        EXPECT_EQ (clics->slider.isEnabled(), ! c.inactive);
    }
}

TEST_F (WindPage, ColourHasNoEffectOnlyWhileTheNoiseIsOffAndUnmodulated)
{
    auto e = moteur (false);
    PageVent page (*e, false);
    auto* couleur = cellule (page, PhysIdx::windNoiseColor);
    // These are the modulations of the noise amount, not of its colour. With the amount at 0, only
    // they can make the noise heard and give the colour something to act on.
    auto& mods = e->params.mods[(size_t) PhysIdx::windNoise];

    e->params.set (PhysIdx::windNoise, 0.0f);
    mods.pressure.store (0.0000009f);
    page.majEtat();
    EXPECT_TRUE (couleur->inactive) << "a depth within 1e-6 counts as none";

    // Ten times the 1e-6 limit, so the depth counts although the base amount is still 0.
    mods.pressure.store (0.00001f);
    page.majEtat();
    EXPECT_FALSE (couleur->inactive);
    // The previous source is cleared before the next is set, so each check rests on a single
    // modulation.
    mods.pressure.store (0.0f);
    // A negative depth counts too: its size matters, not its sign.
    mods.lfo[2].store (-0.2f);
    page.majEtat();
    EXPECT_FALSE (couleur->inactive);
    mods.lfo[2].store (0.0f);
    // One edited point on the curve is enough, even with no depth set.
    mods.keyCurve[40].store (3);
    page.majEtat();
    EXPECT_FALSE (couleur->inactive) << "an edited key curve is a modulation";
    // After the reset the cell must go inactive again, which shows that the state is worked out
    // afresh on each update.
    mods.reset();
    page.majEtat();
    EXPECT_TRUE (couleur->inactive);
    // Now the base amount alone, with no modulation, makes the colour count.
    e->params.set (PhysIdx::windNoise, 0.001f);
    page.majEtat();
    EXPECT_FALSE (couleur->inactive);
}

TEST_F (WindPage, MarkersLightPastTheirThresholds)
{
    auto e = moteur (true);
    PageVent page (*e, true);
    struct Cas { int param; float valeur; bool allume; int quoi; }; // 0 PLAY tab, 1 fine "more", 2 tone "more"
    // Each limit is probed from both sides: 0.05 and 0.5 do not light their markers, 0.06 and 0.6
    // do. For the tone marker a cut counts like a boost, and going back to 0 puts it out.
    const Cas cas[] = { { PhysIdx::vibDepth, 0.05f, false, 0 }, { PhysIdx::vibDepth, 0.06f, true, 0 },
                        { PhysIdx::windFine, 0.5f, false, 1 },  { PhysIdx::windFine, 0.6f, true, 1 },
                        { PhysIdx::toneNasal, -0.02f, true, 2 }, { PhysIdx::toneNasal, 0.0f, false, 2 } };
    e->params.set (PhysIdx::playMono, 0.0f);
    for (const auto& c : cas)
    {
        e->params.set (c.param, c.valeur);
        page.majEtat();
        // Picks the marker to read from the case's last field.
        const bool lu = c.quoi == 0 ? page.ongletPlay.marque : c.quoi == 1 ? page.plusAccord.marque : page.plusTon.marque;
        EXPECT_EQ (lu, c.allume) << c.param << " = " << c.valeur;
    }
}

TEST_F (WindPage, EngineOffDimsThePageAndItsCards)
{
    auto e = moteur (true);
    PageVent page (*e, true);
    e->params.set (PhysIdx::enabled, 0.0f);
    e->params.set (PhysIdx::playMono, 0.0f);
    page.majEtat();
    // The tolerance is needed because JUCE keeps a component's alpha in one byte, so 0.42 does not
    // come back exactly.
    EXPECT_NEAR (page.cartesSorte[0]->getAlpha(), 0.42f, 0.01f);
    EXPECT_NEAR (page.cartesSourdine[3]->getAlpha(), 0.42f, 0.01f);
    EXPECT_NEAR (page.glissieres[0].getAlpha(), 0.42f, 0.01f);
    // Two dimmings multiply: 0.42 for the engine being off and 0.45 of legato's own, about 0.19.
    // Once the engine is on again the 0.45 remains.
    EXPECT_NEAR (page.legato.getAlpha(), 0.42f * 0.45f, 0.01f);
    // Dimmed, still usable: a player sets them before switching the model on.
    EXPECT_TRUE (page.glissieres[0].slider.isEnabled());
    EXPECT_TRUE (page.cartesSorte[0]->isEnabled());
    EXPECT_TRUE (page.legato.isEnabled());
    // The synchronous notification runs the slider's listener before the call returns, so the
    // parameter can be read on the next line.
    page.glissieres[0].slider.setValue (page.glissieres[0].slider.getMaximum(), juce::sendNotificationSync);
    EXPECT_EQ (e->params.get (page.glissieres[0].paramIndex), (float) page.glissieres[0].slider.getMaximum());
    e->params.set (PhysIdx::enabled, 1.0f);
    page.majEtat();
    EXPECT_NEAR (page.cartesSorte[0]->getAlpha(), 1.0f, 0.01f);
    EXPECT_NEAR (page.legato.getAlpha(), 0.45f, 0.01f);
}

TEST_F (WindPage, FoldOutPanelsOpenOneAtATimeAndStayInside)
{
    auto e = moteur (true);
    PageVent page (*e, true);
    // The panels are placed from the page's size, so the page needs one before any of them is
    // opened.
    page.setSize (1340, 640);
    page.plusAccord.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_TRUE (page.voletAccord.isVisible());
    EXPECT_TRUE (page.plusAccord.getToggleState());
    // Opening the second panel has to close the first without a click on the first button.
    page.plusTon.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_FALSE (page.voletAccord.isVisible());
    EXPECT_TRUE (page.voletTon.isVisible());
    // A second click on the same button closes its panel and must also release the button.
    page.plusTon.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_FALSE (page.voletTon.isVisible());
    EXPECT_FALSE (page.plusTon.getToggleState());

    // Near the right edge the panel is pulled in 8 px; near the bottom it opens above the button.
    EXPECT_EQ (VoletsPage::place ({ 980, 100, 28, 20 }, 216, 128, 1000, 640), juce::Rectangle<int> (776, 126, 216, 128));
    // The panel is 216 px wide and the button is at x 10, so the panel is held 8 px from the left
    // edge.
    EXPECT_EQ (VoletsPage::place ({ 10, 100, 28, 20 }, 216, 128, 1000, 640).getX(), 8);
    // Below the button the panel would start at 586 and end at 714, past the page's 640. It goes
    // above instead, 6 px clear of the button, at 426.
    EXPECT_EQ (VoletsPage::place ({ 400, 560, 28, 20 }, 88, 128, 1000, 640).getY(), 560 - 128 - 6);
}

TEST_F (WindPage, EachControlWritesOnlyItsOwnParameterAndARefreshWritesNothing)
{
    for (const bool brass : { false, true })
    {
        auto e = moteur (brass);
        PageVent page (*e, brass);
        page.setSize (1340, 640);
        const juce::String prefixe = brass ? "brass_" : "flute_";
        // Collects every control's name over the whole page, so a name used twice fails.
        std::set<juce::String> ids;

        // A snapshot of the parameters as bits. Both refresh calls must leave it unchanged, or
        // merely showing the page would alter a sound.
        auto avant = bits (*e);
        page.syncFromParams();
        page.majEtat();
        EXPECT_EQ (bits (*e), avant) << "refresh";

        std::vector<std::pair<juce::Slider*, int>> controles;
        for (auto* c : page.toutesCellules)
            controles.push_back ({ &c->slider, c->paramIndex });
        for (auto& r : page.glissieres)
            controles.push_back ({ &r.slider, r.paramIndex });
        contrat::verifier (*e, controles, prefixe, ids);
        // Clicks a button and lists the parameters that differ from the snapshot. An empty list is
        // accepted, since clicking a card that is already chosen changes nothing; otherwise the
        // button's own parameter must be the only entry.
        auto cliquer = [&] (juce::Button& b, int param) {
            EXPECT_TRUE (ids.insert (b.getName()).second) << b.getName();
            avant = bits (*e);
            b.triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            const auto d = ecarts (avant, bits (*e));
            EXPECT_TRUE (d.empty() || d == std::vector<int> { param }) << b.getName();
        };
        // Counting down means that if card 0 is the chosen one at the start, every click still
        // changes the kind.
        for (int i = 4; i >= 0; --i)
            cliquer (*page.cartesSorte[i], PhysIdx::windKind);
        for (int i = 4; i >= 0; --i)
            if (brass)
                cliquer (*page.cartesSourdine[i], PhysIdx::windMute);
        if (brass)
            cliquer (page.boutonNoteSuivante, PhysIdx::windCrackMode);
        EXPECT_NE (carte (page, prefixe + (brass ? "kind_trumpet" : "kind_concert")), nullptr);
        if (brass)
            EXPECT_NE (carte (page, "brass_mute_cup"), nullptr);
    }
}

TEST_F (WindPage, NeyCardDisablesKeyClicksThroughTheTab)
{
    // Through a card click, as the batch `click:flute_kind_ney` does.
    auto e = moteur (false);
    PageVent page (*e, false);
    e->params.set (PhysIdx::windKind, 0.0f);
    page.syncFromParams();
    // Shows that the clicks are usable for kind 0, so the result after the card click is a real
    // change.
    EXPECT_TRUE (cellule (page, PhysIdx::windClick)->slider.isEnabled());
    carte (page, "flute_kind_ney")->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    // No refresh is called here: the card's click has to update the cell by itself.
    EXPECT_FALSE (cellule (page, PhysIdx::windClick)->slider.isEnabled());
}

TEST_F (WindPage, EveryHelpKeyResolvesInTheHelpTable)
{
    for (const bool brass : { false, true })
    {
        auto e = moteur (brass);
        PageVent page (*e, brass);
        // Keys come from two places: the cells and sliders use their component name, while cards,
        // buttons and the map carry theirs in the `aide` property.
        juce::StringArray cles;
        for (auto* c : page.toutesCellules)
            cles.add (c->slider.getName());
        // The flute's slider 7 is left out because that page never shows it. It is recognised by
        // its address, as the loop has no index.
        for (auto& r : page.glissieres)
            if (brass || &r != &page.glissieres[7])
                cles.add (r.slider.getName());
        // On the flute the mute list is empty and adds nothing.
        for (auto* liste : { &page.cartesSorte, &page.cartesSourdine })
            for (auto* c : *liste)
                cles.add (c->getProperties()["aide"].toString());
        for (auto* b : page.filtres)
            cles.add (b->getProperties()["aide"].toString());
        cles.add (page.mono.getProperties()["aide"].toString());
        cles.add (page.legato.getProperties()["aide"].toString());
        cles.add (page.carteTube.getProperties()["aide"].toString());
        if (brass)
            cles.add (page.boutonNoteSuivante.getProperties()["aide"].toString());
        for (const auto& cle : cles)
            EXPECT_NE (Aide::chercher (cle), nullptr) << cle;
    }
}

TEST (WindPageLayout, LabelColumnTubeRowAndTheTubeReading)
{
    EXPECT_EQ (PageVent::largeurColonne (1300), 150);
    EXPECT_EQ (PageVent::largeurColonne (1340), 168);
    EXPECT_EQ (PageVent::largeurColonne (1400), 188);
    EXPECT_EQ (PageVent::hauteurTube (900), 316);
    EXPECT_EQ (PageVent::hauteurTube (700), 200);

    // 0.82 and 0.75 are SILVER's place on the flute map, so the material's name goes in front of
    // the kind's.
    EXPECT_EQ (PageVent::valeurTube (false, 0, 0.82f, 0.75f), "SILVER CONCERT FLUTE");
    // The size drops with the length of the text: 20 characters give 13, and 13 characters give
    // 15.
    EXPECT_FLOAT_EQ (PageVent::tailleValeur ("SILVER CONCERT FLUTE"), 13.0f);
    EXPECT_FLOAT_EQ (PageVent::tailleValeur ("CONCERT FLUTE"), 15.0f);
    EXPECT_EQ (PageVent::valeurTube (false, 3, 0.82f, 0.75f), "SILVER PAN");
    EXPECT_EQ (PageVent::valeurTube (false, 0, 0.6f, 0.0f), "CONCERT FLUTE") << "between the names";
    EXPECT_EQ (PageVent::valeurTube (true, 0, 0.5f, 0.5f), "GOLD BRASS TRUMPET");
    EXPECT_EQ (PageVent::valeurTube (true, 9, 0.5f, 0.5f), "GOLD BRASS TUBA") << "kind clamped to 0..4";
}

TEST (WindPageLayout, RowsAtTheirPlaces)
{
    juce::ScopedJuceInitialiser_GUI gui;
    for (bool brass : { false, true })
    {
        PhysiqueEngine e { brass ? ModelePhysique::brass : ModelePhysique::flute };
        PageVent page (e, brass);
        page.setSize (1340, 900);
        // The height is hauteurTube (900). The brass page has its tube row 56 px higher than the
        // flute's.
        EXPECT_EQ (page.zoneTube, juce::Rectangle<int> (8, brass ? 336 : 392, 1016, 316));
        EXPECT_EQ (page.zoneBruits.getBottom(), 892) << "the noise row ends at H - 8";
        EXPECT_EQ (page.zoneSourdine.isEmpty(), ! brass);
        // 188 is the row's left edge at 8, the label column of 168 for this width, and 12 px more.
        // 230 by 148 is the size the map's own tests use.
        EXPECT_EQ (page.carteTube.getBounds(), juce::Rectangle<int> (188, page.zoneTube.getY() + 60, 230, 148));
        EXPECT_EQ (page.cartesSorte[0]->getBounds().getX(), 188);
        EXPECT_EQ (page.ongletMpe.getBounds(), juce::Rectangle<int> (1340 - 288 + 24, page.zoneCarte.getY() + 4, 50, 22));
        // Resizing the same page must lay it out again: at 700 the tube row shrinks from 316 to
        // 200.
        page.setSize (1340, 700);
        EXPECT_EQ (page.zoneTube.getHeight(), 200);
    }
}
