// The SAX page: the cells that have no effect (growl RATE, breath COLOR, filter RESO), which
// controls re-run the state rules, the MIX / TONE sub-pages, and each control writing only its
// own parameter.
#include "Contrat.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/GuiTestSupport.h"
#include "ui/physical/sax/PageSaxo.h"
#include "ui/style/Palette.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace
{
// Checks the saxophone page against a real engine. The page tests set engine parameters, build a
// PageSaxo on that engine, then run its state rules or move a control and read back the page's
// members or the parameters. Writing a parameter directly does not refresh the page, so a test
// that does so must call majEtat before it looks. The last tests call the drawing helpers of
// single views, and paint the bore view in a real window when there is a display.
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
    // The two sources are judged one by one, not added: 0.0009 and 0.0009 leave RATE inactive
    // although they sum to 0.0018, while 0.001 alone is enough.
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
    // The parameter itself stays at 0, so the modulation depth alone must bring COLOR back.
    e.params.mods[(size_t) saxNoise].pressure.store (0.3f);
    page.majEtat();
    EXPECT_FALSE (page.couleur->inactive) << "COLOR acts while the noise is modulated";

    e.params.set (saxCutoff, 19500.0f);
    page.majEtat();
    EXPECT_TRUE (page.resoSaxo->inactive);
    e.params.mods[(size_t) saxCutoff].env[1].store (200.0f);
    page.majEtat();
    EXPECT_FALSE (page.resoSaxo->inactive);
    // The envelope depth has to go first: it would keep RESO active by itself, and the check at
    // 19000 would then say nothing about the cutoff limit.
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
    // The stale state is the probe: with growl at 0.5, a run of the rules would turn RATE active,
    // so its staying inactive shows that this slider started none.
    page.glissieres[0].slider.setValue (0.8, juce::sendNotificationSync);
    EXPECT_TRUE (page.vitesseGrowl->inactive) << "PRESSURE > BREATH does not refresh the state";
    // Growl returns to 0 so that the 0.4 written by the next slider is the one reason left for
    // RATE to become active.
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
    // triggerClick posts its click as a message, so the loop must turn before the tab has
    // switched.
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
    // The comparison is on bits, so even a value that came back from a slider slightly rounded
    // would count as a write.
    const auto depart = contrat::bits (e);
    page.syncFromParams();
    EXPECT_EQ (contrat::bits (e), depart) << "a refresh writes nothing";
    contrat::verifier (e, controles, "sax_", ids);
}

TEST_F (SaxPage, LayoutAtTheSmallestSizeAndTheFaderFromH376)
{
    PageSaxo page (e);
    page.setSize (992, 656);
    EXPECT_EQ (page.hauteurCarte, 300);
    EXPECT_EQ (page.vueAnche.getBounds(), juce::Rectangle<int> (328, 48, 128, 248));
    EXPECT_EQ (page.vueSaxo.getBounds(), juce::Rectangle<int> (328, 388, 64, 248));
    EXPECT_EQ (page.vueSouffle.getBounds(), juce::Rectangle<int> (20, 48, 256, 54));
    EXPECT_EQ (page.zoneMpe.getHeight(), 46);
    EXPECT_EQ (page.zonePhrase.getHeight(), 14);
    EXPECT_EQ (page.cellulesAnche.front()->getBounds(), juce::Rectangle<int> (472, 99, 64, 94)) << "C = 33";
    EXPECT_EQ (page.fader.getHeight(), 84);
    EXPECT_EQ (page.ongletOutput.getBounds(), juce::Rectangle<int> (842, 352, 70, 22));

    page.setSize (1200, 808);
    // The card takes half of the extra page height: (656 - 56) / 2 = 300 and (808 - 56) / 2 = 376.
    // The fader grows by the same 76 px, from 84 to 160, and stays at 160 on the 1000 px page.
    EXPECT_EQ (page.hauteurCarte, 376);
    EXPECT_EQ (page.fader.getHeight(), 160);
    EXPECT_EQ (page.vueMetre.getBounds(), juce::Rectangle<int> (986, 632, 194, 160));
    page.setSize (1200, 1000);
    EXPECT_EQ (page.fader.getHeight(), 160);

    page.setSize (800, 500);
    EXPECT_EQ (page.vueAnche.getWidth(), 128) << "a smaller page is laid out at the smallest size";
}

TEST_F (SaxPage, PlaySentenceFollowsMonoAndLegato)
{
    EXPECT_STREQ (PageSaxo::phraseJeu (true, true), "One note at a time. Overlapping notes are slurred.");
    EXPECT_STREQ (PageSaxo::phraseJeu (true, false), "One note at a time. Each note is tongued again.");
    EXPECT_STREQ (PageSaxo::phraseJeu (false, true), "Polyphonic: a section of saxophones, one per finger.");
}

TEST_F (SaxPage, BoreViewBarsInARealWindow)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    using namespace PhysIdx;
    PhysiqueUI::VueSaxo vue;
    vue.params = &e.params;
    juce::uint32 maintenant = 0;
    vue.horloge = [&maintenant] { return maintenant += 1000; };   // every paint comes a second later
    guitest::TestWindow fenetre (vue, 400, 300);
    EXPECT_EQ (PhysiqueUI::VueSaxo::hauteurBande (300), 108);
    EXPECT_STREQ (PhysiqueUI::VueSaxo::texteCone (0.33f), "CONE: a truncated cone");
    EXPECT_STREQ (PhysiqueUI::VueSaxo::texteCone (0.66f), "CONE: a short cone, hollow");
    EXPECT_STREQ (PhysiqueUI::VueSaxo::texteCone (0.2f), "CONE: a full cone");
    // A value equal to the peak fills the 68 px; one at a hundredth of it sits at the 1.5 px
    // floor.
    EXPECT_FLOAT_EQ (PhysiqueUI::VueSaxo::hauteurBarre (2.0f, 2.0f, 68.0f), 68.0f);
    EXPECT_FLOAT_EQ (PhysiqueUI::VueSaxo::hauteurBarre (0.01f * 2.0f, 2.0f, 68.0f), 1.5f);

    // A silent preview: every bar is 1.5 px high, at x 106 for partial 2 (w 400: baseline 282).
    e.params.set (saxBreath, 0.0f);
    e.params.set (saxPress, 0.0f);
    guitest::paint (vue);
    // The preview is rendered apart from the paint, so wait for it here and paint again to see the
    // finished result.
    ASSERT_TRUE (vue.apercu.waitIdle (5000));
    auto image = guitest::paint (vue);
    for (float v : vue.partiels)
        EXPECT_LT (v, 1e-3f);
    const auto barre = SynthUI::INSET.overlaidWith (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0xD9));
    // Partials lie on a logarithmic axis: 12 + 376 * log 2 / log 16 = 106. A 1.5 px bar covers
    // 280.5 to 282, so row 281 is full and row 278 is bare ground.
    EXPECT_TRUE (guitest::near (image.getPixelAt (106, 281), barre, 40)) << guitest::hex (image.getPixelAt (106, 281));
    EXPECT_TRUE (guitest::near (image.getPixelAt (106, 278), SynthUI::INSET, 6)) << guitest::hex (image.getPixelAt (106, 278));

    // A sounding preview: the strongest bar reaches K - 40 = 68 px above the baseline.
    e.params.set (saxBreath, 0.8f);
    guitest::paint (vue);
    ASSERT_TRUE (vue.apercu.waitIdle (5000));
    image = guitest::paint (vue);
    const auto plus = std::max_element (vue.partiels.begin(), vue.partiels.end());
    ASSERT_GT (*plus, 0.0f);
    const int n = (int) (plus - vue.partiels.begin()) + 1;
    const int x = juce::roundToInt (12.0f + 376.0f * std::log ((float) n) / std::log (16.0f));
    // The tallest bar tops out at 282 - 68 = 214; row 216 is just inside it.
    EXPECT_TRUE (guitest::near (image.getPixelAt (x, 282 - 66), barre, 40)) << n << " " << guitest::hex (image.getPixelAt (x, 282 - 66));

    // Idle repaints render nothing more.
    const int rendus = vue.apercu.rendersDone();
    for (int i = 0; i < 10; ++i)
        guitest::paint (vue);
    // Without this wait, a render started by one of the ten paints could still be running and go
    // uncounted.
    ASSERT_TRUE (vue.apercu.waitIdle (5000));
    EXPECT_EQ (vue.apercu.rendersDone(), rendus);
}

TEST_F (SaxPage, ThroatJitterIsTheSameAtEveryPaint)
{
    juce::Path h1, b1, h2, b2;
    // Equal arguments must give equal outlines, so the jitter cannot come from a clock or a
    // running random generator; the edges would otherwise shimmer at each repaint.
    PhysiqueUI::VueBruitsSaxo::bords (0.6f, 32.0f, 6.0f, 300.0f, 200.0f, h1, b1);
    PhysiqueUI::VueBruitsSaxo::bords (0.6f, 32.0f, 6.0f, 300.0f, 200.0f, h2, b2);
    EXPECT_EQ (h1.toString(), h2.toString());
    EXPECT_EQ (b1.toString(), b2.toString());
    juce::Path droit, droitBas;
    PhysiqueUI::VueBruitsSaxo::bords (0.0f, 32.0f, 0.0f, 300.0f, 200.0f, droit, droitBas);
    // Here a = 0.32 * 130 = 41.6, which puts the edges at 58.4 and 141.6, mirrored about the
    // middle at 100.
    const float a = 0.32f * (200.0f - 70.0f);
    EXPECT_FLOAT_EQ (droit.getBounds().getHeight(), 0.0f) << "no growl, no noise: straight edges";
    EXPECT_NEAR (droit.getBounds().getY(), 100.0f - a, 1e-3);
    EXPECT_NEAR (droitBas.getBounds().getY(), 100.0f + a, 1e-3);
    // Both points fit a square-root time axis, 12 + 100 * sqrt (t / 0.8): 0.075 gives 30.6 and
    // 0.56 gives 83.7. Short times thus get more room.
    EXPECT_NEAR (PhysiqueUI::VueSouffle::xTemps (0.075f, 100.0f), 12.0f + 30.6f, 0.05f);
    EXPECT_NEAR (PhysiqueUI::VueSouffle::xTemps (0.56f, 100.0f), 12.0f + 83.7f, 0.05f);
}
