#pragma once
#include "support/EditorHarness.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/SamplerSide.h"
#include "ui/sampler/SamplerEditor.h"
#include <gtest/gtest.h>

namespace samplertest
{
/** A fixture with the editor in a real window and its SAMPLER page (skipped without a display). */
struct OnSamplerPage : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        h = std::make_unique<guitest::EditorHarness>();
        page = guitest::child<SamplerEditor> (*h->editor, "samplerPage");
        ASSERT_NE (page, nullptr);
    }

    SamplerEngine& layer (int i = 0) { return SamplerSide (h->processor).samplerLayers[(size_t) i]; }

    std::unique_ptr<guitest::EditorHarness> h;
    SamplerEditor* page = nullptr;
};
} // namespace samplertest
