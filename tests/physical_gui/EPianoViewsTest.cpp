// The electric piano's views through their numeric helpers: the hammer's contact times, the
// damper's decay times, the release span, the pickup's transfer curves, the mechanics' noise
// pitches, the velocity mapping's hits and the tremolo's gains and sentences; then each view
// painted on the page's engine without a fault at a small and a usual size.
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/physical/views/VueBaguette.h"
#include "ui/physical/views/VueEtouffoirEP.h"
#include "ui/physical/views/VueMeca.h"
#include "ui/physical/views/VueMicro.h"
#include "ui/physical/views/VueRelache.h"
#include "ui/physical/views/VueTremolo.h"
#include "ui/physical/views/VueVelocite.h"
#include "tests/support/GuiTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace PhysiqueUI;

// The three helpers are static and return plain numbers or text, so this test needs no engine,
// window or JUCE initialiser. Times come back in seconds, and the checks multiply by 1000 where
// they speak of milliseconds.
TEST (EPianoViews, StrikeDamperAndReleaseTimes)
{
    // The whole sentence is compared, so its rounding to two decimals and its spacing are fixed
    // too. CharPointer_UTF8 is needed because the literal holds the raw bytes of a middle dot and
    // an en dash.
    EXPECT_EQ (VueBaguette::texte (VueBaguette::contacts (0.5f, 0.6f)),
               juce::String (juce::CharPointer_UTF8 ("contact 0.95 ms  \xc2\xb7 velocity 2.30 \xe2\x80\x93 0.39 ms")));
    // With the hardness already at 0, the soft end has nowhere lower to go and equals the 6 ms of
    // now, while the hard end still moves, down to 1.37 ms.
    const auto zero = VueBaguette::contacts (0.0f, 1.0f);
    EXPECT_NEAR (zero.now * 1000.0f, 6.00f, 0.005f);
    EXPECT_NEAR (zero.soft * 1000.0f, 6.00f, 0.005f) << "the hardness clamps at 0";
    EXPECT_NEAR (zero.hard * 1000.0f, 1.37f, 0.005f);

    // Both decays are stretched by one factor: 6.87 / 3.5 and 0.785 / 0.4 both give about 1.96.
    const auto t = VueEtouffoirEP::temps (3.5f, 2.0f, 0.4f);
    EXPECT_NEAR (t.libre, 6.87f, 0.005f);
    EXPECT_NEAR (t.etouffe, 0.785f, 0.0005f);
    // A release of 5 exceeds the decay of 3.5, and the damped note must not outlast the free one.
    // Exact equality is asked for, not nearness.
    const auto egaux = VueEtouffoirEP::temps (3.5f, 2.0f, 5.0f);
    EXPECT_EQ (egaux.libre, egaux.etouffe) << "release at or above the decay: the curves coincide";

    // The three factors are tied together: 9.21 squared is 84.82 and its square root is 3.035, so
    // a curve of -1 lengthens the tail far more than +1 shortens it.
    EXPECT_NEAR (VueRelache::facteurK (0.0f), 9.21f, 1.0e-4f);
    EXPECT_NEAR (VueRelache::facteurK (1.0f), 3.035f, 0.001f);
    EXPECT_NEAR (VueRelache::facteurK (-1.0f), 84.82f, 0.01f);
    // The expected span agrees with (0.002 + 0.04 x 9.21) x 1.1 = 0.407 s; with the factor 84.82
    // of curve -1 the same sum gives 3.734 s.
    EXPECT_EQ (juce::roundToInt (1000.0f * VueRelache::portee (0.002f, 0.04f, 0.0f)), 407);
    EXPECT_EQ (juce::roundToInt (1000.0f * VueRelache::portee (0.002f, 0.04f, -1.0f)), 3734);
    // The same sum gives only about 0.051 s here, so the 0.1 s floor takes over.
    EXPECT_FLOAT_EQ (VueRelache::portee (0.0005f, 0.005f, 0.0f), 0.1f) << "held at its floor";
}

TEST (EPianoViews, PickupCurves)
{
    // The five points are symmetrical about rest, which lets a row show whether its curve treats
    // both directions alike: the centred tine does, the offset one does not.
    const float xs[5] = { -0.5f, -0.25f, 0.0f, 0.25f, 0.5f };
    struct Cas
    {
        const char* nom;
        VueMicro::Reglages r;
        float attendu[5];
    };
    // The order of the rows matters, because cas[3] and cas[5] are picked by index for the
    // sentences below. In the magnet row both directions give a negative output, so the curve
    // folds over; in the last row the output is simply 2x, whatever the other settings hold.
    const Cas cas[] = {
        { "tine", { 1.0f, 0.3f, 0.0f, 0.0f, false }, { -0.737f, -0.713f, 0.0f, 0.439f, 0.456f } },
        { "tine centred", { 1.0f, 0.0f, 0.0f, 0.0f, false }, { -0.548f, -0.530f, 0.0f, 0.530f, 0.548f } },
        { "reed", { 1.0f, 0.3f, 0.0f, 0.0f, true }, { -0.164f, -0.164f, 0.0f, 1.0f, 1.0f } },
        { "magnet", { 1.0f, 0.3f, 1.0f, 0.0f, false }, { -0.318f, -0.279f, 0.0f, -0.216f, -0.307f } },
        { "hollow", { 1.0f, 0.3f, 0.0f, 0.9f, false }, { 0.503f, -0.086f, -0.591f, 0.053f, 0.646f } },
        { "no pickup", { 0.0f, 0.7f, 1.0f, 0.9f, true }, { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f } },
    };
    for (const auto& c : cas)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR (VueMicro::sortie (xs[i], c.r), c.attendu[i], 0.002f) << c.nom << " x=" << xs[i];
    EXPECT_STREQ (VueMicro::pied (cas[3].r), "magnet: the octave sings \xc2\xb7 hard: it growls");
    // Reed and magnet are both set, and the reed's sentence wins.
    VueMicro::Reglages reedAimant { 1.0f, 0.3f, 1.0f, 0.0f, true };
    EXPECT_STREQ (VueMicro::pied (reedAimant), "soft: round \xc2\xb7 hard: it barks");
    EXPECT_STREQ (VueMicro::pied (cas[5].r), "BARK at 0: no pickup, the bare tine");
}

TEST (EPianoViews, MechanicsPitches)
{
    // Heights are fractions of a logarithmic pitch scale, so equal frequency ratios take equal
    // distances.
    EXPECT_NEAR (VueMeca::hauteur (110.0f), 0.124f, 0.001f);
    EXPECT_NEAR (VueMeca::hauteur (VueMeca::centreTing (0.5f)), 0.831f, 0.001f);
    // At full amount a step of 3 multiplies or divides the frequency by 2 to the power 1.8, about
    // 3.48: 110 / 3.48 = 31.6 and 110 x 3.48 = 383. The ting's centre moves by the same factor.
    EXPECT_NEAR (VueMeca::frequence (110.0f, 1.0f, -3.0f), 31.6f, 0.05f);
    // A pitch below the bottom of the scale gives a negative height; it is not held at 0.
    EXPECT_NEAR (VueMeca::hauteur (31.6f), -0.131f, 0.001f);
    EXPECT_NEAR (VueMeca::frequence (110.0f, 1.0f, 3.0f), 383.0f, 0.5f);
    EXPECT_NEAR (VueMeca::frequence (VueMeca::centreTing (1.0f), 1.0f, -3.0f), 1690.0f, 1.0f);
    EXPECT_NEAR (VueMeca::frequence (VueMeca::centreTing (1.0f), 1.0f, 3.0f), 20497.0f, 5.0f);
    EXPECT_NEAR (VueMeca::centreTing (0.0f), 2081.0f, 1.0f);
    EXPECT_NEAR (VueMeca::centreTing (1.0f), 5886.0f, 1.0f);
}

TEST (EPianoViews, VelocityHitsAndTremolo)
{
    struct Cas
    {
        float curve, min, max;
        const char* legende;
    };
    // Each legend gives the hits for velocities 1 and 127. With the range 0.2 to 0.8, velocity 1
    // becomes (0.2 + 0.6 / 127) x 127 = 26 and 127 becomes 101.6, shown as 102. In the last case
    // min is above max: the two are not swapped, so the mapping runs downwards from 63 to 25.
    for (const auto& c : { Cas { 0.0f, 0.0f, 1.0f, "1 > 1    127 > 127" }, Cas { 1.0f, 0.0f, 1.0f, "1 > 23    127 > 127" },
                           Cas { -1.0f, 0.0f, 1.0f, "1 > 0    127 > 127" }, Cas { 0.0f, 0.2f, 0.8f, "1 > 26    127 > 102" },
                           Cas { 0.0f, 0.5f, 0.2f, "1 > 63    127 > 25" } })
        EXPECT_EQ (VueVelocite::legende (c.curve, c.min, c.max), c.legende) << c.curve << " " << c.min << " " << c.max;
    EXPECT_NEAR (VueVelocite::frappe (0.5f, 1.0f, 0.0f, 1.0f), 0.783f, 0.001f);
    EXPECT_NEAR (VueVelocite::frappe (0.5f, -1.0f, 0.0f, 1.0f), 0.141f, 0.001f);

    // One Reglages is changed step by step from here to the end, so each check depends on the
    // assignments before it.
    VueTremolo::Reglages r;
    EXPECT_EQ (VueTremolo::pied (r), "DEPTH at 0: no tremolo");
    EXPECT_FLOAT_EQ (VueTremolo::gain (r, 0.1f, 0.0f), 1.0f);
    r.depth = 1.0f;
    r.stereo = 0.5f;
    EXPECT_FLOAT_EQ (VueTremolo::gain (r, 0.0f, 0.0f), 1.0f);
    // The last argument shifts the phase in cycles: half a cycle from the crest lands on the
    // trough, where full depth gives silence.
    EXPECT_NEAR (VueTremolo::gain (r, 0.0f, 0.5f), 0.0f, 1.0e-6f);
    EXPECT_NEAR (VueTremolo::vitesse (r) * 0.5f, 2.4f, 1.0e-5f);
    EXPECT_EQ (VueTremolo::pied (r), "left, then right: the sound swings across");
    // An offset of 0.97 is almost a whole cycle, so it reads as no offset, just like 0.
    for (auto [stereo, texte] : { std::pair { 0.0f, "both sides together: a tremolo" }, std::pair { 0.97f, "both sides together: a tremolo" },
                                  std::pair { 0.25f, "left and right out of step" } })
    {
        r.stereo = stereo;
        EXPECT_EQ (VueTremolo::pied (r), texte) << stereo;
    }
    r.synced = true;
    // Once synced, the speed comes from the division and not from rate: an eighth note at 120 BPM
    // lasts 0.25 s, hence 4 cycles per second.
    EXPECT_FLOAT_EQ (VueTremolo::vitesse (r), 4.0f);
    EXPECT_EQ (VueTremolo::pied (r), "locked to the host: 1/8 (drawn at 120 BPM)");
    r.division = 0;
    EXPECT_FLOAT_EQ (VueTremolo::vitesse (r) * 0.5f, 8.0f);
    r.division = 8;
    EXPECT_FLOAT_EQ (VueTremolo::vitesse (r) * 0.5f, 0.125f);
    r.synced = false;
    r.rate = 40.0f;
    // The free rate of 40 is held at 12. Sync has to be off first, or rate would not count.
    EXPECT_FLOAT_EQ (VueTremolo::vitesse (r), 12.0f);
    r.rate = 4.8f;
    r.shape = 1.0f;
    r.stereo = 0.0f;
    // A cosine of 0.5 is a sixth of a cycle, about 0.035 s at 4.8 Hz. A plain cosine would give a
    // gain of 0.75 there; the squared-off shape must already be near 1.
    const float t = std::acos (0.5f) / juce::MathConstants<float>::twoPi / 4.8f;   // where the cosine is 0.5
    EXPECT_NEAR (VueTremolo::gain (r, t, 0.0f), 1.0f - (1.0f - 0.995f) / 2.0f, 0.001f) << "a square almost";
}

TEST (EPianoViews, EachViewPaintsAtSmallAndUsualSizes)
{
    // Declared first so that JUCE is up before the components are built and goes down after they
    // are destroyed. The engine also precedes the views, which hold pointers to its parameters.
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { 1 };
    PhysicalStartValues::applyModelStart (1, e.params);
    VueBaguette a;
    VueEtouffoirEP b;
    VueRelache c;
    VueMicro d;
    VueMeca m;
    VueVelocite v;
    VueTremolo t;
    a.params = b.params = c.params = d.params = m.params = v.params = t.params = &e.params;
    for (juce::Component* vue : std::initializer_list<juce::Component*> { &a, &b, &c, &d, &m, &v, &t })
        for (auto taille : { juce::Point<int> (20, 20), juce::Point<int> (256, 144) })
        {
            vue->setSize (taille.x, taille.y);
            juce::Image image (juce::Image::ARGB, taille.x, taille.y, true);
            juce::Graphics g (image);
            vue->paintEntireComponent (g, true);
            // At 20 x 20 the only demand is that painting ends without a fault, since there is too
            // little room to judge a picture.
            if (taille.x >= 200)
            {
                // A view at a usual size draws a picture: most of it covered, and not one flat colour.
                const juce::Image blank (juce::Image::ARGB, taille.x, taille.y, true);
                // For 256 x 144 more than 18432 pixels must differ from a transparent image. The
                // next check then rejects a plain fill, by limiting how much may resemble the
                // centre pixel.
                EXPECT_GT (guitest::differingPixels (image, blank), taille.x * taille.y / 2) << vue->getName() << " " << taille.x;
                EXPECT_LT (guitest::shareNear (image, image.getPixelAt (taille.x / 2, taille.y / 2)), 0.97)
                    << vue->getName() << " " << taille.x;
            }
        }
}
