// The E.PIANO page on its own engine: the layout at its design size, the two kinds and their
// voicings, the pickup cells inactive without a pickup, the bound-control contract (each knob
// writes its parameter alone, or only its key's cell while a key is chosen, a refresh writes
// nothing, ids unique), and the key strip's RESET read from the press's own modifiers.
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include "BitsMoteur.h"
#include "support/GuiTestSupport.h"
#include "ui/kit/SliderBinding.h"
#include "ui/physical/epiano/PageEPiano.h"
#include "Souris.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>

using namespace PhysIdx;

namespace
{
// The members' order matters: JUCE starts before the engine and the page are built and stops after
// they are gone, and the page is destroyed before the engine it works on.
struct EPianoPage : ::testing::Test
{
    void SetUp() override
    {
        // The start values are in place before the page is built, so its controls open on them.
        PhysicalStartValues::applyModelStart (1, e.params);
        e.params.set (enabled, 1.0f);
        page = std::make_unique<PageEPiano> (e);
        // The size for which the layout test gives its exact rectangles; a different one would
        // move the sections and faders it checks.
        page->setSize (1156, 694);
    }
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { 1 };
    std::unique_ptr<PageEPiano> page;
};

// Moves a knob by a quarter of its range towards the side with more room, so the target never
// leaves the range and the value really changes. On a 0 to 1 knob, 0.8 goes to 0.55, and 0.5, with
// equal room on both sides, goes down to 0.25. The synchronous notification makes the write happen
// before the call returns.
void tourner (PhysiqueBriques::Cellule& c)
{
    const auto& s = c.slider;
    const double v = s.getValue();
    const double cible = v + (s.getMaximum() - v > v - s.getMinimum() ? 1 : -1) * 0.25 * (s.getMaximum() - s.getMinimum());
    c.slider.setValue (cible, juce::sendNotificationSync);
}
} // namespace

TEST_F (EPianoPage, EveryCellInsideThePageAndNoShownCellsOverlap)
{
    // Only visible children are compared, since cards of different tabs may share the same place
    // while hidden.
    std::vector<juce::Component*> montres;
    for (auto* c : page->getChildren())
        if (c->isVisible())
        {
            EXPECT_TRUE (page->getLocalBounds().contains (c->getBounds())) << c->getName() << " " << c->getBounds().toString();
            montres.push_back (c);
        }
    // MECH › sits on the caption strip of the mechanics fader, which has no caption of its own.
    auto permis = [this] (juce::Component* a, juce::Component* b) {
        // Both orders are accepted, because the order of the page's children decides which of the
        // two comes first in a pair.
        return (a == &page->versMeca && b == &page->mixFaders.faders[3]) || (b == &page->versMeca && a == &page->mixFaders.faders[3]);
    };
    // Starting b after a tests each pair once and never a component against itself.
    for (size_t a = 0; a < montres.size(); ++a)
        for (size_t b = a + 1; b < montres.size(); ++b)
            if (! permis (montres[a], montres[b]))
                EXPECT_FALSE (montres[a]->getBounds().intersects (montres[b]->getBounds()))
                    << montres[a]->getName() << " / " << montres[b]->getName();
    // Counts the cells of all tabs, hidden ones included, so adding or removing a knob means
    // changing this number.
    EXPECT_EQ (page->toutesCellules.size(), 61u);
    EXPECT_EQ (page->sections[2], juce::Rectangle<int> (316, 46, 524, 300)) << "the tine section at 1156 x 694";
    EXPECT_EQ (page->sections[3].getWidth(), 216);
    EXPECT_EQ (page->sections[4].getWidth(), 280);
    EXPECT_EQ (page->mixFaders.faders[3].getBounds(), juce::Rectangle<int> (1082, 156, 56, 76));
}

TEST_F (EPianoPage, KindsKeepTheirOwnVoicing)
{
    EXPECT_TRUE (page->kindTine.getToggleState());
    // Changes the TINE voicing away from its start value, so that coming back can be told apart
    // from a reload of the defaults.
    e.params.set (aDecay, 6.0f);
    page->kindReed.triggerClick();
    // triggerClick() only posts the click; the handler runs when the message loop does.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (page->kindReed.getToggleState());
    EXPECT_FLOAT_EQ (e.params.get (epKind), 1.0f);
    // REED brings its own decay, 2.0, and the 6.0 set under TINE must not leak into it.
    EXPECT_FLOAT_EQ (e.params.get (aDecay), 2.0f);
    // false selects TINE. The decay of 6.0 was kept while REED was playing and comes back with it.
    page->voix (false);
    EXPECT_FLOAT_EQ (e.params.get (aDecay), 6.0f);
    EXPECT_TRUE (page->kindTine.getToggleState());
    page->voix (false);   // already TINE: nothing changes
    EXPECT_FLOAT_EQ (e.params.get (aDecay), 6.0f);
}

TEST_F (EPianoPage, PickupCellsInactiveWithoutAPickup)
{
    // Joins the captions of the inactive cells in card order, so one comparison checks both which
    // cells are inactive and that no others are.
    auto inactives = [this] {
        juce::StringArray r;
        for (auto* c : page->micro->cartes[0])
            if (c->inactive)
                r.add (c->caption);
        return r.joinIntoString (",");
    };
    // The two values sit on either side of the limit: 0.0009 counts as no pickup and makes three
    // cells inactive, while 0.001 already makes them all active.
    for (auto [bark, attendu] : { std::pair { 0.0009f, "VOICING,HOLLOW,MAGNET" }, std::pair { 0.001f, "" } })
    {
        e.params.set (pickupBark, bark);
        // Writing to the engine does not go through the page's controls, so the page must be
        // refreshed before its cells are read.
        page->syncFromParams();
        EXPECT_EQ (inactives(), attendu) << bark;
    }
}

TEST_F (EPianoPage, EachKnobWritesItsParameterOrItsKeysCellAlone)
{
    std::map<juce::String, int> ids;   // one id per parameter: the cells that share a parameter share its id
    for (auto* c : page->toutesCellules)
    {
        EXPECT_TRUE (c->slider.getName().startsWith ("ep_")) << c->slider.getName();
        // emplace() keeps the first entry for an id and returns it. A second cell with the same id
        // is therefore compared with the first one's parameter, and two parameters sharing an id
        // fail.
        auto [it, neuf] = ids.emplace (c->slider.getName(), c->paramIndex);
        EXPECT_EQ (it->second, c->paramIndex) << c->slider.getName();
    }

    const auto avant = bits (e);
    page->syncFromParams();
    EXPECT_EQ (bits (e), avant) << "a refresh writes nothing";

    // -1 means no key is chosen, so knobs write the parameter itself; 60 chooses one key, where
    // knobs that have a column write that key's cell instead.
    for (int cle : { -1, 60 })
    {
        page->choisirNote (cle);
        for (auto* c : page->toutesCellules)
        {
            SCOPED_TRACE (c->caption + " " + juce::String (cle));
            // Clears what the previous knob wrote, so any value found in the table below comes
            // from this knob.
            e.parNote.toutAZero();
            const auto p0 = bits (e);
            tourner (*c);
            const auto p1 = bits (e);
            // Negative when the parameter has no per-key column; such a knob writes its parameter
            // even with a key chosen.
            const int col = page->edition.column (c->paramIndex);
            // The knob's own parameter is left out of the comparison only when it is the one being
            // written. With a key chosen and a column available, it must keep its bits too, since
            // the change belongs to the key's cell.
            for (int i = 0; i < PhysiqueParams::nombre; ++i)
                if (i != c->paramIndex || (cle >= 0 && col >= 0))
                    EXPECT_EQ (p1[(size_t) i], p0[(size_t) i]) << PhysiqueParams::desc (i).id;
            // Scans every column over keys 21 to 108, the 88 keys of a piano. A non-zero cell is
            // accepted only at the knob's column and the chosen key, so with no key chosen the
            // whole table must stay at zero.
            for (int c2 = 0; c2 < Physique::PianoParNote::colonnes; ++c2)
                for (int n = 21; n <= 108; ++n)
                    if (e.parNote.lire (c2, n) != 0.0f)
                        EXPECT_TRUE (cle >= 0 && c2 == col && n == cle) << c2 << " " << n;
            if (cle >= 0 && col >= 0)
                EXPECT_TRUE (c->highlight);
            // Brings the sliders back in line with the engine, as other cells may show the
            // parameter just moved.
            page->syncFromParams();
        }
    }
}

TEST_F (EPianoPage, KeyStripNamesTheKeyAndResetReadsThePress)
{
    auto& bande = page->keyStrip;
    // With no key chosen the strip reads ALL, and there is nothing to copy from.
    EXPECT_EQ (bande.cle.getText(), "ALL");
    EXPECT_FALSE (bande.copier.isEnabled());
    // FOLLOW with no note played yet falls back on C4, which counts as a chosen key and so enables
    // the copy button.
    bande.suivre.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (bande.cle.getText(), "C4") << "FOLLOW before any note";
    EXPECT_TRUE (bande.copier.isEnabled());
    bande.tous.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (bande.suivre.getToggleState()) << "ALL turns FOLLOW off";

    // Gives two keys a value and leaves 62 chosen, so a RESET of one key can be told from a RESET
    // of all.
    for (int n : { 60, 62 })
    {
        page->choisirNote (n);
        page->edition.writeKey (malletStiff, 0.9f);
    }
    // Sends the press with its own modifiers, then calls onClick by hand. No real key or button is
    // down, so RESET can only learn of Ctrl or the right button from the event it was given.
    auto presser = [&] (juce::ModifierKeys mods) {
        const juce::Point<float> p (5.0f, 5.0f);
        const auto t = juce::Time::getCurrentTime();
        bande.reset.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0, 0, 0, 0, 0,
                                                 &bande.reset, &bande.reset, t, p, t, 1, false));
        bande.reset.onClick();
    };
    presser (juce::ModifierKeys::leftButtonModifier);
    // Column 0 is the one writeKey() filled for malletStiff.
    EXPECT_EQ (e.parNote.lire (0, 62), 0.0f);
    EXPECT_NE (e.parNote.lire (0, 60), 0.0f) << "a plain RESET clears the chosen key only";
    presser (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (e.parNote.lire (0, 60), 0.0f) << "a right-click clears every key";
    // Fills key 60 again but leaves 62 chosen, so that an empty 60 after the Ctrl-click can't be
    // the work of a plain RESET.
    page->choisirNote (60);
    page->edition.writeKey (malletStiff, 0.9f);
    page->choisirNote (62);
    presser (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (e.parNote.lire (0, 60), 0.0f) << "a Ctrl-click clears every key";
}

TEST_F (EPianoPage, MixFadersWriteTheirParameterAndMoveTheKnobsAtOnce)
{
    // In the order of the faders on the page; entry k is the parameter that fader k must write.
    const int ids[4] = { epTineLevel, epBar, epBellLevel, epMechLevel };
    for (size_t k = 0; k < 4; ++k)
    {
        SCOPED_TRACE (PhysiqueParams::desc (ids[k]).id);
        auto& f = page->mixFaders.faders[k];
        EXPECT_EQ (f.slider.getName(), juce::String ("ep_") + PhysiqueParams::desc (ids[k]).id);
        // The escaped bytes are a middle dot in UTF-8, hence fromUTF8().
        EXPECT_TRUE (f.slider.getTooltip().endsWith (juce::String::fromUTF8 (" \xc2\xb7 double-click: back to 1.00"))) << f.slider.getTooltip();
        EXPECT_TRUE (f.slider.isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ (f.slider.getDoubleClickReturnValue(), PhysiqueParams::desc (ids[k]).defaultValue);
        // Taken again for each fader, since the previous one has already moved its own parameter.
        const auto avant = bits (e);
        f.slider.setValue (0.5, juce::sendNotificationSync);
        const auto apres = bits (e);
        for (int i = 0; i < PhysiqueParams::nombre; ++i)
            if (i != ids[k])
                EXPECT_EQ (apres[(size_t) i], avant[(size_t) i]) << PhysiqueParams::desc (i).id;
        EXPECT_FLOAT_EQ (e.params.get (ids[k]), 0.5f);
        EXPECT_EQ (f.slider.getTextFromValue (f.slider.getValue()), "0.50");
    }
    // No syncFromParams() comes before this, so the fader itself must have refreshed the knob.
    EXPECT_DOUBLE_EQ (page->lame->cartes[0][0]->slider.getValue(), 0.5) << "the TINE LEVEL knob follows its fader at once";
    // Starts from the first tab without running its handler, so the second tab can only be open
    // because the MECH button opened it.
    page->etouffoir->onglets[0]->setToggleState (true, juce::dontSendNotification);
    page->versMeca.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page->etouffoir->courante, 1);
    EXPECT_TRUE (page->etouffoir->onglets[1]->getToggleState());
    EXPECT_TRUE (page->etouffoir->cartes[1][0]->isVisible());
}

TEST_F (EPianoPage, SyncSwapsTheRateCells)
{
    ASSERT_NE (page->celluleDivision, nullptr);
    EXPECT_TRUE (page->rateLibre->isVisible());
    EXPECT_FALSE (page->celluleDivision->isVisible());
    // SYNC starts off, so the first click turns it on and the second off again; the two RATE cells
    // must swap both ways.
    for (bool on : { true, false })
    {
        page->sync.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_FLOAT_EQ (e.params.get (ampSync), on ? 1.0f : 0.0f);
        EXPECT_EQ (page->rateLibre->isVisible(), ! on);
        EXPECT_EQ (page->celluleDivision->isVisible(), on);
        // The two cells share one place, and only their visibility tells which is in use.
        EXPECT_EQ (page->celluleDivision->getBounds(), page->rateLibre->getBounds());
    }
    e.params.set (ampDepth, 0.0f);
    page->syncFromParams();
    EXPECT_TRUE (page->tremolo->cartes[0][2]->inactive) << "STEREO does nothing without depth";
}

TEST_F (EPianoPage, PressureBarkRowWritesThePressureDepthOnly)
{
    // The pressure depth is stored beside the parameter's value, not in it, which is why bits()
    // must not change when the row is moved.
    auto& depth = e.params.mods[(size_t) pickupBark].pressure;
    EXPECT_DOUBLE_EQ (page->rangeeBark.slider.getValue(), depth.load());
    const auto avant = bits (e);
    page->rangeeBark.slider.setValue (0.75, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (depth.load(), 0.75f);
    EXPECT_EQ (bits (e), avant) << "no parameter moves";
    EXPECT_EQ (page->rangeeBark.valueText(), "0.75");
    // Changes the depth behind the page's back; the row must pick it up on the next refresh.
    depth.store (0.2f);
    page->syncFromParams();
    // Compared with 0.2f, not 0.2: the depth is a float, and widened to double it differs from 0.2
    // by more than this check allows.
    EXPECT_DOUBLE_EQ (page->rangeeBark.slider.getValue(), 0.2f);
}

TEST_F (EPianoPage, BellTypesBarColoursAndCardMarks)
{
    page->typesCloche[4].triggerClick();   // MELLOW
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FLOAT_EQ (e.params.get (epBellType), 4.0f);
    // Choosing a bell type writes these four parameters together, besides the type itself.
    const std::pair<int, float> mellow[] = { { epBellLevel, 0.6f }, { epBellPitch, 5.3f }, { epBellDecay, 0.7f }, { epBellBright, -0.5f } };
    for (auto [i, v] : mellow)
        EXPECT_FLOAT_EQ (e.params.get (i), v) << PhysiqueParams::desc (i).id;
    EXPECT_DOUBLE_EQ (page->lame->cartes[2][1]->slider.getValue(), 5.3f) << "the PITCH knob shows it";
    EXPECT_TRUE (page->lame->onglets[2]->marque);

    // Goes back to the first type, so the snapshot taken next shows the tab without its mark.
    page->typesCloche[0].triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    auto& bell = *page->lame->onglets[2];
    auto image = [&bell] { return bell.createComponentSnapshot (bell.getLocalBounds(), true, 1.0f); };
    // Compares pixel by pixel, walking the first image's size; both are snapshots of the same tab,
    // so the sizes match.
    auto pareilles = [] (const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    const auto eteinte = image();
    // The mark turns on between these two pitches. Checking both the flag and the painted tab
    // shows that a change of the flag also reaches the screen.
    for (auto [pitch, lit] : { std::pair { 6.2670f, false }, std::pair { 6.2680f, true } })
    {
        e.params.set (epBellPitch, pitch);
        page->syncFromParams();
        EXPECT_EQ (bell.marque, lit) << pitch;
        EXPECT_EQ (! pareilles (image(), eteinte), lit) << "the BELL tab's painted mark at " << pitch;
    }

    // The colour is a float, but the buttons are five: the value goes to the nearest one and is
    // held to 0..4. So 2.6 lights button 3, 2.5 lights 2, -1 lights 0 and 9 lights 4.
    for (auto [couleur, bouton] : { std::pair { 2.6f, 3 }, std::pair { 2.5f, 2 }, std::pair { -1.0f, 0 }, std::pair { 9.0f, 4 } })
    {
        e.params.set (epBarColor, couleur);
        page->syncFromParams();
        EXPECT_TRUE (page->couleursBarre[(size_t) bouton].getToggleState()) << couleur;
    }
    e.params.set (epBarColor, 0.0f);
    e.params.set (epVelMax, 1.0f);
    // -0 has different bits from 0 but compares equal to it; the VELOCITY tab must not be marked
    // as changed for it.
    e.params.set (epVelMin, -0.0f);
    e.params.set (epVelCurve, 0.0f);
    page->syncFromParams();
    EXPECT_FALSE (page->marteau->onglets[2]->marque) << "VELOCITY as played, -0 counting as 0";
    EXPECT_FALSE (page->couleursBarre[0].isVisible()) << "the colours show with the BAR card only";
    // Opens the BAR card, which brings in the colour buttons and hides the bell types.
    page->lame->onglets[1]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (page->couleursBarre[0].isVisible());
    EXPECT_FALSE (page->typesCloche[0].isVisible());
}

TEST (EPianoTexts, OpenCutoffText)
{
    // Zero reads as a word instead of a frequency. The other cases pin the switch from Hz to kHz
    // and the decimals, which drop trailing zeros: 4.4 kHz, but 11.3118 kHz.
    EXPECT_EQ (PageEPiano::texteOuverture (0.0f), "open");
    EXPECT_EQ (PageEPiano::texteOuverture (1.0f), "448 Hz");
    EXPECT_EQ (PageEPiano::texteOuverture (0.15f), "11.3118 kHz");
    EXPECT_EQ (PageEPiano::texteOuverture (0.4f), "4.4 kHz");
}

TEST_F (EPianoPage, CellsOfTheModelsOwnRowsSayWhatTheirRowSays)
{
    // A row only this page shows carries the cell's caption, taper and tooltip; a row several
    // models share (DECAY of the tine, the hammer's noise) keeps the page's words in the cell.
    struct CellCase { int index; const char* caption; double halfTravel; const char* tooltipStart; bool ownRow; };
    // halfTravel is the value at the middle of the slider's travel, which pins its taper: RATE
    // must read 5.0 there. ownRow says whether the parameter's row itself holds the same caption
    // and tooltip as the cell.
    for (auto c : { CellCase { epForce, "FORCE", 0.5, "How hard the hammer hits", true },
                    { epNoiseDecay, "DECAY", 0.02, "How long the noise lasts", true },
                    { epRelAttack, "ATTACK", 0.005, "How fast the release sound comes in", true },
                    { ampRate, "RATE", 5.0, "Tremolo speed", true },
                    { epRelCurve, "CURVE", 0.0, "The shape of its fade", true },
                    { aDecay, "DECAY", 1.5, "How long the note sings", false },
                    { malletNoise, "HAMMER", 0.5, "The knock of the hammer on the tine", false } })
    {
        PhysiqueBriques::Cellule* cell = nullptr;
        // The index alone may not be enough, since several cells can share a parameter; the
        // caption picks the one meant.
        for (auto* k : page->toutesCellules)
            if (k->paramIndex == c.index && k->caption == c.caption)
                cell = k;
        ASSERT_NE (cell, nullptr) << c.caption;
        EXPECT_NEAR (cell->slider.proportionOfLengthToValue (0.5), c.halfTravel, 1e-9) << c.caption;
        EXPECT_TRUE (cell->slider.getTooltip().startsWith (c.tooltipStart)) << cell->slider.getTooltip();
        const auto& row = PhysiqueParams::desc (c.index);
        // Checks both ways: an own row must match the cell, and a shared row must differ from it,
        // which shows that the page supplied the words.
        EXPECT_EQ (rowCaption (row) == c.caption, c.ownRow) << row.id;
        EXPECT_EQ (rowTooltip (row).startsWith (c.tooltipStart), c.ownRow) << row.id;
    }
}
