// The wind and mute drawings of the kind cards: every figure stretches with its box, every card
// of the flute and brass pages shows its picture, and an empty painter leaves the box empty.
#include "engines/physical/PhysiqueEngine.h"
#include "support/GuiTestSupport.h"
#include "ui/physical/wind/PageVent.h"
#include "ui/physical/wind/Silhouettes.h"
#include "ui/physical/wind/CarteChoix.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>

namespace
{
/** Pixels of the picture box (8..60, 6..38) that differ from the card's inset. */
int pixelsDessin (const juce::Image& image)
{
    int n = 0;
    for (int y = 8; y < 36; ++y)
        for (int x = 9; x < 60; ++x)
            if (! guitest::near (image.getPixelAt (x, y), SynthUI::INSET, 24))
                ++n;
    return n;
}
/** The largest channel difference between two colours. */
int distance (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) });
}
} // namespace

TEST (Silhouettes, EveryFigureScalesWithItsBox)
{
    for (bool brass : { false, true })
        for (int kind = -1; kind <= 5; ++kind)
        {
            juce::Path petit, petitPlein, grand, grandPlein;
            Vents::silhouettePaths (brass, kind, { 0.0f, 0.0f, 52.0f, 31.0f }, petit, petitPlein);
            Vents::silhouettePaths (brass, kind, { 0.0f, 0.0f, 104.0f, 62.0f }, grand, grandPlein);
            petit.applyTransform (juce::AffineTransform::scale (2.0f));
            petitPlein.applyTransform (juce::AffineTransform::scale (2.0f));
            for (auto [a, b] : { std::pair<juce::Path*, juce::Path*> { &petit, &grand }, { &petitPlein, &grandPlein } })
            {
                const auto ra = a->getBounds(), rb = b->getBounds();
                EXPECT_NEAR (ra.getX(), rb.getX(), 1e-3) << brass << " " << kind;
                EXPECT_NEAR (ra.getY(), rb.getY(), 1e-3);
                EXPECT_NEAR (ra.getRight(), rb.getRight(), 1e-3);
                EXPECT_NEAR (ra.getBottom(), rb.getBottom(), 1e-3);
                for (float t : { 0.1f, 0.37f, 0.8f })
                {
                    const auto pa = a->getPointAlongPath (t * a->getLength()), pb = b->getPointAlongPath (t * b->getLength());
                    EXPECT_NEAR (pa.x, pb.x, 0.05f) << brass << " " << kind << " " << t;
                    EXPECT_NEAR (pa.y, pb.y, 0.05f);
                }
            }
        }
    // Out-of-range kinds draw kind 0 of their family.
    juce::Path a, ap, b, bp;
    Vents::silhouettePaths (true, 5, { 0.0f, 0.0f, 52.0f, 31.0f }, a, ap);
    Vents::silhouettePaths (true, 0, { 0.0f, 0.0f, 52.0f, 31.0f }, b, bp);
    EXPECT_EQ (a.toString(), b.toString());
}

TEST (Silhouettes, EveryKindAndMuteCardShowsItsPicture)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    juce::ScopedJuceInitialiser_GUI gui;
    for (bool brass : { false, true })
    {
        PhysiqueEngine e { brass ? ModelePhysique::brass : ModelePhysique::flute };
        PageVent page (e, brass);
        page.setSize (1200, 700);
        std::vector<Vents::CarteChoix*> cartes (page.cartesSorte.begin(), page.cartesSorte.end());
        cartes.insert (cartes.end(), page.cartesSourdine.begin(), page.cartesSourdine.end());
        for (auto* c : cartes)
            c->setSize (180, 44);
        for (auto* c : cartes)
        {
            EXPECT_GT (pixelsDessin (guitest::paint (*c)), 20) << c->getName();
        }
        // The same card without its painter leaves the box empty.
        auto* c = page.cartesSorte[1];
        c->dessin = nullptr;
        EXPECT_EQ (pixelsDessin (guitest::paint (*c)), 0);
    }
}

TEST (Silhouettes, TheWindPagesSixPicturesDrawInsideThePage)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    juce::ScopedJuceInitialiser_GUI gui;
    for (bool brass : { false, true })
    {
        PhysiqueEngine e { brass ? ModelePhysique::brass : ModelePhysique::flute };
        e.params.set (PhysIdx::enabled, 1.0f);
        PageVent page (e, brass);
        page.setSize (1400, 900);
        for (auto& v : page.vuesVent)
        {
            if (&v == &page.vuesVent[3] && v.getBounds().isEmpty())
                continue; // the partials view gives way when the tube row has no room for it
            ASSERT_FALSE (v.getBounds().isEmpty()) << v.getName();
            EXPECT_TRUE (page.getLocalBounds().contains (v.getBounds())) << v.getName();
            const auto image = guitest::paint (v);
            int encre = 0;
            for (int y = 2; y < image.getHeight() - 2; ++y)
                for (int x = 2; x < image.getWidth() - 2; ++x)
                    encre += guitest::near (image.getPixelAt (x, y), SynthUI::INSET, 30) ? 0 : 1;
            EXPECT_GT (encre, 100) << v.getName();
        }
    }
}

TEST (Silhouettes, ANarrowCardKeepsItsPictureAndCutsItsTextsOnTheirLines)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    juce::ScopedJuceInitialiser_GUI gui;
    for (int style : { 0, 1, 2 })
    {
        Styles::appliquer (style);
        for (bool on : { false, true })
        {
            SCOPED_TRACE (juce::String (style) + (on ? " selected" : " not selected"));
            // Texts far wider than the 37 px left beside a 52 px picture in a 110 px card.
            Vents::CarteChoix c ("SHAKUHACHI", "end-blown, notch, bamboo");
            c.largeurDessin = 52.0f;
            c.dessin = [] (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour col) { Vents::silhouette (g, false, 1, r, col, 1.2f); };
            c.setClickingTogglesState (true);
            c.setToggleState (on, juce::dontSendNotification);
            c.setSize (110, 44);
            const auto image = guitest::paint (c);
            EXPECT_GT (pixelsDessin (image), 20) << "the picture stays, however long the texts";

            const auto ground = on ? SynthUI::INSET.overlaidWith (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38)) : SynthUI::INSET;
            int title = 0, subtitle = 0, below = 0, left = 0, strongest = 0;
            juce::String where;
            for (int y = 2; y < 40; ++y)   // inside the outline and its rounded corners
                for (int x = 2; x < 104; ++x)
                {
                    const int d = distance (image.getPixelAt (x, y), ground);
                    if (d < 24)
                        continue;
                    if (x >= 62 && x < 68)
                        ++left;   // between the picture box and the texts' box (68.5)
                    else if (x >= 68 && y >= 5 && y < 21)
                        ++title;
                    else if (x >= 68 && y >= 21 && y < 34)
                    {
                        ++subtitle;
                        strongest = std::max (strongest, distance (image.getPixelAt (x, y), ground));
                    }
                    else if (x >= 68 && y >= 36)
                    {
                        ++below;   // a second line would start at 33.5 + its ascent
                        where << " (" << x << ", " << y << ")";
                    }
                }
            EXPECT_GT (title, 10);
            EXPECT_GT (subtitle, 10);
            EXPECT_EQ (below, 0) << "one line each: nothing under the subtitle's box:" << where;
            EXPECT_EQ (left, 0) << "the texts start right of the picture box";
            // The subtitle is drawn in TEXT_LO itself: no pixel stands further from the ground.
            EXPECT_LE (strongest, distance (SynthUI::TEXT_LO, ground) + 8);
        }
    }
    Styles::appliquer (0);
}
