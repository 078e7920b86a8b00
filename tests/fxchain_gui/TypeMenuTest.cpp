// The effect-type combo of a slot row: its fixed item list (order, ids, subtitles, section headers,
// column ends), the tick that exists only on the copy shown, the asynchronous selection of a
// chosen item, the disabled combo, a handler that outlives its combo, the subtitle drawing, the
// batch-run path through ComponentTree::menu and the real popup under Xvfb.
#include "support/GuiTestSupport.h"
#include "effects/FxSlotType.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/kit/MenuSeam.h"
#include "ui/effects/FxTypeCombo.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>

namespace
{
/** One line per item of a menu: "[Header]", "---", or "id name|subtitle" with " <break>" and
    " <ticked>" marks. */
std::vector<std::string> decrire (const juce::PopupMenu& m)
{
    std::vector<std::string> out;
    for (juce::PopupMenu::MenuItemIterator it (m); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            out.push_back ("---");
        else if (item.isSectionHeader)
            out.push_back ("[" + item.text.toStdString() + "]");
        else
        {
            auto line = std::to_string (item.itemID) + " " + item.text.toStdString();
            if (item.shortcutKeyDescription.isNotEmpty())
                line += "|" + item.shortcutKeyDescription.toStdString();
            if (item.shouldBreakAfter) line += " <break>";
            if (item.isTicked) line += " <ticked>";
            if (! item.isEnabled) line += " <disabled>";
            out.push_back (line);
        }
    }
    return out;
}

/** Opens the combo's popup through the seam and keeps the menu and its result handler. */
struct Ouverture
{
    bool vu = false;
    juce::PopupMenu menu;
    std::function<void (int)> fin;

    explicit Ouverture (FxTypeCombo& c)
    {
        MenuSeam::intercepter ([this] (const juce::PopupMenu& m, std::function<void (int)> d)
        {
            vu = true;
            menu = m;
            fin = std::move (d);
        });
        c.showPopup();
        MenuSeam::intercepter ({});
    }
};

/** The popup menu window on the desktop, if one is showing. */
juce::Component* popupAffiche()
{
    auto& d = juce::Desktop::getInstance();
    for (int i = 0; i < d.getNumComponents(); ++i)
        if (auto* c = d.getComponent (i); c != nullptr && c->isShowing() && c->getName() == "menu")
            return c;
    return nullptr;
}

int nombreCoches (const juce::PopupMenu& m)
{
    int n = 0;
    for (juce::PopupMenu::MenuItemIterator it (m, true); it.next();)
        n += it.getItem().isTicked ? 1 : 0;
    return n;
}
} // namespace

TEST (TypeMenuTest, ItemListHoldsEveryTypeInMenuOrderWithSectionsAndColumnEnds)
{
    FxTypeCombo combo;
    const std::vector<std::string> attendu {
        "1 None", "---",
        "[Reverb]", "2 Reverb", "25 Slots Reverb", "13 Cloud Seed", "8 Conv Reverb",
        "[Delay]", "3 Delay", "24 Slots Delay", "19 Quick Delay|ping-pong <break>",
        "[Modulation]", "4 Chorus", "27 Slots Chorus", "16 BBD Chorus|3 modes", "5 Flanger", "30 Slots Flanger",
        "39 Phaser", "40 Wah Wah", "41 Auto Wah", "42 Notch <break>",
        "[Drive]", "14 Distortion", "20 Quick Dist|12 modes", "33 Overdrive", "43 Guitar Amp", "22 Retro Color|lo-fi",
        "34 Slots Retro|lo-fi",
        "[Stereo]", "11 Stereo Width", "21 Auto Pan", "26 Slots Auto Pan", "23 Utility", "44 Bass Width|lows only <break>",
        "[Filter & EQ]", "12 Filter", "29 Slots Filter", "18 SK Filter|Sallen-Key", "17 EQ|3 bands", "35 Slots EQ|3 bands",
        "38 Zav AV|24 bands",
        "[Dynamics]", "9 Compressor", "28 Slots Comp", "15 Multiband|3 bands", "10 Limiter", "32 Slots Limiter <break>",
        "[Special]", "6 Pitch Shift", "7 Harmonizer", "31 Half Time", "36 Shaper", "37 Sub Bass",
    };
    EXPECT_EQ (decrire (*combo.getRootMenu()), attendu);

    // Every type once, its id the type plus one, named as the shared type table names it.
    EXPECT_EQ (combo.getNumItems(), kFxSlotTypeCount);
    for (int type = 0; type < kFxSlotTypeCount; ++type)
        EXPECT_EQ (combo.getItemText (combo.indexOfItemId (type + 1)), juce::String (fxSlotTypeInfo (type).name))
            << "type " << type;
    EXPECT_EQ (combo.getName(), juce::String());
    EXPECT_EQ (combo.getSelectedId(), 0);
}

TEST (TypeMenuTest, TickExistsOnlyOnTheCopyShownAndFollowsTheSelection)
{
    FxTypeCombo combo;
    combo.setSize (150, 24);
    for (int type : { 37, 0, 43 })
    {
        SCOPED_TRACE (type);
        combo.setSelectedId (type + 1, juce::dontSendNotification);
        Ouverture o (combo);
        ASSERT_TRUE (o.vu);
        EXPECT_EQ (nombreCoches (o.menu), 1);
        auto* coche = MenuSeam::trouver (o.menu, type + 1);
        ASSERT_NE (coche, nullptr);
        EXPECT_TRUE (coche->isTicked);
        EXPECT_EQ (nombreCoches (*combo.getRootMenu()), 0) << "the combo's own list stays unticked";
        // Apart from the ticks, the copy is the list itself.
        auto sansCoche = decrire (o.menu);
        for (auto& l : sansCoche)
            if (auto p = l.find (" <ticked>"); p != std::string::npos)
                l.erase (p);
        EXPECT_EQ (sansCoche, decrire (*combo.getRootMenu()));
    }
}

TEST (TypeMenuTest, ChoiceSelectsAsynchronouslyAndDismissalChangesNothing)
{
    FxTypeCombo combo;
    combo.setSelectedId (38, juce::dontSendNotification);
    int changes = 0;
    combo.onChange = [&] { ++changes; };

    {
        Ouverture o (combo);
        ASSERT_TRUE (o.fin);
        o.fin (0);   // Escape or a click outside
        guitest::runFor (50);
        EXPECT_EQ (combo.getSelectedId(), 38);
        EXPECT_EQ (changes, 0);
    }
    {
        Ouverture o (combo);
        o.fin (1);   // "None"
        EXPECT_EQ (combo.getSelectedId(), 1);
        EXPECT_EQ (changes, 0) << "the row hears of the choice on a later turn of the message loop";
        EXPECT_TRUE (guitest::waitFor ("one type change", [&] { return changes == 1; }));
        guitest::runFor (30);
        EXPECT_EQ (changes, 1);
    }
}

TEST (TypeMenuTest, DisabledComboOrParentOpensNothing)
{
    juce::Component parent;
    FxTypeCombo combo;
    parent.addAndMakeVisible (combo);
    combo.setSelectedId (5, juce::dontSendNotification);

    combo.setEnabled (false);
    EXPECT_FALSE (Ouverture (combo).vu);
    combo.setEnabled (true);
    parent.setEnabled (false);
    EXPECT_FALSE (Ouverture (combo).vu);
    parent.setEnabled (true);
    EXPECT_TRUE (Ouverture (combo).vu);
}

TEST (TypeMenuTest, ResultAfterTheComboIsGoneDoesNothing)
{
    auto combo = std::make_unique<FxTypeCombo>();
    Ouverture o (*combo);
    ASSERT_TRUE (o.fin);
    combo.reset();
    o.fin (12);   // must not touch the deleted combo
    guitest::runFor (30);
    SUCCEED();
}

TEST (TypeMenuTest, SubtitleIsDrawnRightAlignedInAccentWhenHighlightedAndNeverWithoutOne)
{
    FxTypeCombo combo;
    auto& laf = combo.planche;
    const juce::Rectangle<int> zone (0, 0, 240, 28);
    auto dessiner = [&] (const juce::String& texte, const juce::String& sousTitre, bool surligne)
    {
        juce::Image img (juce::Image::ARGB, zone.getWidth(), zone.getHeight(), true);
        juce::Graphics g (img);
        laf.drawPopupMenuItem (g, zone, false, true, surligne, false, false, texte, sousTitre, nullptr, nullptr);
        return img;
    };
    // Pixels that the subtitle changed, and how many of them carry the given colour.
    auto ecarts = [&] (const juce::Image& a, const juce::Image& b, juce::Colour c, int& proches, int& minX)
    {
        int n = 0;
        proches = 0;
        minX = zone.getWidth();
        for (int y = 0; y < zone.getHeight(); ++y)
            for (int x = 0; x < zone.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                {
                    ++n;
                    minX = juce::jmin (minX, x);
                    if (guitest::near (a.getPixelAt (x, y), c, 40))
                        ++proches;
                }
        return n;
    };

    int proches = 0, minX = 0;
    ASSERT_GT (ecarts (dessiner ("Quick Delay", "ping-pong", true), dessiner ("Quick Delay", {}, true), SynthUI::ACCENT,
                       proches, minX), 0);
    EXPECT_GT (proches, 0) << "highlighted subtitle in the accent colour";
    EXPECT_GT (minX, zone.getWidth() / 2) << "subtitle on the right";

    ASSERT_GT (ecarts (dessiner ("Quick Delay", "ping-pong", false), dessiner ("Quick Delay", {}, false),
                       SynthUI::TEXT_LO, proches, minX), 0);
    EXPECT_GT (proches, 0) << "plain subtitle in TEXT_LO";

    // A separator ignores the subtitle.
    juce::Image a (juce::Image::ARGB, 240, 28, true), b (juce::Image::ARGB, 240, 28, true);
    {
        juce::Graphics ga (a), gb (b);
        laf.drawPopupMenuItem (ga, zone, true, true, false, false, false, {}, "ping-pong", nullptr, nullptr);
        laf.drawPopupMenuItem (gb, zone, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    EXPECT_EQ (ecarts (a, b, SynthUI::TEXT_LO, proches, minX), 0);
}

TEST (TypeMenuTest, BatchMenuPathShowsTheTickAndChoosesThroughTheCombo)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    juce::Component contenu;
    contenu.setSize (400, 60);
    FxTypeCombo combo;
    combo.setName ("typeCombo");
    contenu.addAndMakeVisible (combo);
    combo.setBounds (10, 10, 150, 24);
    guitest::TestWindow fenetre (contenu, 400, 60);
    combo.setSelectedId (38, juce::dontSendNotification);
    int changes = 0;
    combo.onChange = [&] { ++changes; };

    juce::String erreur;
    const auto lignes = ComponentTree::menu (combo, 0, erreur);
    EXPECT_TRUE (erreur.isEmpty()) << erreur;
    EXPECT_TRUE (lignes.contains ("menu: 38 Zav AV [ticked]")) << lignes.joinIntoString ("\n");
    EXPECT_EQ (popupAffiche(), nullptr) << "nothing shown on screen";

    ComponentTree::menu (combo, 44, erreur);
    EXPECT_TRUE (erreur.isEmpty()) << erreur;
    EXPECT_TRUE (guitest::waitFor ("one type change", [&] { return changes == 1; }));
    EXPECT_EQ (combo.getSelectedId(), 44);

    ComponentTree::menu (combo, 99, erreur);
    EXPECT_EQ (erreur, "no item 99");
    EXPECT_EQ (combo.getSelectedId(), 44);
}

TEST (TypeMenuTest, RealPopupIsAtLeastAsWideAsTheComboWithColumnsSideBySide)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    juce::Component contenu;
    FxTypeCombo combo;
    contenu.addAndMakeVisible (combo);
    guitest::TestWindow fenetre (contenu, 700, 80);
    combo.setBounds (10, 10, 60, 24);   // narrower than the menu
    combo.setSelectedId (38, juce::dontSendNotification);
    int changes = 0;
    combo.onChange = [&] { ++changes; };

    // Under a loaded bare X server a new popup can lose its focus and close before it is seen: it
    // is asked for again a few times, and the check is skipped (never passed) when none stays.
    auto popup = [] { return popupAffiche(); };
    bool seen = false;
    for (int attempt = 0; attempt < 3 && ! seen; ++attempt)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        guitest::runUntil ([&] { return ! combo.isPopupActive(); }, 2000);
        ASSERT_TRUE (guitest::click (combo));
        seen = guitest::runUntil ([&] { return popup() != nullptr; }, 2000);
    }
    if (! seen)
        GTEST_SKIP() << "the X server closed the popup before it could be measured";
    auto* p = popup();
    EXPECT_GE (p->getWidth(), combo.getWidth());
    // 44 types, 8 headers and a separator at 28 px in one column would stand over 1400 px high;
    // in five columns the tallest (Drive and Stereo) holds thirteen rows.
    EXPECT_LT (p->getHeight(), 28 * 16);
    EXPECT_GT (p->getWidth(), 4 * 80);
    EXPECT_TRUE (combo.isPopupActive());

    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (guitest::waitFor ("the type menu closed", [&] { return popup() == nullptr; }));
    EXPECT_TRUE (guitest::waitFor ("the combo's popup mark cleared", [&] { return ! combo.isPopupActive(); })) << "the mark is cleared";
    guitest::runFor (50);
    EXPECT_EQ (combo.getSelectedId(), 38) << "a dismissed menu leaves the selection";
    EXPECT_EQ (changes, 0);
    // A cleared mark is what lets the next press open the menu again. A second real popup is not
    // opened here: under Xvfb without a window manager the X focus falls back to the root window
    // when the first popup closes, and JUCE then closes any new menu at its first timer tick.
}
