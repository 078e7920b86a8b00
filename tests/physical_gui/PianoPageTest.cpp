// The PIANO page on its own engine: UNISON without a second string, GLIDE without MONO, the
// string-count buttons, a knob moved with key 60 chosen writing only that key's cell, and the
// layout at 800 px wide and 894 high.
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/GuiTestSupport.h"
#include "ui/physical/piano/PagePianoAc.h"
#include <gtest/gtest.h>

using namespace PhysIdx;

namespace
{
// Runs the page on a bare engine, with no editor or processor. The order of the members matters:
// JUCE starts first, then the engine, then the page that refers to it, and they are destroyed in
// reverse.
struct PianoPage : ::testing::Test
{
    void SetUp() override
    {
        PhysicalStartValues::applyModelStart (3, e.params);
        // Set after the start values, so that they can't overwrite it.
        e.params.set (enabled, 1.0f);
        page = std::make_unique<PagePianoAc> (e);
        page->setSize (800, 694);
    }
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { 3 };
    std::unique_ptr<PagePianoAc> page;
};
} // namespace

TEST_F (PianoPage, UnisonNeedsTwoStringsAndGlideNeedsMono)
{
    // The string count is a float parameter, so values between whole numbers need a reading: 1.4
    // counts as one string and leaves UNISON inactive, 2.5 reads 2 and 3.5 reads 3.
    const std::pair<float, bool> cas[] = { { 1.0f, true }, { 1.4f, true }, { 2.0f, false }, { 2.5f, false }, { 3.0f, false } };
    for (const auto& [n, inactive] : cas)
    {
        e.params.set (pianoStrings, n);
        page->syncFromParams();
        EXPECT_EQ (page->unisson->inactive, inactive) << n;
    }
    EXPECT_EQ (PagePianoAc::cordes (2.5f), 2);
    EXPECT_EQ (PagePianoAc::cordes (3.5f), 3);
    e.params.set (pianoStrings, 2.5f);
    page->syncFromParams();
    // Button i stands for i + 1 strings, so index 1 is the button for two.
    EXPECT_TRUE (page->boutonsCordes[1].getToggleState()) << "2.5 reads 2";

    for (bool mono : { false, true })
    {
        e.params.set (playMono, mono ? 1.0f : 0.0f);
        page->syncFromParams();
        EXPECT_EQ (page->cellulesGlisse.front()->inactive, ! mono);
    }
}

TEST_F (PianoPage, ButtonsWriteTheirParameter)
{
    page->boutonsCordes[0].triggerClick();
    page->concert.triggerClick();
    page->droit.triggerClick();
    // triggerClick only posts a message, so nothing is written until the loop runs. The three
    // clicks can share one run because they write different parameters.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_FLOAT_EQ (e.params.get (pianoStrings), 1.0f);
    EXPECT_FLOAT_EQ (e.params.get (pianoModel), 1.0f);
    EXPECT_FLOAT_EQ (e.params.get (pianoBoard), 1.0f);
    // The page updates UNISON after the click by itself; this test makes no call to
    // syncFromParams.
    EXPECT_TRUE (page->unisson->inactive);
}

TEST_F (PianoPage, HardWithKey60WritesThatKeysCellOnly)
{
    page->choisirNote (60);
    EXPECT_EQ (page->keyStrip.cle.getText(), "C4");
    auto* hard = page->toutesCellules.front();
    ASSERT_EQ (hard->paramIndex, pianoHard);
    // The value shared by all keys, kept to show that the move leaves it alone and that the slider
    // returns to it at the end.
    const float tout = e.params.get (pianoHard);
    // The slider shows the shared value plus the key's own, so moving it to tout + 0.2 must store
    // 0.2 for key 60.
    hard->slider.setValue (tout + 0.2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (e.params.get (pianoHard), tout);
    // Goes through every column for the 88 notes and skips only column 0 of key 60. It has to come
    // before the tuning knob is moved, which fills a second cell.
    for (int c = 0; c < Physique::PianoParNote::colonnes; ++c)
        for (int n = 21; n <= 108; ++n)
            if (c != 0 || n != 60)
                EXPECT_EQ (e.parNote.lire (c, n), 0.0f) << c << " " << n;
    EXPECT_NEAR (e.parNote.lire (0, 60), 0.2f, 1e-5f);
    EXPECT_TRUE (hard->highlight);

    page->keyStrip.accord.setValue (12.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (e.parNote.lire (EditionParTouche::chordColumn, 60), 12.0f) << "the strip's knob is the key's tuning";
    // -1 chooses no key: the slider drops the key's 0.2 and shows the shared value again.
    page->choisirNote (-1);
    EXPECT_EQ (page->keyStrip.cle.getText(), "ALL");
    EXPECT_FALSE (hard->highlight);
    EXPECT_FLOAT_EQ ((float) hard->slider.getValue(), tout);
}

TEST_F (PianoPage, LayoutAt800WideAndAt894High)
{
    page->setSize (800, 894);
    EXPECT_EQ (page->cartes[4].getX(), 704) << "laid out as if 992 wide: the right column runs past the edge";
    EXPECT_EQ (page->cartes[1].getY(), 486);
    EXPECT_EQ (page->cordesGroupe->cartes[0][0]->getY(), 46 + 141) << "J = 83";
    EXPECT_EQ (page->legendeCordes.getHeight(), 133);
    page->setSize (1000, 600);
    // At 894 high this row began at 486, so the first row has lost 100 px. It can't shrink
    // further: at a height of 600 the page is taller than its bounds.
    EXPECT_EQ (page->cartes[1].getY(), 386) << "rows stay 300 high";
    for (int carte = 0; carte < 3; ++carte)
    {
        (carte == 0 ? page->ongletMpe : carte == 1 ? page->ongletPlay : page->ongletOutput).triggerClick();
        // The click is delivered by the message loop; without this run the previous card would
        // still be showing.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        std::vector<juce::Component*> montres;
        for (auto* c : page->getChildren())
            if (c->isVisible())
            {
                // The second row starts at 386 and is 300 high, so it ends at 686, past the set
                // height of 600. The bounds are stretched to that before the check.
                EXPECT_TRUE (page->getLocalBounds().withHeight (686).contains (c->getBounds())) << c->getName();
                montres.push_back (c);
            }
        // Each pair is tested once. Rectangles that only share an edge don't intersect, so cards
        // may touch.
        for (size_t a = 0; a < montres.size(); ++a)
            for (size_t b = a + 1; b < montres.size(); ++b)
                EXPECT_FALSE (montres[a]->getBounds().intersects (montres[b]->getBounds()))
                    << carte << ": " << montres[a]->getName() << " / " << montres[b]->getName();
    }
}
