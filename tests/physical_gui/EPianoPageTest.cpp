// The E.PIANO page on its own engine: the layout at its design size, the two kinds and their
// voicings, the pickup cells inactive without a pickup, the bound-control contract (each knob
// writes its parameter alone, or only its key's cell while a key is chosen, a refresh writes
// nothing, ids unique), and the key strip's RESET read from the press's own modifiers.
#include "engines/physical/PhysiqueEngine.h"
#include "BitsMoteur.h"
#include "support/GuiTestSupport.h"
#include "ui/physical/epiano/PageEPiano.h"
#include "Souris.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>

using namespace PhysIdx;

namespace
{
struct EPianoPage : ::testing::Test
{
    void SetUp() override
    {
        PhysiqueEngine::departDuModele (1, e.params);
        e.params.set (enabled, 1.0f);
        page = std::make_unique<PageEPiano> (e);
        page->setSize (1156, 694);
    }
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { 1 };
    std::unique_ptr<PageEPiano> page;
};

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
    std::vector<juce::Component*> montres;
    for (auto* c : page->getChildren())
        if (c->isVisible())
        {
            EXPECT_TRUE (page->getLocalBounds().contains (c->getBounds())) << c->getName() << " " << c->getBounds().toString();
            montres.push_back (c);
        }
    for (size_t a = 0; a < montres.size(); ++a)
        for (size_t b = a + 1; b < montres.size(); ++b)
            EXPECT_FALSE (montres[a]->getBounds().intersects (montres[b]->getBounds()))
                << montres[a]->getName() << " / " << montres[b]->getName();
    EXPECT_EQ (page->toutesCellules.size(), 60u) << "every cell but the synced tremolo RATE";
}

TEST_F (EPianoPage, KindsKeepTheirOwnVoicing)
{
    EXPECT_TRUE (page->kindTine.getToggleState());
    e.params.set (aDecay, 6.0f);
    page->kindReed.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (page->kindReed.getToggleState());
    EXPECT_FLOAT_EQ (e.params.get (epKind), 1.0f);
    EXPECT_FLOAT_EQ (e.params.get (aDecay), 2.0f);
    page->voix (false);
    EXPECT_FLOAT_EQ (e.params.get (aDecay), 6.0f);
    EXPECT_TRUE (page->kindTine.getToggleState());
    page->voix (false);   // already TINE: nothing changes
    EXPECT_FLOAT_EQ (e.params.get (aDecay), 6.0f);
}

TEST_F (EPianoPage, PickupCellsInactiveWithoutAPickup)
{
    auto inactives = [this] {
        juce::StringArray r;
        for (auto* c : page->micro->cartes[0])
            if (c->inactive)
                r.add (c->caption);
        return r.joinIntoString (",");
    };
    for (auto [bark, attendu] : { std::pair { 0.0009f, "VOICING,HOLLOW,MAGNET" }, std::pair { 0.001f, "" } })
    {
        e.params.set (pickupBark, bark);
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
        auto [it, neuf] = ids.emplace (c->slider.getName(), c->paramIndex);
        EXPECT_EQ (it->second, c->paramIndex) << c->slider.getName();
    }

    const auto avant = bits (e);
    page->syncFromParams();
    EXPECT_EQ (bits (e), avant) << "a refresh writes nothing";

    for (int cle : { -1, 60 })
    {
        page->choisirNote (cle);
        for (auto* c : page->toutesCellules)
        {
            SCOPED_TRACE (c->caption + " " + juce::String (cle));
            e.parNote.toutAZero();
            const auto p0 = bits (e);
            tourner (*c);
            const auto p1 = bits (e);
            const int col = page->edition.colonne (c->paramIndex);
            for (int i = 0; i < PhysiqueParams::nombre; ++i)
                if (i != c->paramIndex || (cle >= 0 && col >= 0))
                    EXPECT_EQ (p1[(size_t) i], p0[(size_t) i]) << PhysiqueParams::desc (i).id;
            for (int c2 = 0; c2 < Physique::PianoParNote::colonnes; ++c2)
                for (int n = 21; n <= 108; ++n)
                    if (e.parNote.lire (c2, n) != 0.0f)
                        EXPECT_TRUE (cle >= 0 && c2 == col && n == cle) << c2 << " " << n;
            if (cle >= 0 && col >= 0)
                EXPECT_TRUE (c->highlight);
            page->syncFromParams();
        }
    }
}

TEST_F (EPianoPage, KeyStripNamesTheKeyAndResetReadsThePress)
{
    auto& bande = page->bande;
    EXPECT_EQ (bande.cle.getText(), "ALL");
    EXPECT_FALSE (bande.copier.isEnabled());
    bande.suivre.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (bande.cle.getText(), "C4") << "FOLLOW before any note";
    EXPECT_TRUE (bande.copier.isEnabled());
    bande.tous.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (bande.suivre.getToggleState()) << "ALL turns FOLLOW off";

    for (int n : { 60, 62 })
    {
        page->choisirNote (n);
        page->edition.ecrireTouche (malletStiff, 0.9f);
    }
    auto presser = [&] (juce::ModifierKeys mods) {
        const juce::Point<float> p (5.0f, 5.0f);
        const auto t = juce::Time::getCurrentTime();
        bande.reset.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0, 0, 0, 0, 0,
                                                 &bande.reset, &bande.reset, t, p, t, 1, false));
        bande.reset.onClick();
    };
    presser (juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (e.parNote.lire (0, 62), 0.0f);
    EXPECT_NE (e.parNote.lire (0, 60), 0.0f) << "a plain RESET clears the chosen key only";
    presser (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (e.parNote.lire (0, 60), 0.0f) << "a right-click clears every key";
    page->choisirNote (60);
    page->edition.ecrireTouche (malletStiff, 0.9f);
    page->choisirNote (62);
    presser (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (e.parNote.lire (0, 60), 0.0f) << "a Ctrl-click clears every key";
}

TEST (EPianoTexts, OpenCutoffText)
{
    EXPECT_EQ (PageEPiano::texteOuverture (0.0f), "open");
    EXPECT_EQ (PageEPiano::texteOuverture (1.0f), "448 Hz");
    EXPECT_EQ (PageEPiano::texteOuverture (0.15f), "11.3118 kHz");
    EXPECT_EQ (PageEPiano::texteOuverture (0.4f), "4.4 kHz");
}
