// A CAPTURE object's partial row: one partial at a time through LEVEL, RING and FINE, MUTE, KEY,
// and FIXED PITCH flipping once per click.
#include "ObjectsPageFixture.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PhysicalSide.h"
#include "Souris.h"
#include "TableTest.h"
#include "support/TestSupport.h"
#include "ui/kit/MenuSeam.h"

using namespace PhysIdx;

namespace
{
// Fixture for the partial row on object A. SetUp puts a table of three partials in capture slot 0
// and switches the object to type 7. The tests then work the row's buttons and the card's cells
// and read the results back from the parameters and from retouches[0].
struct PartialRowTest : ObjectsPageTest
{
    void SetUp() override
    {
        ObjectsPageTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before objets() is used.
        if (IsSkipped())
            return;
        const auto t = tableDeTest ({ 0.5f, 1.0f, 2.76f });
        // The table is a local that dies with SetUp, so the slot gets the pointer handed back by
        // archiver, not the address of t.
        objets().params.captures[0].store (objets().params.archiver (&t));
        regler ({ { aType, 7 } });
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skipped SetUp, when h may still be null. The slot
        // is emptied before the base class tears down.
        if (h != nullptr)
            objets().params.captures[0].store (nullptr);
        ObjectsPageTest::TearDown();
    }
    RangeePartiels& rangee() { return *page->cardA->partiels; }
    // Finds a cell of card A by its parameter index. It returns a reference, so a missing cell
    // throws and fails the test.
    PhysiqueBriques::Cellule& cellule (int param)
    {
        for (auto& c : page->cardA->cellules)
            if (c->paramIndex == param)
                return *c;
        throw std::runtime_error ("no cell");
    }
    // triggerClick only posts the click as a message. Without the 20 ms of dispatching, the checks
    // after it would run before the button had reacted.
    void clic (juce::Button& b)
    {
        b.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
};
} // namespace

TEST_F (PartialRowTest, FixedPitchFlipsOncePerClick)
{
    auto& r = rangee();
    EXPECT_TRUE (r.hauteurFixe.isShowing());
    EXPECT_EQ (objets().params.get (aCapFixed), 0.0f);
    clic (r.hauteurFixe);
    EXPECT_EQ (objets().params.get (aCapFixed), 1.0f);
    EXPECT_TRUE (r.hauteurFixe.getToggleState());
    clic (r.hauteurFixe);
    EXPECT_EQ (objets().params.get (aCapFixed), 0.0f);
    EXPECT_FALSE (r.hauteurFixe.getToggleState());
    // Here the parameter changes without a click, and the button has to follow it.
    regler ({ { aCapFixed, 1 } });
    EXPECT_TRUE (r.hauteurFixe.getToggleState()) << "a load shows it";
}

TEST_F (PartialRowTest, OnePartialAtATimeThroughLevelRingAndFine)
{
    auto& r = rangee();
    auto& edits = objets().params.retouches[0];
    EXPECT_EQ (r.etiquettePartiel.getText(), "3 ptls");
    EXPECT_TRUE (r.tout.getToggleState());
    EXPECT_FALSE (r.muet.isEnabled());

    // partielChoisi is a zero-based index, with -1 for the whole object. Stepping back from -1
    // gives 2, which the label shows as partial 3 with its ratio 2.76.
    clic (r.precedent);   // from the whole object to the last partial
    ASSERT_EQ (r.partielChoisi, 2);
    EXPECT_EQ (r.etiquettePartiel.getText(), juce::String (juce::CharPointer_UTF8 ("3 \xc2\xb7 \xc3\x97")) + "2.76");
    clic (r.suivant);
    EXPECT_EQ (r.partielChoisi, 0) << "past the last comes the first";
    clic (r.suivant);
    ASSERT_EQ (r.partielChoisi, 1);

    const float avantNiveau = objets().params.get (aLevel);
    const int version = edits.version.load();
    // With partial 1 chosen, the same LEVEL and FINE sliders write to editLevel[1] and editTune[1]
    // instead of the object's parameters.
    cellule (aLevel).slider.setValue (-3.5, juce::sendNotificationSync);
    cellule (aFine).slider.setValue (12.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (edits.editLevel[1].load(), -3.5f);
    EXPECT_FLOAT_EQ (edits.editTune[1].load(), 12.0f);
    EXPECT_EQ (objets().params.get (aLevel), avantNiveau) << "the object's own LEVEL is untouched";
    EXPECT_GT (edits.version.load(), version);
    EXPECT_TRUE (cellule (aLevel).highlight);
    EXPECT_FALSE (cellule (aDecay).highlight);
    EXPECT_EQ (cellule (aLevel).valueFormatter (-3.5f), juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + "3.5 dB");
    EXPECT_EQ (cellule (aDecay).valueFormatter (1.0f), juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) + "2.00");
    EXPECT_EQ (cellule (aFine).valueFormatter (0.2f), "0 ct");
    // JUCE keeps a component's alpha in 8 bits, so the comparison is made in steps of 255: 0.45
    // becomes 115 on both sides.
    EXPECT_EQ (juce::roundToInt (cellule (aHit).getAlpha() * 255.0f), juce::roundToInt (0.45f * 255.0f)) << "the others dim";

    clic (r.muet);
    EXPECT_EQ (edits.editMute[1].load(), 1);
    EXPECT_TRUE (r.muet.getToggleState());
    // KEY stores the partial's index plus one: index 1 gives 2, which leaves 0 free to mean
    // automatic.
    clic (r.cle);
    EXPECT_EQ (objets().params.get (aCapKey), 2.0f);
    EXPECT_TRUE (r.cle.getToggleState());
    clic (r.cle);
    EXPECT_EQ (objets().params.get (aCapKey), 0.0f) << "a second click: back to automatic";

    // Leaving the partial reloads the slider from the object's own LEVEL and removes the partial's
    // formatter. The edit itself stays at -3.5.
    clic (r.tout);
    EXPECT_EQ (r.partielChoisi, -1);
    EXPECT_EQ (cellule (aLevel).slider.getValue(), (double) objets().params.get (aLevel));
    EXPECT_FALSE (cellule (aLevel).valueFormatter);
    cellule (aLevel).slider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (objets().params.get (aLevel), 0.25f) << "the whole object again";
    EXPECT_FLOAT_EQ (edits.editLevel[1].load(), -3.5f);

    // Another type leaves partial editing.
    clic (r.suivant);
    regler ({ { aType, 0 } });
    EXPECT_EQ (r.partielChoisi, -1);
    EXPECT_FALSE (r.hauteurFixe.isVisible());
}

TEST_F (PartialRowTest, RightClickOnAllPutsEveryPartialBack)
{
    auto& r = rangee();
    auto& edits = objets().params.retouches[0];
    edits.editLevel[1].store (-6.0f);
    edits.editMute[2].store (1);
    juce::StringArray lignes;
    std::function<void (int)> reponse;
    // The hook takes the menu's lines and its callback, so the test can answer in the user's
    // place. It captures locals by reference and is therefore removed before they go out of scope.
    MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)> d) {
        lignes = MenuSeam::lignes (m);
        reponse = std::move (d);
    });
    const auto e = souris::evenement (r.tout, { 5.0f, 5.0f });
    r.mouseUp (e);
    EXPECT_TRUE (lignes.isEmpty()) << "a left click shows no menu";
    // The modifiers of a MouseEvent are const, so the right click is a new event built from the
    // left one.
    r.mouseUp (juce::MouseEvent (e.source, e.position, juce::ModifierKeys::rightButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &r.tout, &r.tout, e.eventTime, e.mouseDownPosition, e.mouseDownTime, 1, false));
    MenuSeam::intercepter ({});
    ASSERT_EQ (lignes.size(), 1) << lignes.joinIntoString ("|");
    EXPECT_TRUE (lignes[0].contains ("Every partial back to the recording")) << lignes[0];
    // JUCE reports a dismissed menu as 0, and 1 is the single entry. The callback was moved out of
    // the hook, so it can still be called after the hook is removed.
    reponse (0);
    EXPECT_EQ (edits.editLevel[1].load(), -6.0f) << "dismissed: nothing changes";
    reponse (1);
    EXPECT_EQ (edits.editLevel[1].load(), 0.0f);
    EXPECT_EQ (edits.editMute[2].load(), 0);
}

// Edits partials and section knobs on the message thread while another thread plays, then checks
// that the output stayed finite and that no allocation was counted.
TEST_F (PartialRowTest, PartialEditsAndSectionKnobsWhileAnotherThreadRenders)
{
    for (auto& model : PhysicalSide (h->processor).layerPhysModel)
        model = 0;
    testsupport::PlayingThread audio (audioProcessor (h->processor));
    auto& r = rangee();
    // Each pass moves to another partial, so the writes are spread over the table. LEVEL goes from
    // -12 to 7 and DECAY from -1.0 to 0.9.
    for (int k = 0; k < 20; ++k)
    {
        clic (r.suivant);
        cellule (aLevel).slider.setValue (-12.0 + k, juce::sendNotificationSync);
        cellule (aDecay).slider.setValue (0.1 * k - 1.0, juce::sendNotificationSync);
        clic (r.muet);
        for (auto* c : page->cellules.toutes)
        {
            const auto& d = PhysiqueParams::desc (c->paramIndex);
            // k % 5 over 4 gives 0, 0.25, 0.5, 0.75 and 1, so the 20 passes take each knob from
            // its minimum to its maximum four times.
            c->slider.setValue (d.minimum + (d.maximum - d.minimum) * ((k % 5) / 4.0), juce::sendNotificationSync);
        }
        // The pause gives the playing thread time to render between two rounds of edits.
        std::this_thread::sleep_for (std::chrono::milliseconds (3));
    }
    // Playing stops before the results are read, so they cover the whole run.
    audio.stop();
    EXPECT_TRUE (audio.finite());
    EXPECT_EQ (audio.allocations(), 0);
}
