// The style table, the start-up choice, the style menu and the carrying-over of colour overrides.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>

namespace
{
// The order here must be that of palette.colours, because the two arrays are compared slot by
// slot: 11 SynthUI colours, then 12 DS, then 5 of the knob. A colour left out still compiles, as
// the array fills its tail with transparent black, and shows up only as a failed comparison.
std::array<juce::Colour, 28> globalsNow()
{
    return { SynthUI::PAGE, SynthUI::CARD, SynthUI::INSET, SynthUI::BORDER, SynthUI::TRACK, SynthUI::HANDLE,
             SynthUI::ACCENT, SynthUI::ACCENT_DIM, SynthUI::TEXT_HI, SynthUI::TEXT_MID, SynthUI::TEXT_LO,
             DS::BG0, DS::BG1, DS::BG2, DS::BORDER, DS::BORDER2, DS::ACCENT, DS::ACCENT_DIM, DS::TEXT_HI,
             DS::TEXT_MID, DS::TEXT_LO, DS::TAB_ON, DS::TAB_OFF, PotardMorlix::Couleur::piste,
             PotardMorlix::Couleur::degradeHaut, PotardMorlix::Couleur::degradeBas, PotardMorlix::Couleur::trait,
             PotardMorlix::Couleur::vif };
}

/** Puts the style back to Morlix after each test. */
struct StyleTest : ::testing::Test
{
    // The palette lives in globals shared by the whole process, so a style left applied would
    // reach the next test. This runs even when an ASSERT ends a test early; the settings file is
    // not put back.
    void TearDown() override { Styles::appliquer (0); }
};

// Sets both attributes on each call: with one argument, otherKey goes back to "keep-me" whatever
// it held.
void writeSettings (const juce::String& style, const juce::String& other = "keep-me")
{
    PluginSettings::modifier ([&] (juce::XmlElement& root)
    {
        root.setAttribute ("style", style);
        root.setAttribute ("otherKey", other);
    });
}
} // namespace

TEST_F (StyleTest, AppliquerClampsAndCopiesTheWholeColumn)
{
    // Spot checks against the table as printed (one per group and style), then the full column.
    Styles::appliquer (-1);
    EXPECT_EQ (Styles::indexCourant(), 0);
    EXPECT_EQ (SynthUI::PAGE.getARGB(), 0xFF10101Eu);
    EXPECT_EQ (DS::ACCENT.getARGB(), 0xFFCC7700u);
    EXPECT_EQ (PotardMorlix::Couleur::vif.getARGB(), 0xFFE4E3E8u);

    Styles::appliquer (7);
    // 7 is past the last of the three styles and lands on index 2, as -1 landed on 0 above.
    EXPECT_EQ (Styles::indexCourant(), 2);
    EXPECT_EQ (SynthUI::ACCENT.getARGB(), 0xFFE4BC44u);
    EXPECT_EQ (DS::ACCENT.getARGB(), 0xFFE3BB43u);
    EXPECT_EQ (DS::TEXT_HI.getARGB(), 0xFF000000u);
    EXPECT_EQ (PotardMorlix::Couleur::degradeHaut.getARGB(), 0xFFD2D2D2u);

    Styles::appliquer (1);
    EXPECT_EQ (SynthUI::CARD.getARGB(), 0xFF2D2D2Du);
    EXPECT_EQ (DS::TEXT_LO.getARGB(), 0xFF5A5B55u);
    EXPECT_EQ (PotardMorlix::Couleur::trait.getARGB(), 0xFF2A2A28u);

    // This loop compares the globals with the table itself, so it finds a slot copied to the wrong
    // place but not a changed table value; the literal colours above cover that.
    for (int k = 0; k < 3; ++k)
    {
        Styles::appliquer (k);
        EXPECT_EQ (globalsNow(), Styles::tous()[(size_t) k].palette.colours) << "style " << k;
    }
    EXPECT_STREQ (Styles::tous()[0].nom, "Morlix");
    EXPECT_STREQ (Styles::tous()[1].nom, "Army");
    EXPECT_STREQ (Styles::tous()[2].nom, "DAW");
}

TEST_F (StyleTest, StartUpReadsTheSavedNameIgnoringCase)
{
    // An empty name and one that matches no style both fall back to index 0.
    const std::pair<const char*, int> cases[] = { { "army", 1 }, { "", 0 }, { "Solarized", 0 }, { "DAW", 2 }, { "MORLIX", 0 } };
    for (auto [name, index] : cases)
    {
        writeSettings (name);
        EXPECT_EQ (Styles::savedIndex(), index) << name;
    }
    PluginSettings::getSettingsFile().deleteFile();
    EXPECT_EQ (Styles::savedIndex(), 0);

    // Once per process: a second call does not apply the saved style again.
    Styles::auDemarrage();
    // The saved style (2) and the applied one (1) are made to differ: a second start-up call that
    // read the file again would leave index 2.
    writeSettings ("DAW");
    Styles::appliquer (1);
    Styles::auDemarrage();
    EXPECT_EQ (Styles::indexCourant(), 1);
}

TEST_F (StyleTest, MenuTicksTheCurrentStyleAndItsItemsCarryActions)
{
    for (int current = 0; current < 3; ++current)
    {
        Styles::appliquer (current);
        const auto list = guitest::items (Styles::menu());
        ASSERT_EQ (list.size(), 3u);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ (list[(size_t) k].text, juce::String (Styles::tous()[(size_t) k].nom));
            // The items share the id -1, so the id cannot tell which was chosen; the action
            // attached to each one does the work.
            EXPECT_EQ (list[(size_t) k].id, -1);
            EXPECT_TRUE (list[(size_t) k].enabled);
            EXPECT_TRUE (list[(size_t) k].hasAction);
            EXPECT_EQ (list[(size_t) k].ticked, k == current);
        }
    }
}

TEST_F (StyleTest, MenuActionSavesKeepsOtherSettingsAndCallsSubscribersInOrder)
{
    // The value differs from the helper's default, so finding it after the choice shows that this
    // entry survived the save.
    writeSettings ("Morlix", "still-here");
    std::vector<int> calls;
    // Only the addresses of these ints matter, as the owner keys for subscribing and
    // unsubscribing.
    int selfOwner = 0, a = 0, b = 0;
    StyleRegistre::abonner (&a, [&] { calls.push_back (1); });
    // Unsubscribes from inside its own call: the removal must not make the running round skip the
    // subscriber after it, hence 1, 2, 3 below.
    StyleRegistre::abonner (&selfOwner, [&] { calls.push_back (2); StyleRegistre::desabonner (&selfOwner); });
    StyleRegistre::abonner (&b, [&] { calls.push_back (3); });

    ASSERT_TRUE (guitest::choose (Styles::menu(), "DAW"));
    EXPECT_EQ (calls, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (Styles::indexCourant(), 2);
    auto root = PluginSettings::loadXml();
    EXPECT_EQ (root->getStringAttribute ("style"), "DAW");
    EXPECT_EQ (root->getStringAttribute ("otherKey"), "still-here");

    // The self-unsubscribed owner is not called again; choosing the ticked item rewrites the file
    // and calls the others with no colour change.
    calls.clear();
    // Leaves DAW applied but puts another name in the file, so reading "DAW" afterwards proves
    // that the ticked item saved again.
    PluginSettings::setStyle ("tampered");
    const auto before = globalsNow();
    ASSERT_TRUE (guitest::choose (Styles::menu(), "DAW"));
    EXPECT_EQ (calls, (std::vector<int> { 1, 3 }));
    EXPECT_EQ (globalsNow(), before);
    EXPECT_EQ (PluginSettings::loadXml()->getStringAttribute ("style"), "DAW");

    // The callbacks hold references to this test's locals and must be gone before it returns.
    StyleRegistre::desabonner (&a);
    StyleRegistre::desabonner (&b);
}

TEST_F (StyleTest, RecolorerCarriesOverridesFromTheOldPaletteToTheNew)
{
    const auto& army = Styles::tous()[1].palette;
    const auto& daw = Styles::tous()[2].palette;
    struct Case { juce::uint32 before, after; const char* what; };
    // DAW has 0xFFE4BC44 in SynthUI::ACCENT and 0xFFE3BB43 in DS::ACCENT, one step apart in each
    // channel, so the first expected value shows which slot was used.
    const Case cases[] = {
        { 0xFF8A9A45, 0xFFE4BC44, "Army accent: the first matching slot (SynthUI::ACCENT) decides" },
        { 0x803A3A38, 0x806E6E6E, "half-alpha SynthUI::BORDER keeps its own alpha" },
        { 0xFF123456, 0xFF123456, "a colour in no slot stays" },
        { 0x00232323, 0x009C9C9C, "alpha ignored in the match (DS::BG2 at alpha 0)" },
    };
    // addChildComponent does not make a child visible, so the walk has to reach hidden components
    // at both depths.
    juce::Component root, child, grandChild;
    root.addChildComponent (child);
    child.addChildComponent (grandChild);
    for (const auto& c : cases)
    {
        // Set afresh for each case, since the previous one left its converted colour behind.
        for (auto* comp : { &root, &child, &grandChild })
            comp->setColour (juce::Label::textColourId, juce::Colour (c.before));
        Styles::recolorer (root, army, daw);
        // findColour does not ask the parents by default, so each level must have had its own
        // override converted.
        for (auto* comp : { &root, &child, &grandChild })
            EXPECT_EQ (comp->findColour (juce::Label::textColourId).getARGB(), c.after) << c.what;
    }
}

TEST_F (StyleTest, AStyleChangeRecoloursRegisteredRootsThatAreOffScreen)
{
    // Army has to be the current style first: 0xFF8A9A45 is its accent, and the change converts
    // from the palette in force.
    Styles::appliquer (1);
    juce::Component offScreen, unregistered;
    offScreen.setColour (juce::Label::textColourId, juce::Colour (0xFF8A9A45));
    unregistered.setColour (juce::Label::textColourId, juce::Colour (0xFF8A9A45));
    Styles::registerRoot (offScreen);
    Styles::choisir (2);
    EXPECT_EQ (offScreen.findColour (juce::Label::textColourId).getARGB(), 0xFFE4BC44u);
    EXPECT_EQ (unregistered.findColour (juce::Label::textColourId).getARGB(), 0xFF8A9A45u);
    Styles::unregisterRoot (offScreen);

    // A root inside a desktop window is reached once, through its window.
    if (! guitest::hasDisplay())
        return;
    // The change above left DAW applied; without going back to Army the accent would not be
    // matched against its own palette.
    Styles::appliquer (1);
    juce::Component shown;
    shown.setColour (juce::Label::textColourId, juce::Colour (0xFF8A9A45));
    Styles::registerRoot (shown);
    {
        // The inner scope destroys the window while the component it shows is still alive and
        // registered.
        guitest::TestWindow window (shown, 100, 100);
        Styles::choisir (2);
        EXPECT_EQ (shown.findColour (juce::Label::textColourId).getARGB(), 0xFFE4BC44u);
    }
    Styles::unregisterRoot (shown);
}
