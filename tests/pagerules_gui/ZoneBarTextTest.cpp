// A zone bar writes its range in the frame's middle text colour, as it is, in every style: over
// the range's tint as well as beside it.
#include "TextRecorder.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include "ui/zones/RangeBar.h"
#include <gtest/gtest.h>

TEST (ZoneBar, RangeTextInTheMiddleTextColourInEveryStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        for (int high : { 127, 10 })
        {
            SCOPED_TRACE ("style " + juce::String (style) + ", range 0 - " + juce::String (high));
            RangeBar bar;
            bar.colour = juce::Colour (0xff4cc9f0);
            bar.getHigh = [high] { return high; };
            bar.setBounds (0, 0, 300, 24);
            juce::Image image (juce::Image::ARGB, 300, 24, true);
            TextRecorder rec (image, true);
            {
                juce::Graphics g (rec);
                bar.paintEntireComponent (g, false);
            }
            juce::String text;
            for (const auto& gl : rec.glyphs)
            {
                text << juce::String::charToString (gl.character);
                ASSERT_TRUE (gl.colour.has_value());
                EXPECT_EQ (gl.colour->getARGB(), DS::TEXT_MID.getARGB());
            }
            EXPECT_EQ (text, "0-" + juce::String (high));
        }
    }
    Styles::appliquer (0);
}
