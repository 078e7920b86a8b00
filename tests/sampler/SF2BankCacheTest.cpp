/*
 * Checks that sampler layers can share one parsed bank while a scope is open without changing what
 * they end up holding. load fills a layer from a file and preset, prepare does work ahead of it,
 * and read with install splits the same job in two. Sharing lasts until the outermost scope
 * closes, so the tests look at sharedCount inside and after the scope and examine the layers once
 * it has gone. Each test works on its own copy of a system bank, as one of them overwrites it.
 */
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
    // A missing source and a failed copy both come back as an empty File, which each test asserts
    // against before loading.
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
            // Closing an inner scope must not drop the parse that the outer one still holds.
            const SF2BankCache::Scope nested;
            ASSERT_TRUE (SF2BankCache::load (b, bank, 9999, error));
        }
        EXPECT_EQ (SF2BankCache::sharedCount(), 1) << "kept until the outermost scope ends";
    }
    EXPECT_EQ (SF2BankCache::sharedCount(), 0);
    // These checks run after the shared parse is freed, so the layers must own, or keep alive,
    // what they use.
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
    // Declared after the layers and so destroyed before them; it stays open to the end of the
    // test.
    const SF2BankCache::Scope scope;
    ASSERT_TRUE (a.loadSF2 (bank, error)) << error;
    const auto firstCount = a.parser.presets.size();

    // Rewritten while the scope keeps the old parse.
    ASSERT_TRUE (other.copyFileTo (bank));
    ASSERT_TRUE (b.loadSF2 (bank, error)) << error;
    // A parser used directly gives the count to compare with, without going through a layer.
    SF2Parser direct;
    ASSERT_TRUE (direct.load (bank));
    EXPECT_EQ (b.parser.presets.size(), direct.presets.size());
    // Gives the check its force: the two banks hold different numbers of presets, so a stale parse
    // would show up here.
    EXPECT_NE (b.parser.presets.size(), firstCount);

    // A file that is not a bank fails as before and leaves the layer as it was.
    const auto broken = testsupport::testHome().getChildFile ("broken.sf2");
    // Four bytes, the opening tag with nothing after it.
    broken.replaceWithText ("RIFF");
    EXPECT_FALSE (b.loadSF2 (broken, error));
    EXPECT_FALSE (error.isEmpty());
    // The failed load must not have emptied the presets that b already held.
    EXPECT_EQ (b.parser.presets.size(), direct.presets.size());
}

TEST (SF2BankCache, PreparedLoadsInstallWhatAPlainLoadBuilds)
{
    const auto bank = bankCopy ("/usr/share/sounds/sf2/TimGM6mb.sf2", "prepared.sf2");
    ASSERT_NE (bank, juce::File());
    const auto sameSamples = [] (const SamplerEngine& x, const SamplerEngine& y) {
        // Zones are compared by count only; the samples are compared in full below. The sizes must
        // match first, as the loop indexes both lists with one i.
        if (x.preset != y.preset || x.layerSamples.size() != y.layerSamples.size() || x.layerZones.size() != y.layerZones.size())
            return false;
        for (size_t i = 0; i < x.layerSamples.size(); ++i)
        {
            const auto &s = x.layerSamples[i], &t = y.layerSamples[i];
            // A missing playback buffer must be missing on both sides, so testing s alone is
            // enough before both are read.
            if (s.index != t.index || s.loopStart != t.loopStart || s.loopEnd != t.loopEnd || s.hasLoop != t.hasLoop
                || (s.playback == nullptr) != (t.playback == nullptr))
                return false;
            // Lengths are compared before contents, so std::equal never runs past the shorter
            // buffer.
            if (s.playback != nullptr
                && (s.playback->getNumSamples() != t.playback->getNumSamples()
                    || ! std::equal (s.playback->data16 (0), s.playback->data16 (0) + s.playback->getNumSamples(), t.playback->data16 (0))))
                return false;
        }
        return true;
    };
    // (presets prepared, presets loaded): matching, unmatched, one preparation for two layers,
    // and a preset the bank lacks on both sides.
    struct Case { std::vector<int> prepared, loaded; };
    // In { 48 } -> { 48, 48 } the first load must not use up the preparation in a way that leaves
    // the second layer without samples.
    const Case cases[] = { { { 24, 73 }, { 24, 73 } }, { { 24 }, { 0 } }, { { 48 }, { 48, 48 } }, { { 9999 }, { 9999 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::PrintToString (c.prepared) + " -> " + testing::PrintToString (c.loaded));
        // Lives outside the scope, so the comparison happens after the shared data has been let
        // go.
        std::vector<std::unique_ptr<SamplerEngine>> layers;
        juce::String error;
        {
            const SF2BankCache::Scope scope;
            for (const int p : c.prepared)
                SF2BankCache::prepare (bank, p);
            // Preparing two presets of the same bank still makes one shared parse.
            EXPECT_EQ (SF2BankCache::sharedCount(), 1);
            for (const int p : c.loaded)
            {
                layers.push_back (std::make_unique<SamplerEngine>());
                ASSERT_TRUE (SF2BankCache::load (*layers.back(), bank, p, error)) << error;
            }
        }
        for (size_t i = 0; i < c.loaded.size(); ++i)
        {
            SamplerEngine plain;
            // Loaded with no scope open and nothing prepared, which makes it the yardstick for the
            // layer with the same index.
            ASSERT_TRUE (SF2BankCache::load (plain, bank, c.loaded[i], error)) << error;
            EXPECT_TRUE (sameSamples (*layers[i], plain)) << "layer " << i;
        }
    }
}

TEST (SF2BankCache, AFreshBankOpensOnItsFirstPresetInFileOrder)
{
    // TimGM6mb's first preset in file order is "Flute TB" (bank 0, program 73), not its piano.
    const auto tim = bankCopy ("/usr/share/sounds/sf2/TimGM6mb.sf2", "opening.sf2");
    ASSERT_NE (tim, juce::File());
    SamplerEngine fresh;
    juce::String error;
    ASSERT_TRUE (fresh.loadSF2 (tim, error)) << error;
    // preset is a place in the parser's list, not a program number: place 0 here holds program 73.
    EXPECT_EQ (fresh.preset, 0);
    ASSERT_FALSE (fresh.parser.presets.empty());
    EXPECT_EQ (fresh.parser.presets[0].name, "Flute TB");
    EXPECT_EQ (fresh.parser.presets[0].program, 73);
    EXPECT_FALSE (fresh.layerZones.empty());
    // Read on a worker and installed, the same.
    SF2BankCache::ReadBank read;
    ASSERT_TRUE (SF2BankCache::read (tim, read, error)) << error;
    SamplerEngine installed;
    // The bank is moved into the layer, so read must not be used again after this.
    SF2BankCache::install (installed, std::move (read));
    EXPECT_EQ (installed.preset, 0);
    EXPECT_EQ (installed.layerZones.size(), fresh.layerZones.size());
}
