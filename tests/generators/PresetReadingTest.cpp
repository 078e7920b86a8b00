/*
 * Checks how a synth preset is turned into short text values, how two such readings are compared,
 * and how a preset's profile is chosen. The reading covers layer 0, its modulation and the first
 * effect slot; the comparison then works on those texts, leaving out changes too small to matter.
 * The profile comes from the sidecar if it holds a known name, then from the file name, then from
 * the unison values of a reading.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/PresetReading.h"

using namespace generatorstest;

namespace
{
juce::StringPairArray readLayer (const juce::String& layer, const juce::String& rest = {})
{
    // Layer 1 is placed first as a decoy, so a reader that takes the first layer instead of
    // looking for i="0" gets the wrong waveform.
    const auto xml = juce::parseXML ("<OndavellPreset><moogLAYERS><L i=\"1\" waveform=\"3\"/>" + layer + "</moogLAYERS>" + rest + "</OndavellPreset>");
    return PlimTrap::extraire (*xml);
}
} // namespace

TEST (PresetReading, ValuesOfSynthLayerOne)
{
    // The cutoff is read as 20 x 1000^c Hz: 0.5 gives 632, and the 1262 for a missing attribute
    // corresponds to 0.6. A glide of 2.5 gives 2, not 3. The sub level counts only for subWave 1;
    // another wave reads as 0.00.
    struct Case { const char* layer; const char* key; const char* value; } cases[] = {
        { "<L i=\"0\" waveform=\"7\"/>", "formes", "autre" },
        { "<L i=\"0\" waveform=\"-1\"/>", "formes", "autre" },
        { "<L i=\"0\"/>", "formes", "sinus" },
        { "<L i=\"0\" filterCutoff=\"0.5\"/>", "filtre", "632" },
        { "<L i=\"0\"/>", "filtre", "1262" },
        { "<L i=\"0\" filterCutoff=\"0\"/>", "filtre", "20" },
        { "<L i=\"0\" filterCutoff=\"1\"/>", "filtre", "20000" },
        { "<L i=\"0\" unisonVoices=\"3\" unisonDetune=\"30\"/>", "ecart unisson", "30.0" },
        { "<L i=\"0\" tuneModEnv0=\"12\" ampDecay=\"2.1\"/>", "pitch", "12.0" },
        { "<L i=\"0\" ampDecay=\"2.1\"/>", "decay", "2.10" },
        { "<L i=\"0\" glideMs=\"2.5\"/>", "glide", "2" },
        { "<L i=\"0\" subEnabled=\"1\" subWave=\"1\" subLevel=\"0.2\"/>", "octave triangle", "0.20" },
        { "<L i=\"0\" subEnabled=\"1\" subWave=\"0\" subLevel=\"0.2\"/>", "octave triangle", "0.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readLayer (c.layer)[c.key], c.value) << c.layer;
    // With one voice there is nothing to detune, so the key is left out instead of being set to 0.
    EXPECT_FALSE (readLayer ("<L i=\"0\" unisonVoices=\"1\" unisonDetune=\"30\"/>").containsKey ("ecart unisson"));
    EXPECT_FALSE (readLayer ("<L i=\"0\"/>").containsKey ("chute"));
    // The index is compared as text: "00" is not layer 0, and without that layer the reading is
    // empty.
    EXPECT_EQ (readLayer ("<L i=\"00\"/>").size(), 0);
    EXPECT_EQ (readLayer ("<L i=\"0\"/>", "<Modulation><E i=\"0\" decay=\"0.035\"/></Modulation>")["chute"], "0.035");
}

TEST (PresetReading, EffectSlotOne)
{
    const auto chain = [] (const char* slot) { return juce::String ("<SynthMasterFxChains><Chain i=\"0\">") + slot + "</Chain></SynthMasterFxChains>"; };
    const auto on = readLayer ("<L i=\"0\"/>", chain ("<Slot i=\"0\" type=\"13\" enabled=\"1\" distDrive=\"18\"/>"));
    EXPECT_EQ (on["effets"], "Distortion");
    EXPECT_EQ (on["distortion drive"], "18.0");
    // The order of keys is part of the result, so drive must be added before the effect name.
    EXPECT_LT (on.getAllKeys().indexOf ("distortion drive"), on.getAllKeys().indexOf ("effets"));
    const auto off = readLayer ("<L i=\"0\"/>", chain ("<Slot i=\"0\" type=\"13\" enabled=\"0\"/>"));
    EXPECT_EQ (off["effets"], "aucun");
    EXPECT_FALSE (off.containsKey ("distortion drive"));
    EXPECT_EQ (readLayer ("<L i=\"0\"/>", chain ("<Slot i=\"0\" type=\"23\" enabled=\"1\"/>"))["effets"], "BS Delay");
    // An unknown type in an enabled slot reads "None", which differs from the "aucun" of a
    // disabled slot.
    EXPECT_EQ (readLayer ("<L i=\"0\"/>", chain ("<Slot i=\"0\" type=\"99\" enabled=\"1\"/>"))["effets"], "None");
}

TEST (PresetReading, ChangesAndTheTwoPercentRule)
{
    auto reading = [] (std::initializer_list<std::pair<const char*, const char*>> values)
    {
        juce::StringPairArray r (true);
        for (const auto& v : values)
            r.set (v.first, v.second);
        return r;
    };
    const juce::String arrow = juce::CharPointer_UTF8 (" \xe2\x86\x92 ");
    // 2.03 is 1.5 % away from 2.00 and is dropped; 2.05 is 2.5 % away and is reported.
    EXPECT_EQ (PlimTrap::decrireChangements (reading ({ { "decay", "2.00" } }), reading ({ { "decay", "2.03" } })), "");
    EXPECT_EQ (PlimTrap::decrireChangements (reading ({ { "decay", "2.00" } }), reading ({ { "decay", "2.05" } })), "decay 2.00" + arrow + "2.05");
    // A purely relative rule would report any move away from 0, so small steps from zero need
    // their own allowance.
    EXPECT_EQ (PlimTrap::decrireChangements (reading ({ { "pitch", "0.0" } }), reading ({ { "pitch", "0.01" } })), "");
    EXPECT_EQ (PlimTrap::decrireChangements (reading ({ { "formes", "sinus" }, { "drive", "1.20" } }),
                                             reading ({ { "formes", "scie" }, { "drive", "2.50" } })),
               "sinus" + arrow + "scie" + u8 (" \xc2\xb7 ") + "drive 1.20" + arrow + "2.50");
    // A key missing before is shown with an empty old value, hence the two spaces. A key missing
    // afterwards is not reported.
    EXPECT_EQ (PlimTrap::decrireChangements ({}, reading ({ { "filtre", "2400" } })), "filtre " + arrow + "2400");
    EXPECT_EQ (PlimTrap::decrireChangements (reading ({ { "x", "1" } }), {}), "");
}

class Profile : public Fixture {};

TEST_F (Profile, SidecarThenNameThenUnison)
{
    const auto reese = folder.getChildFile ("Big Reese 3.xml");
    EXPECT_EQ (PlimTrap::profilDe (reese, nullptr), "Reese");
    const auto kick = folder.getChildFile ("Kick.xml");
    EXPECT_EQ (PlimTrap::profilDe (kick, nullptr), "808");
    juce::StringPairArray wide (true);
    wide.set ("unisson", "5");
    wide.set ("ecart unisson", "25.0");
    // The file name says nothing here, so five voices with a wide detune decide; without a reading
    // the result is the default, 808.
    EXPECT_EQ (PlimTrap::profilDe (kick, &wide), "Reese");
    folder.getChildFile ("Kick.pmeta").replaceWithText ("<PluginPresetMeta profil=\"reese\"/>");
    // The sidecar's name is case-sensitive, and an unknown one is passed over, which leads back to
    // the default.
    EXPECT_EQ (PlimTrap::profilDe (kick, nullptr), "808");             // "reese" is not taken
    folder.getChildFile ("Kick.pmeta").replaceWithText ("<PluginPresetMeta profil=\"Reese\"/>");
    EXPECT_EQ (PlimTrap::profilDe (kick, nullptr), "Reese");
}
