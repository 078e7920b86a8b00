// The window scale on a fake display, the layout table's developer override, and the two faces of
// the top-level editor in a real window: their sizes, the logo, BACK, and the size menu.
#include "support/EditorHarness.h"
#include "ui/front/Disposition.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/kit/TailleFenetre.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/TactivaneCouleurs.h"
#include "core/settings/PluginSettings.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
/** A display whose user area is w x h while alive; no stored scale. */
struct FakeDisplay
{
    // Installs a screen function that ignores the rectangle it is given and answers w x h at the
    // origin. The settings file is deleted as well, so a test that needs a stored value must write
    // it after building this object.
    FakeDisplay (int w, int h)
    {
        PluginSettings::getSettingsFile().deleteFile();
        TailleFenetre::fakeScreen() = [w, h] (juce::Rectangle<int>) { return juce::Rectangle<int> (0, 0, w, h); };
    }
    ~FakeDisplay()
    {
        // The hook is cleared, not put back to an earlier one. When two of these overlap, the end
        // of either leaves no fake display at all.
        TailleFenetre::fakeScreen() = nullptr;
        PluginSettings::getSettingsFile().deleteFile();
    }
};

// Loads the whole settings, changes one attribute and writes everything back, so the other
// attributes stay as they were.
void setAttribute (const juce::String& name, const juce::String& value)
{
    auto xml = PluginSettings::loadXml();
    xml->setAttribute (name, value);
    PluginSettings::saveXml (*xml);
}
} // namespace

TEST (WindowScale, EffectiveScaleOnFakeDisplays)
{
    struct Case { int w, h; const char* attribute; const char* value; const char* context; int expected; };
    // The height needs 30 more than the scaled face: at 130 % that is 614 x 1.3 + 30 = 828.2,
    // within 875, while at 100 % it is 644, too much for 640, so 90 % is taken. A stored scale
    // goes to the nearest step: 1.1 is halfway between 100 and 120 and gives 100, 1.875 is halfway
    // between 175 and 200 and gives 175. A stored size is turned into a scale: 1440 / 1200 = 1.2.
    // The 300 x 200 display holds no step, and the smallest, 75, is used.
    const Case cases[] = {
        { 1440, 875, nullptr, nullptr, "facade", 130 },            // 998.4 x 828.2 fits
        { 1024, 640, "echelle_facade", "1.3", "facade", 90 },      // 100 % needs 644
        { 4000, 3000, "echelle_facade", "0.95", "facade", 100 },   // midpoint keeps 100
        { 4000, 3000, "echelle_facade", "1.1", "facade", 100 },
        { 4000, 3000, "echelle_facade", "1.875", "facade", 175 },
        { 4000, 3000, "echelle_facade", "3", "facade", 200 },
        { 4000, 3000, "echelle_facade", "0.5", "facade", 75 },
        { 4000, 3000, "fenetre_moteur", "1440x1056", "moteur", 120 },
        { 4000, 3000, "fenetre_facade", "998", "facade", 130 },   // one piece: the default
        { 4000, 3000, "fenetre_facade", "998x798x2", "facade", 130 },
        { 4000, 3000, nullptr, nullptr, "moteur", 100 },
        { 300, 200, nullptr, nullptr, "facade", 75 },
    };
    for (const auto& c : cases)
    {
        // Built anew for each case, so that no attribute from the case before is left; the case's
        // own attribute can only be written after it.
        FakeDisplay display (c.w, c.h);
        if (c.attribute != nullptr)
            setAttribute (c.attribute, c.value);
        const bool facade = juce::String (c.context) == "facade";
        // The last two sizes are the faces' sizes at 100 %: 768 x 614 for the front panel and 1200
        // x 880 for the full editor.
        EXPECT_EQ (TailleFenetre::pourcentEffectif (c.context, facade ? 768 : 1200, facade ? 614 : 880, nullptr), c.expected)
            << c.w << "x" << c.h << " " << (c.value != nullptr ? c.value : "(none)");
    }
}

TEST (WindowScale, MenuDisablesAndSuffixesWhatDoesNotFit)
{
    FakeDisplay display (1440, 875);
    const auto items = guitest::items (TailleFenetre::menu ("facade", 768, 614, nullptr));
    ASSERT_EQ (items.size(), 8u);
    for (const auto& item : items)
    {
        // getIntValue() reads the leading digits and stops at the percent sign, so "150%  (larger
        // than this screen)" gives 150.
        const int p = item.text.getIntValue();
        // 130 % needs 828.2 of the 875 available in height; the next step, 150 %, needs 614 x 1.5
        // + 30 = 951.
        const bool fits = p <= 130;
        EXPECT_EQ (item.enabled, fits) << item.text;
        EXPECT_EQ (item.text.contains ("(larger than this screen)"), ! fits) << item.text;
        // Nothing is stored, so the tick is on the default scale for this display.
        EXPECT_EQ (item.ticked, p == 130) << item.text;
    }
    EXPECT_EQ (items[5].text, "150%  (larger than this screen)");

    // A tiny display: 75 % stays enabled and unsuffixed.
    FakeDisplay tiny (500, 400);
    // The second display has replaced the first for the rest of the test. 75 % would need 576 x
    // 460.5, more than 500 x 400, but the smallest step stays open so that one size can always be
    // chosen.
    const auto small = guitest::items (TailleFenetre::menu ("facade", 768, 614, nullptr));
    EXPECT_TRUE (small[0].enabled);
    EXPECT_EQ (small[0].text, "75%");
    EXPECT_FALSE (small[1].enabled);
}

TEST (WindowScale, ChoosingStoresAndTellsEverySubscriberEvenTheSameScale)
{
    FakeDisplay display (4000, 3000);
    int told = 0;
    // Only the address of this variable counts: it is the key under which the subscription is
    // removed later.
    int owner = 0;
    TailleFenetre::abonnes().push_back ({ &owner, [&told] { ++told; } });
    ASSERT_TRUE (guitest::choose (TailleFenetre::menu ("facade", 768, 614, nullptr), "150%"));
    // The menu works in percent and the settings hold a factor, so 150% is read back as 1.5.
    EXPECT_FLOAT_EQ (PluginSettings::getEchelle ("facade"), 1.5f);
    EXPECT_EQ (told, 1);
    // Choosing the scale already in force must call the subscribers again; a shortcut for "nothing
    // changed" would leave the count at 1.
    ASSERT_TRUE (guitest::choose (TailleFenetre::menu ("facade", 768, 614, nullptr), "150%"));
    EXPECT_EQ (told, 2);
    // The list of subscribers is shared and the callback refers to the local `told`, so it has to
    // be removed before the test returns. The choice that follows shows that it is no longer
    // called.
    TailleFenetre::desabonner (&owner);
    TailleFenetre::choisir ("facade", 100);
    EXPECT_EQ (told, 2);
}

TEST (WindowScale, FaceSizesRoundHalfToEven)
{
    // 614 x 0.75 = 460.5 and 614 x 1.75 = 1074.5 both go to the even neighbour, 460 and 1074;
    // rounding halves up would give 461 and 1075. Other values go to the nearest whole number,
    // such as 552.6 to 553 at 90 %.
    EXPECT_EQ (FacadeEditor::sizeAt (768, 614, 75), juce::Point<int> (576, 460));   // 460.5
    EXPECT_EQ (FacadeEditor::sizeAt (768, 614, 175), juce::Point<int> (1344, 1074)); // 1074.5
    EXPECT_EQ (FacadeEditor::sizeAt (768, 614, 130), juce::Point<int> (998, 798));
    EXPECT_EQ (FacadeEditor::sizeAt (768, 614, 90), juce::Point<int> (691, 553));
    EXPECT_EQ (FacadeEditor::sizeAt (1200, 880, 130), juce::Point<int> (1560, 1144));
}

TEST (WindowScale, KeepOnScreenMovesWithoutResizing)
{
    const juce::Rectangle<int> u (0, 0, 1600, 1200);
    EXPECT_EQ (TailleFenetre::pulledInto ({ -50, 10, 800, 600 }, u), juce::Rectangle<int> (0, 10, 800, 600));
    // The right edge would be at 2000, 400 past the area, so x goes from 1200 to 800; the bottom
    // would be at 1500, 300 past it, so y goes from 900 to 600.
    EXPECT_EQ (TailleFenetre::pulledInto ({ 1200, 900, 800, 600 }, u), juce::Rectangle<int> (800, 600, 800, 600));
    // Larger than the area: against its left and top edges.
    EXPECT_EQ (TailleFenetre::pulledInto ({ 100, 100, 2000, 1500 }, u), juce::Rectangle<int> (0, 0, 2000, 1500));
}

TEST (LayoutTable, BuiltInRowsAndTheDeveloperOverride)
{
    const auto folder = Disposition::dossierDeveloppeur();
    // The override folder is removed at the start and at the end, so that neither an earlier run
    // nor this one changes the layout seen by other tests.
    folder.deleteRecursively();
    // The table is kept once read, so forget() follows every change to the folder; without it
    // get() would go on answering from the rows read before.
    Disposition::forget();
    EXPECT_EQ (Disposition::get().boite ("pr.regle"), juce::Rectangle<float> (48, 326, 672, 20));
    EXPECT_EQ (Disposition::get().boite ("pr.pot1"), juce::Rectangle<float> (138.5f, 437, 68, 68));
    // Names are matched with their case, and an unknown name gives an empty rectangle, not an
    // error.
    EXPECT_TRUE (Disposition::get().boite ("PR.REGLE").isEmpty());

    // Without the marker the file is ignored.
    folder.createDirectory();
    // One row of each kind: five numbers, of which the first four are used; three numbers and a
    // string, which cannot make a rectangle; and a name the built-in table does not have.
    folder.getChildFile ("tactivane.json").replaceWithText (
        R"({"pr.regle": [40, 320, 688, 24, 3], "pr.capsule": [1, 2, 3], "pr.logo": "x", "pr.extra": [1, 2, 3, 4]})");
    Disposition::forget();
    EXPECT_EQ (Disposition::get().boite ("pr.regle"), juce::Rectangle<float> (48, 326, 672, 20));

    // An empty file is enough: its presence in the folder switches the override on.
    folder.getChildFile ("DEVELOPPEUR").create();
    Disposition::forget();
    EXPECT_EQ (Disposition::get().boite ("pr.regle"), juce::Rectangle<float> (40, 320, 688, 24));
    // A row that cannot be used falls back to its built-in rectangle by itself, while the good
    // rows of the same file still apply.
    EXPECT_EQ (Disposition::get().boite ("pr.capsule"), juce::Rectangle<float> (244, 10, 280, 28));
    EXPECT_EQ (Disposition::get().boite ("pr.logo"), juce::Rectangle<float> (52, 14, 90, 20));
    EXPECT_EQ (Disposition::get().boite ("pr.extra"), juce::Rectangle<float> (1, 2, 3, 4));

    // Not valid JSON: the built-in rows.
    folder.getChildFile ("tactivane.json").replaceWithText ("{\"pr.regle\": [40,");
    Disposition::forget();
    // When the text cannot be parsed, nothing of it is used, and the rows of the earlier valid
    // file do not linger either.
    EXPECT_EQ (Disposition::get().boite ("pr.regle"), juce::Rectangle<float> (48, 326, 672, 20));
    folder.deleteRecursively();
    Disposition::forget();
}

TEST (Faces, SizesLogoBackAndTheSizeMenu)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    PluginSettings::getSettingsFile().deleteFile();
    guitest::FacadeHarness h;
    auto& f = *h.facade;
    // No stored scale on the 1600 x 1200 test display: 130 %.
    EXPECT_EQ (f.getWidth(), 998);
    EXPECT_EQ (f.getHeight(), 798);
    EXPECT_FALSE (f.isFullEditorShown());
    // The transform follows from the rounded window width: 998 / 768 is about 1.2995, not 1.3, and
    // the tolerance is tight enough to tell the two apart.
    EXPECT_NEAR (f.panneau.getTransform().mat00, 998.0f / 768.0f, 1e-4);

    // A right-click on the capsule opens only the size menu.
    std::vector<juce::String> menus;
    // Collects every menu that is opened, so the count below also proves that no second menu came
    // with the first.
    MenuSeam::intercepter ([&menus] (const juce::PopupMenu& m, std::function<void (int)>) { menus.push_back (MenuSeam::lignes (m).joinIntoString ("|")); });
    // The point is in the panel's own unscaled coordinates: the capsule's box runs from 244 to 524
    // across and from 10 to 38 down.
    f.panneau.getPointer().clickAt ({ 380.0f, 24.0f }, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_TRUE (menus[0].contains ("Window size")) << menus[0];
    EXPECT_TRUE (menus[0].contains ("130% [ticked]")) << menus[0];
    MenuSeam::intercepter (nullptr);

    // The logo: the full editor at its own scale.
    EXPECT_TRUE (guitest::click (f.panneau, { 60, 24 }));
    // Lets pending messages run before the state of the window is read.
    guitest::runFor (50);
    EXPECT_TRUE (f.isFullEditorShown());
    EXPECT_FALSE (f.panneau.isVisible());
    // The full editor has a scale of its own, 100 % by default, so the 130 % of the front panel is
    // not carried over to it.
    EXPECT_EQ (f.getWidth(), 1200);
    EXPECT_EQ (f.getHeight(), 880);
    EXPECT_EQ (f.editeurComplet.getBounds(), juce::Rectangle<int> (0, 0, 1200, 880));

    // BACK returns to the panel at its scale.
    f.editeurComplet.onBack();
    EXPECT_FALSE (f.isFullEditorShown());
    EXPECT_EQ (f.getWidth(), 998);
    EXPECT_EQ (f.getHeight(), 798);

    // A stored 75 % reaches the window through the subscription.
    TailleFenetre::choisir ("facade", 75);
    // Nothing is called on the facade between the choice and this check. The height is 614 x 0.75
    // = 460.5, rounded to the even 460.
    EXPECT_EQ (f.getWidth(), 576);
    EXPECT_EQ (f.getHeight(), 460);
    // Removes the stored 75 %, which would otherwise set the size of the windows opened by later
    // tests.
    PluginSettings::getSettingsFile().deleteFile();
}

TEST (Faces, TheFrontPanelTakesTheLargestScaleItsProportionsAllowInTheMiddleOfTheWindow)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::FacadeHarness h;
    auto& f = *h.facade;
    // Out of its window, so that no display clamps the sizes.
    h.window().clearContentComponent();
    struct Case { int w, h; };
    for (const auto c : { Case { 1920, 1080 }, Case { 1000, 700 }, Case { 768, 614 }, Case { 900, 1000 } })
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        f.setSize (c.w, c.h);
        // The tighter side decides. For 1920 x 1080 the ratios are 2.5 and about 1.759, so the
        // panel is about 1351 wide and leaves some 284.5 on the left and on the right. For 900 x
        // 1000 the width decides, and the margins are above and below.
        const float k = juce::jmin ((float) c.w / 768.0f, (float) c.h / 614.0f);
        const auto t = f.panneau.getTransform();
        EXPECT_NEAR (t.mat00, k, 1e-5f);
        EXPECT_NEAR (t.mat11, k, 1e-5f);
        // Whole, touching the window on the sides that limit it, the same margin on either side.
        const auto shown = f.panneau.getBounds().toFloat().transformedBy (t);
        EXPECT_GE (shown.getX(), -0.5f);
        EXPECT_GE (shown.getY(), -0.5f);
        EXPECT_LE (shown.getRight(), (float) c.w + 0.5f);
        EXPECT_LE (shown.getBottom(), (float) c.h + 0.5f);
        EXPECT_NEAR (shown.getX(), (float) c.w - shown.getRight(), 1.0f);
        EXPECT_NEAR (shown.getY(), (float) c.h - shown.getBottom(), 1.0f);
        // One side must fill the window; without this check a panel that is centred but too small
        // would pass the margin checks.
        EXPECT_TRUE (std::abs (shown.getWidth() - (float) c.w) < 1.0f || std::abs (shown.getHeight() - (float) c.h) < 1.0f);
        // What the panel leaves of the window is painted, a shade under the panel's ground.
        if (shown.getX() >= 4.0f)
        {
            // Taken at the left edge, halfway down, where only the facade's own background can
            // show. The 1920 x 1080 and 1000 x 700 windows get here; the other two have no side
            // margin.
            const auto picture = f.createComponentSnapshot ({ 0, c.h / 2, 2, 1 });
            EXPECT_TRUE (guitest::near (picture.getPixelAt (0, 0), TactivaneCouleurs::fond.darker (0.5f)))
                << guitest::hex (picture.getPixelAt (0, 0));
        }
    }
}
