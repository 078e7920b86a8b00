// The model chooser: its seven cells, repaints only when the hovered cell changes (seen in what its
// paints draw), a choice on release, the preset counts; the capsule's names.
#include "support/GuiTestSupport.h"
#include "ui/bricks/ChoixModele.h"
#include "ui/bricks/DessinModele.h"
#include "Souris.h"
#include <gtest/gtest.h>

namespace
{
/** The chooser, keeping which cell its last paint drew hovered. */
struct Witness : PhysiqueBriques::ChoixModele
{
    static constexpr int nothingDrawn = -2;
    int drawnHover = nothingDrawn;
    void paint (juce::Graphics& g) override
    {
        drawnHover = survol;
        ChoixModele::paint (g);
    }
};

} // namespace

TEST (ModelChooser, SevenCellsAndTheirHitTest)
{
    using C = PhysiqueBriques::ChoixModele;
    const int xs[] = { 12, 196, 380, 564 };
    for (int i = 0; i < C::cellCount; ++i)
        EXPECT_EQ (C::boite (i), juce::Rectangle<int> (xs[i % 4], i < 4 ? 34 : 178, 176, 136)) << i;

    const std::pair<juce::Point<int>, int> cas[] = {
        { { 12, 34 }, 0 },    { { 187, 169 }, 0 }, { { 188, 100 }, -1 }, { { 196, 100 }, 1 }, { { 739, 100 }, 3 },
        { { 740, 100 }, -1 }, { { 100, 175 }, -1 }, { { 100, 178 }, 4 }, { { 600, 300 }, -1 }, { { 500, 313 }, 6 },
        { { 500, 314 }, -1 }, { { 100, 10 }, -1 },
    };
    for (const auto& [p, i] : cas)
        EXPECT_EQ (C::cellAt (p), i) << p.toString();

    EXPECT_STREQ (C::longName (6), "ACOUSTIC GUITAR");
    EXPECT_STREQ (C::description (6), "A plucked string on a wooden body. Nylon or steel; finger, nail or pick.");
    EXPECT_STREQ (C::description (1), "Hammer, tine and pickup. Two voicings: tine and reed.");
    EXPECT_EQ (C::presetCountText (1), "1 preset");
    EXPECT_EQ (C::presetCountText (0), "0 presets");
    EXPECT_STREQ (PhysiqueBriques::shortName (9), "OBJECTS");
    EXPECT_STREQ (PhysiqueBriques::shortName (6), "GUITAR");
}

TEST (ModelChooser, RepaintsOnHoverChangeAndChoosesOnRelease)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    juce::ScopedJuceInitialiser_GUI gui;
    Witness choix;
    std::vector<int> choisis;
    choix.choisir = [&] (int m) { choisis.push_back (m); };
    guitest::TestWindow fenetre (choix, PhysiqueBriques::ChoixModele::largeur, PhysiqueBriques::ChoixModele::hauteur);
    ASSERT_TRUE (guitest::waitFor ("the chooser's first paint", [&] { return choix.drawnHover == -1; }));

    // A hover change is drawn by the next paint; a move within the hovered cell draws nothing.
    auto survoler = [&] (juce::Point<int> p) {
        choix.drawnHover = Witness::nothingDrawn;
        choix.mouseMove (souris::evenement (choix, p.toFloat()));
    };
    survoler ({ 50, 50 });
    EXPECT_EQ (choix.survol, 0);
    EXPECT_TRUE (guitest::waitFor ("a paint with the first cell hovered", [&] { return choix.drawnHover == 0; }));
    survoler ({ 120, 120 });
    EXPECT_EQ (choix.survol, 0);
    guitest::runFor (60);
    EXPECT_TRUE (choix.drawnHover == Witness::nothingDrawn || choix.drawnHover == 0) << "same cell: still drawn hovered";
    survoler ({ 190, 120 });   // the gap
    EXPECT_EQ (choix.survol, -1);
    EXPECT_TRUE (guitest::waitFor ("a paint with no cell hovered", [&] { return choix.drawnHover == -1; }));
    survoler ({ 192, 120 });
    guitest::runFor (60);
    EXPECT_TRUE (choix.drawnHover == Witness::nothingDrawn || choix.drawnHover == -1) << "still the gap: drawn with no cell hovered";

    choix.mouseUp (souris::evenement (choix, { 190.0f, 100.0f }));
    EXPECT_TRUE (choisis.empty());
    choix.mouseUp (souris::evenement (choix, { 500.0f, 200.0f }));
    EXPECT_EQ (choisis, std::vector<int> { 6 });
    EXPECT_EQ (choix.modele, 0);   // the chooser leaves its model to its owner
}
