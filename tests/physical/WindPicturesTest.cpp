// What the FLUTE and BRASS pages' pictures say: the breath envelope's spans, the headlines and
// highlighted partial of the jet and lips, the noise colour's label and the closed pipe's partials.
#include "instrument/physical/WindPictureMath.h"
#include <gtest/gtest.h>

namespace M = WindPictureMath;

// Feeds fixed inputs to the WindPictureMath functions and checks the exact text, share or partial
// they return, with no component or engine built. Inputs sit close to either side of the switching
// points, so a moved threshold fails here.
TEST (WindPictures, BreathSpansStayWithinAThirdOfTheWidth)
{
    // Zero still gets a 0.06 share; from there the share grows until the 0.3 cap, just under a
    // third.
    EXPECT_FLOAT_EQ (M::envelopeShare (0.0f), 0.06f);
    EXPECT_FLOAT_EQ (M::envelopeShare (3.0f), 0.3f) << "the longest release reaches the cap";
    EXPECT_FLOAT_EQ (M::envelopeShare (100.0f), 0.3f);
    EXPECT_GT (M::envelopeShare (0.1f), M::envelopeShare (0.01f));
}

TEST (WindPictures, JetAndLipsHeadlines)
{
    struct Cas { float jet; const char* flute; int partiel; const char* cuivre; };
    // A partial of 0 goes with the hesitating jet: no partial is highlighted. The two headlines
    // switch independently: 0.65 to 0.66 changes the brass text only.
    for (const auto& c : { Cas { 0.2f, "THE OCTAVE", 2, "UNDER THE NOTE" }, Cas { 0.35f, "IT HESITATES", 0, "ON THE NOTE" },
                           Cas { 0.5f, "IT HESITATES", 0, "ON THE NOTE" }, Cas { 0.6f, "THE NOTE", 1, "ON THE NOTE" },
                           Cas { 0.65f, "THE NOTE", 1, "ON THE NOTE" }, Cas { 0.66f, "THE NOTE", 1, "OVER THE NOTE" } })
    {
        EXPECT_STREQ (M::fluteHeadline (c.jet), c.flute) << c.jet;
        EXPECT_EQ (M::flutePartial (c.jet), c.partiel) << c.jet;
        EXPECT_STREQ (M::brassHeadline (c.jet), c.cuivre) << c.jet;
    }
    EXPECT_FLOAT_EQ (M::fluteResponseCentre (0.05f), 2.6f) << "below 0.1 the peak stays at 2.6";
    EXPECT_FLOAT_EQ (M::fluteResponseCentre (0.7f), 1.0f);
}

TEST (WindPictures, NoiseColourLabels)
{
    struct Cas { float hz; const char* texte; };
    // 9960 rounds up to 10.0 and keeps its decimal, as 12.5 does; by 14000 the decimal is gone.
    for (const auto& c : { Cas { 200.0f, "200 Hz" }, Cas { 450.0f, "450 Hz" }, Cas { 3000.0f, "3.0 kHz" }, Cas { 9900.0f, "9.9 kHz" },
                           Cas { 9960.0f, "10.0 kHz" }, Cas { 12500.0f, "12.5 kHz" }, Cas { 14000.0f, "14 kHz" } })
        EXPECT_EQ (M::noiseColourLabel (c.hz), c.texte) << c.hz;
}

TEST (WindPictures, ClosedPipesShowOddPartialsOnly)
{
    int pan = 0, concert = 0, tuba = 0;
    for (int j = 1; j <= 16; ++j)
    {
        // Odd partials from 1 to 16 are 1, 3, up to 15: eight.
        pan += M::partialShown (false, 3, j) ? 1 : 0;
        concert += M::partialShown (false, 0, j) ? 1 : 0;
        tuba += M::partialShown (true, 3, j) ? 1 : 0;
    }
    EXPECT_EQ (pan, 8);
    EXPECT_EQ (concert, 16);
    EXPECT_EQ (tuba, 16) << "the brass page's kind 3 is the horn, an open bore";
}
