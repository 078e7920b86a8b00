// The Shaper editor in the three styles: its surfaces and controls take the style's colours
// (also when the style changes under an open editor), the text roles read on the dark styles'
// surfaces, the stages keep their own colours, and the selected curve with its end points stays inside the canvas.
#include "modulation_gui/WidgetTestSupport.h"
#include "effects/beatslots/ShaperFx.h"
#include "ui/effects/beatslots/ShaperEditorComp.h"
#include "ui/style/Contrast.h"
#include "ui/style/Styles.h"

using namespace BeatSlotsFx;

namespace
{
struct ShaperLooks : ::testing::Test
{
    void TearDown() override { Styles::appliquer (0); }
};

std::unique_ptr<ShaperEditorComp> makeEditor (ShaperFx& fx)
{
    auto c = createShaperEditor (&fx, {});
    return std::unique_ptr<ShaperEditorComp> (dynamic_cast<ShaperEditorComp*> (c.release()));
}

juce::String styleName (int style) { return Styles::tous()[(size_t) style].nom; }

/** Pixels of the image in rows [y0, y1) and columns [x0, x1) close to the colour. */
int pixelsNear (const juce::Image& image, juce::Colour colour, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += guitest::near (image.getPixelAt (x, y), colour, 24) ? 1 : 0;
    return n;
}
} // namespace

TEST_F (ShaperLooks, SurfacesAndControlsFollowTheStyle)
{
    ShaperFx fx;
    auto editor = makeEditor (fx);
    // One editor through every style, as a style change reaches an open window.
    for (int style : { 0, 2, 1, 0 })
    {
        Styles::appliquer (style);
        editor->sendLookAndFeelChange();
        const auto image = guitest::paint (*editor);
        const auto canvas = editor->canvas.getBounds();
        EXPECT_TRUE (guitest::near (image.getPixelAt (canvas.getX() + 1, canvas.getBottom() - 2), shaperColour (ShaperTone::background)))
            << styleName (style) << ": " << guitest::hex (image.getPixelAt (canvas.getX() + 1, canvas.getBottom() - 2));
        EXPECT_TRUE (guitest::near (image.getPixelAt (editor->getWidth() - 3, 10), shaperColour (ShaperTone::page))) << styleName (style);
        EXPECT_EQ (editor->snapButton.findColour (juce::TextButton::buttonColourId), shaperColour (ShaperTone::field)) << styleName (style);
        EXPECT_EQ (editor->ghostButton.findColour (juce::TextButton::buttonOnColourId), shaperColour (ShaperTone::accent)) << styleName (style);
        EXPECT_EQ (editor->grid.findColour (juce::ComboBox::textColourId), shaperColour (ShaperTone::text)) << styleName (style);
        EXPECT_EQ (editor->knobs[0]->caption.findColour (juce::Label::textColourId), shaperColour (ShaperTone::secondary)) << styleName (style);
    }
    const auto dark = shaperColour (ShaperTone::background);
    Styles::appliquer (2);
    EXPECT_GT (shaperColour (ShaperTone::background).getPerceivedBrightness(), dark.getPerceivedBrightness() + 0.5f)
        << "the light style turns the canvas over";
}

TEST_F (ShaperLooks, TextRolesReadInTheDarkStylesAndStagesKeepTheirColours)
{
    using T = ShaperTone;
    struct Pair { T text, surface; };
    const Pair pairs[] = { { T::text, T::background }, { T::text, T::field }, { T::text, T::page },
                           { T::secondary, T::background }, { T::secondary, T::field }, { T::secondary, T::page },
                           { T::accent, T::page }, { T::onAccent, T::accent } };
    const juce::uint32 stageColours[qel::kShaperStages] = { 0xffe8a33a, 0xff4ab8d0, 0xffe0c04a, 0xff5ac06a, 0xff5088f8,
                                                            0xffe05a4a, 0xff9a6ee0, 0xffd06ab8, 0xff8fbf4a, 0xffb0a090 };
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        // The palette's own colours on the dark styles' surfaces; the light style draws the same
        // hues on its turned-over surfaces, as given.
        if (! DS::isLight())
            for (const auto& p : pairs)
                EXPECT_GE (Contrast::ratio (shaperColour (p.text), shaperColour (p.surface)), 4.5)
                    << styleName (style) << ": role " << (int) p.text << " on role " << (int) p.surface;
        // Stage names on the chain's cards are written in the stage's own colour, in every style.
        for (int stage = 0; stage < qel::kShaperStages; ++stage)
            EXPECT_EQ (couleurEtage (stage), juce::Colour (stageColours[stage])) << styleName (style) << " stage " << stage;
    }
}

TEST_F (ShaperLooks, TheSelectedCurveStaysInsideTheCanvas)
{
    for (int style = 0; style < 3; ++style)
        for (float level : { 1.0f, 0.0f })
        {
            Styles::appliquer (style);
            ShaperFx fx;
            auto editor = makeEditor (fx);
            auto& cv = editor->canvas;
            cv.stage = 0;
            cv.ghost = false;
            fx.edit()->edit ([level] (qel::ShaperSettings& s)
            {
                const int d = s.stageDivision[0];
                s.blockMode[0] = false;
                s.stages[0].curves[d][0] = { 0.0f, level };
                s.stages[0].curves[d][1] = { 1.0f, level };
                s.stages[0].pointCount[d] = 2;
                setBend (s.stages[0].curves[d], 0, 0.0f);
            });
            const auto image = guitest::paint (cv);
            const int w = image.getWidth(), h = image.getHeight();
            const auto colour = couleurEtage (0);
            const auto what = styleName (style) + " at " + juce::String (level);
            const int line = juce::roundToInt (cv.shown (0.5f, level).y);
            EXPECT_GT (pixelsNear (image, colour, 0, w, line - 1, line + 2), w / 2) << what << ": the curve is drawn";
            // Nothing of the curve or its end points on the canvas's outer two pixels.
            EXPECT_EQ (pixelsNear (image, colour, 0, w, 0, 2), 0) << what << ": top edge";
            EXPECT_EQ (pixelsNear (image, colour, 0, w, h - 2, h), 0) << what << ": bottom edge";
            EXPECT_EQ (pixelsNear (image, colour, 0, 2, 0, h), 0) << what << ": left edge";
            EXPECT_EQ (pixelsNear (image, colour, w - 2, w, 0, h), 0) << what << ": right edge";
        }
}
