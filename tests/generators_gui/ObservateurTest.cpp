#include "GuiFixture.h"
#include "ui/kit/Observateur.h"
#include "ui/kit/Bulle.h"
#include "ui/kit/BoutonDe.h"
#include "state/generators/Horloge.h"
#include "state/generators/Regles.h"
#include "state/generators/RulesFile.h"
#include "state/generators/SonsAimes.h"
#include <gtest/gtest.h>

namespace
{
using generatorstest::u8;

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

/** The call-out box once it is on the desktop (it is launched asynchronously). */
juce::CallOutBox* waitForBox()
{
    guitest::runUntil ([] { return openBox() != nullptr; }, 2000);
    return openBox();
}

class Observer : public generatorstest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        if (IsSkipped())
            return;
        clock.counter = 0xfffff000u;   // wraps during the test: differences are unsigned
        tryFile = folder.getChildFile ("Kick PT03.xml");
        tryFile.replaceWithText (preset (0.6f));
        folder.getChildFile ("Kick PT03.pmeta").replaceWithText ("<PluginPresetMeta designer=\"Plim Trap\" profil=\"808\"/>");
        state = preset (0.6f);
        die.setSize (40, 20);
        window = std::make_unique<guitest::TestWindow> (die, 40, 20);
        // A call-out box closes itself while the process is not in the foreground.
        window->toFront (true);
        guitest::runUntil ([] { return juce::Process::isForegroundProcess(); }, 2000);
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
        GuiFixture::TearDown();
    }

    /** One observation step, the clock moved forward by `ms` first. */
    void tick (juce::uint32 ms = 2000)
    {
        clock.counter += ms;
        observer->observer();
        guitest::runFor (30);
    }

    juce::File tryFile, loaded;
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
    // NON (what the bubble's button calls once its box is dismissed): the same description is
    // not offered again; a further change is, four seconds later.
    observer->decline();
    EXPECT_FALSE (observer->isBubbleOpen());
    tick (); tick (5000);
    EXPECT_FALSE (observer->isBubbleOpen());
    state = preset (0.8f);
    tick ();
    tick (4000);
    EXPECT_TRUE (observer->isBubbleOpen());
}

TEST_F (Observer, LearningNotesTheEditedSound)
{
    tick();
    state = preset (0.8f);
    tick();
    tick (4000);
    ASSERT_TRUE (observer->isBubbleOpen());
    auto* box = waitForBox();
    ASSERT_NE (box, nullptr);
    auto* bulle = dynamic_cast<PlimTrap::Bulle*> (box->getChildComponent (0));
    ASSERT_NE (bulle, nullptr);
    EXPECT_TRUE (bulle->texte.getText().contains (u8 ("filtre 1262 \xe2\x86\x92 ")));
    EXPECT_EQ (bulle->getWidth(), 380);
    // The box points at the die button: it lies right beside it.
    EXPECT_TRUE (box->getScreenBounds().expanded (30).intersects (die.getScreenBounds()));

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

