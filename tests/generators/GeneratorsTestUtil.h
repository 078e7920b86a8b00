#pragma once
#include "state/generators/Horloge.h"
#include "state/generators/CreationPhysique.h"
#include "state/generators/Regles.h"
#include "state/generators/RulesFile.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include <gtest/gtest.h>

namespace generatorstest
{
inline juce::String u8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

/** A rule set from (key, value) pairs in order (values in UTF-8). */
inline PlimTrap::Regles rulesOf (std::initializer_list<std::pair<const char*, const char*>> values)
{
    PlimTrap::Regles r;
    for (const auto& v : values)
        r.regler (v.first, u8 (v.second));
    return r;
}

/** A physical preset `name`.xml in `where` (made when missing): the model's blank preset with the
    given attributes. */
inline juce::File physicalPreset (const juce::File& where, const juce::String& name, int model,
                                  std::initializer_list<std::pair<const char*, double>> attributes)
{
    auto e = PlimPhysique::neuf (model);
    e->setAttribute ("name", name);
    for (const auto& a : attributes)
        e->setAttribute (a.first, a.second);
    where.createDirectory();
    const auto f = where.getChildFile (name + ".xml");
    XmlLecture::writeFile (*e, f);
    return f;
}

/** The committed expected outputs of this area. */
inline juce::File golden (const char* name) { return juce::File (ONDAVELL_TEST_FIXTURES_DIR).getSiblingFile ("generators").getChildFile ("golden").getChildFile (name); }

/** A fixed clock: 24/09/2025 14:05 UTC (the area runs with TZ=UTC), seed 1758722700000 & 0x7fffffff. */
struct FixedClock : PlimTrap::Horloge
{
    juce::int64 ms = 1758722700000;
    juce::uint32 counter = 1000;
    juce::int64 millisecondes() const override { return ms; }
    juce::uint32 tickCount() const override { return counter; }
};

/** A fresh folder under the area's temporary folder; the rules file removed and the fixed clock
    installed for the test's life. */
class Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv ("TZ", "UTC", 1);
        tzset();
        PlimTrap::Horloge::installer (&clock);
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("gen-" + juce::String (::testing::UnitTest::GetInstance()->current_test_info()->name()));
        folder.deleteRecursively();
        folder.createDirectory();
        PlimTrap::dossier().deleteRecursively();
    }
    void TearDown() override
    {
        PlimTrap::Horloge::installer (nullptr);
        PlimTrap::rulesFile().setReadOnly (false);
        PlimTrap::dossier().deleteRecursively();
    }

    /** A reference preset in `where`: synth layer 1 with the given layer attributes (they win over
    the defaults that follow them), envelope 1
        and the synth chains (slot 1 empty). */
    juce::File writeReference (const juce::File& where, const juce::String& name, const juce::String& layerAttributes = {})
    {
        const auto file = where.getChildFile (name + ".xml");
        file.replaceWithText ("<?xml version=\"1.0\"?>\n<OndavellPreset name=\"" + name + "\">\n"
                              "  <MoogLayers><Layer i=\"0\" " + layerAttributes + " waveform=\"1\" tuneModEnv0=\"12\" filterCutoff=\"0.6\"/>"
                              "<Layer i=\"1\" waveform=\"2\"/></MoogLayers>\n"
                              "  <Modulation><Env i=\"0\" decay=\"0.035\"/></Modulation>\n"
                              "  <SynthMasterFxChains><Chain i=\"0\"><Slot i=\"0\" type=\"0\" enabled=\"0\"/></Chain>"
                              "<Chain i=\"1\"/></SynthMasterFxChains>\n"
                              "  <SamplerLayers keep=\"untouched\"/>\n</OndavellPreset>\n");
        return file;
    }

    FixedClock clock;
    juce::File folder;
};
} // namespace generatorstest
