// The sculpt page of the two pianos: its areas at 1200 x 600, strokes with the three kinds of drag
// (plain, Shift, Ctrl/Cmd fine), a double-click that clears one key, the keyboard strip choosing a
// key, the chosen key's band painted on the graph, BYPASS cleared by the destructor, strokes that
// never make the audio thread allocate, and the SCULPT tab of the physical editor.
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/EditorHarness.h"
#include "support/TestSupport.h"
#include "ui/physical/PhysiqueEditor.h"
#include "ui/physical/keys/PageClavier.h"
#include "ui/physical/sculpt/PageSculpt.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include <thread>

using namespace PhysIdx;

namespace
{
// Drives the sculpt page with hand-made mouse events and checks what reaches the engine's per-note
// table, what the page paints and how it behaves inside the full editor. The fixture holds an
// engine and a 1200 x 600 page on it; strokes go in through the page's mouse handlers and come
// back either scaled, through the page's sculpt object, or raw, through e.parNote. Page and engine
// share that table, so a cell written straight to the engine must also show on the page. One test
// strokes the page while a second thread renders audio.
juce::MouseEvent evenement (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods, int clics = 1)
{
    const auto t = juce::Time::getCurrentTime();
    // The press position is set to p as well, so a drag event claims to have started where it is.
    // The page therefore has to remember the previous position from its own mouseDown; a distance
    // asked from the event would be zero.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                             mods.withFlags (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, t, p,
                             t, clics, false);
}

struct SculptPage : ::testing::Test
{
    void SetUp() override
    {
        PhysicalStartValues::applyModelStart (1, e.params);
        page = std::make_unique<PageSculpt> (e, true);
        page->setSize (1200, 600);
    }
    juce::Point<float> auDessus (int note, float n) const
    {
        // Turns a key and a scaled value into a mouse position. Screen y grows downwards, hence
        // the minus: 1 is a half height above the zero line, -1 the same distance below it.
        return { page->xDe (note), page->zeroLine() - n * page->halfHeight() };
    }
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { 1 };
    // Declared after the engine so that it is destroyed first: the page's destructor still writes
    // to the engine, to end BYPASS.
    std::unique_ptr<PageSculpt> page;
    const juce::ModifierKeys rien {}, shift { juce::ModifierKeys::shiftModifier },
        fin { juce::ModifierKeys::commandModifier };
};
} // namespace

TEST_F (SculptPage, AreasAtTheirPlaces)
{
    EXPECT_EQ (page->infoArea, juce::Rectangle<int> (13, 38, 1174, 18));
    EXPECT_EQ (page->graphArea, juce::Rectangle<int> (1, 60, 1198, 455));
    EXPECT_EQ (page->labelArea, juce::Rectangle<int> (1, 517, 1198, 18));
    EXPECT_EQ (page->keyboardArea, juce::Rectangle<int> (1, 535, 1198, 64));
    std::vector<juce::Component*> montres;
    for (auto* c : page->getChildren())
        if (c->isVisible())
            montres.push_back (c);
    for (size_t a = 0; a < montres.size(); ++a)
        for (size_t b = a + 1; b < montres.size(); ++b)
            EXPECT_FALSE (montres[a]->getBounds().intersects (montres[b]->getBounds()))
                << montres[a]->getName() << " / " << montres[b]->getName();
    // The rows around the graph take 145 px (600 - 455), so a height of 40 leaves less than
    // nothing for it and the areas must be clamped.
    page->setSize (300, 40);   // smaller than its contents: no area turns negative
    for (auto r : { page->infoArea, page->graphArea, page->labelArea, page->keyboardArea })
        EXPECT_GE (juce::jmin (r.getWidth(), r.getHeight()), 0);
}

TEST_F (SculptPage, StrokesPlainShiftAndFine)
{
    int changements = 0;
    page->onChange = [&] { ++changements; };
    page->mouseDown (evenement (*page, auDessus (60, 0.5f), rien));
    EXPECT_NEAR (page->sculpt.normalised (0, 60), 0.5f, 0.01f);
    EXPECT_NEAR (page->sculpt.normalised (0, 61), 0.4f, 0.01f) << "3 KEYS is the start brush";
    // The mouse is now over key 72, but a plain drag takes just its height: key 60 follows to 0.25
    // and key 72 stays at 0.
    page->mouseDrag (evenement (*page, { page->xDe (72), page->zeroLine() - 0.25f * page->halfHeight() }, rien));
    EXPECT_NEAR (page->sculpt.normalised (0, 60), 0.25f, 0.01f) << "a plain drag stays on its key";
    EXPECT_EQ (e.parNote.lire (0, 72), 0.0f);
    page->mouseDrag (evenement (*page, auDessus (72, -0.5f), shift));
    EXPECT_NEAR (page->sculpt.normalised (0, 72), -0.5f, 0.01f) << "Shift paints where the mouse is";
    page->mouseUp (evenement (*page, auDessus (72, -0.5f), shift));
    // The press and the two drags report one change each; the release adds none.
    EXPECT_EQ (changements, 3);

    e.parNote.toutAZero();
    page->mouseDown (evenement (*page, auDessus (80, 0.7f), fin));
    EXPECT_FALSE (e.parNote.colonneActive (0)) << "a fine click writes nothing";
    // A fine drag is relative: though the press was at 0.7, the key starts from its stored 0 and
    // moves by the distance dragged. The half height is 455 * 0.5 - 22 = 205.5 px, and 10 px down
    // give -1 / 205.5, about -0.0049, a tenth of what a plain drag would cover.
    page->mouseDrag (evenement (*page, auDessus (80, 0.7f) + juce::Point<float> (0.0f, 10.0f), fin));
    EXPECT_NEAR (page->sculpt.normalised (0, 80), -1.0f / (455.0f * 0.5f - 22.0f), 1.0e-5f);
    page->mouseUp (evenement (*page, {}, rien));

    // The terms add up to 185 px; less the 145 px of the other rows, that leaves 40.
    page->setSize (1200, 30 + 30 + 65 + 18 + 42);   // a 40 px graph
    ASSERT_EQ (page->graphArea.getHeight(), 40);
    const float avant = e.parNote.lire (0, 80);
    page->mouseDown (evenement (*page, page->graphArea.getCentre().toFloat(), fin));
    page->mouseDrag (evenement (*page, page->graphArea.getCentre().toFloat() + juce::Point<float> (0.0f, 15.0f), fin));
    EXPECT_EQ (e.parNote.lire (0, 80), avant) << "a fine drag on a 40 px graph changes nothing";
    // At 40 px the half height formula gives 20 - 22 = -2, which is no usable scale, so all 88
    // keys are checked for a value that stayed finite.
    for (int k = 21; k <= 108; ++k)
        EXPECT_TRUE (std::isfinite (e.parNote.lire (0, k)));
}

TEST_F (SculptPage, DoubleClickClearsOneKeyAndTheKeyboardChoosesAKey)
{
    page->mouseDown (evenement (*page, auDessus (60, 0.6f), rien));
    page->mouseUp (evenement (*page, auDessus (60, 0.6f), rien));
    // The three-key brush has raised key 61 too; its value is kept to show that the double-click
    // leaves it alone.
    const float voisine = e.parNote.lire (0, 61);
    page->mouseDoubleClick (evenement (*page, auDessus (60, 0.6f), rien, 2));
    EXPECT_EQ (e.parNote.lire (0, 60), 0.0f);
    EXPECT_EQ (e.parNote.lire (0, 61), voisine);

    int cliquee = -1;
    page->onKeyClick = [&] (int n) { cliquee = n; };
    const auto& k = page->keyboardArea;
    // Near the top of the strip the black key 61 is hit. The second press is almost at the same x
    // but 3 px from the bottom, where black keys do not reach, so it finds the white key 60.
    page->mouseDown (evenement (*page, { page->xDe (61), (float) k.getY() + 5.0f }, rien));
    EXPECT_EQ (cliquee, 61);
    EXPECT_EQ (page->chosenKey, 61);
    page->mouseDown (evenement (*page, { page->xDe (61) - 2.0f, (float) k.getBottom() - 3.0f }, rien));
    EXPECT_EQ (cliquee, 60) << "below the black keys: the white key under them";
    EXPECT_EQ (page->texteTouche (60).substring (0, 4), "C4  ");
    e.parNote.ecrire (12, 60, 50.0f);
    // The text shows the chosen column, so column 12 must be selected before its value in cents
    // can appear. The value is read anew at each call, as the return to 0 below shows.
    page->choisirColonne (12);
    EXPECT_TRUE (page->texteTouche (60).endsWith ("+50.0 cents"));
    e.parNote.ecrire (12, 60, 0.0f);
    EXPECT_TRUE (page->texteTouche (60).endsWith ("  0.0 cents"));
}

TEST_F (SculptPage, ChosenKeyBandShowsOnTheGraph)
{
    page->chosenKey = 60;
    const auto image = page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
    // Well above the zero line, so that key 40 shows bare ground there and a difference at key 60
    // comes from the band.
    const int y = page->graphArea.getY() + 40;
    const auto choisie = image.getPixelAt ((int) page->xDe (60), y);
    const auto autre = image.getPixelAt ((int) page->xDe (40), y);
    EXPECT_NE (choisie.getARGB(), autre.getARGB()) << "the chosen key's band";
    EXPECT_EQ (autre.getARGB(), SynthUI::INSET.getARGB());
}

TEST_F (SculptPage, ButtonsAndBypassLifetime)
{
    page->reset.onClick();
    page->bypass.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (e.parNoteSuspendu.load());
    for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                       juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier) })
    {
        e.parNote.ecrire (30, 60, 0.3f);
        e.parNote.ecrire (0, 61, 0.3f);
        // onClick receives no event, so the button has to remember the modifiers from the press.
        // The press must therefore come first, here and in real use.
        page->reset.mouseDown (evenement (page->reset, { 5.0f, 5.0f }, mods));
        page->reset.onClick();
        EXPECT_FALSE (e.parNote.colonneActive (30)) << "right- or Ctrl-click: the whole table, read from the press";
    }
    // Both columns are filled again. The plain press must also replace what the button remembered
    // from the Ctrl-click before it.
    e.parNote.ecrire (30, 60, 0.3f);
    e.parNote.ecrire (0, 61, 0.3f);
    page->reset.mouseDown (evenement (page->reset, { 5.0f, 5.0f }, rien));
    page->reset.onClick();
    EXPECT_FALSE (e.parNote.colonneActive (0));
    EXPECT_TRUE (e.parNote.colonneActive (30)) << "a plain click: the shown column only";
    page = nullptr;
    EXPECT_FALSE (e.parNoteSuspendu.load()) << "the destructor lets the table be heard again";
}

TEST_F (SculptPage, StrokesWhileTheEngineRendersAllocateNothingOnTheAudioThread)
{
    e.params.set (enabled, 1.0f);
    e.prepare (48000.0, 256);
    std::atomic<bool> chaud { false }, fin_ { false };
    std::atomic<long> allocations { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> b (2, 256);
        juce::MidiBuffer m;
        m.ensureSize (4096);
        for (int i = 0; ! fin_.load(); ++i)
        {
            m.clear();
            // A note starts every sixth block and ends three blocks later. Subtracting 3 in the
            // note-off finds the same channel and key: block 6 starts key 36 on channel 8, and
            // block 9 ends it.
            if (i % 6 == 0)
                m.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 30 + i % 60, (juce::uint8) 100), 0);
            if (i % 6 == 3)
                m.addEvent (juce::MidiMessage::noteOff (2 + (i - 3) % 15, 30 + (i - 3) % 60), 0);
            b.clear();
            // The first 40 blocks are warm-up and are not counted; the flag set after them tells
            // the main thread to begin its strokes.
            if (i < 40)
            {
                e.processBlock (b, m);
                continue;
            }
            chaud = true;
            // Created after the MIDI events are added, so that the count covers processBlock
            // alone.
            testsupport::ScopedAllocationCount compte;
            e.processBlock (b, m);
            allocations += compte.count();
        }
    });
    // This must not be an ASSERT: returning from here would destroy a thread that is still
    // joinable, which ends the whole program.
    EXPECT_TRUE (testsupport::waitFor ("the audio thread's 40 warm-up blocks", [&] { return chaud.load(); }));
    for (int pas = 0; pas < 200; ++pas)
    {
        page->choisirColonne (pas % 13);
        // Together the two strokes sweep the keyboard: the first climbs key by key from 21 to 108,
        // the second jumps by 7 and wraps within the same range.
        page->mouseDown (evenement (*page, auDessus (21 + pas % 88, 0.9f), rien));
        page->mouseDrag (evenement (*page, auDessus (21 + (pas * 7) % 88, -0.4f), shift));
        page->mouseUp (evenement (*page, {}, rien));
        if (pas % 50 == 0)
            page->uneven.triggerClick();
        std::this_thread::sleep_for (std::chrono::microseconds (300));
    }
    fin_ = true;
    // The thread uses locals of this test by reference, so it has to end before they go, and
    // before the total is read.
    audio.join();
    EXPECT_EQ (allocations.load(), 0);
}

TEST (SculptTab, ShowsForThePianosAndKeepsTheModelPageInStep)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->getPageOpener().open ("physical/epiano/sculpt"));
    auto* tab = guitest::child<PhysiqueEditor> (*h.editor, "physicalPage");
    ASSERT_NE (tab, nullptr);
    auto& sculpt = tab->pageSculpt (true);
    EXPECT_TRUE (sculpt.isVisible());
    EXPECT_TRUE (tab->ongletSculpt.getToggleState());
    EXPECT_FALSE (tab->pageModele (ModelePhysique::epiano).isVisible());

    auto* page = dynamic_cast<PageClavier*> (&tab->pageModele (ModelePhysique::epiano));
    ASSERT_NE (page, nullptr);
    ASSERT_NE (sculpt.onKeyClick, nullptr);
    // The key makes a round trip: the callback hands it to the model page's editor, which reports
    // it back to the sculpt page. Choosing a key writes nothing to the table, so the tab stays
    // unmarked until the stroke below.
    sculpt.onKeyClick (64);
    EXPECT_EQ (page->edition.note(), 64);
    EXPECT_EQ (sculpt.chosenKey, 64) << "the page reports its key back";
    EXPECT_FALSE (tab->ongletSculpt.marque);
    sculpt.peindre (64, 0.5f);
    EXPECT_TRUE (tab->ongletSculpt.marque);

    ASSERT_TRUE (h.editor->getPageOpener().open ("physical/piano/sculpt"));
    EXPECT_TRUE (tab->pageSculpt (false).isVisible());
    EXPECT_FALSE (sculpt.isVisible());
    ASSERT_TRUE (h.editor->getPageOpener().open ("physical/sax"));
    EXPECT_FALSE (tab->ongletSculpt.isVisible());
    EXPECT_FALSE (tab->pageSculpt (false).isVisible());
}

TEST (SculptNoDampers, HatchedOnThePianosDamperColumnsOnly)
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine piano { 3 }, ePiano { 1 };
    PageSculpt pagePiano (piano, false), pageEPiano (ePiano, true);
    auto zoneHachee = [] (PageSculpt& page, int colonne) {
        page.setSize (1200, 600);
        page.choisirColonne (colonne);
        const auto image = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
        int differents = 0;
        const int x0 = (int) (page.xDe (91) + 20.0f);
        // Hatching leaves gaps along a row, so 30 neighbouring pixels are read and one that
        // differs from the ground is enough.
        for (int x = x0; x < x0 + 30; ++x)   // short of the C7 line
            differents += image.getPixelAt (x, page.graphArea.getY() + 100) != SynthUI::INSET ? 1 : 0;
        return differents > 0;
    };
    EXPECT_TRUE (zoneHachee (pagePiano, 4)) << "DAMPER";
    EXPECT_TRUE (zoneHachee (pagePiano, 5)) << "KEY OFF";
    EXPECT_FALSE (zoneHachee (pagePiano, 0));
    EXPECT_FALSE (zoneHachee (pageEPiano, 4));
}

// The graph is kept as a picture between paints: after each change below the kept page must show
// what a new page in the same state shows, and a paint with nothing changed must only copy it.
TEST_F (SculptPage, KeptGraphFollowsEveryChangeItShows)
{
    // The changes pile up within a pass: the bypass step, for instance, still shows the chosen and
    // the sounding key.
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "a stroke", [&] { page->peindre (60, 0.7f); } },
        { "a cell written elsewhere", [&] { e.parNote.ecrire (0, 40, -0.3f); } },
        { "another column", [&] { page->choisirColonne (3); } },
        { "a chosen key", [&] { page->chosenKey = 64; } },
        { "a sounding key", [&] { page->sounding[72] = true; } },
        { "bypass", [&] { page->bypass.setToggleState (true, juce::dontSendNotification); } },
    };
    for (float scale : { 1.0f, 0.8f })
    {
        // Fills the kept picture at this scale, so that a redraw seen below is due to the change
        // and not to a first paint.
        page->createComponentSnapshot (page->getLocalBounds(), true, scale);
        for (const auto& [what, change] : changes)
        {
            change();
            const auto kept = page->createComponentSnapshot (page->getLocalBounds(), true, scale);
            EXPECT_TRUE (page->graphRedrawn()) << what;
            // The new page shares the engine and so its table, but column, chosen key, sounding
            // keys and bypass belong to the page and are copied by hand. Further page state that
            // shows on the graph would have to be copied here too.
            PageSculpt fresh (e, true);
            fresh.setSize (page->getWidth(), page->getHeight());
            fresh.choisirColonne (page->column);
            fresh.chosenKey = page->chosenKey;
            fresh.sounding = page->sounding;
            fresh.bypass.setToggleState (page->bypass.getToggleState(), juce::dontSendNotification);
            const auto expected = fresh.createComponentSnapshot (fresh.getLocalBounds(), true, scale);
            int differing = 0;
            for (int y = 0; y < kept.getHeight(); ++y)
                for (int x = 0; x < kept.getWidth(); ++x)
                    differing += kept.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << what << " at scale " << scale;
            page->createComponentSnapshot (page->getLocalBounds(), true, scale);
            EXPECT_FALSE (page->graphRedrawn()) << what << ": nothing moved since";
        }
        // Everything goes back to the start so that the steps are real changes again at the next
        // scale; painting 0.7 over a 0.7 would move nothing and need no redraw.
        page->bypass.setToggleState (false, juce::dontSendNotification);
        page->chosenKey = -1;
        page->sounding = {};
        page->choisirColonne (0);
        e.parNote.toutAZero();
    }
}
