// The model-page frame on a small test page: the filter choice, CUTOFF and RESO dimmed while the
// filter is off through every refresh, dimming while the engine is off, refreshes that write
// nothing, majEtat only after the listed parameters, and a timer that works only while showing.
#include "engines/physical/PhysiqueEngine.h"
#include "BitsMoteur.h"
#include "support/GuiTestSupport.h"
#include "ui/physical/PagePhysique.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
/** A live view that keeps whether it was drawn since the test last cleared it. */
struct DrawnView : juce::Component
{
    bool drawn = false;
    void paint (juce::Graphics&) override { drawn = true; }
};

struct PageEssai : PagePhysique
{
    explicit PageEssai (PhysiqueEngine& e)
        : PagePhysique (e, Regles { "test_", { PhysIdx::vibDepth }, false, true, true, false })
    {
        cellule (cellulesSon, "DECAY", PhysIdx::aDecay, 1.5, "How long the note sings");
        glissiere (rangee, PhysIdx::pressBright, juce::CharPointer_UTF8 ("PRESSURE \xe2\x80\xba "), "BRIGHT", "", valeur2 (PhysIdx::pressBright), {}, {},
                   false, "Pressure opens the sound");
        buildPlayAndOutput();
        addAndMakeVisible (vue);
        vues.push_back (&vue);
        mpeCard.push_back (&rangee);
        finishSetup();
    }
    void refreshOwnState() override { ++evaluations; }
    void resized() override
    {
        int x = 0;
        for (auto* c : toutesCellules)
            c->setBounds (x += 80, 100, 80, 94);
        rangee.setBounds (0, 0, 300, 53);
        vue.setBounds (0, 200, 100, 60);
    }

    std::vector<PhysiqueBriques::Cellule*> cellulesSon;
    PhysiqueBriques::Glissiere rangee;
    DrawnView vue;
    int evaluations = 0;
};

struct Fixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

using PageFrame = Fixture;

TEST_F (PageFrame, FilterChoiceByNearestWholeValue)
{
    const std::pair<float, int> cas[] = { { 3.6f, 3 }, { -1.0f, 0 }, { 2.5f, 2 }, { 1.4f, 1 }, { 0.0f, 0 } };
    for (const auto& [v, k] : cas)
        EXPECT_EQ (PagePhysique::chosenFilter (v), k) << v;
}

TEST_F (PageFrame, CutoffAndResoStayDimmedWhileTheFilterIsOff)
{
    PhysiqueEngine e (1);
    e.params.set (PhysIdx::enabled, 1.0f);
    e.params.set (PhysIdx::outFilter, 0.0f);
    PageEssai page (e);
    page.setSize (600, 300);
    page.ongletOutput.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (page.carteCourante, 2);
    EXPECT_TRUE (page.filtres[0]->getToggleState());
    EXPECT_TRUE (page.fader.isVisible());
    EXPECT_FALSE (page.rangee.isVisible());
    auto proche = [] (float a, float b) { return std::abs (a - b) <= 1.0f / 255.0f; };
    EXPECT_TRUE (proche (page.cutoff->getAlpha(), 0.4f));
    EXPECT_TRUE (proche (page.reso->getAlpha(), 0.4f));
    // Dimmed, not disabled: the cutoff can be set before a filter is chosen.
    EXPECT_TRUE (page.cutoff->slider.isEnabled() && page.cutoff->isEnabled());
    EXPECT_TRUE (page.reso->slider.isEnabled() && page.reso->isEnabled());

    page.cutoff->slider.setValue (2000.0, juce::sendNotificationSync);
    EXPECT_EQ (e.params.get (PhysIdx::outCutoff), 2000.0f);
    page.syncFromParams();
    page.majEtat();
    EXPECT_TRUE (proche (page.cutoff->getAlpha(), 0.4f));
    EXPECT_TRUE (proche (page.reso->getAlpha(), 0.4f));

    page.filtres[1]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (e.params.get (PhysIdx::outFilter), 1.0f);
    EXPECT_TRUE (proche (page.cutoff->getAlpha(), 1.0f));
    EXPECT_TRUE (page.ongletOutput.marque);

    e.params.set (PhysIdx::enabled, 0.0f);
    page.majEtat();
    EXPECT_TRUE (proche (page.cutoff->getAlpha(), 0.42f));
    EXPECT_TRUE (proche (page.toutesCellules.front()->getAlpha(), 0.42f));
    EXPECT_TRUE (proche (page.legato.getAlpha(), 0.42f * 0.45f));
    EXPECT_TRUE (proche (page.fader.getAlpha(), 1.0f));   // this page leaves its output section bright
    EXPECT_TRUE (page.cellulesGlisse.front()->inactive);   // GLIDE is moot without MONO here
    // Dimmed controls stay usable: LEGATO is set before MONO and the engine are switched on.
    EXPECT_TRUE (page.toutesCellules.front()->slider.isEnabled());
    ASSERT_TRUE (page.legato.isEnabled());
    const bool legatoAvant = e.params.get (PhysIdx::playLegato) > 0.5f;
    page.legato.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (e.params.get (PhysIdx::playLegato) > 0.5f, ! legatoAvant);
    EXPECT_TRUE (proche (page.legato.getAlpha(), 0.42f * 0.45f));

    e.params.set (PhysIdx::playMono, 1.0f);
    page.majEtat();
    EXPECT_TRUE (proche (page.legato.getAlpha(), 0.42f));
    EXPECT_FALSE (page.cellulesGlisse.front()->inactive);
    EXPECT_TRUE (page.ongletPlay.marque);
    EXPECT_EQ (page.filtres[3]->getProperties()["aide"].toString(), "test_outfilter_hp");
}

TEST_F (PageFrame, RefreshWritesNothingAndMajEtatFollowsTheListedParameters)
{
    PhysiqueEngine e (1);
    PageEssai page (e);
    page.setSize (600, 300);
    e.params.set (PhysIdx::aDecay, 3.0f);
    const auto avant = bits (e);
    page.syncFromParams();
    EXPECT_EQ (bits (e), avant);
    EXPECT_FLOAT_EQ ((float) page.cellulesSon.front()->slider.getValue(), 3.0f);

    const int n = page.evaluations;
    page.cellulesSon.front()->slider.setValue (1.0, juce::sendNotificationSync);   // not listed
    EXPECT_EQ (page.evaluations, n);
    page.cellulesVibrato.front()->slider.setValue (20.0, juce::sendNotificationSync);   // vibDepth: listed
    EXPECT_EQ (page.evaluations, n + 1);
    EXPECT_EQ (page.rangee.slider.paramId, "test_pressBright");
    EXPECT_EQ (page.valeur2 (PhysIdx::aDecay)(), "1.00");
}

TEST_F (PageFrame, TimerWorksOnlyWhileShowing)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    PhysiqueEngine e (1);
    PageEssai page (e);
    guitest::runFor (300);
    EXPECT_FALSE (page.vue.drawn) << "not showing: nothing drawn";
    guitest::TestWindow fenetre (page, 600, 300);
    ASSERT_TRUE (guitest::waitFor ("the view's first paint", [&] { return page.vue.drawn; }));
    // Nothing changes from here on: each tick of the page redraws its live views.
    for (int tick = 0; tick < 3; ++tick)
    {
        guitest::runFor (20);
        page.vue.drawn = false;
        ASSERT_NE (PollTicker::instance(), nullptr);
        PollTicker::instance()->tick (juce::Time::getMillisecondCounter() + 1000 * (juce::uint32) (tick + 1));
        EXPECT_TRUE (guitest::waitFor ("the view redrawn after a tick of the page", [&] { return page.vue.drawn; })) << tick;
    }
}
