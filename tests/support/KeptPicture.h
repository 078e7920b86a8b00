#pragma once
// The check of a picture kept between paints: after each change of what it shows, the component
// painted with the picture kept from the change before equals a paint drawn afresh.
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace guitest
{
/** Applies the changes in turn; after each, `component` painted at `scale` must show every pixel
    it shows painted again after `forget` (which drops the kept pictures). */
inline void expectKeptShowsEveryChange (juce::Component& component, float scale, const std::vector<Change>& changes,
                                        const std::function<void()>& forget)
{
    for (const auto& c : changes)
    {
        SCOPED_TRACE (juce::String (c.what) + " at scale " + juce::String (scale));
        c.apply();
        const auto kept = paint (component, scale);
        forget();
        EXPECT_EQ (differingPixels (kept, paint (component, scale)), 0);
    }
}
} // namespace guitest
