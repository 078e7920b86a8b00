#pragma once
#include "generators/GeneratorsTestUtil.h"
#include "support/GuiTestSupport.h"

namespace generatorstest
{
/** The generators' fixture for tests that need a display (skipped without one). */
class GuiFixture : public Fixture
{
protected:
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        guitest::tolerateXErrors();
        Fixture::SetUp();
    }
};
} // namespace generatorstest
