// The imported zones of a stored layer: zones naming one file share one decoded sample, an element
// whose samples would pass the bound on decoded audio is refused whole and kept, thousands of
// zones whose files are missing come back in order, and each tuning field is read within its range.
#include "SamplerFilesTestUtil.h"
#include "engines/sampler/ImportedZonesXml.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/sampler/SamplerXmlValues.h"
#include "sampler/SamplerTestRig.h"
#include <gtest/gtest.h>
#include <fstream>
#include <unistd.h>

namespace
{
/** Resident memory of this process, bytes (from /proc/self/statm). */
juce::int64 residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return (juce::int64) resident * (juce::int64) sysconf (_SC_PAGESIZE);
}

/** An `ImportedZones` element of `count` zones on `file`; `each` may add attributes to zone i. */
template <typename Each>
std::unique_ptr<juce::XmlElement> zonesOn (const juce::String& file, int count, Each&& each)
{
    auto e = std::make_unique<juce::XmlElement> ("ImportedZones");
    SamplerXmlValues::ChildList zones;
    for (int i = 0; i < count; ++i)
    {
        auto& z = zones.add ("Zone");
        z.setAttribute ("file", file);
        z.setAttribute ("keyLo", i % 128);
        z.setAttribute ("keyHi", i % 128);
        z.setAttribute ("rootKey", 60);
        each (z, i);
    }
    zones.moveInFront (*e);
    return e;
}

struct Read
{
    SamplerEngine layer;
    int missing = 0;
    juce::StringArray problems;

    void from (const juce::XmlElement& e)
    {
        SamplerLayerXml::SampleFinder finder (sftest::freshFolder ("finder-root"));
        const SamplerEngine::PublishBatch batch (layer);
        ImportedZonesXml::read (e, layer, &missing, finder, &problems);
    }
    /** The `ImportedZones` element the layer writes back. */
    std::unique_ptr<juce::XmlElement> written() const
    {
        juce::XmlElement parent ("Layer");
        ImportedZonesXml::write (parent, layer);
        auto* e = parent.getChildByName ("ImportedZones");
        return e != nullptr ? std::make_unique<juce::XmlElement> (*e) : nullptr;
    }
};
} // namespace

TEST (ImportedZones, ZonesNamingOneFileShareOneDecodedSample)
{
    const auto dir = sftest::freshFolder ("one-file");
    const auto wav = sftest::writeWav (dir.getChildFile ("tone C4.wav"), sftest::sine (1, 44100, 440.0), 44100.0, 16);
    ASSERT_TRUE (wav.existsAsFile());

    // 5,000 zones of one second of audio: one decoded copy, where one per zone took 1.7 GB.
    const auto element = zonesOn (wav.getFullPathName(), 5000, [] (juce::XmlElement&, int) {});
    Read r;
    const auto before = residentBytes();
    r.from (*element);
    const auto grown = residentBytes() - before;
    EXPECT_EQ (r.layer.layerSamples.size(), 1u);
    EXPECT_EQ (r.layer.parser.poolCount(), 1);
    ASSERT_EQ (r.layer.layerZones.size(), 5000u);
    for (const auto& z : r.layer.layerZones)
        ASSERT_EQ (z.sampleIndex, 0);
    EXPECT_LT (grown, (juce::int64) 64 << 20) << "resident memory grew by " << grown << " bytes";
    EXPECT_EQ (r.missing, 0);
    EXPECT_TRUE (r.problems.isEmpty());

    // Zones of one file that store different loops or ranges keep a sample each, in the order
    // they first appear; zones that agree share one.
    const auto mixed = zonesOn (wav.getFullPathName(), 6, [] (juce::XmlElement& z, int i) {
        z.setAttribute ("hasLoop", 1);
        z.setAttribute ("loopStart", i % 3 == 1 ? 2000 : 1000);
        z.setAttribute ("loopEnd", 30000);
        z.setAttribute ("xfadeLen", 0);
        if (i % 3 == 2)
            z.setAttribute ("smpEnd", 40000);
    });
    Read m;
    m.from (*mixed);
    ASSERT_EQ (m.layer.layerSamples.size(), 3u);
    const std::vector<int> expected { 0, 1, 2, 0, 1, 2 };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (m.layer.layerZones[i].sampleIndex, expected[i]) << i;
    EXPECT_EQ (m.layer.layerSamples[0].loopStart, 1000);
    EXPECT_EQ (m.layer.layerSamples[1].loopStart, 2000);
    EXPECT_EQ (m.layer.layerSamples[2].smpEnd, 40000);
    EXPECT_EQ (m.layer.layerSamples[0].smpEnd, 44100);

    // Written back, each zone names its file with its own sample's settings.
    const auto back = m.written();
    ASSERT_NE (back, nullptr);
    ASSERT_EQ (back->getNumChildElements(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const auto* z = back->getChildElement (i);
        EXPECT_EQ (z->getStringAttribute ("file"), wav.getFullPathName());
        EXPECT_EQ (z->getIntAttribute ("loopStart"), i % 3 == 1 ? 2000 : 1000) << i;
        EXPECT_EQ (z->getIntAttribute ("smpEnd"), i % 3 == 2 ? 40000 : 44100) << i;
    }
}

TEST (ImportedZones, AnElementPastTheBoundOnDecodedAudioIsRefusedWholeAndKeptAsRead)
{
    const auto dir = sftest::freshFolder ("bound");
    const auto wav = sftest::writeWav (dir.getChildFile ("long.wav"), sftest::sine (1, 100000, 220.0), 44100.0, 16);
    ASSERT_TRUE (wav.existsAsFile());
    // Every zone stores a loop of its own, so each would need a sample of its own: 2,700 samples of
    // 100,000 frames pass the bound (2^28 frames). One missing file is among them.
    constexpr int count = 2700;
    static_assert ((juce::int64) count * 100000 > ImportedZonesXml::maxDecodedFrames);
    const auto element = zonesOn (wav.getFullPathName(), count, [&] (juce::XmlElement& z, int i) {
        z.setAttribute ("hasLoop", 1);
        z.setAttribute ("loopStart", i);
        z.setAttribute ("loopEnd", 90000);
        if (i == 7)
            z.setAttribute ("file", dir.getChildFile ("gone.wav").getFullPathName());
    });
    Read r;
    const auto before = residentBytes();
    r.from (*element);
    EXPECT_LT (residentBytes() - before, (juce::int64) 64 << 20);
    EXPECT_TRUE (r.layer.layerZones.empty());
    EXPECT_TRUE (r.layer.layerSamples.empty());
    EXPECT_EQ (r.missing, 0) << "a refused zone is not a missing file";
    ASSERT_EQ (r.problems.size(), 1);
    EXPECT_TRUE (r.problems[0].contains (wav.getFullPathName())) << r.problems[0];
    EXPECT_TRUE (r.problems[0].contains (juce::String (ImportedZonesXml::maxDecodedFrames))) << r.problems[0];

    // Nothing is lost: the next save writes every zone back as it was read.
    const auto back = r.written();
    ASSERT_NE (back, nullptr);
    EXPECT_TRUE (back->isEquivalentTo (element.get(), false));
}

TEST (ImportedZones, FiftyThousandZonesWhoseFilesAreMissingComeBackInOrder)
{
    const auto dir = sftest::freshFolder ("missing");
    constexpr int count = 50000;
    const auto element = zonesOn ({}, count, [&] (juce::XmlElement& z, int i) {
        z.setAttribute ("file", dir.getChildFile ("gone" + juce::String (i) + ".wav").getFullPathName());
        z.setAttribute ("velLo", i % 100);
    });
    Read r;
    r.from (*element);
    EXPECT_EQ (r.missing, count);
    EXPECT_EQ (r.layer.unloadedImportedZones.size(), count);
    EXPECT_TRUE (r.layer.layerZones.empty());

    const auto back = r.written();
    ASSERT_NE (back, nullptr);
    EXPECT_TRUE (back->isEquivalentTo (element.get(), false));

    // Saved again after a restore of what was saved: the same list.
    Read again;
    again.from (*back);
    EXPECT_TRUE (again.written()->isEquivalentTo (element.get(), false));
}

TEST (ImportedZones, TuningFieldsAreReadWithinTheirRangesAndPlay)
{
    const auto dir = sftest::freshFolder ("tuning");
    const auto wav = sftest::writeWav (dir.getChildFile ("tone.wav"), sftest::sine (1, 44100, 440.0), 44100.0, 16);
    ASSERT_TRUE (wav.existsAsFile());
    struct Case { const char* field; const char* text; int expected; };
    const Case cases[] = {
        { "coarse", "100000", 127 },         { "coarse", "-100000", -127 },        { "coarse", "2147483648", 127 },
        { "coarse", "abc", 0 },              { "coarse", "-12", -12 },             { "coarse", " +7st", 7 },
        { "fine", "2147483647", 100 },       { "fine", "-2147483648", -100 },      { "fine", "-", 0 },
        { "fine", "35", 35 },                { "pitchCorr", "2147483647", 127 },   { "pitchCorr", "-99999999999", -128 },
        { "pitchCorr", "x1", 0 },            { "pitchCorr", "-20", -20 },          { "scaleTuning", "10000000", 1200 },
        { "scaleTuning", "-5", 0 },          { "scaleTuning", "abc", 0 },          { "scaleTuning", "", 0 },
        { "scaleTuning", "50", 50 },
    };
    for (const auto& c : cases)
    {
        auto element = zonesOn (wav.getFullPathName(), 1, [&] (juce::XmlElement& z, int) {
            z.setAttribute ("keyLo", 0);
            z.setAttribute ("keyHi", 127);
            z.setAttribute (c.field, c.text);
        });
        SamplerTestRig rig;
        SamplerLayerXml::SampleFinder finder (dir);
        {
            const SamplerEngine::PublishBatch batch (rig.layer);
            ImportedZonesXml::read (*element, rig.layer, nullptr, finder);
        }
        ASSERT_EQ (rig.layer.layerZones.size(), 1u) << c.field << "=" << c.text;
        const auto& z = rig.layer.layerZones[0];
        const int got = juce::String (c.field) == "coarse" ? z.coarse
                      : juce::String (c.field) == "fine"   ? z.fine
                      : juce::String (c.field) == "pitchCorr" ? z.pitchCorr
                                                              : z.scaleTuning;
        EXPECT_EQ (got, c.expected) << c.field << "=" << c.text;

        // The zone plays on the keys far from its root without leaving the numbers (the sanitized
        // build checks the arithmetic on the way).
        for (const int key : { 0, 127 })
            rig.noteOn (key, 100);
        const auto out = rig.render (4096);
        for (int ch = 0; ch < out.getNumChannels(); ++ch)
            for (int i = 0; i < out.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << c.field << "=" << c.text;
    }
}
