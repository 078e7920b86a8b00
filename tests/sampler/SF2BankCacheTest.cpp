#include "engines/sampler/SF2BankCache.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
juce::File bankCopy (const char* systemPath, const juce::String& name)
{
    const auto source = testsupport::systemFile (systemPath);
    const auto copy = testsupport::testHome().getChildFile (name);
    if (source == juce::File() || ! source.copyFileTo (copy))
        return {};
    return copy;
}
} // namespace

TEST (SF2BankCache, LayersOfOneScopeShareOneParseFreedWithTheScope)
{
    const auto bank = bankCopy ("/usr/share/sounds/sf2/TimGM6mb.sf2", "shared.sf2");
    ASSERT_NE (bank, juce::File());
    SamplerEngine a, b;
    juce::String error;
    {
        const SF2BankCache::Scope scope;
        ASSERT_TRUE (SF2BankCache::load (a, bank, 24, error)) << error;
        ASSERT_TRUE (SF2BankCache::load (b, bank, 73, error)) << error;
        EXPECT_EQ (SF2BankCache::sharedCount(), 1) << "one parse for both layers";
        {
            const SF2BankCache::Scope nested;
            ASSERT_TRUE (SF2BankCache::load (b, bank, 9999, error));
        }
        EXPECT_EQ (SF2BankCache::sharedCount(), 1) << "kept until the outermost scope ends";
    }
    EXPECT_EQ (SF2BankCache::sharedCount(), 0);
    EXPECT_EQ (a.preset, 24);
    EXPECT_EQ (b.preset, 0) << "a preset the bank lacks gives preset 0, as loadSF2 then selectPreset did";
    EXPECT_EQ (a.parser.presets.size(), b.parser.presets.size());
    EXPECT_FALSE (a.layerZones.empty());
    EXPECT_EQ (a.sf2, bank.getFullPathName());
}

TEST (SF2BankCache, AChangedFileIsReadAgain)
{
    const auto bank = bankCopy ("/usr/share/sounds/sf2/TimGM6mb.sf2", "changing.sf2");
    const auto other = testsupport::systemFile ("/usr/share/sounds/sf2/sf_GMbank.sf2");
    ASSERT_NE (bank, juce::File());
    ASSERT_NE (other, juce::File());
    SamplerEngine a, b;
    juce::String error;
    const SF2BankCache::Scope scope;
    ASSERT_TRUE (a.loadSF2 (bank, error)) << error;
    const auto firstCount = a.parser.presets.size();

    // Rewritten while the scope keeps the old parse.
    ASSERT_TRUE (other.copyFileTo (bank));
    ASSERT_TRUE (b.loadSF2 (bank, error)) << error;
    SF2Parser direct;
    ASSERT_TRUE (direct.load (bank));
    EXPECT_EQ (b.parser.presets.size(), direct.presets.size());
    EXPECT_NE (b.parser.presets.size(), firstCount);

    // A file that is not a bank fails as before and leaves the layer as it was.
    const auto broken = testsupport::testHome().getChildFile ("broken.sf2");
    broken.replaceWithText ("RIFF");
    EXPECT_FALSE (b.loadSF2 (broken, error));
    EXPECT_FALSE (error.isEmpty());
    EXPECT_EQ (b.parser.presets.size(), direct.presets.size());
}
