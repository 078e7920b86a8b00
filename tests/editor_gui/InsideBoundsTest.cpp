// Every widget of the widget sheet draws inside its own bounds, in every style: each component is
// painted on a transparent image with a margin around it and no clip at its edges, and the margin
// must stay empty. A knob ring or a curve cut flat by its bounds shows up as ink in the margin.
#include "support/GuiTestSupport.h"
#include "ui/inspect/WidgetSheet.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>

namespace
{
constexpr int margin = 12;

/** The points of the margin around c that its own painting touches (its children are probed on
    their own). */
std::string inkOutside (juce::Component& c)
{
    const int w = c.getWidth(), h = c.getHeight();
    juce::Image image (juce::Image::ARGB, w + 2 * margin, h + 2 * margin, true);
    {
        juce::Graphics g (image);
        g.setOrigin (margin, margin);
        c.paint (g);
        c.paintOverChildren (g);
    }
    int count = 0;
    juce::Point<int> first;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const bool inside = x >= margin && x < margin + w && y >= margin && y < margin + h;
            if (! inside && image.getPixelAt (x, y).getAlpha() > 8 && count++ == 0)
                first = { x - margin, y - margin };
        }
    if (count == 0)
        return {};
    return std::to_string (count) + " points, first at (" + std::to_string (first.x) + ", " + std::to_string (first.y) + ") of "
           + std::to_string (w) + " x " + std::to_string (h);
}

void probeAll (juce::Component& c, const juce::String& path, int style)
{
    // A label fills what it is given (fillAll) and fits its text inside itself.
    if (c.isVisible() && ! c.getBounds().isEmpty() && path.isNotEmpty() && dynamic_cast<juce::Label*> (&c) == nullptr)
    {
        const auto ink = inkOutside (c);
        EXPECT_TRUE (ink.empty()) << "style " << style << ": " << path << " draws outside its bounds: " << ink;
    }
    for (auto* child : c.getChildren())
        probeAll (*child, path + "/" + (child->getName().isNotEmpty() ? child->getName() : juce::String ("?")), style);
}
} // namespace

TEST (InsideBounds, EveryWidgetOfTheSheetInEveryStyle)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        WidgetSheet sheet;
        guitest::TestWindow window (sheet, 1200, 880);
        guitest::runFor (100);
        probeAll (sheet, {}, style);
    }
    Styles::appliquer (0);
}
