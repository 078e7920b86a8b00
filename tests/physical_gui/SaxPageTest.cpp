// The SAX page: the cells that have no effect (growl RATE, breath COLOR, filter RESO), which
// controls re-run the state rules, the MIX / TONE sub-pages, and each control writing only its
// own parameter.
#include "Contrat.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/GuiTestSupport.h"
#include "ui/physical/sax/PageSaxo.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
struct SaxPage : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { ModelePhysique::sax };
    SaxPage() { e.params.set (PhysIdx::enabled, 1.0f); }
};
} // namespace

TEST_F (SaxPage, CellsWithNothingToActOnShowNoEffect)
{
    PageSaxo page (e);
    EXPECT_EQ (page.toutesCellules.size(), 29u);
    using namespace PhysIdx;
    struct Cas { float growl, pressGrowl; bool rateInactive; };
    for (const auto& c : { Cas { 0.0f, 0.0f, true }, Cas { 0.0009f, 0.0009f, true }, Cas { 0.001f, 0.0f, false },
                           Cas { 0.0f, 0.2f, false } })
    {
        e.params.set (saxGrowl, c.growl);
        e.params.set (saxPressGrowl, c.pressGrowl);
        page.majEtat();
        EXPECT_EQ (page.vitesseGrowl->inactive, c.rateInactive) << c.growl << " " << c.pressGrowl;
        EXPECT_EQ (page.vitesseGrowl->slider.isEnabled(), ! c.rateInactive);
    }

    e.params.set (saxNoise, 0.0f);
    page.majEtat();
    EXPECT_TRUE (page.couleur->inactive);
    e.params.mods[(size_t) saxNoise].pressure.store (0.3f);
    page.majEtat();
    EXPECT_FALSE (page.couleur->inactive) << "COLOR acts while the noise is modulated";

    e.params.set (saxCutoff, 19500.0f);
    page.majEtat();
    EXPECT_TRUE (page.resoSaxo->inactive);
    e.params.mods[(size_t) saxCutoff].env[1].store (200.0f);
    page.majEtat();
    EXPECT_FALSE (page.resoSaxo->inactive);
    e.params.mods[(size_t) saxCutoff].reset();
    e.params.set (saxCutoff, 19000.0f);
    page.majEtat();
    EXPECT_FALSE (page.resoSaxo->inactive);
}

TEST_F (SaxPage, PressureGrowlReRunsTheStateRulesButBreathDoesNot)
{
    using namespace PhysIdx;
    e.params.set (saxGrowl, 0.0f);
    e.params.set (saxPressGrowl, 0.0f);
    PageSaxo page (e);
    ASSERT_TRUE (page.vitesseGrowl->inactive);

    e.params.set (saxGrowl, 0.5f); // changed behind the page's back
    page.glissieres[0].slider.setValue (0.8, juce::sendNotificationSync);
    EXPECT_TRUE (page.vitesseGrowl->inactive) << "PRESSURE > BREATH does not refresh the state";
    e.params.set (saxGrowl, 0.0f);
    page.glissieres[1].slider.setValue (0.4, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (e.params.get (saxPressGrowl), 0.4f);
    EXPECT_FALSE (page.vitesseGrowl->inactive) << "PRESSURE > GROWL does";
}

TEST_F (SaxPage, MixAndToneShareTheUpperRightCard)
{
    PageSaxo page (e);
    page.setSize (992, 656);
    EXPECT_TRUE (page.vueSortie.isVisible());
    EXPECT_FALSE (page.vueTon.isVisible());
    page.ongletTon.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_EQ (page.carteMix, 1);
    EXPECT_TRUE (page.vueTon.isVisible());
    for (auto* c : page.cellulesTon)
        EXPECT_TRUE (c->isVisible());
    for (auto* c : page.cellulesMix)
        EXPECT_FALSE (c->isVisible());
}

TEST_F (SaxPage, EachControlWritesOnlyItsOwnParameter)
{
    PageSaxo page (e);
    std::set<juce::String> ids;
    std::vector<std::pair<juce::Slider*, int>> controles;
    for (auto* c : page.toutesCellules)
        controles.push_back ({ &c->slider, c->paramIndex });
    for (auto& g : page.glissieres)
        controles.push_back ({ &g.slider, g.paramIndex });
    const auto depart = contrat::bits (e);
    page.syncFromParams();
    EXPECT_EQ (contrat::bits (e), depart) << "a refresh writes nothing";
    contrat::verifier (e, controles, "sax_", ids);
}
