/*
 * Checks how the synth layer, MoogEngine with its voice effects, is written to and read from XML
 * by MoogPresetIO. The default layer is compared with a fixed text, hand-made elements probe
 * defaults, clamps and conditional groups, and random layers go through write, read and write
 * again. The last tests cover wavetable and noise files that have moved, are missing or are
 * damaged. An absent attribute, an empty one and an unusable one can each have a different effect,
 * so many tests first set values away from their defaults to make a reset visible.
 */
#include "core/modulation/ModAmountsXml.h"
#include "engines/synth/FichierTable.h"
#include "engines/synth/MoogEngine.h"
#include "engines/synth/MoogPresetIO.h"
#include "engines/synth/TablesMaison.h"
#include "statecodecs/CodecTestSupport.h"
#include <cmath>

namespace
{
// The 77 plain attributes of an untouched engine, in written order. Long decimals are floats
// widened to double, so 0.65f appears as 0.6499999761581421. These are the engine's own starting
// values, which are not always what an absent attribute reads as: layerGain starts at 0.5 but
// reads as 0.8.
const char* const kDefaultLayer =
    "enabled=1 waveform=0 filterCutoff=0.6499999761581421 filterReso=0.25 fltEnvAmt=0.5 "
    "ampAttack=0.009999999776482582 ampDecay=0.1000000014901161 ampSustain=0.800000011920929 ampRelease=0.300000011920929 "
    "fltAttack=0.004999999888241291 fltDecay=0.4000000059604645 fltSustain=0.1500000059604645 fltRelease=0.300000011920929 "
    "layerGain=0.5 gainVca=0.5 fmDepth=0.0 fmSource=0 maxPoly=15 unisonVoices=1 unisonDetune=12.0 "
    "unisonSpread=0.6000000238418579 tuneSemis=0.0 fineCents=0.0 pan=0.0 glideMs=0.0 mono=0 legato=0 velEnabled=1 "
    "wtPosition=0.0 wtPath= wtWarpMode=0 wtWarp=0.5 wtSpectral=1 osc1Level=1.0 osc1Pan=0.0 osc2Enabled=0 "
    "osc2Waveform=5 wt2Path= wt2Position=0.0 wt2WarpMode=0 wt2Warp=0.5 osc2Level=0.5 osc2Pan=0.0 osc2Semis=0 "
    "osc2Fine=0.0 subEnabled=0 subWave=0 subLevel=0.5 subOctave=-1 subSemis=0 noiseEnabled=0 "
    "noiseLevel=0.300000011920929 noiseDirectOut=0 noiseMono=0 noiseTuneSemis=0.0 noiseFineCents=0.0 "
    "noiseKeytrack=0 noiseOneShot=0 noiseFile= noiseColor=0 noiseFilterEnabled=0 noiseFilterType=0 "
    "noiseFilterCutoffHz=20000.0 noiseFilterReso=0.300000011920929 pressureThreshold=0.0 pressureCurve=1.0 "
    "pressureSmoothMs=25.0 analogDrift=0.300000011920929 filterDrive=1.0 filterType=0 filterBassComp=0.0 "
    "trackBoostDb=0.0 trackBoostQ=1.0 trackBoostSemis=0.0 trackReso=0.0 trackResoDrive=0.0 trackResoSemis=0.0";

// The 35 modulation groups that are written even when neutral, in written order. Other groups,
// such as uniSpreadMod, appear only once they hold something.
const char* const kAlwaysGroups[] = {
    "cutoffMod", "resoMod", "envAmtMod", "gainMod", "fmMod", "ampAtkMod", "ampDecMod", "ampSusMod", "ampRelMod",
    "fltAtkMod", "fltDecMod", "fltSusMod", "fltRelMod", "volumeMod", "panMod", "glideMod", "tuneMod", "fineMod",
    "wtPosMod", "wtWarpMod", "wt2PosMod", "osc1LevelMod", "osc2LevelMod", "osc1PanMod", "osc2PanMod", "osc2SemisMod",
    "wt2WarpMod", "osc2FineMod", "subLevelMod", "subTuneMod", "noiseLevelMod", "noiseTuneMod", "noiseFineMod",
    "noiseFilterCutoffMod", "noiseFilterResoMod"
};

// Recognises a group by its first attribute and drops the last four characters, so "cutoffModCc74"
// gives "cutoffMod". The order of the result is the written order, which the tests rely on.
juce::StringArray groupsOf (const juce::XmlElement& e)
{
    juce::StringArray out;
    for (int i = 0; i < e.getNumAttributes(); ++i)
        if (e.getAttributeName (i).endsWith ("ModCc74"))
            out.add (e.getAttributeName (i).dropLastCharacters (4));
    return out;
}

/** A small table file of `frames` frames. */
juce::File writeTable (const juce::File& target, int frames)
{
    // A frame is 2048 samples, and each one holds a full sine cycle because the phase restarts at
    // every multiple of 2048. A table of 2 frames therefore has 4096 samples.
    std::vector<float> data ((size_t) frames * 2048);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (float) std::sin ((double) (i % 2048) * juce::MathConstants<double>::twoPi / 2048.0);
    juce::String error;
    EXPECT_TRUE (FichierTable::ecrire (data.data(), frames, target, error)) << error;
    return target;
}
} // namespace

TEST (SynthLayerXml, DefaultLayerGolden)
{
    MoogEngine engine;
    juce::XmlElement e ("Moog");
    MoogPresetIO::writeParams (&e, engine);
    const auto attrs = codectest::attributes (e);
    EXPECT_EQ (attrs.joinIntoString (" ", 0, 77), kDefaultLayer);
    EXPECT_EQ (groupsOf (e), juce::StringArray (kAlwaysGroups, 35));
    // Each group has 16 attributes, so the total is 77 + 560 = 637; a group written by mistake
    // would show here even if its name escaped groupsOf.
    EXPECT_EQ (attrs.size(), 77 + 35 * 16);
    ASSERT_EQ (e.getNumChildElements(), 1);
    const auto* fx = e.getChildByName ("SynthVoiceFx");
    ASSERT_NE (fx, nullptr);
    EXPECT_EQ (codectest::attributes (*fx).joinIntoString (" ", 0, 8),
               "filterEnabled=0 filterType=0 filterCutoffHz=20000.0 filterReso=0.300000011920929 filterKeytrack=0.0 "
               "volKeytrack=0.0 driveEnabled=0 driveAmount=0.300000011920929");
    EXPECT_EQ (groupsOf (*fx), juce::StringArray ({ "cutoffMod", "resoMod", "driveMod" }));
    EXPECT_EQ (fx->getNumAttributes(), 8 + 3 * 16);
}

TEST (SynthLayerXml, ReadingDefaultsAndClamps)
{
    MoogEngine engine;
    // Every value set here differs from what the empty element should produce, so a field that the
    // read skips is noticed.
    engine.params.layerGain = 0.2f;
    engine.params.wtSpectral = true;
    engine.params.cutoffMod.pressure = 3.0f;
    engine.params.suiviResoMod.env[1] = 1.0f;
    engine.voiceFx.filterCutoffHz = 555.0f;
    engine.voiceFx.driveModAll.cc74 = 1.0f;
    // An element without attributes does not mean "no change": plain values take their read
    // defaults and all modulation records become neutral. Only the voice effects keep their state,
    // because their child element is absent.
    MoogPresetIO::readParams (juce::XmlElement ("Moog"), engine);
    EXPECT_EQ (engine.params.layerGain.load(), 0.8f);
    EXPECT_EQ (engine.params.gainVca.load(), 1.0f);
    EXPECT_FALSE (engine.params.wtSpectral.load());
    EXPECT_EQ (engine.params.filterCutoff.load(), 0.65f);
    EXPECT_EQ (engine.synth.maxPolyphony.load(), 15);
    for (int i = 0; i < MoogParams::numModRecords; ++i)
        EXPECT_TRUE (isNeutral (engine.params.modRecord (i))) << MoogParams::modRecordName (i);
    EXPECT_EQ (engine.voiceFx.filterCutoffHz.load(), 555.0f);     // no SynthVoiceFx: unchanged
    EXPECT_EQ (engine.voiceFx.driveModAll.cc74.load(), 1.0f);
    EXPECT_TRUE (engine.params.noiseFile.isEmpty());

    // Numbers are read leniently and then limited: " -2x" gives -2, "true" has no digits and gives
    // 0, and a flag is on for any non-zero number, so "2" is written as 1. maxPoly is held to 1 to
    // 64, while unisonVoices passes 50 through unlimited.
    struct Case { const char* name; const char* text; int expected; } cases[] = {
        { "maxPoly", "0", 1 }, { "maxPoly", "100", 64 }, { "fmSource", "-3", 0 }, { "fmSource", "7", 2 },
        { "osc2Waveform", "9", 5 }, { "unisonVoices", "50", 50 }, { "mono", "true", 0 }, { "mono", "2", 1 },
        { "subOctave", " -2x", -2 },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement e ("Moog");
        e.setAttribute (c.name, c.text);
        MoogPresetIO::readParams (e, engine);
        // The result is checked through a write, so the expectation covers what a later save would
        // store.
        juce::XmlElement out ("Moog");
        MoogPresetIO::writeParams (&out, engine);
        EXPECT_EQ (out.getIntAttribute (c.name), c.expected) << c.name << "=" << c.text;
    }
    // The first two are not finite, and 1e300 is a valid double but too large for a float. All of
    // them fall back to the default instead of clamping to a limit.
    for (const char* text : { "nan", "inf", "1e300", "-1e300" })
    {
        juce::XmlElement e ("Moog");
        e.setAttribute ("filterCutoff", text);
        e.setAttribute ("noiseFilterCutoffHz", text);
        MoogPresetIO::readParams (e, engine);
        EXPECT_EQ (engine.params.filterCutoff.load(), 0.65f) << text;
        EXPECT_EQ (engine.params.noiseFilterCutoffHz.load(), 20000.0f) << text;
    }
}

TEST (SynthLayerXml, VoiceElementAndConditionalGroups)
{
    MoogEngine a;
    // A record whose depths are all zero but which has a slew does not count as neutral; dropping
    // it on write would lose the slew time.
    a.params.suiviResoMod.slewRise = 15.0f;   // slews only: kept
    a.params.uniSpreadMod.lfo[3] = 0.5f;
    a.voiceFx.volKeytrackMod.slewFall = 5.0f;
    juce::XmlElement e ("Moog");
    MoogPresetIO::writeParams (&e, a);
    // The neutral uniDetuneMod is left out. The two that hold something sit between cutoffMod at 0
    // and resoMod at 3, not at the end of the list.
    EXPECT_FALSE (e.hasAttribute ("uniDetuneModCc74"));
    EXPECT_EQ (e.getDoubleAttribute ("suiviResoModSlewRise"), 15.0);
    EXPECT_TRUE (e.hasAttribute ("uniSpreadModLfo3"));
    const auto groups = groupsOf (e);
    EXPECT_EQ (groups.indexOf ("uniSpreadMod"), 1);
    EXPECT_EQ (groups.indexOf ("suiviResoMod"), 2);
    EXPECT_EQ (groups.indexOf ("resoMod"), 3);
    auto* fx = e.getChildByName ("SynthVoiceFx");
    EXPECT_EQ (groupsOf (*fx), juce::StringArray ({ "volKeytrackMod", "cutoffMod", "resoMod", "driveMod" }));

    // Read back, with the child renamed in another case and a second child ignored.
    fx->setTagName ("synthvoicefx");
    fx->setAttribute ("filterEnabled", 1);
    // The lookup takes the first child whose name matches in any case, so the 0.9 here must not
    // reach the engine and driveAmount stays 0.3.
    auto* second = e.createNewChildElement ("SynthVoiceFx");
    second->setAttribute ("driveAmount", 0.9);
    MoogEngine b;
    MoogPresetIO::readParams (e, b);
    EXPECT_EQ (b.params.suiviResoMod.slewRise.load(), 15.0f);
    EXPECT_EQ (b.params.uniSpreadMod.lfo[3].load(), 0.5f);
    EXPECT_TRUE (b.voiceFx.filterEnabled.load());
    EXPECT_EQ (b.voiceFx.driveAmount.load(), 0.3f);
    EXPECT_EQ (b.voiceFx.volKeytrackMod.slewFall.load(), 5.0f);

    // An empty child: filter and drive off, defaults, five neutral records.
    MoogEngine c;
    // Both values are set so that the reset can be seen. An empty child resets the voice effects,
    // whereas a missing child leaves them as they are.
    c.voiceFx.filterKeytrackMod.cc74 = 2.0f;
    c.voiceFx.driveEnabled = true;
    juce::XmlElement bare ("Moog");
    bare.createNewChildElement ("SynthVoiceFx");
    MoogPresetIO::readParams (bare, c);
    EXPECT_FALSE (c.voiceFx.driveEnabled.load());
    EXPECT_EQ (c.voiceFx.filterCutoffHz.load(), 20000.0f);
    EXPECT_TRUE (isNeutral (c.voiceFx.filterKeytrackMod));
}

TEST (SynthLayerXml, RandomLayersSurviveWriteReadWrite)
{
    // The fixed seed gives the same twelve layers on each run, so a failing round can be repeated.
    juce::Random r (1977);
    // Takes the attribute names, and by the look of each value its kind, from a fresh engine, so
    // the loop below needs no list of its own.
    const auto defaults = [] {
        MoogEngine e;
        juce::XmlElement x ("Moog");
        MoogPresetIO::writeParams (&x, e);
        return codectest::attributes (x);
    }();
    for (int round = 0; round < 12; ++round)
    {
        juce::XmlElement input ("Moog");
        for (int k = 0; k < 77; ++k)
        {
            const auto name = defaults[k].upToFirstOccurrenceOf ("=", false, false);
            // A value with a decimal point marks a float and one without marks an integer or flag.
            // The "-1" of subOctave is the exception that gets a signed range, from -2 to 2.
            const auto value = defaults[k].fromFirstOccurrenceOf ("=", false, false);
            // Paths stay empty because a random name would not resolve to a file. The integer
            // ranges match the reader's limits, for instance 1 to 64 for maxPoly, and floats are
            // rounded to float first; otherwise the first write could not equal the input.
            if (name.endsWith ("Path") || name == "noiseFile")
                input.setAttribute (name, juce::String());
            else if (name == "maxPoly")
                input.setAttribute (name, 1 + r.nextInt (64));
            else if (name == "fmSource")
                input.setAttribute (name, r.nextInt (3));
            else if (name == "osc2Waveform")
                input.setAttribute (name, r.nextInt (6));
            else if (! value.contains ("."))
                input.setAttribute (name, value == "-1" ? r.nextInt (5) - 2 : r.nextInt (2));   // flags read as 0/1
            else
                input.setAttribute (name, (double) (float) ((r.nextFloat() - 0.3f) * (float) (1 + r.nextInt (1000))));
        }
        MoogEngine a;
        MoogPresetIO::readParams (input, a);
        // The modulation records are filled directly in the engine, since the input element holds
        // only the 77 plain attributes.
        for (int i = 0; i < MoogParams::numModRecords; ++i)
            codectest::randomise (a.params.modRecord (i), r);
        for (auto* m : { &a.voiceFx.cutoffModAll, &a.voiceFx.resoModAll, &a.voiceFx.driveModAll,
                         &a.voiceFx.filterKeytrackMod, &a.voiceFx.volKeytrackMod })
            codectest::randomise (*m, r);
        juce::XmlElement first ("Moog");
        MoogPresetIO::writeParams (&first, a);
        EXPECT_EQ (codectest::attributes (first).joinIntoString (" ", 0, 77), codectest::attributes (input).joinIntoString (" "));
        const auto text = first.toString();
        MoogEngine b;
        MoogPresetIO::readParams (*juce::parseXML (text), b);
        // Comparing record by record names the one that differs, which the comparison of the whole
        // text below could not do.
        for (int i = 0; i < MoogParams::numModRecords; ++i)
            codectest::expectSame (a.params.modRecord (i), b.params.modRecord (i), MoogParams::modRecordName (i));
        juce::XmlElement second ("Moog");
        MoogPresetIO::writeParams (&second, b);
        ASSERT_EQ (second.toString(), text) << round;
    }
}

TEST (SynthLayerXml, WavetablesAreFoundByNameOrLeaveNoTable)
{
    // The table folders have to be in place first, because the User folder that the lookup
    // searches lies below their root.
    ASSERT_TRUE (TablesMaison::installer());
    const auto user = TablesMaison::racine().getChildFile ("User");
    ASSERT_TRUE (user.createDirectory());
    const auto moved = writeTable (user.getChildFile ("Moved Pad.wav"), 2);

    MoogEngine engine;
    juce::XmlElement e ("Moog");
    // The folder in this path does not exist, so the table can only be found by its file name
    // among the installed tables.
    e.setAttribute ("wtPath", "/home/someone/Old Place/Moved Pad.wav");
    juce::StringArray problems;
    MoogPresetIO::readParams (e, engine, &problems);
    EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");
    ASSERT_NE (engine.params.wavetable1.latestPublished(), nullptr);
    EXPECT_EQ (engine.params.wtPath(), moved.getFullPathName());

    // No wtPath: the table stays. A table that cannot be found: no table, reported, kept for saving.
    MoogPresetIO::readParams (juce::XmlElement ("Moog"), engine, &problems);
    EXPECT_NE (engine.params.wavetable1.latestPublished(), nullptr);
    juce::XmlElement missing ("Moog");
    missing.setAttribute ("wtPath", "/nowhere/Gone Forever.wav");
    missing.setAttribute ("wt2Path", moved.getFullPathName());
    // Only wtPath fails here. The valid wt2Path in the same element must still load and add no
    // message, which is why exactly one problem is expected.
    MoogPresetIO::readParams (missing, engine, &problems);
    EXPECT_EQ (engine.params.wavetable1.latestPublished(), nullptr);
    EXPECT_NE (engine.params.wavetable2.latestPublished(), nullptr);
    ASSERT_EQ (problems.size(), 1);
    EXPECT_TRUE (problems[0].contains ("Gone Forever.wav")) << problems[0];
    juce::XmlElement out ("Moog");
    MoogPresetIO::writeParams (&out, engine);
    EXPECT_EQ (out.getStringAttribute ("wtPath"), "/nowhere/Gone Forever.wav");

    // A file that is there but is no table: no table either.
    const auto junk = user.getChildFile ("Junk.wav");
    junk.replaceWithText ("not audio");
    juce::XmlElement bad ("Moog");
    bad.setAttribute ("wt2Path", junk.getFullPathName());
    // Messages are appended to the list and earlier ones are kept, so it has to be emptied before
    // counting again.
    problems.clear();
    MoogPresetIO::readParams (bad, engine, &problems);
    EXPECT_EQ (engine.params.wavetable2.latestPublished(), nullptr);
    EXPECT_EQ (problems.size(), 1);

    // An empty path removes the table; loading a table forgets the unresolved name.
    juce::XmlElement good ("Moog");
    good.setAttribute ("wtPath", moved.getFullPathName());
    MoogPresetIO::readParams (good, engine);
    EXPECT_EQ (engine.params.wtPath(), moved.getFullPathName());
    juce::XmlElement none ("Moog");
    // Present but empty is not the same as absent: an empty path removes the table, while an
    // element without wtPath leaves it loaded, as checked above.
    none.setAttribute ("wtPath", "");
    MoogPresetIO::readParams (none, engine);
    EXPECT_EQ (engine.params.wavetable1.latestPublished(), nullptr);
    EXPECT_TRUE (engine.params.wtPath().isEmpty());
    engine.collectGarbage();
}

TEST (SynthLayerXml, MissingNoiseKeepsItsNameAndIsReported)
{
    MoogEngine engine;
    juce::XmlElement e ("Moog");
    e.setAttribute ("noiseFile", "Vinyl Crackle.wav");
    juce::StringArray problems;
    MoogPresetIO::readParams (e, engine, &problems);
    // The name is kept although no sample is published, so saving again does not lose the
    // reference to a noise file that this machine lacks.
    EXPECT_EQ (engine.params.noiseFile, "Vinyl Crackle.wav");
    EXPECT_EQ (engine.params.noiseSample.latestPublished(), nullptr);
    ASSERT_EQ (problems.size(), 1);
    EXPECT_TRUE (problems[0].contains ("Vinyl Crackle.wav"));
    juce::XmlElement out ("Moog");
    MoogPresetIO::writeParams (&out, engine);
    EXPECT_EQ (out.getStringAttribute ("noiseFile"), "Vinyl Crackle.wav");
    // Unlike wtPath, an absent noiseFile clears the name. The list still holds the one message
    // from the first read, which shows that a read without trouble adds nothing and removes
    // nothing.
    MoogPresetIO::readParams (juce::XmlElement ("Moog"), engine, &problems);
    EXPECT_TRUE (engine.params.noiseFile.isEmpty());
    EXPECT_EQ (problems.size(), 1);
}
