// The acoustic piano's views through their numeric helpers: the strike point and felt of the
// hammer, the damper's times, the strings' stretch and unison, the soundboard's response at
// 30 Hz through the engine's own design, the stereo spread and swell; then each view painted
// on the piano engine at a narrow and a usual size.
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/TablePiano.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/VueCordes.h"
#include "ui/physical/views/VueEtouffoir.h"
#include "ui/physical/views/VueMarteau.h"
#include "ui/physical/views/VueSortiePiano.h"
#include "ui/physical/views/VueTable.h"
#include "tests/support/GuiTestSupport.h"
#include <gtest/gtest.h>

using namespace PhysiqueUI;

TEST (PianoViews, HammerAndDamper)
{
    // The ends of the range are 1/5 and 1/20. The value 0.4 fits equal ratios between them: 5 ×
    // 4^0.4 is about 8.7. The 0.3 has no effect while the last argument is 0.
    EXPECT_EQ (VueMarteau::entete (VueMarteau::rapport (0.4f, 0.3f, 0.0f)), "strikes at 1/8.7");
    EXPECT_EQ (VueMarteau::entete (VueMarteau::rapport (0.0f, 0.0f, 0.0f)), "strikes at 1/5.0");
    EXPECT_EQ (VueMarteau::entete (VueMarteau::rapport (1.0f, 0.0f, 0.0f)), "strikes at 1/20.0");
    EXPECT_EQ (VueMarteau::rapport (0.2f, 1.0f, 1.0f), VueMarteau::rapport (1.0f, 0.0f, 0.0f)) << "full slide: 1/20";
    // A string struck at 1/5 of its length gets no energy in the partials with a node there, since
    // sin (pi × n / 5) is 0 for n = 5, 10 and 15.
    for (int n : { 5, 10, 15 })
        EXPECT_LT (VueMarteau::niveau (n, 0.2f, 1.0f, 1.0f), -48.0f) << "a node at the strike point: " << n;
    // Each limit belongs to the harder felt: 0.329 is still soft, 0.33 is not.
    EXPECT_STREQ (VueMarteau::feutre (0.329f), "soft felt: round, mellow");
    EXPECT_STREQ (VueMarteau::feutre (0.33f), "a concert felt");
    EXPECT_STREQ (VueMarteau::feutre (0.66f), "hard felt: bright, percussive");

    // The damped time also moves by equal ratios, from 2.5 s down to 50 ms: 2.5 × 0.02^0.6 is
    // about 0.239 s.
    for (auto [damper, texte] : { std::pair { 1.0f, "50 ms" }, std::pair { 0.6f, "239 ms" }, std::pair { 0.0f, "2.50 s" } })
        EXPECT_EQ (fTemps (VueEtouffoir::temps (0.5f, damper).etouffe), texte) << damper;
    EXPECT_FLOAT_EQ (VueEtouffoir::temps (1.0f, 0.0f).libre, 20.0f);
    EXPECT_FLOAT_EQ (VueEtouffoir::temps (0.0f, 0.0f).libre, 1.25f);
}

TEST (PianoViews, StringsStretchAndUnison)
{
    EXPECT_EQ (VueCordes::centsPartiel16 (0.0f), 0);
    // Half the setting gives a little more than half of 138 cents, as a stretch of the form sqrt
    // (1 + B × n²) does when measured in cents.
    EXPECT_EQ (VueCordes::centsPartiel16 (0.5f), 72);
    EXPECT_EQ (VueCordes::centsPartiel16 (1.0f), 138);
    // The first partial carries the note's pitch, so even full stretch must leave it at 1.
    EXPECT_FLOAT_EQ (VueCordes::rapport (1, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ (VueCordes::desaccord (0, 1.0f), 0.0f);
    // The first string holds the pitch and the other two go to opposite sides by unequal amounts,
    // -128 being -0.8 × 160.
    EXPECT_FLOAT_EQ (VueCordes::desaccord (1, 1.0f), 160.0f);
    EXPECT_FLOAT_EQ (VueCordes::desaccord (2, 1.0f), -128.0f);
    EXPECT_NEAR (VueCordes::tenue (16, 0.0f, 0.0f, 0.0f), 0.6f, 0.05f) << "partial 16 against 1.25 s";
    // For partial 1 the result fits the free time's range of 1.25 to 20 s in the damper test: 1.25
    // × 16^0.5 = 5.
    EXPECT_FLOAT_EQ (VueCordes::tenue (1, 0.3f, 0.5f, 0.2f), 5.0f);
}

TEST (PianoViews, SoundboardAndStereo)
{
    Physique::ReglagesTable r;
    // Each case is board, model, expected dB at 30 Hz. Changing the model leaves the level at -4,
    // while board 1 lowers it by 8 dB. Only these two fields change; the others keep their
    // defaults.
    for (auto [planche, modele, attendu] : { std::tuple { 0, 0, -4.0f }, std::tuple { 0, 1, -4.0f }, std::tuple { 1, 0, -12.0f } })
    {
        r.planche = planche;
        r.modele = modele;
        EXPECT_NEAR (VueTable::reponseDb (r, 30.0f), attendu, 1.0f) << planche << " " << modele;
    }
    // The board is tested first: with board 1 the title is the upright whatever the model, here 1.
    EXPECT_STREQ (VueTable::titre (1, 1), "THE UPRIGHT");
    EXPECT_STREQ (VueTable::titre (0, 1), "THE CONCERT GRAND");
    EXPECT_STREQ (VueTable::titre (0, 0), "THE GRAND");
    EXPECT_STREQ (VueTable::texteCouvercle (0.3f), "lid half open");
    EXPECT_STREQ (VueTable::texteCouvercle (0.7f), "lid open");
    EXPECT_STREQ (VueTable::texteMicro (0.33f), "mic over the board");
    EXPECT_STREQ (VueTable::texteMicro (0.66f), "mic far: the room");

    EXPECT_EQ (VueSortiePiano::pan (108, 1.0f), 1.0f);
    // The two ends are not symmetrical. The values fit (note - 64) / 44, which gives 44 / 44 = 1
    // for note 108 and -43 / 44, about -0.98, for note 21.
    EXPECT_NEAR (VueSortiePiano::pan (21, 1.0f), -0.98f, 0.01f);
    EXPECT_EQ (VueSortiePiano::pan (21, 0.0f), 0.0f);
    EXPECT_TRUE (VueSortiePiano::texteGonfle (0.0f, 1.0f).startsWith ("swell now +0.0 dB"));
    EXPECT_TRUE (VueSortiePiano::texteGonfle (1.0f, 1.0f).startsWith ("swell now +8.0 dB"));
}

TEST (PianoViews, EachViewPaintsNarrowAndWide)
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { 3 };
    PhysicalStartValues::applyModelStart (3, e.params);
    VueMarteau a;
    VueEtouffoir b;
    VueCordes c;
    VueTable d;
    VueSortiePiano s;
    // The views read the engine's parameters through this pointer, so the engine is declared
    // before them and outlives them.
    a.params = b.params = c.params = d.params = s.params = &e.params;
    // The 20 by 30 size checks only that painting gets through when there is hardly any room; the
    // picture itself is judged from a width of 200 up.
    for (juce::Component* vue : std::initializer_list<juce::Component*> { &a, &b, &c, &d, &s })
        for (auto taille : { juce::Point<int> (20, 30), juce::Point<int> (299, 120), juce::Point<int> (400, 250) })
        {
            vue->setSize (taille.x, taille.y);
            juce::Image image (juce::Image::ARGB, taille.x, taille.y, true);
            juce::Graphics g (image);
            vue->paintEntireComponent (g, true);
            if (taille.x >= 200)
            {
                // A view at a usual size draws a picture: most of it covered, and not one flat colour.
                const juce::Image blank (juce::Image::ARGB, taille.x, taille.y, true);
                // The blank image is fully transparent, so this counts the pixels the view has
                // painted; at 299 by 120 it must be more than 17940.
                EXPECT_GT (guitest::differingPixels (image, blank), taille.x * taille.y / 2) << vue->getName() << " " << taille.x;
                // Compares with the colour at the centre: a view that only fills its background
                // would be near 100 % and fail.
                EXPECT_LT (guitest::shareNear (image, image.getPixelAt (taille.x / 2, taille.y / 2)), 0.97)
                    << vue->getName() << " " << taille.x;
            }
        }
}
