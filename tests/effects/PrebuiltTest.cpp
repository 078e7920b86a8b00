// Effect objects built ahead of a document's read: the chains that read the document take them
// instead of building, each the object made for its own settings, and play exactly as chains
// that built their objects on the spot.
#include "FxTestRig.h"
#include "effects/FxChainXml.h"
#include "effects/FxEffectRegistry.h"
#include "effects/FxPrebuilt.h"
#include "effects/types/FxConvReverb.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

using namespace fxtest;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

/** A document of two chains, `A` and `B`, each of eight `Slot` elements. Both hold a convolution
    on a file of their own (files that do not exist: the slot stays dry), a Cloud Seed in a mode
    of their own, slot-resident effects with memory of their own, and B a beat-slot effect and
    a Shaper (a beat-slot effect with a state). */
std::unique_ptr<juce::XmlElement> twoChainDocument()
{
    FxSlotChain a, b;
    const auto set = [] (FxSlotChain& c, int index, FxSlotType type, float mix) {
        auto& s = c.slots[(size_t) index];
        s.type = (int) type;
        s.enabled = true;
        s.mix = mix;
    };
    set (a, 0, FxSlotType::ConvReverb, 0.5f);
    a.slots[0].irFile = "/nonexistent/first-hall.wav";
    set (a, 1, FxSlotType::CloudSeed, 0.4f);
    a.slots[1].csMode = 2;
    set (a, 2, FxSlotType::Reverb, 0.3f);
    set (a, 3, FxSlotType::Compressor, 1.0f);
    set (b, 0, FxSlotType::CloudSeed, 0.6f);
    b.slots[0].csMode = 5;
    set (b, 1, FxSlotType::ConvReverb, 0.5f);
    b.slots[1].irFile = "/nonexistent/second-room.wav";
    set (b, 2, FxSlotType::SlotsDelay, 0.5f);
    set (b, 5, FxSlotType::Phaser, 0.8f);
    set (b, 6, FxSlotType::Shaper, 1.0f);
    auto doc = std::make_unique<juce::XmlElement> ("Doc");
    FxChainXml::writeSlots (*doc->createNewChildElement ("A"), a, FxChainXml::Form::state);
    FxChainXml::writeSlots (*doc->createNewChildElement ("B")->createNewChildElement ("Deeper"), b, FxChainXml::Form::state);
    return doc;
}

const juce::XmlElement& chainElement (const juce::XmlElement& doc, const char* tag)
{
    const auto* e = doc.getChildByName (tag);
    return e->getChildByName ("Deeper") != nullptr ? *e->getChildByName ("Deeper") : *e;
}

const juce::String& fileAskedFor (const FxSlotChain& chain, int slot)
{
    static const juce::String none;
    const auto* b = chain.dsp[(size_t) slot].latestBuilt();
    const auto* conv = b != nullptr ? dynamic_cast<const FxConvReverb*> (b->effect.get()) : nullptr;
    return conv != nullptr ? conv->requestedFile() : none;
}

/** Renders the same noise through both chains; the largest difference. */
float largestDifference (FxSlotChain& x, FxSlotChain& y, int blocks)
{
    float worst = 0.0f;
    for (int k = 0; k < blocks; ++k)
    {
        auto u = noise (2, block, 0.5f, 7u + (unsigned) k);
        auto v = u;
        x.processBlock (u);
        y.processBlock (v);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                worst = std::max (worst, std::abs (u.getSample (c, i) - v.getSample (c, i)));
    }
    return worst;
}
} // namespace

TEST (Prebuilt, ChainsTakeTheObjectsMadeForTheirOwnSettingsAndPlayAsIfBuiltOnTheSpot)
{
    const auto doc = twoChainDocument();
    FxPrebuilt pool (*doc, rate, block);
    // Two convolutions, two Cloud Seeds, the beat-slot effect; reverb, compressor and phaser
    // (the slot-resident types with memory of their own). Not the Shaper: its slot builds it.
    EXPECT_EQ (pool.waiting(), 8);

    FxSlotChain a, b, plainA, plainB;
    for (auto* c : { &a, &b, &plainA, &plainB })
        c->prepare (rate, block);
    const int made = FxEffectRegistry::objectsMade();
    {
        const FxPrebuilt::Use use (&pool);
        // B first: each object goes to the slot whose settings it was made for, not the first asker.
        FxChainXml::readSlots (chainElement (*doc, "B"), b, rate, block, nullptr);
        FxChainXml::readSlots (chainElement (*doc, "A"), a, rate, block, nullptr);
    }
    EXPECT_EQ (FxEffectRegistry::objectsMade(), made + 1) << "only the Shaper was built while reading";
    EXPECT_EQ (pool.waiting(), 0);
    EXPECT_EQ (fileAskedFor (a, 0), "/nonexistent/first-hall.wav");
    EXPECT_EQ (fileAskedFor (b, 1), "/nonexistent/second-room.wav");

    FxChainXml::readSlots (chainElement (*doc, "A"), plainA, rate, block, nullptr);
    FxChainXml::readSlots (chainElement (*doc, "B"), plainB, rate, block, nullptr);
    EXPECT_GT (FxEffectRegistry::objectsMade(), made) << "without a pool in use the chains build";
    // Cloud Seed draws its own random state per object: its slots are compared by the mode
    // their object was built for, the rest by sound.
    EXPECT_TRUE (a.dsp[1].latestBuilt()->effect->matches (a.slots[1]));
    EXPECT_TRUE (b.dsp[0].latestBuilt()->effect->matches (b.slots[0]));
    for (auto* c : { &a, &plainA })
        c->slots[1].enabled = false;
    for (auto* c : { &b, &plainB })
        c->slots[0].enabled = false;
    EXPECT_EQ (largestDifference (a, plainA, 40), 0.0f);
    EXPECT_EQ (largestDifference (b, plainB, 40), 0.0f);
}

TEST (Prebuilt, ObjectsForAnotherRateOrBlockSizeOrOutsideAUseAreNotTaken)
{
    const auto doc = twoChainDocument();
    for (const auto& [poolRate, poolBlock, inUse] : { std::tuple { 44100.0, block, true },
                                                      std::tuple { rate, 512, true },
                                                      std::tuple { rate, block, false } })
    {
        FxPrebuilt pool (*doc, poolRate, poolBlock);
        const int waiting = pool.waiting();
        FxSlotChain chain;
        chain.prepare (rate, block);
        {
            const FxPrebuilt::Use use (inUse ? &pool : nullptr);
            FxChainXml::readSlots (chainElement (*doc, "A"), chain, rate, block, nullptr);
        }
        EXPECT_EQ (pool.waiting(), waiting) << poolRate << " " << poolBlock << " " << inUse;
        EXPECT_EQ (fileAskedFor (chain, 0), "/nonexistent/first-hall.wav");
    }
}
