#include "support/GuiTestSupport.h"
#include "ui/generators/Observateur.h"
#include "ui/generators/Bulle.h"
#include "ui/generators/BoutonDe.h"
#include "state/generators/Horloge.h"
#include "state/generators/Regles.h"
#include "state/generators/RulesFile.h"
#include "state/generators/SonsAimes.h"
#include <gtest/gtest.h>

namespace
{
juce::String u8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

struct MovableClock : PlimTrap::Horloge
{
    juce::uint32 counter = 0xfffff000u;   // wraps during the test: differences are unsigned
    juce::int64 millisecondes() const override { return 1758722700000; }
    juce::uint32 compteur() const override { return counter; }
};

juce::String preset (float cutoff)
{
    return "<OndavellPreset><MoogLayers><L i=\"0\" waveform=\"1\" filterCutoff=\"" + juce::String (cutoff) + "\"/></MoogLayers></OndavellPreset>";
}

juce::CallOutBox* openBox()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
            return box;
    return nullptr;
}

class Observer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        guitest::tolerateXErrors();
        setenv ("TZ", "UTC", 1);
        tzset();
        PlimTrap::Horloge::installer (&clock);
        PlimTrap::dossier().deleteRecursively();
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("observer");
        folder.deleteRecursively();
        folder.createDirectory();
        tryFile = folder.getChildFile ("Kick PT03.xml");
        tryFile.replaceWithText (preset (0.6f));
        folder.getChildFile ("Kick PT03.pmeta").replaceWithText ("<PluginPresetMeta designer=\"Plim Trap\" profil=\"808\"/>");
        state = preset (0.6f);
        die.setSize (40, 20);
        window = std::make_unique<guitest::TestWindow> (die, 40, 20);
        observer = std::make_unique<PlimTrap::Observateur> ([this] { return juce::parseXML (state); }, [this] { return loaded; }, &die);
        loaded = tryFile;
    }
    void TearDown() override
    {
        for (int i = 0; i < 10 && openBox() != nullptr; ++i)
        {
            openBox()->dismiss();
            guitest::runFor (50);
        }
        observer = nullptr;
        window = nullptr;
        PlimTrap::Horloge::installer (nullptr);
        PlimTrap::dossier().deleteRecursively();
    }

    /** One observation step, the clock moved forward by `ms` first. */
    void tick (juce::uint32 ms = 2000)
    {
        clock.counter += ms;
        observer->timerCallback();
        guitest::runFor (30);
    }

    MovableClock clock;
    juce::File folder, tryFile, loaded;
    juce::String state;
    PlimTrap::BoutonDe die;
    std::unique_ptr<guitest::TestWindow> window;
    std::unique_ptr<PlimTrap::Observateur> observer;
};
} // namespace

TEST_F (Observer, OffersAChangeSeenUnchangedForFourSeconds)
{
    tick();                                   // the try is loaded: watching
    state = preset (0.7f);
    tick();                                   // pending
    EXPECT_FALSE (observer->isBubbleOpen());
    state = preset (0.72f);
    tick();                                   // another change restarts the wait
    tick();
    EXPECT_FALSE (observer->isBubbleOpen());
    state = preset (0.6f);
    tick();                                   // back to the saved value: nothing pending
    tick (5000);
    EXPECT_FALSE (observer->isBubbleOpen());
    state = preset (0.601f);                  // within 2 percent: never a change
    tick (); tick (5000);
    EXPECT_FALSE (observer->isBubbleOpen());

    state = preset (0.7f);
    tick();
    tick (4000);
    ASSERT_TRUE (observer->isBubbleOpen());
    auto* box = openBox();
    ASSERT_NE (box, nullptr);
    auto* bulle = dynamic_cast<PlimTrap::Bulle*> (box->getChildComponent (0));
    ASSERT_NE (bulle, nullptr);
    EXPECT_TRUE (bulle->texte.getText().contains (u8 ("filtre 1262 \xe2\x86\x92 ")));
    EXPECT_EQ (bulle->getWidth(), 380);
    // The box points at the die button: it lies right beside it.
    EXPECT_TRUE (box->getScreenBounds().expanded (30).intersects (die.getScreenBounds()));

    // NON: the same description is not offered again; a further change is, four seconds later.
    guitest::click (bulle->boutonNon);
    guitest::runFor (50);
    EXPECT_FALSE (observer->isBubbleOpen());
    tick (); tick (5000);
    EXPECT_FALSE (observer->isBubbleOpen());
    state = preset (0.8f);
    tick ();
    tick (4000);
    ASSERT_TRUE (observer->isBubbleOpen());

    // OUI: a liked sound, a line of what was seen, and the acknowledgement.
    bulle = dynamic_cast<PlimTrap::Bulle*> (openBox()->getChildComponent (0));
    guitest::click (bulle->boutonOui);
    guitest::runFor (50);
    EXPECT_FALSE (observer->isBubbleOpen());
    const auto text = PlimTrap::lireFichier();
    ASSERT_EQ (PlimTrap::sonsAimes (text, "808").size(), 1);
    EXPECT_EQ (PlimTrap::sonsAimes (text, "808")[0].nom, "Kick PT03");
    EXPECT_TRUE (PlimTrap::section (text, "Ce que Plim Trap a vu").startsWith (u8 ("- 24/09/2025 14:05 \xe2\x80\x94 Kick PT03 [808] : filtre 1262 \xe2\x86\x92 ")))
        << PlimTrap::section (text, "Ce que Plim Trap a vu");
    EXPECT_TRUE (observer->getAcknowledgement().startsWith (u8 ("C'est not\xc3\xa9. J'ai appris :\nson not\xc3\xa9 dans tes sons aim\xc3\xa9s [808]")));
    // The edited sound is the new starting point.
    tick (); tick (5000);
    EXPECT_FALSE (observer->isBubbleOpen());
}

TEST_F (Observer, ABubbleClosedElsewhereFreesTheObserver)
{
    tick();
    state = preset (0.7f);
    tick();
    tick (4000);
    ASSERT_TRUE (observer->isBubbleOpen());
    openBox()->dismiss();   // what a click elsewhere does
    guitest::runUntil ([this] { return ! observer->isBubbleOpen(); }, 1500);
    EXPECT_FALSE (observer->isBubbleOpen());
}

TEST_F (Observer, OnlyTriesAreWatched)
{
    folder.getChildFile ("Kick PT03.pmeta").replaceWithText ("<PluginPresetMeta designer=\"Ulvan\"/>");
    tick();
    state = preset (0.9f);
    tick(); tick (5000); tick (5000);
    EXPECT_FALSE (observer->isBubbleOpen());
    observer = nullptr;                        // a pending call after the owner has gone does nothing
    guitest::runFor (600);
}

TEST (ObserverSizes, BubbleAndAcknowledgement)
{
    EXPECT_EQ (PlimTrap::Bulle::hauteur (juce::String::repeatedString ("a", 47)), 128);
    EXPECT_EQ (PlimTrap::Bulle::hauteur (juce::String::repeatedString ("a", 48)), 145);
    EXPECT_EQ (PlimTrap::Bulle::hauteur (juce::String::repeatedString ("a", 500)), 264);
    EXPECT_EQ (PlimTrap::Observateur::acknowledgementHeight ("son noté"), 58);
    EXPECT_EQ (PlimTrap::Observateur::acknowledgementHeight ("son\nau prochain\nr1\nr2\nr3"), 130);
    PlimTrap::Bulle bulle ("x", nullptr, nullptr);
    EXPECT_EQ (bulle.boutonOui.getBounds(), juce::Rectangle<int> (240, 90, 130, 28));
    EXPECT_EQ (bulle.boutonNon.getBounds(), juce::Rectangle<int> (164, 90, 70, 28));
    EXPECT_EQ (bulle.texte.getBounds(), juce::Rectangle<int> (10, 10, 360, 80));
}

TEST (DieButton, FaceFiveAt40By20)
{
    const auto square = PlimTrap::BoutonDe::carre (40.0f, 20.0f);
    EXPECT_NEAR (square.getX(), 14.4f, 1e-4f);
    EXPECT_NEAR (square.getY(), 4.4f, 1e-4f);
    EXPECT_NEAR (square.getWidth(), 11.2f, 1e-4f);
    PlimTrap::BoutonDe die;
    die.setSize (40, 20);
    die.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    die.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    const auto image = guitest::paint (die, 4.0f);
    auto at = [&] (float x, float y) { return image.getPixelAt (juce::roundToInt (x * 4), juce::roundToInt (y * 4)); };
    // The five dots are drawn in the text colour (at 0.8 alpha when not hovered), the gaps are not.
    for (const auto& p : { juce::Point<float> (0.28f, 0.28f), { 0.72f, 0.28f }, { 0.5f, 0.5f }, { 0.28f, 0.72f }, { 0.72f, 0.72f } })
        EXPECT_GT (at (14.4f + p.x * 11.2f, 4.4f + p.y * 11.2f).getBrightness(), 0.6f) << p.x << "," << p.y;
    EXPECT_LT (at (14.4f + 0.5f * 11.2f, 4.4f + 0.28f * 11.2f).getBrightness(), 0.3f);
    EXPECT_LT (at (6.0f, 10.0f).getBrightness(), 0.3f);                                  // outside the square
    EXPECT_GT (at (14.4f, 10.0f).getBrightness(), 0.3f);                                 // the outline's left side
}
