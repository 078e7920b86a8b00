// The FM page in a real window: its start state, the algorithm steps, the operator clipboard,
// the fields that follow the selected operator, the FX page, the poll, the bank list, its
// number fields and its pixels.
#include <gtest/gtest.h>
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "engines/fm/FmEngine.h"
#include "ui/bricks/Carte.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/fm/FmChoixAlgo.h"
#include "ui/fm/FmEditor.h"
#include "ui/fm/FmPage.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/Palette.h"

namespace
{
/** The chain editor the frame hands the FM page. */
std::unique_ptr<Page> chainEditorOf (FxSlotChain& chain)
{
    // Matches the factory signature that both FmEditor and FmPage take in these tests. The new
    // editor is built on the caller's chain by reference and handed back as an owning pointer, so
    // whoever receives it decides how long it lives.
    return std::make_unique<FxSlotChainEditor> (chain);
}

/** An envelope view on operator 1's rates and levels, of the given size. */
void surOperateur1 (FmUI::VueEnveloppe& env, FmEngine& engine, int w, int h)
{
    env.params = &engine.params;
    // Operator n's 22 parameters start at index 31 + 22 * (n - 1). For operator 1 that is 31, so
    // its rates R1 to R4 are entries 7 to 10 of the block and its levels L1 to L4 entries 11 to
    // 14. The bare indices in the tests below follow the same sum.
    env.rateIds = { 38, 39, 40, 41 };
    env.levelIds = { 42, 43, 44, 45 };
    env.setSize (w, h);
}

// Each test gets its own engine, page and window, so parameter changes do not carry over from one
// test to the next. Without a display SetUp skips: the test body does not run and page and window
// stay null, which TearDown copes with.
struct FmPageTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        page = std::make_unique<FmEditor> (engine, chainEditorOf);
        window = std::make_unique<guitest::TestWindow> (*page, FmEditor::bodyWidth, 880);
        page->setBounds (0, 0, FmEditor::bodyWidth, 880);
        // Lets the message loop run before a test starts, so the window is up and checks with
        // isShowing(), which needs every parent shown as well, can hold.
        guitest::runFor (50);
    }
    void TearDown() override
    {
        // The window was built around *page, so it goes first; the other way round it would hold a
        // reference to a destroyed component for a moment.
        window = nullptr;
        page = nullptr;
    }

    // Declared before the page and the window, so it is destroyed after them even if TearDown has
    // not emptied the pointers: the page refers to this engine.
    FmEngine engine;
    std::unique_ptr<FmEditor> page;
    std::unique_ptr<guitest::TestWindow> window;
};
} // namespace

// Pins the state before any click. isShowing() is used where a control must be seen through all
// its parents, isVisible() where its own flag must be off. The paramId checks tie a control to its
// row, which a wrong index in the page would break without any other sign.
TEST_F (FmPageTest, FreshTabShowsOperatorOneLfoAndMpe)
{
    EXPECT_EQ (page->operatorCard.selectedOp, 0);
    EXPECT_TRUE (page->fmTab.getToggleState());
    EXPECT_TRUE (page->operatorCard.opCards[0].getToggleState());
    EXPECT_FALSE (page->fxEditor->getPageComponent().isVisible());
    EXPECT_FALSE (page->operatorCard.ghostLayer.isVisible());
    EXPECT_TRUE (page->lfoCard.lfoView.isShowing());
    EXPECT_FALSE (page->lfoCard.pitchEnvView.isVisible());
    EXPECT_TRUE (page->playCard.pressBrightSlider.isShowing());
    EXPECT_FALSE (page->playCard.polyButton.isVisible());
    EXPECT_FALSE (page->playCard.meter.isVisible());
    EXPECT_TRUE (page->operatorCard.opPages[0]->levelPot.isShowing());
    EXPECT_FALSE (page->operatorCard.opPages[1]->levelPot.isVisible());
    EXPECT_FALSE (page->operatorCard.pasteButton.isEnabled());
    EXPECT_EQ (page->algorithmCard.transposePot.knob.paramId, "fm_transpose");
    EXPECT_EQ (page->playCard.playTransposePot.knob.paramId, "fm_transposePlay");
    EXPECT_EQ (page->operatorCard.opPages[0]->ghosts[0].paramId, "fm_op1R1");
    EXPECT_EQ (page->playCard.levelFader.slider.paramId, "fm_gain");
    // Mid-travel points and the fader's ends.
    EXPECT_NEAR (page->playCard.cutoffPot.knob.proportionOfLengthToValue (0.5), 1000.0, 0.5);
    EXPECT_NEAR (page->playCard.glidePot.knob.proportionOfLengthToValue (0.5), 200.0, 0.5);
    EXPECT_NEAR (page->playCard.levelFader.slider.proportionOfLengthToValue (0.5), -12.0, 0.01);
    // An interval of 0 makes the slider continuous, so the glide knob can rest between whole
    // milliseconds; the transpose knob moves in steps of one.
    EXPECT_EQ (page->playCard.glidePot.knob.getInterval(), 0.0);
    EXPECT_EQ (page->algorithmCard.transposePot.knob.getInterval(), 1.0);
    EXPECT_EQ (page->algorithmCard.transposePot.knob.target, nullptr);   // transpose is not modulatable
    // The MPE rows read their values to two decimals.
    EXPECT_EQ (page->playCard.pressBrightSlider.valueText(), "0.30");
    EXPECT_EQ (page->playCard.pressVibSlider.valueText(), "0.00");
    EXPECT_EQ (page->playCard.slideSlider.valueText(), "0.40");
}

// The six cases cover both ends and a plain step each way. At 1 the back button and at 32 the
// forward button must leave the value alone: it neither wraps round nor leaves the range 1 to 32.
TEST_F (FmPageTest, AlgorithmStepsStopAtTheEnds)
{
    struct Cas { int depart; bool suivant; int attendu; };
    for (auto c : { Cas { 1, false, 1 }, Cas { 2, false, 1 }, Cas { 3, false, 2 }, Cas { 31, true, 32 }, Cas { 32, true, 32 },
                    Cas { 1, true, 2 } })
    {
        engine.params.set (FmIdx::algo, (float) c.depart);
        ASSERT_TRUE (guitest::click (c.suivant ? page->algorithmCard.nextAlgoButton : page->algorithmCard.prevAlgoButton));
        EXPECT_EQ (engine.params.get (FmIdx::algo), (float) c.attendu) << c.depart << (c.suivant ? " >" : " <");
    }
    // A number past the end is clamped, not refused: 40 stores 32. The page's "algo" property must
    // carry the clamped number as well, as an int and not as the parameter's float.
    page->algorithmCard.chooseAlgorithm (40);
    EXPECT_EQ (engine.params.get (FmIdx::algo), 32.0f);
    EXPECT_EQ (page->getProperties()["algo"], juce::var (32));
}

// The copy is checked through raw indices: operator 2's block is 53 to 74 and operator 5's is 119
// to 140, so entry j of one belongs to entry j of the other.
TEST_F (FmPageTest, CopyOperatorTwoPasteOnFive)
{
    for (int j = 0; j < 22; ++j)
    {
        const auto& d = FmParams::desc (53 + j);
        // Even entries take their maximum and odd ones their minimum plus one, so the block is
        // filled with set values that all stay tied to the row's own range.
        engine.params.set (53 + j, (float) (d.minimum + (j % 2 == 0 ? d.maximum - d.minimum : 1.0)));
    }
    // Written after the fill so that the two switches have known and opposite values, off and on.
    // The toggle checks after the paste rely on them.
    engine.params.set (FmIdx::op (2, FmIdx::On), 0.0f);
    engine.params.set (FmIdx::op (2, FmIdx::Fixed), 1.0f);
    ASSERT_TRUE (guitest::click (page->operatorCard.opCards[1]));
    EXPECT_EQ (page->operatorCard.selectedOp, 1);
    guitest::click (page->operatorCard.copyButton);
    EXPECT_TRUE (page->operatorCard.pasteButton.isEnabled());
    guitest::click (page->operatorCard.opCards[4]);
    EXPECT_EQ (page->operatorCard.selectedOp, 4);
    guitest::click (page->operatorCard.pasteButton);
    for (int j = 0; j < 22; ++j)
        EXPECT_EQ (engine.params.get (119 + j), engine.params.get (53 + j)) << j;
    // No sync is called between the paste and this check: pasting has to refresh the knobs and
    // buttons of the selected operator itself, not just write the parameters.
    EXPECT_EQ (page->operatorCard.opPages[4]->levelPot.knob.getValue(), engine.params.get (FmIdx::op (5, FmIdx::Level)));
    EXPECT_FALSE (page->operatorCard.opOnButton.getToggleState());
    EXPECT_TRUE (page->operatorCard.fixedButton.getToggleState());
    EXPECT_TRUE (page->operatorCard.opPages[4]->levelPot.isShowing());
    EXPECT_FALSE (page->operatorCard.opPages[1]->levelPot.isVisible());
}

// chooseOperator counts from 0, so 3 is operator 4, whose block starts at 31 + 22 * 3 = 97. Its R1
// is 97 + 7 = 104 and its left curve 97 + 18 = 115, the two indices checked here. A field that
// kept writing to operator 1 would change 38 instead.
TEST_F (FmPageTest, FieldsFollowTheSelectedOperatorAndOpenItsGhost)
{
    page->chooseOperator (3);
    page->operatorCard.rateNumbers[0].onChange (17.0f);
    EXPECT_EQ (engine.params.get (104), 17.0f);
    page->operatorCard.curveLNumber.onChange (2.0f);
    EXPECT_EQ (engine.params.get (115), 2.0f);
    EXPECT_EQ (page->operatorCard.opPages[3]->ghosts[0].getValue(), 17.0);   // the ghosts follow the fields
    EXPECT_EQ (page->operatorCard.opEnvView.rateIds[0], 104);
    EXPECT_EQ (page->operatorCard.keyView.operatorIndex, 3);

    // A right-click on level 2 of operator 3 opens the menu of operator 3's L2 ghost.
    page->chooseOperator (2);
    int menus = 0;
    // The interceptor takes the place of a real popup, which would wait for a user. It is set
    // through a static function and captures a local by reference, so it has to be cleared again
    // before `menus` goes out of scope.
    MenuSeam::intercepter ([&menus] (const juce::PopupMenu&, std::function<void (int)>) { ++menus; });
    page->operatorCard.levelNumbers[1].onRightClick();
    MenuSeam::intercepter ({});
    EXPECT_EQ (menus, 1);
    // The ghosts hold the four rates first and then the four levels, so entry 4 + 1 = 5 is L2. For
    // operator 3 its parameter is 31 + 22 * 2 + 12 = 87, the index of the modulation amounts
    // checked below.
    const auto& ghost = page->operatorCard.opPages[2]->ghosts[5];
    EXPECT_EQ (ghost.paramId, "fm_op3L2");
    // Fatal on purpose: the next line dereferences the target.
    ASSERT_NE (ghost.target, nullptr);
    EXPECT_EQ (ghost.target->amounts, &engine.params.mods[87]);

    // Tooltips: a rate field has its text, the right-click end and the drag hint; a choice field no hint.
    EXPECT_TRUE (page->operatorCard.rateNumbers[0].getTooltip().endsWith ("drag up/down, double-click to type"));
    EXPECT_TRUE (page->operatorCard.rateNumbers[0].getTooltip().contains ("right-click"));
    EXPECT_FALSE (page->operatorCard.curveLNumber.getTooltip().contains ("drag"));
    // The level fader says what its double-click does, then its right-click end.
    EXPECT_EQ (page->playCard.levelFader.slider.getTooltip(),
               juce::String::fromUTF8 ("Output level of the FM tab \xc2\xb7 double-click: back to 0 dB \xc2\xb7 "
                                       "right-click: LFO, Envelope, Play controls, Macro"));
    // Operator 3 is still the selected one, so 46 + 22 * 2 = 90 is the value the break field
    // reads. The text is asked for directly, with no sync in between, so it comes from the
    // parameter at the moment of the call.
    engine.params.set (46 + 22 * 2, 39.0f);
    EXPECT_EQ (page->operatorCard.breakNumber.texte(), "C4");
    EXPECT_EQ (page->operatorCard.breakNumber.dragSpeed, 0.25f);
}

TEST_F (FmPageTest, FxPageKeepsTheHeaderAndComesBackAsItWas)
{
    // Three choices that differ from the start state (operator 3, the pitch tab, the play tab). If
    // coming back from the FX page restored the defaults instead of the earlier state, the checks
    // at the end would see it.
    page->chooseOperator (2);
    guitest::click (page->lfoCard.pitchTab);
    guitest::click (page->playCard.playTab);
    guitest::click (page->fxTab);
    EXPECT_TRUE (page->fxEditor->getPageComponent().isShowing());
    for (auto* c : page->getChildren())
        if (c != &page->fxEditor->getPageComponent() && ! page->isInHeader (c))
            EXPECT_FALSE (c->isVisible()) << c->getName();
    for (auto* c : { (juce::Component*) &page->fmTab, (juce::Component*) &page->fxTab, (juce::Component*) &page->onButton,
                     (juce::Component*) &page->presetBar })
        EXPECT_TRUE (c->isShowing()) << c->getName();
    page->majPages();   // does nothing on the FX page
    EXPECT_FALSE (page->operatorCard.opPages[2]->levelPot.isVisible());
    guitest::click (page->fmTab);
    EXPECT_FALSE (page->fxEditor->getPageComponent().isVisible());
    EXPECT_EQ (page->operatorCard.selectedOp, 2);
    EXPECT_TRUE (page->operatorCard.opPages[2]->levelPot.isShowing());
    EXPECT_FALSE (page->operatorCard.opPages[0]->levelPot.isVisible());
    EXPECT_TRUE (page->lfoCard.pitchEnvView.isShowing());
    EXPECT_TRUE (page->playCard.glidePot.isShowing());
    EXPECT_FALSE (page->lfoCard.lfoView.isVisible());
    EXPECT_FALSE (page->playCard.pressBrightSlider.isVisible());
    EXPECT_FALSE (page->operatorCard.ghostLayer.isVisible());
}

TEST_F (FmPageTest, TickCatchesOutsideChanges)
{
    // The first call may have something to catch up on, so its result is not checked. It sets the
    // baseline that the next call is compared with.
    page->tick();
    EXPECT_FALSE (page->tick());   // nothing changed: nothing done
    // Algorithm 1: operator 1 is heard; algorithm 32 keeps it heard, algorithm 1 with operator 2 does not.
    page->chooseOperator (1);
    // The selected operator is operator 2 (index 1). In algorithm 32 every operator is a carrier,
    // in algorithm 1 operator 2 only modulates, so the flag must go on and then off as the
    // algorithm changes from outside.
    engine.params.set (FmIdx::algo, 32.0f);
    engine.params.set (FmIdx::enabled, 1.0f);
    EXPECT_TRUE (page->tick());
    EXPECT_TRUE (page->onButton.getToggleState());
    EXPECT_TRUE (page->operatorCard.opEnvView.carrier);
    engine.params.set (FmIdx::algo, 1.0f);
    EXPECT_TRUE (page->tick());
    EXPECT_FALSE (page->operatorCard.opEnvView.carrier);
    EXPECT_EQ (page->getProperties()["algo"], juce::var (1));
    // A modulated rate of the selected operator repaints the fields once.
    engine.params.mods[(size_t) (38 + 22 * 1)].lfo[0].store (0.5f);
    // 38 + 22 = 60 is operator 2's R1, the first rate field of the selected operator. The
    // modulation amount is not a parameter value, so the poll has to watch the amounts separately;
    // the second call returning false shows that the change was taken in once and does not repaint
    // at every tick.
    EXPECT_TRUE (page->tick());
    EXPECT_FALSE (page->tick());
    EXPECT_TRUE (page->operatorCard.rateNumbers[0].isModulated());
    // Hidden, it does nothing.
    page->setVisible (false);
    engine.params.set (FmIdx::algo, 5.0f);
    // The algorithm did change, so only the hidden state explains the false.
    EXPECT_FALSE (page->tick());
}

TEST_F (FmPageTest, FilterOffDimsCutoffAndPlayModesWrite)
{
    engine.params.set (FmIdx::filterType, 0.0f);
    engine.params.set (FmIdx::playMode, 2.0f);
    // The two parameters were written behind the controls' backs; this brings the buttons and the
    // dimming in line with them without waiting for the poll.
    page->syncFromParams();
    EXPECT_TRUE (page->playCard.filterButtons[0].getToggleState());
    EXPECT_FLOAT_EQ (page->playCard.cutoffPot.getAlpha(), 0.4f);
    // Dimmed, still usable: the cutoff is set before a filter is chosen.
    EXPECT_TRUE (page->playCard.cutoffPot.isEnabled() && page->playCard.cutoffPot.knob.isEnabled());
    EXPECT_TRUE (page->playCard.resoPot.getProperties().contains (PhysiqueBriques::dimmedMark));
    // The synchronous notification makes the knob's callback run inside setValue, so the parameter
    // can be read on the next line. Writing the cutoff must not lift the dimming either, which
    // depends on the filter type alone here.
    page->playCard.cutoffPot.knob.setValue (700.0, juce::sendNotificationSync);
    EXPECT_EQ (engine.params.get (FmIdx::cutoff), 700.0f);
    EXPECT_FLOAT_EQ (page->playCard.cutoffPot.getAlpha(), 0.4f);
    EXPECT_TRUE (page->playCard.legatoButton.getToggleState());
    EXPECT_FALSE (page->playCard.polyButton.getToggleState());
    guitest::click (page->playCard.outputTab);
    EXPECT_FALSE (page->playCard.mpeTab.getToggleState());
    guitest::click (page->playCard.filterButtons[1]);
    EXPECT_EQ (engine.params.get (FmIdx::filterType), 1.0f);
    EXPECT_FLOAT_EQ (page->playCard.cutoffPot.getAlpha(), 1.0f);
    // On a fresh page the mode buttons are hidden, as the first test checks, so their card is
    // opened before they are clicked.
    guitest::click (page->playCard.playTab);
    // The mode starts at 2, so the order mono, legato, poly makes every click change the stored
    // value (2 to 1, 1 to 2, 2 to 0). Starting with legato would pass even with a dead button.
    for (auto [b, mode] : { std::pair { &page->playCard.monoButton, 1.0f }, { &page->playCard.legatoButton, 2.0f }, { &page->playCard.polyButton, 0.0f } })
    {
        guitest::click (*b);
        EXPECT_EQ (engine.params.get (FmIdx::playMode), mode);
    }
    EXPECT_EQ (Sortie::levelText (-60.0f), juce::String::fromUTF8 ("-\xe2\x88\x9e dB"));
    // The caption is worked out from the parameter when it is asked for: first after a direct
    // write, then after a choice made through the number field, which must write the parameter
    // too.
    engine.params.set (FmIdx::slideDest, 3.0f);
    EXPECT_EQ (page->playCard.slideSlider.leftText(), "slide up = louder");
    page->playCard.slideDestNumber.choisir (0);
    EXPECT_EQ (engine.params.get (FmIdx::slideDest), 0.0f);
    EXPECT_EQ (page->playCard.slideSlider.leftText(), "slide up = more grit");
}

TEST_F (FmPageTest, BankListRowsAndDrops)
{
    auto& list = page->bankCard.bankList;
    // Fatal because the row numbers below depend on it. Rows are 23 px high and start at y = 8, so
    // with 32 voices the last one covers 721 to 743: (743 - 8) / 23 gives 31, while 744 gives 32,
    // which is past the end and must read as -1, like the 7 px above the first row.
    ASSERT_EQ (engine.banque.nombre, 32);
    for (auto [y, row] : { std::pair { 7, -1 }, { 8, 0 }, { 30, 0 }, { 31, 1 }, { 743, 31 }, { 744, -1 } })
        EXPECT_EQ (list.ligneA (y), row) << y;
    // Only the low five bits hold the algorithm, counted from 0: 0x25 is 32 + 5, so the list must
    // drop the 32 and answer 5 + 1 = 6.
    engine.banque.voix[3][110] = 0x25;
    EXPECT_EQ (list.algorithmOf (3), 6);
    juce::Array<juce::File> recus;
    list.onFile = [&recus] (const juce::File& f) { recus.add (f); };
    EXPECT_TRUE (list.isInterestedInFileDrag ({ "/x/A.SYX", "/x/b.syx" }));
    EXPECT_FALSE (list.isInterestedInFileDrag ({ "/x/a.wav" }));
    // A drop takes one file: the first with the right extension, in upper or lower case. The text
    // file ahead of it is passed over and b.syx after it is ignored, so onFile is called once.
    list.filesDropped ({ "/x/notes.txt", "/x/A.SYX", "/x/b.syx" }, 10, 10);
    ASSERT_EQ (recus.size(), 1);
    EXPECT_EQ (recus[0].getFileName(), "A.SYX");
}

TEST_F (FmPageTest, Voice32ReachableAndShownAfterALoad)
{
    // 880 px high: the last row is inside the list.
    auto& list = page->bankCard.bankList;
    // The click lands in the middle of the last row: 8 + 23 * 31 + 11 = 732, inside 721 to 743.
    // Choosing a row also switches the tab on, which is checked below.
    ASSERT_TRUE (guitest::click (list, { 60, 8 + 23 * 31 + 11 }));
    EXPECT_EQ (engine.voixChoisie, 31);
    EXPECT_EQ (engine.params.get (FmIdx::enabled), 1.0f);
    // 700 px high: the list scrolls to its last row.
    page->setBounds (0, 0, FmEditor::bodyWidth, 700);
    window->setSize (FmEditor::bodyWidth, 700);
    guitest::runFor (50);
    EXPECT_GT (list.getHeight(), page->bankCard.bankScroller.getHeight());
    // The position asked for lies past the furthest scroll; the viewport limits it to the lowest
    // position it has, so this reaches the end whatever the visible height is.
    page->bankCard.bankScroller.setViewPosition (0, list.getHeight());
    guitest::runFor (50);
    // Row 30 and not 31, because 31 is already the chosen voice and a click without effect would
    // then go unnoticed. The point is in the list's own coordinates, so it can only be hit once
    // the list has scrolled.
    ASSERT_TRUE (guitest::click (list, { 60, 8 + 23 * 30 + 11 }));
    EXPECT_EQ (engine.voixChoisie, 30);
}

TEST_F (FmPageTest, NumberFieldDragsTypingAndMenus)
{
    FmUI::Nombre n;
    float valeur = 20.0f;
    // The field keeps no value of its own: it reads through getValue and reports through onChange,
    // so `valeur` plays the part of the engine parameter.
    n.getValue = [&valeur] { return valeur; };
    n.onChange = [&valeur] (float v) { valeur = v; };
    n.valueAtPress = 20.0f;
    struct Glisse { float depart, dy; bool shift; float attendu; };
    for (auto c : { Glisse { 20, 10, false, 25 }, Glisse { 20, 10, true, 21 }, Glisse { 20, -10, true, 20 },
                    Glisse { 95, 40, false, 99 }, Glisse { 3, -40, false, 0 } })
    {
        n.valueAtPress = c.depart;
        // The numbers fit 0.5 per pixel and a tenth of that with shift, halves rounding up: 20 +
        // 10 * 0.5 = 25; with shift 20.5 gives 21 going up and 19.5 gives 20 going down. The last
        // two cases reach 115 and -17 and are held to 0 to 99.
        EXPECT_EQ (n.draggedValue (c.dy, c.shift), c.attendu) << c.depart << " " << c.dy;
    }
    for (auto [texte, attendu] : { std::pair { "12abc", 12.0f }, { "-5", 0.0f }, { "150", 99.0f }, { "  7", 7.0f }, { "x", 0.0f } })
        EXPECT_EQ (n.typedValue (texte), attendu) << texte;

    // Typing, Escape and focus loss in a real window.
    guitest::TestWindow w (n, 60, 24);
    n.setBounds (0, 0, 60, 24);
    n.openEditor();
    ASSERT_NE (n.textEditor, nullptr);
    n.textEditor->setText ("42xyz");
    // True commits, false drops the text. The typed text goes through the same parsing as above,
    // so "42xyz" stores 42, and after the cancelled edit the value is still 42 and not 3.
    n.finishEditing (true);
    EXPECT_EQ (valeur, 42.0f);
    n.openEditor();
    n.textEditor->setText ("3");
    n.finishEditing (false);
    EXPECT_EQ (valeur, 42.0f);
    // Runs the message loop before counting, so that a text editor whose removal is put off until
    // after finishEditing has returned is gone as well.
    guitest::runFor (50);
    EXPECT_EQ (n.getNumChildComponents(), 0);

    // A choice field: its text, no typing, a menu choice of item 3 gives index 2.
    FmUI::Nombre choix;
    choix.choices = { "-LIN", "-EXP", "+EXP", "+LIN" };
    choix.formatter = [&choix] (float v) { return choix.choices[(int) v]; };
    float recu = -1.0f;
    choix.getValue = [] { return 1.0f; };
    choix.onChange = [&recu] (float v) { recu = v; };
    EXPECT_EQ (choix.texte(), juce::String::fromUTF8 ("-EXP \xe2\x96\xbe"));
    // With choices set, openEditor must do nothing, so the pointer stays null: free text has no
    // meaning for a list of names.
    choix.openEditor();
    EXPECT_EQ (choix.textEditor, nullptr);
    choix.choisir (2);
    EXPECT_EQ (recu, 2.0f);

    // A field with no callbacks at all must still give a text; a call through an empty
    // std::function would throw.
    FmUI::Nombre vide;
    EXPECT_EQ (vide.texte(), "0");
}

TEST_F (FmPageTest, ViewsDragSafelyAndPixelsShowTheAlgorithm)
{
    // Below one pixel of plot a drag changes nothing and computes no NaN.
    FmUI::VueEnveloppe env;
    surOperateur1 (env, engine, 20, 20);
    const auto avant = engine.params.get (43);
    // Handle 2 belongs to R2 and L2, here 39 and 43. `dragged` and `downPosition` stay set for the
    // larger drag further down, which only fills in the starting level and rate.
    env.dragged = 2;
    env.downPosition = { 5.0f, 5.0f };
    env.glisser ({ 50.0f, -50.0f });
    EXPECT_EQ (engine.params.get (43), avant);
    FmUI::VueClavier cl;
    cl.params = &engine.params;
    cl.setSize (10, 50);
    EXPECT_EQ (cl.breakA (500.0f), -1);
    // At 107 px there is room for a scale, so positions outside it are held to the ends, 0 and 99,
    // while the 10 px view has none and answers -1.
    cl.setSize (107, 50);
    EXPECT_EQ (cl.breakA (2000.0f), 99);
    EXPECT_EQ (cl.breakA (-50.0f), 0);

    // A sizeable envelope drag: up by the whole plot adds 99, right by the whole width lowers the rate by 160.
    env.setSize (228, 134);
    // Both values start at the end the drag moves away from. A view of 228 by 134 has a plot of
    // 200 by 100, so the drag covers all of it: the level goes from 0 to 99, and the rate would
    // reach 99 - 160 = -61 and stops at 0.
    engine.params.set (43, 0.0f);
    engine.params.set (39, 99.0f);
    env.downLevel = 0.0f;
    env.downRate = 99.0f;
    env.glisser ({ 5.0f + 200.0f, 5.0f - 100.0f });
    EXPECT_EQ (engine.params.get (43), 99.0f);
    EXPECT_EQ (engine.params.get (39), 0.0f);

    // The algorithm number box is outlined in the accent colour and says the algorithm.
    engine.params.set (FmIdx::algo, 12.0f);
    // Brings the page in line with the algorithm just written before it is painted; no poll has
    // run in between.
    page->majEtat();
    const auto img = guitest::paint (*page);
    const auto r = page->algorithmCard.algoNumberArea;
    // The sample is taken on the left edge, halfway down, where the outline runs and no digit is
    // drawn. The wide tolerance leaves room for smoothed edges; the flat background in the page's
    // corner is held to a tight one.
    EXPECT_TRUE (guitest::near (img.getPixelAt (r.getX(), r.getCentreY()), SynthUI::ACCENT, 40))
        << guitest::hex (img.getPixelAt (r.getX(), r.getCentreY()));
    EXPECT_TRUE (guitest::near (img.getPixelAt (4, 4), SynthUI::INSET, 4)) << guitest::hex (img.getPixelAt (4, 4));
}

TEST_F (FmPageTest, AllAlgorithmsCallOutChoosesAndCloses)
{
    engine.params.set (FmIdx::algo, 5.0f);
    ASSERT_TRUE (guitest::click (page->algorithmCard.allAlgosButton));
    FmUI::ChoixAlgo* choix = nullptr;
    // Looks through the desktop's top-level windows, because a call-out box is not a child of the
    // page. It answers whether the chooser is open and stores it in `choix` as it goes. Once the
    // box has closed, `choix` may still hold the old address and must not be used.
    const auto trouver = [&choix]
    {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (juce::Desktop::getInstance().getComponent (i)))
                if ((choix = guitest::child<FmUI::ChoixAlgo> (*box, "algoChooser")) != nullptr)
                    return true;
        return false;
    };
    // Fatal because `choix` is dereferenced from here on. Showing the call-out needs the message
    // loop, so the search is repeated while that runs.
    ASSERT_TRUE (guitest::runUntil (trouver));
    EXPECT_EQ (choix->current, 5);
    EXPECT_EQ (choix->getWidth(), 802);
    EXPECT_EQ (choix->getHeight(), 408);
    // Cells, the gap between two cells and the title band.
    for (auto [pt, n] : { std::pair { juce::Point<int> (12, 34), 1 }, { { 103, 34 }, 1 }, { { 105, 40 }, -1 },
                          { { 110, 40 }, 2 }, { { 700, 300 }, 32 }, { { 50, 20 }, -1 }, { { 50, 395 }, -1 } })
        EXPECT_EQ (FmUI::ChoixAlgo::algorithmAt (pt), n) << pt.x << "," << pt.y;
    // Calls the chooser's callback directly. It must both write the algorithm and close the box,
    // and closing takes the message loop again, hence the second wait.
    choix->onChoice (19);
    EXPECT_EQ (engine.params.get (FmIdx::algo), 19.0f);
    EXPECT_TRUE (guitest::runUntil ([&trouver] { return ! trouver(); }));
}

TEST_F (FmPageTest, NarrowPageScrollsSidewaysAndNewResets)
{
    // An engine and page apart from the fixture's, so the layouts tried here leave its window
    // alone. The last part of the test goes back to the fixture's `page` and `engine`.
    FmEngine autre;
    FmPage fmPage (autre, chainEditorOf);
    const int tall = FmEditor::minimumHeight;
    // The 20 px beyond the least height leave room for the horizontal scroll bar; without them the
    // bar would take height from the page and bring up a vertical one too.
    fmPage.layoutPage ({ 0, 0, 1200, tall + 20 });
    EXPECT_EQ (fmPage.editor.getWidth(), FmEditor::minimumWidth);
    EXPECT_TRUE (fmPage.scroller.canScrollHorizontally());
    EXPECT_FALSE (fmPage.scroller.canScrollVertically());
    EXPECT_EQ (fmPage.editor.lfoCard.lfoCardArea.getRight(), FmEditor::minimumWidth - 8);
    // Lower than its least height, the page scrolls down, and its rows hold their controls: the
    // upper row's last knob ends above the lower row's tabs.
    fmPage.layoutPage ({ 0, 0, 1400, 700 });
    // The vertical bar takes some of the 1400 px, but what is left still exceeds the body's least
    // width, so no horizontal bar may follow.
    EXPECT_TRUE (fmPage.scroller.canScrollVertically());
    EXPECT_FALSE (fmPage.scroller.canScrollHorizontally());
    EXPECT_EQ (fmPage.editor.getHeight(), FmEditor::minimumHeight);
    EXPECT_LE (fmPage.editor.lfoCard.vibRangePot.getBottom(), fmPage.editor.lfoCard.lfoCardArea.getBottom());
    EXPECT_LT (fmPage.editor.lfoCard.lfoCardArea.getBottom(), fmPage.editor.playCard.mpeTab.getY());
    // Narrower than the body's width, the body is laid out as for it and the page scrolls
    // sideways: at 1200 the algorithm card is 700 wide and the right-hand cards end at 1324.
    for (const int w : { 1200, FmEditor::bodyWidth - 5 })
    {
        SCOPED_TRACE (w);
        fmPage.layoutPage ({ 0, 0, w, tall });
        EXPECT_EQ (fmPage.editor.getWidth(), FmEditor::bodyWidth);
        EXPECT_TRUE (fmPage.scroller.canScrollHorizontally());
        EXPECT_EQ (fmPage.editor.bankCard.bankCardArea.getWidth(), 280);
        // The card takes the width less 632. The right-hand cards end 8 px before the edge, at
        // 1324, so the body is 1332 wide and the card 1332 - 632 = 700, for either window width.
        EXPECT_EQ (fmPage.editor.algorithmCard.algoCardArea.getWidth(), 700);
        EXPECT_EQ (fmPage.editor.lfoCard.lfoCardArea.getRight(), 1324);
        const auto load = fmPage.editor.bankCard.loadSyxButton.getBounds();
        EXPECT_TRUE (fmPage.editor.bankCard.bankCardArea.contains (load)) << load.toString();
        EXPECT_GE (fmPage.editor.bankCard.bankScroller.getY(), load.getBottom());
    }
    fmPage.layoutPage ({ 0, 0, 1600, tall });
    EXPECT_EQ (fmPage.editor.getWidth(), 1600);
    EXPECT_EQ (fmPage.editor.operatorCard.opEnvView.getWidth(), 340);   // Q = 1468
    fmPage.showSubPage ("op4");
    EXPECT_EQ (fmPage.editor.operatorCard.selectedOp, 3);
    fmPage.showSubPage ("fx");
    EXPECT_TRUE (fmPage.editor.fxTab.getToggleState());

    // NEW: the first patch, switched on, no preset name.
    engine.params.set (FmIdx::algo, 17.0f);
    engine.nomPreset = "Old";
    // The algorithm was moved to 17 and the preset named beforehand, so the checks below can tell
    // a real reset from a page that was still in its start state.
    page->newPreset();
    EXPECT_EQ (engine.params.get (FmIdx::enabled), 1.0f);
    EXPECT_EQ (engine.voixChoisie, 0);
    EXPECT_EQ (page->currentAlgorithm(), page->bankCard.bankList.algorithmOf (0));   // the factory bank's first voice
    EXPECT_TRUE (engine.nomPreset.isEmpty());
}

TEST_F (FmPageTest, EnvelopeHandlesAndTheirParameters)
{
    FmUI::VueEnveloppe env;
    // Same size as in the drag test, since the handles' positions come from the view's size and
    // the eight values.
    surOperateur1 (env, engine, 228, 134);
    const auto f = env.forme();
    EXPECT_EQ (env.pointSous (f.p0), 0);
    // A handle is caught a little away from its centre: 5 px off both ways (about 7 px) still
    // counts, while 15 px both ways (about 21 px) from the third point does not.
    EXPECT_EQ (env.pointSous (f.p5 + juce::Point<float> (-5.0f, 5.0f)), 5);
    EXPECT_EQ (env.pointSous (f.p4), -1);   // the key release has no handle
    EXPECT_EQ (env.pointSous ({ f.p3.x + 15.0f, f.p3.y - 15.0f }), -1);

    // The start handle moves level 4 only; the end handle level 4 and rate 4.
    for (int p = 38; p <= 45; ++p)
        engine.params.set (p, 50.0f);
    // The start point has no rate, so a purely sideways drag must change nothing at all;
    // `downRate` is left unset for that reason.
    env.dragged = 0;
    env.downPosition = f.p0;
    env.downLevel = 50.0f;
    env.glisser (f.p0 + juce::Point<float> (80.0f, 0.0f));
    for (int p = 38; p <= 45; ++p)
        EXPECT_EQ (engine.params.get (p), 50.0f) << p;
    env.dragged = 5;
    env.downPosition = f.p5;
    env.downLevel = 50.0f;
    env.downRate = 50.0f;
    // Left raises a rate, since a faster segment is a shorter one, and up raises a level. Level 4
    // is where the envelope both starts and ends, which is why handles 0 and 5 share parameter 45,
    // while only handle 5 reaches rate 4 at 41.
    env.glisser (f.p5 + juce::Point<float> (-20.0f, -10.0f));
    EXPECT_GT (engine.params.get (45), 50.0f);
    EXPECT_GT (engine.params.get (41), 50.0f);
    for (int p : { 38, 39, 40, 42, 43, 44 })
        EXPECT_EQ (engine.params.get (p), 50.0f) << p;
}

TEST_F (FmPageTest, BatchActionsPrintTheStateAndTheAlert)
{
    const auto dir = testsupport::testHome().getChildFile ("fm-batch");
    dir.createDirectory();
    const auto bad = dir.getChildFile ("bad.syx");
    // Plain text under the right extension: the load has to fail on the content, and the alert
    // must reach the printed output.
    bad.replaceWithText ("no bank here");
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "fm", "--do", "fm-algo:9", "--do", "fm-voice:3", "--do",
                                                       "fm-syx:" + bad.getFullPathName() });
    // The exit codes tell the outcomes apart: 1 when an alert came up, 0 when every action went
    // through, 2 for an action whose argument cannot be read, as with "fm-voice:x" at the end.
    EXPECT_EQ (r.code, 1) << r.out;
    EXPECT_TRUE (r.out.contains ("alert: FM: This file is not a 6-operator SysEx bank (32 voices) or a single voice.")) << r.out;
    // Here the voice comes before the algorithm. Actions run in the order given and loading a
    // voice brings its own algorithm, so the reverse order would not leave 9 in place.
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "fm", "--do", "fm-voice:3", "--do", "fm-algo:9" });
    EXPECT_EQ (r.code, 0) << r.out;
    const auto node = guitest::treeNode (r.tree, "fmPage");
    ASSERT_TRUE (node.isObject()) << r.out;
    EXPECT_EQ ((int) node["props"]["algo"], 9);
    EXPECT_EQ ((int) node["props"]["voice"], 3);
    EXPECT_TRUE (guitest::treeNode (r.tree, "bankList")["props"]["voices"].toString().contains ("|"));
    EXPECT_EQ (guitest::treeNode (r.tree, "fm_op1Level")["props"].isObject(), true);
    EXPECT_EQ (guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "fm", "--do", "fm-voice:x" }).code, 2);
}

TEST_F (FmPageTest, HeaderGivesThePresetBarWhatIsLeft)
{
    // 204 px go to the tabs and the switch; the bar gets half of the rest up to 380, or 220.
    struct Cas { int largeur, barre, x; };
    for (auto c : { Cas { 1212, 380, 204 }, Cas { 651, 220, 204 }, Cas { 312, 220, 144 } })
    {
        // At 1212 px half of what the 204 px leave is (1212 - 204) / 2 = 504, which the upper
        // limit cuts to 380.
        page->setBounds (0, 0, c.largeur, 880);
        EXPECT_EQ (page->presetBar.getWidth(), c.barre) << c.largeur;
        EXPECT_EQ (page->presetBar.getX(), c.x) << c.largeur;
    }
    EXPECT_EQ (page->headerTextArea.getWidth(), 0);
    // Only 72 px high, so there is no room left under the header: the operator card's height must
    // come out as 0, not negative, while the widths are still worked out in full.
    page->setBounds (0, 0, 1600, 72);
    EXPECT_EQ (page->operatorCard.opCardArea.getHeight(), 0);
    EXPECT_EQ (page->algorithmCard.algoCardArea.getWidth(), 1600 - 632);
    EXPECT_EQ (page->operatorCard.opEnvView.getWidth(), 1468 - 1128);   // Q stops at 1468
}

TEST_F (FmPageTest, OperatorMapClickSelectsTheNearestBox)
{
    // In algorithm 1 the fourth operator has a box with free space to its right, which the
    // near-miss checks below use.
    engine.params.set (FmIdx::algo, 1.0f);
    page->majEtat();
    auto& map = page->algorithmCard.opMap;
    // The boxes are computed again with the options the map has to draw with; if either side's
    // sizes or pitches change, the centres no longer agree and the clicks miss.
    const auto geo = FmUI::geometry (1, map.drawingArea(), [] { FmUI::OptionsAlgo o; o.boxWidth = 92; o.boxHeight = 58;
        o.columnPitch = 150; o.rowPitch = 104; o.outputMargin = 30; o.detailed = true; return o; }());
    const auto centre4 = geo.boxes[3].getCentre();
    EXPECT_EQ (map.operatorAt (centre4), 3);
    EXPECT_EQ (map.operatorAt ({ geo.boxes[3].getRight() + 3.0f, centre4.y }), 3);
    // 3 px outside the box still selects it, 6 px does not. Columns are 150 apart and boxes 92
    // wide, so the 58 px gap keeps this point well clear of a neighbour.
    EXPECT_EQ (map.operatorAt ({ geo.boxes[3].getRight() + 6.0f, centre4.y }), -1);
    // One click has to reach the map, the operator card's button and the operator's page together,
    // as the selection is shown in all three.
    ASSERT_TRUE (guitest::click (map, centre4.toInt()));
    EXPECT_EQ (page->operatorCard.selectedOp, 3);
    EXPECT_TRUE (page->operatorCard.opCards[3].getToggleState());
    EXPECT_TRUE (page->operatorCard.opPages[3]->levelPot.isShowing());
}

TEST_F (FmPageTest, BankListPictureShowsEveryChange)
{
    // The shown rows are kept as a picture: after each change the page shows what a picture made
    // afresh shows.
    page->setBounds (0, 0, FmEditor::bodyWidth, 700);
    guitest::runFor (50);
    auto& list = page->bankCard.bankList;
    // Most steps write the state directly without asking for a repaint, so the kept picture must
    // find out for itself, when painted, that it is out of date. The changes add up: each one is
    // applied on top of those before it.
    const guitest::Change changes[] = {
        { "as opened", [] {} },
        { "a hovered row", [&] { list.hoveredRow = 2; } },
        { "another voice chosen", [&] { engine.voixChoisie = 5; } },
        { "a renamed voice", [&] { engine.banque.voix[1][118] = 'Z'; } },
        { "another algorithm", [&] { engine.banque.voix[0][110] = 0x11; } },
        { "a file dragged over", [&] { list.dragOver = true; } },
        { "scrolled", [&] { page->bankCard.bankScroller.setViewPosition (0, 120); } },
    };
    for (float scale : { 1.0f, 0.8f, 1.6f })
        for (const auto& c : changes)
        {
            SCOPED_TRACE (juce::String (c.what) + " at scale " + juce::String (scale));
            c.apply();
            // The picture kept from the last change's paint at this scale, or made again.
            const auto kept = guitest::paint (*page, scale);
            // The order matters. Painting first uses the kept picture if the list believes it is
            // still good; only then is it dropped and drawn again. Dropping it earlier would
            // compare two fresh drawings and could not catch a stale one.
            list.forgetPicture();
            const auto fresh = guitest::paint (*page, scale);
            int apart = 0;
            for (int y = 0; y < fresh.getHeight(); ++y)
                for (int x = 0; x < fresh.getWidth(); ++x)
                    apart += kept.getPixelAt (x, y) != fresh.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (apart, 0);
        }
}

TEST_F (FmPageTest, PagePictureShowsEveryChange)
{
    // The page's cards and texts and its operator map are kept as pictures: after each change
    // (each kept from the change before) the page shows what drawing them afresh shows.
    const auto card = SynthUI::CARD;
    // The entries touch everything the cached drawing depends on from different sides: parameters,
    // the selection, plain members such as cardPage, the bank's name, a global colour and the
    // size. A new input to the drawing needs a line here.
    const guitest::Change changes[] = {
        { "as opened", [] {} },
        { "another algorithm", [&] { engine.params.set (FmIdx::algo, 7.0f); } },
        { "operator 4 chosen", [&] { page->chooseOperator (3); } },
        { "its pitch turned", [&] { engine.params.set (FmIdx::op (4, FmIdx::Coarse), 5.0f); } },
        { "operator 2 quieter", [&] { engine.params.set (FmIdx::op (2, FmIdx::Level), 40.0f); } },
        { "operator 5 off", [&] { engine.params.set (FmIdx::op (5, FmIdx::On), 0.0f); } },
        { "pressure brightens", [&] { engine.params.set (FmIdx::pressBright, 0.5f); } },
        { "a wider bend", [&] { engine.params.set (FmIdx::bend, 12.0f); } },
        { "switched off", [&] { engine.params.set (FmIdx::enabled, 0.0f); } },
        { "a bank name", [&] { engine.banque.nom = "Brass hits"; } },
        { "the pitch envelope card", [&] { page->lfoCard.showPitchEnv = true; } },
        { "the play card", [&] { page->playCard.cardPage = 1; } },
        { "the output card", [&] { page->playCard.cardPage = 2; } },
        { "another filter", [&] { engine.params.set (FmIdx::filterType, 2.0f); } },
        { "another style's card colour", [&] { SynthUI::CARD = juce::Colour (0xff30343a); } },
        { "resized", [&] { page->setBounds (0, 0, FmEditor::bodyWidth + 60, 820); } },
        { "the FX page", [&] { page->showFx (true); } },
    };
    for (float scale : { 1.0f, 0.8f, 1.6f })
    {
        // The round before ended on the FX page, switched off, wider and with another card colour.
        // These are put back because the FX page hides the cards, and the changes made there would
        // then compare nothing of them.
        engine.params.set (FmIdx::enabled, 1.0f);
        page->showFx (false);
        page->setBounds (0, 0, FmEditor::bodyWidth, 880);
        SynthUI::CARD = card;
        for (const auto& c : changes)
        {
            SCOPED_TRACE (juce::String (c.what) + " at scale " + juce::String (scale));
            c.apply();
            const auto kept = guitest::paint (*page, scale);
            page->forgetPicture();
            // The operator map keeps a picture of its own, so dropping only the page's would leave
            // an old map in the drawing that is meant to be fresh.
            page->algorithmCard.opMap.forgetPicture();
            EXPECT_EQ (guitest::differingPixels (kept, guitest::paint (*page, scale)), 0);
        }
    }
    // The colour is shared by the whole process and would tint whatever test is painted next. Only
    // non-fatal checks stand above, so no early return can skip this line.
    SynthUI::CARD = card;
}
