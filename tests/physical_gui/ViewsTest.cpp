// The illustrated views: the output stage, the tone curve, the struck object and its partials,
// through their pure helpers and pixel probes in a real window; unbound views draw their frame only.
#include "engines/physical/PhysiqueParams.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/physical/views/Partiels.h"
#include "ui/physical/views/VueObjet.h"
#include "ui/physical/views/VueSortie.h"
#include "ui/physical/views/VueTon.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>

using PhysiqueUI::VueSortie;

TEST (OutputStageView, Helpers)
{
    // The compact form needs both a height under 110 and the flag; without the flag even 80 is not
    // compact.
    EXPECT_TRUE (VueSortie::compacte (109, true));
    EXPECT_FALSE (VueSortie::compacte (110, true));
    EXPECT_FALSE (VueSortie::compacte (80, false));
    EXPECT_FLOAT_EQ (VueSortie::panA (0.0f), 0.0f);
    // -0.36667 / 1.1 makes panA (1) one third, to the left. The pixel test below uses the same
    // 0.36667 to find the discs.
    EXPECT_NEAR (1.1f * VueSortie::panA (1.0f), -0.36667f, 1e-4);
    EXPECT_EQ (VueSortie::texteTon (VueSortie::tonHz (0.0f, 0.0f)), "open");
    // With the first argument at 1, the second brings the text from 448 Hz back to open.
    EXPECT_EQ (VueSortie::texteTon (VueSortie::tonHz (1.0f, 1.0f)), "open");
    EXPECT_NEAR (VueSortie::tonHz (1.0f, 0.0f), 447.74f, 0.01f);
    EXPECT_EQ (VueSortie::texteTon (VueSortie::tonHz (1.0f, 0.0f)), "448 Hz");
    EXPECT_NEAR (VueSortie::tonHz (0.3f, 0.0f), 6397.8f, 0.1f);
    EXPECT_EQ (VueSortie::texteTon (VueSortie::tonHz (0.3f, 0.0f)), "6.4 kHz");
    // With the last argument at 0 the first comes back unchanged. At 1 the result equals 0.55 +
    // 0.6 * (1 - 0.55) = 0.82. Both are compared as two-decimal text, so smaller differences do
    // not count.
    EXPECT_EQ (juce::String (VueSortie::souffle (0.55f, 0.6f, 0.0f), 2), "0.55");
    EXPECT_EQ (juce::String (VueSortie::souffle (0.55f, 0.6f, 1.0f), 2), "0.82");
}

TEST (OutputStageView, DiscsInARealWindow)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueParams params;
    // Full width sets the discs well apart, and A on with B off gives one strong disc and one
    // faint one to probe.
    params.set (PhysIdx::width, 1.0f);
    params.set (PhysIdx::balance, 0.5f);
    params.set (PhysIdx::aOn, 1.0f);
    params.set (PhysIdx::aLevel, 1.0f);
    params.set (PhysIdx::bOn, 0.0f);
    VueSortie vue;
    guitest::TestWindow fenetre (vue, 400, 148);

    auto image = guitest::paint (vue);
    // The probe is 20 px above the line the discs are centred on, at mid-width. With no parameters
    // bound, only the background colour may be there.
    const auto milieu = image.getPixelAt (200, 148 / 2 + 6 - 20);
    EXPECT_TRUE (guitest::near (milieu, SynthUI::INSET, 2)) << "unbound: frame only, " << guitest::hex (milieu);

    // The view reads the parameters through this pointer. The first image is a finished picture,
    // so the view has to be painted again.
    vue.params = &params;
    image = guitest::paint (vue);
    const int y0 = 148 / 2 + 6;
    // 0.36667 * 352 is about 129 px, which puts A near x 71 and B near x 329 on either side of the
    // middle at 200.
    const float ecart = 0.36667f * (400 - 48);
    const auto a = image.getPixelAt (juce::roundToInt (200 - ecart), y0 - 4);
    // The disc is translucent, so the expected colour is the text colour at 75 % laid over the
    // background, compared with a small tolerance.
    const auto plein = SynthUI::INSET.overlaidWith (SynthUI::TEXT_HI.withAlpha (0.75f));
    EXPECT_TRUE (guitest::near (a, plein, 6)) << guitest::hex (a) << " against " << guitest::hex (plein);
    // Sampled 2 px off the centre and not 4 as for A: with a radius of 4, that point would fall on
    // the disc's edge.
    const auto b = image.getPixelAt (juce::roundToInt (200 + ecart), y0 - 2);   // B off: a faint disc of radius 4
    const auto faible = SynthUI::INSET.overlaidWith (SynthUI::TEXT_HI.withAlpha (0.15f));
    EXPECT_TRUE (guitest::near (b, faible, 6)) << guitest::hex (b) << " against " << guitest::hex (faible);
}

using PhysiqueUI::VueTon;

TEST (ToneView, ResponseFromTheEnginesDesigner)
{
    juce::ScopedJuceInitialiser_GUI gui;
    VueTon vue;
    // The address is kept to show later that the view re-designs this same stage.
    const auto* stage = &vue.concevoir (0.5f, 0.0f, 0.0f, 0.0f, 0.0f);
    for (const float f : { 50.0f, 1000.0f, 20000.0f })
        EXPECT_EQ (VueTon::reponseDb (*stage, f), 0.0f);   // all sections off: flat

    // The response is read in the same expression as the design, since the next call to concevoir
    // overwrites the stage. At 50 Hz the shelf has not quite reached its 12 dB.
    EXPECT_NEAR (VueTon::reponseDb (vue.concevoir (0.5f, 1.0f, 0.0f, 0.0f, 0.0f), 50.0f), 11.9f, 0.05f);
    EXPECT_NEAR (VueTon::reponseDb (vue.concevoir (0.5f, 0.0f, 1.0f, 0.0f, 0.0f), 1200.0f), 12.0f, 0.05f);
    // The first argument moves the peak by an octave in all: 2800 Hz at 0.5, times the square root
    // of 2 at 0 (3959.8) and divided by it at 1 (1979.9).
    for (const auto& [taille, pic] : { std::pair { 0.0f, 3959.8f }, std::pair { 1.0f, 1979.9f }, std::pair { 0.5f, 2800.0f } })
    {
        const auto& c = vue.concevoir (taille, 0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ (&c, stage);   // one stage per view, re-designed in place
        EXPECT_NEAR (VueTon::reponseDb (c, pic), 10.0f, 0.02f) << taille;
        // Lower values 5 % to each side show that the frequency is the peak itself and not a point
        // on a slope.
        EXPECT_LT (VueTon::reponseDb (c, pic * 1.05f), 10.0f);
        EXPECT_LT (VueTon::reponseDb (c, pic / 1.05f), 10.0f);
    }
    const float pw = 376.0f;
    // The axis is logarithmic from 50 Hz to 20 kHz, a ratio of 400. For 200 Hz, ln 4 / ln 400 =
    // 0.2314. xDe includes the 12 px left margin, which the check takes off first.
    const std::pair<float, float> marques[] = { { 200.0f, 0.2314f }, { 1200.0f, 0.5304f }, { 2800.0f, 0.6719f },
                                                { 8000.0f, 0.8471f }, { 4000.0f, 0.7314f } };
    for (const auto& [f, fraction] : marques)
        EXPECT_NEAR ((VueTon::xDe (f, pw) - 12.0f) / pw, fraction, 1e-4) << f;
}

using PhysiqueUI::VueObjet;

TEST (ObjectView, TextsAndHitPoints)
{
    // The wording goes by width: 379 takes the short form and 380 the long one.
    EXPECT_EQ (VueObjet::sousTitre (false, 379), "tine, tone bar, felt hammer");
    EXPECT_EQ (VueObjet::sousTitre (false, 380), "a tine and its tone bar, struck by a felt hammer");
    EXPECT_EQ (VueObjet::sousTitre (true, 379), "voiced as a reed");
    EXPECT_TRUE (VueObjet::sousTitre (true, 380).startsWith ("the same tine, voiced as a reed"));
    const juce::String point (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    EXPECT_EQ (VueObjet::legendeMicro (459, 0.3f), "pickup");
    EXPECT_EQ (VueObjet::legendeMicro (460, 0.3f), "pickup" + point + "off-centre");
    EXPECT_EQ (VueObjet::legendeMicro (460, 0.2f), "pickup" + point + "centred");
    // The sign does not matter: -0.5 is off-centre just as 0.3 is.
    EXPECT_EQ (VueObjet::legendeMicro (460, -0.5f), "pickup" + point + "off-centre");
    EXPECT_STREQ (VueObjet::ligneType (6), "electric piano tine");

    auto f = VueObjet::frappes (0.3f, 0.5f, 1.0f);
    // 0.65 equals 0.3 + 0.5 * (1 - 0.3). With the last argument at 0 the point stays at 0.3.
    EXPECT_FLOAT_EQ (f.maintenant, 0.65f);
    EXPECT_FLOAT_EQ (f.finGlisse, 0.65f);
    EXPECT_FLOAT_EQ (VueObjet::frappes (0.3f, 0.5f, 0.0f).maintenant, 0.3f);

    // The plate's height limit collapses at the objects page's 148 px (object area 86): floored.
    EXPECT_EQ (VueObjet::hauteurPlaque (86.0f), 24.0f);
    EXPECT_EQ (VueObjet::hauteurPlaque (40.0f), 24.0f);
    // Between its limits the height is the area less 84: 200 gives 116. At 400 that would be 316,
    // so the ceiling of 150 applies.
    EXPECT_EQ (VueObjet::hauteurPlaque (200.0f), 116.0f);
    EXPECT_EQ (VueObjet::hauteurPlaque (400.0f), 150.0f);
}

TEST (ObjectView, PartialLists)
{
    // The settings and the list are reused from case to case, so a field keeps its last value
    // until a case sets it again.
    Physique::ReglagesObjet s;
    PhysiqueUI::Partiels p;
    s.type = Physique::STRING;
    s.tune = 0.0f;
    s.fine = 0.0f;
    p.calculer (s, 0.0f);
    EXPECT_EQ (p.nombre, 40);
    // Struck in the middle: the even harmonics vanish.
    EXPECT_LT (p.entrees[1].niveau, p.entrees[0].niveau * 0.0158f);
    // Raising the tuning to 24 cuts the string's list from 40 partials to 24.
    s.tune = 24.0f;
    p.calculer (s, 0.3f);
    EXPECT_EQ (p.nombre, 24);

    s.type = Physique::TUBE;
    // Undoes the string's raised tuning, which would otherwise carry over to the tube. The tube's
    // ratios are the odd numbers, 1, 3, 5 up to 39.
    s.tune = 0.0f;
    p.calculer (s, 0.3f);
    ASSERT_EQ (p.nombre, 20);
    for (int i = 0; i < p.nombre; ++i)
        EXPECT_EQ (p.entrees[i].ratio, (float) (2 * i + 1));

    s.type = Physique::MARIMBA;
    s.decay = 0.02f;
    p.calculer (s, 0.3f);
    // Without this an empty list would pass the loop below unchecked. That loop shows the ring
    // time held at 0.25 or more although the decay asked for is 0.02.
    ASSERT_GT (p.nombre, 0);
    for (int i = 0; i < p.nombre; ++i)
        EXPECT_GE (p.entrees[i].tenue, 0.25f - 1e-6f);

    s.type = Physique::TINE;
    s.shape = 0.5f;
    // Set again because the marimba's 0.02 is still in the settings.
    s.decay = 1.5f;
    p.calculer (s, 0.3f);
    ASSERT_GE (p.nombre, 2);
    EXPECT_EQ (PhysiqueUI::Partiels::texteCloche (p.entrees[1].ratio), juce::String (juce::CharPointer_UTF8 ("bell \xc3\x97" "6.3")));

    s.type = Physique::CAPTURE;
    p.calculer (s, 0.3f);
    // The count must drop to 0 straight after a filled list, so that no entries of the tine are
    // taken for partials of this type.
    EXPECT_EQ (p.nombre, 0);
}

TEST (ObjectView, PlateSkinAt148AndAnUnboundFrame)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueParams params;
    params.set (PhysIdx::aType, 3.0f);
    params.set (PhysIdx::aShape, 0.5f);
    params.set (PhysIdx::aHit, 0.3f);
    VueObjet vue;
    guitest::TestWindow fenetre (vue, 260, 148);
    auto image = guitest::paint (vue);
    EXPECT_TRUE (guitest::near (image.getPixelAt (130, 60), SynthUI::INSET, 2)) << "unbound: frame only";

    vue.params = &params;
    image = guitest::paint (vue);
    // Object area 86, yc 56, plate height limit floored at 24 (not 2), width L = 200 or less.
    const float hm = 24.0f, wn = (0.9f * 0.5f + 0.62f) * hm * 1.6f, L = 200.0f;
    // wn is 1.07 * 24 * 1.6, about 41.1, which is less than L, so the plate keeps that width and
    // the full height of 24.
    const float wp = std::min (L, wn), hp = L < wn ? L / wn * hm : hm;
    // xp is about 109.5. Centring would give y 40, so the limit of 44 applies.
    const float xp = 130.0f - wp / 2.0f, yp = std::max (44.0f, 56.0f - hp / 2.0f - 4.0f);
    // The probe lands near (113, 56): 4 px inside the left edge at half height, on the skin and
    // not on its border.
    const auto peau = image.getPixelAt (juce::roundToInt (xp + 4.0f), juce::roundToInt (yp + hp / 2.0f));
    EXPECT_TRUE (guitest::near (peau, SynthUI::CARD, 3)) << guitest::hex (peau);
    EXPECT_GE (hp, 20.0f);
}

TEST (ToneView, RedesignAllocatesNothing)
{
    juce::ScopedJuceInitialiser_GUI gui;
    VueTon vue;
    // One design is made before counting starts, so that anything allocated on first use is left
    // out.
    vue.concevoir (0.5f, 0.0f, 0.0f, 0.0f, 0.0f);
    testsupport::ScopedAllocationCount allocations;
    for (int k = 0; k < 50; ++k)
    {
        // x runs from 0 to 0.98 and every argument depends on it, so each pass asks for a
        // different design.
        const float x = (float) k / 50.0f;
        VueTon::reponseDb (vue.concevoir (x, x - 0.5f, 0.5f - x, x, 1.0f - x), 1000.0f);
    }
    EXPECT_EQ (allocations.count(), 0);
}
