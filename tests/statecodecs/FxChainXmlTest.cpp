/*
 * Fixes how an effect chain is turned into XML and back. Golden lists hold the order and number
 * text of the attributes, hand-written XML checks defaults, limits and reported problems, and
 * random chains check that writing, reading and writing again gives the same text. Most tests go
 * through ChainModulationXml, which puts the slots under a MasterFxChain element; others call
 * FxChainXml directly to choose one of its two forms, or run the beat-slot functions on a single
 * slot. The random sources have fixed seeds, so a failure repeats on the next run.
 */
#include "core/modulation/ModAmountsXml.h"
#include "effects/FxSlotChain.h"
#include "effects/FxChainXml.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "engines/common/ChainModulationXml.h"
#include "statecodecs/CodecTestSupport.h"
#include <limits>
#include <type_traits>
#include "effects/FxSlotParams.h"

namespace
{
/** A chain that builds no message-thread effects, so a test sees only what the codec stores. */
struct QuietChain
{
    FxSlotChain chain;
    // The builder is installed on construction, before a test can set a slot or read a chain, and
    // answers each request with a null pointer.
    QuietChain() { chain.setEffectBuilder ([] (int, const FxSlotParams&, double, int) { return std::unique_ptr<FxEffect>(); }); }
};

/** A live beat-slot effect that only reports a kind and a state. */
struct FakeLive final : BeatSlotsFx::Effect
{
    // Kind and state are plain fields so that a test can change them between two writes of the
    // same slot.
    BeatSlotsFx::Kind k = BeatSlotsFx::Shaper;
    juce::MemoryBlock state;
    BeatSlotsFx::Kind kind() const override { return k; }
    void setSampleRate (double) override {}
    void setParam (int, float) override {}
    void process (float*, float*, int, double, double) override {}
    juce::MemoryBlock getState() override { return state; }
    juce::String displayFor (int, float) override { return {}; }
};

// The first 63 attributes of an untouched slot, in writing order. Floats are widened to double
// before they become text, which is why 0.4f reads 0.4000000059604645 while 0.5, exact in binary,
// stays short.
const char* const kFreshSlot =
    "i=0 type=0 enabled=0 mix=0.5 revRoom=0.5 revDamp=0.5 revWidth=1.0 delayMs=250.0 delayFb=0.4000000059604645 "
    "modRate=0.5 modDepth=0.5 modFb=0.0 pitchSemis=7.0 harmSemis=12.0 irFile= irPreDelay=0.0 compThresh=-20.0 "
    "compRatio=4.0 compAttack=10.0 compRelease=100.0 compMakeup=0.0 limThresh=-3.0 limRelease=100.0 "
    "widthAmount=1.0 filtCutoff=1000.0 filtReso=0.5 filtMode=0 csSize=0.5 csDecay=0.4000000059604645 "
    "csMod=0.300000011920929 csDiffuse=0.6000000238418579 csMode=0 distDrive=12.0 distTone=0.6000000238418579 "
    "mbDepth=0.5 mbTime=0.5 mbInGain=0.0 mbOutGain=0.0 junoMode=0 eqLowGain=0.0 eqMidGain=0.0 eqMidFreq=1000.0 "
    "eqHighGain=0.0 delaySync=0 delaySyncDiv=4 rcLowHz=20.0 rcHighHz=20000.0 rcLowMode=0 rcHighMode=0 rcTone=0.0 "
    "rcToneMode=0 rcWidth=1.0 rcOutDb=0.0 rcFollowMs=0.0 utGainDb=0.0 utBalance=0.0 utWidth=1.0 utBassHz=0.0 "
    "utChannel=0 utPhaseL=0 utPhaseR=0 utMono=0 utMute=0";

// Names the modulation groups present, in writing order, by their Cc74 attribute:
// "knobMod0Cc74=0.0" gives "knobMod0". A group that was left out does not appear, so this shows
// both presence and order.
juce::StringArray groupPrefixes (const juce::XmlElement& slot)
{
    juce::StringArray out;
    for (const auto& a : codectest::attributes (slot))
        if (a.contains ("Cc74="))
            out.add (a.upToFirstOccurrenceOf ("Cc74=", false, false));
    return out;
}

/** Every scalar of a slot to a random value of its range; the type given. */
void randomSlot (FxSlotParams& p, int type, juce::Random& r)
{
    // The visitor hands over each field with its lowest and highest value, and the field's own
    // type decides how a value is drawn.
    FxSlotParams::visitScalars (p, [&r] (const char*, auto& field, auto, auto lo, auto hi) {
        using T = typename std::remove_reference_t<decltype (field)>::value_type;
        if constexpr (std::is_same_v<T, bool>)
            field.store (r.nextBool());
        else if constexpr (std::is_same_v<T, int>)
            field.store ((int) lo + r.nextInt ((int) std::min<long long> ((long long) hi - lo + 1, 1000)));
        else
            field.store ((float) lo + r.nextFloat() * ((float) hi - (float) lo));
    });
    // Set after the visit, so the requested type stands whatever the visit stored.
    p.type = type;
    p.irFile = r.nextBool() ? juce::String() : "/nowhere/ir " + juce::String (r.nextInt (99)) + ".wav";
    FxSlotParams::visitModRecords (p, [&r] (const char*, ModAmounts& m) { codectest::randomise (m, r); });
    p.bsState.reset();
    // Only type 35 gets state bytes. The count is drawn from 0 to 39, so the state may also be
    // empty; a draw of 3 appends three bytes made from 2, 1 and 0.
    if (type == 35)
        for (int k = r.nextInt (40); --k >= 0;)
            p.bsState.append (&k, 1);
    p.proEq.remettre();
    for (int b = 0; b < ProEq::nbBandes; ++b)
    {
        // A band that loses this draw keeps what remettre left, so a slot usually mixes active and
        // unused bands.
        if (! r.nextBool())
            continue;
        auto& band = p.proEq.bandes[(size_t) b];
        band.active = true;
        band.forme = r.nextInt (8);
        // Frequency starts at 10 and q ends near 30, within the limits of 10 and 40 that reading
        // applies, so these draws are not altered at those ends on the way back.
        band.freq = 10.0f + r.nextFloat() * 20000.0f;
        band.gain = r.nextFloat() * 60.0f - 30.0f;
        band.q = 0.025f + r.nextFloat() * 30.0f;
        band.pente = r.nextInt (8);
        band.canal = r.nextInt (5);
        band.bypass = r.nextBool();
        band.dyn = r.nextBool();
        band.seuil = -r.nextFloat() * 60.0f;
        codectest::randomise (band.modGain, r);
    }
    p.proEq.sortie = r.nextFloat() * 10.0f;
    // Phase is drawn from 0 to 3; reading brings anything above back to 3.
    p.proEq.phase = r.nextInt (4);
}

// Compares numbers exactly, without tolerance. State bytes are not looked at here; the round-trip
// test covers them by comparing the text of a second write.
void expectSameSlot (const FxSlotParams& a, const FxSlotParams& b, const juce::String& where)
{
    std::vector<double> x, y;
    // Reading a slot raises bsStateGeneration, so the counter differs after a load and is left
    // out. Doubles hold the bool, int and float fields in one list without loss.
    FxSlotParams::visitScalars (a, [&x] (const char* n, const auto& f, auto, auto, auto) { if (juce::String (n) != "bsStateGeneration") x.push_back ((double) f.load()); });
    FxSlotParams::visitScalars (b, [&y] (const char* n, const auto& f, auto, auto, auto) { if (juce::String (n) != "bsStateGeneration") y.push_back ((double) f.load()); });
    const auto kind = BeatSlotsFx::kindOfType (a.type.load());
    // The last 16 collected scalars are treated as the beat-slot parameters, and only those the
    // type uses are compared, because the writer omits the rest. With 8 in use, the final 8
    // entries are skipped; kind 0 uses none and never reaches info.
    const size_t bsFirst = x.size() - 16, bsUsed = kind == 0 ? 0 : (size_t) BeatSlotsFx::info (kind).paramCount;
    for (size_t i = 0; i < x.size(); ++i)
        if (i < bsFirst || i - bsFirst < bsUsed)
            EXPECT_EQ (x[i], y[i]) << where << " field " << i;
    EXPECT_EQ (a.irFile, b.irFile) << where;
    // Both lists are filled in the visitor's order, so the same index means the same record in
    // each slot.
    std::vector<const ModAmounts*> ma, mb;
    FxSlotParams::visitModRecords (a, [&ma] (const char*, const ModAmounts& m) { ma.push_back (&m); });
    FxSlotParams::visitModRecords (b, [&mb] (const char*, const ModAmounts& m) { mb.push_back (&m); });
    for (size_t i = 0; i < ma.size(); ++i)
        codectest::expectSame (*ma[i], *mb[i], where + " record " + juce::String ((int) i));
}
} // namespace

TEST (FxChainXml, FreshSlotGolden)
{
    QuietChain q;
    juce::XmlElement parent ("P");
    ChainModulationXml::writeFxChain (&parent, q.chain);
    const auto* chain = parent.getChildByName ("MasterFxChain");
    ASSERT_NE (chain, nullptr);
    ASSERT_EQ (chain->getNumChildElements(), 8);
    const auto* slot = chain->getChildElement (0);
    EXPECT_EQ (slot->getTagName(), "Slot");
    const auto attrs = codectest::attributes (*slot);
    EXPECT_EQ (attrs.joinIntoString (" ", 0, 63), kFreshSlot);
    // Then mixMod and the four knob groups, 16 attributes each, nothing else.
    EXPECT_EQ (attrs.size(), 63 + 5 * 16);
    // These five groups are written even when neutral, while a neutral group outside them, such as
    // rcToneMod, is absent.
    EXPECT_EQ (groupPrefixes (*slot), juce::StringArray ({ "mixMod", "knobMod0", "knobMod1", "knobMod2", "knobMod3" }));
    EXPECT_EQ (chain->getChildElement (7)->getIntAttribute ("i"), 7);
}

TEST (FxChainXml, ChainGoldenWithDelayBeatSlotAndShaperState)
{
    QuietChain q;
    auto& delay = q.chain.slots[0];
    delay.type = 2;
    delay.enabled = true;
    delay.delayMs = 375.0f;
    delay.delaySync = true;
    delay.delaySyncDiv = 6;
    delay.mixMod.velocity = 0.5f;
    auto& reverb = q.chain.slots[1];
    reverb.type = 24;
    // applyDefaults receives nothing but the slot, so the type has to be set before the call.
    BeatSlotsFx::applyDefaults (reverb);
    // One depth in one record is enough to bring out the whole bsMod3 group, while its neutral
    // neighbours stay out.
    reverb.bsMod[3].lfo[0] = 0.25f;
    reverb.rcToneMod.slewRise = 12.0f;    // used only through its slew: still written
    auto& shaper = q.chain.slots[2];
    shaper.type = 35;
    BeatSlotsFx::applyDefaults (shaper);
    shaper.bsState.append ("abc", 3);

    juce::XmlElement parent ("P");
    ChainModulationXml::writeFxChain (&parent, q.chain);
    const auto* chain = parent.getChildByName ("MasterFxChain");
    const auto d = codectest::attributes (*chain->getChildElement (0));
    EXPECT_EQ (d.joinIntoString (" ", 0, 9), "i=0 type=2 enabled=1 mix=0.5 revRoom=0.5 revDamp=0.5 revWidth=1.0 delayMs=375.0 delayFb=0.4000000059604645");
    // The second number is a count, not an end index: two attributes starting at position 43.
    EXPECT_EQ (d.joinIntoString (" ", 43, 2), "delaySync=1 delaySyncDiv=6");
    // The groups begin right after the 63 scalars. Velocity is the fourth field of a group, hence
    // position 63 + 3 = 66.
    EXPECT_EQ (d[63], "mixModCc74=0.0");
    EXPECT_EQ (d[66], "mixModVelocity=0.5");
    // The leading blank ties the search to the start of an attribute name, so a "bs" inside a name
    // or value does not count.
    EXPECT_FALSE (d.joinIntoString (" ").contains (" bs"));

    const auto* rv = chain->getChildElement (1);
    const auto r = codectest::attributes (*rv);
    // A fresh Slots Reverb starts at LEVEL 0.5 (unity): its mix law keeps its input's loudness.
    EXPECT_EQ (r.joinIntoString (" ", 63, 8),
               "bs0=0.0 bs1=0.5 bs2=0.300000011920929 bs3=0.0 bs4=0.0 bs5=0.5 bs6=0.5 bs7=0.0");
    // This type uses eight parameters, bs0 to bs7, and has no stored state, so neither attribute
    // may appear.
    EXPECT_FALSE (rv->hasAttribute ("bs8"));
    EXPECT_FALSE (rv->hasAttribute ("bsState"));
    EXPECT_EQ (groupPrefixes (*rv), juce::StringArray ({ "mixMod", "rcToneMod", "knobMod0", "knobMod1", "knobMod2", "knobMod3", "bsMod3" }));

    const auto* sh = chain->getChildElement (2);
    EXPECT_EQ (codectest::attributes (*sh).joinIntoString (" ", 63, 3), "bs0=1.0 bs1=1.0 bs2=0.5");
    // The framework's base64 text starts with the number of bytes and a dot, so three bytes give
    // "3.".
    EXPECT_TRUE (sh->getStringAttribute ("bsState").startsWith ("3."));
    // Type 35 has three parameters at positions 63 to 65, which puts the state at 66, ahead of the
    // modulation groups.
    EXPECT_EQ (codectest::attributes (*sh)[66].upToFirstOccurrenceOf ("=", false, false), "bsState");
    juce::MemoryBlock back;
    ASSERT_TRUE (back.fromBase64Encoding (sh->getStringAttribute ("bsState")));
    EXPECT_EQ (back.toString(), "abc");

    // The state form: the tone, width and gain groups always, after the knobs and beat slots.
    juce::XmlElement st ("GlobalMasterFxChain");
    // writeSlots puts the slots straight into the element it is given, so the test picks the tag
    // itself.
    FxChainXml::writeSlots (st, q.chain, FxChainXml::Form::state);
    EXPECT_EQ (groupPrefixes (*st.getChildElement (1)),
               juce::StringArray ({ "mixMod", "knobMod0", "knobMod1", "knobMod2", "knobMod3", "bsMod3", "rcToneMod", "rcWidthMod", "rcGainMod" }));
}

TEST (FxChainXml, LiveShaperStateIsWrittenBeforeTheStoredOne)
{
    FxSlotParams p;
    p.type = 35;
    p.bsState.append ("old", 3);
    FakeLive live;
    live.state.append ("newer", 5);
    p.bsEffect = &live;
    juce::MemoryBlock m;
    // Captures by reference, so each call writes the slot as it stands then. It returns false when
    // the attribute is missing or cannot be decoded, and m is emptied first so that no earlier
    // result is left in it.
    const auto written = [&p, &m] {
        juce::XmlElement e ("Slot");
        bsSaveXml (&e, p);
        m.reset();
        return e.hasAttribute ("bsState") && m.fromBase64Encoding (e.getStringAttribute ("bsState"));
    };
    ASSERT_TRUE (written());
    EXPECT_EQ (m.toString(), "newer");
    live.k = BeatSlotsFx::Reverb;          // a live effect of another kind is not the slot's
    ASSERT_TRUE (written());
    EXPECT_EQ (m.toString(), "old");
    live.k = BeatSlotsFx::Shaper;
    // An empty live state does not win over the stored one: the writer falls back to the bytes
    // held in the slot.
    live.state.reset();
    ASSERT_TRUE (written());
    EXPECT_EQ (m.toString(), "old");
    // With both sources empty the attribute is left out, not written as an empty string.
    p.bsState.reset();
    EXPECT_FALSE (written());
    // Locals are destroyed in reverse order, so live goes before p. Clearing the pointer keeps p
    // from holding the address of a dead object.
    p.bsEffect = nullptr;
}

TEST (FxChainXml, ReadingSkipsBadIndicesAndFillsAbsentAttributes)
{
    QuietChain q;
    // Values unlike the defaults go into all eight slots, so a slot that was skipped (still type
    // 3) can be told from one that was read and reset.
    for (auto& s : q.chain.slots)
    {
        s.type = 3;
        s.rcLowHz = 500.0f;
        s.utWidth = 0.2f;
        s.utMono = true;
        s.mixMod.cc74 = 1.0f;
        s.bsState.append ("x", 1);
    }
    // The chain tag is found in lower case. A missing index, 8 and -1 are passed over, and the
    // element named Other still fills slot 3, because the index counts and not the tag.
    const auto parsed = juce::parseXML (R"(<P><masterfxchain>
        <Slot type="5"/><Slot i="8" type="5"/><Slot i="-1" type="5"/>
        <Slot i="1" type="24"/><Other i="3" type="37"><ProEq phase="9"><B i="2" freq="5" q="100"/><B i="24"/></ProEq></Other>
        <Slot i="4" type="7"><ProEq sortie="3"/></Slot></masterfxchain></P>)");
    ASSERT_NE (parsed, nullptr);
    // Taken before the read, as the check below is on the difference.
    const int generation = q.chain.slots[1].bsStateGeneration.load();
    juce::StringArray problems;
    ChainModulationXml::readFxChain (*parsed, q.chain, 48000.0, 256, &problems);
    // Passing over a bad index is not reported as a problem.
    EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");

    for (int s : { 0, 2, 5, 6, 7 })
    {
        EXPECT_EQ (q.chain.slots[(size_t) s].type.load(), 3) << s;
        EXPECT_EQ (q.chain.slots[(size_t) s].bsState.getSize(), 1u) << s;
    }
    const auto& r = q.chain.slots[1];
    FxSlotParams fresh;
    EXPECT_EQ (r.type.load(), 24);
    EXPECT_EQ (r.mix.load(), 0.5f);
    EXPECT_EQ (r.delaySyncDiv.load(), 4);
    EXPECT_EQ (r.compThresh.load(), -20.0f);
    // Retro Color and Utility settings absent from the element take a fresh slot's values.
    EXPECT_EQ (r.rcLowHz.load(), 20.0f);
    EXPECT_EQ (r.utWidth.load(), 1.0f);
    EXPECT_FALSE (r.utMono.load());
    // Absent bs attributes take the defaults of the slot's new type, not zero and not the values
    // the slot held before.
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ (r.bs[(size_t) j].load(), BeatSlotsFx::kReverbParams[j].defaultValue) << j;
    EXPECT_TRUE (isNeutral (r.mixMod));
    EXPECT_EQ (r.bsState.getSize(), 0u);
    // One read raises the counter once, even though the state ends up empty.
    EXPECT_EQ (r.bsStateGeneration.load(), generation + 1);

    const auto& eq = q.chain.slots[3].proEq;
    EXPECT_EQ (q.chain.slots[3].type.load(), 37);
    // Numbers out of range are moved to the nearest limit: phase 9 becomes 3, frequency 5 becomes
    // 10 and q 100 becomes 40.
    EXPECT_EQ (eq.phase.load(), 3);
    EXPECT_TRUE (eq.bandes[2].active.load());
    EXPECT_EQ (eq.bandes[2].freq.load(), 10.0f);
    EXPECT_EQ (eq.bandes[2].q.load(), 40.0f);
    // Band 2 must be the sole active one, so the entry with index 24 may not switch on another
    // band.
    for (int b = 0; b < ProEq::nbBandes; ++b)
        EXPECT_EQ (eq.bandes[(size_t) b].active.load(), b == 2) << b;
    EXPECT_EQ (q.chain.slots[4].proEq.sortie.load(), 0.0f);   // not a Zav AV: its ProEq is ignored
    EXPECT_EQ (q.chain.getSampleRate(), 48000.0);

    // No chain element: nothing changes, nothing is reloaded.
    juce::XmlElement none ("P");
    none.createNewChildElement ("Other");
    ChainModulationXml::readFxChain (none, q.chain, 96000.0, 256);
    // The call asked for 96000; a rate still at 48000 shows that the chain was not prepared again.
    EXPECT_EQ (q.chain.getSampleRate(), 48000.0);
    EXPECT_EQ (q.chain.slots[1].type.load(), 24);
}

TEST (FxChainXml, ZavAvWithoutItsChildIsTheDefaultEqAndKeepsTheAnalyserSwitch)
{
    FxSlotParams p;
    p.type = 37;
    p.proEq.bandes[4].active = true;
    p.proEq.sortie = 6.0f;
    p.proEq.analyseur = false;
    juce::XmlElement e ("Slot");
    // With no EQ child, the bands and output level return to their defaults, but the analyser
    // switch keeps the false set above.
    bsLoadXml (&e, p);
    EXPECT_FALSE (p.proEq.bandes[4].active.load());
    EXPECT_EQ (p.proEq.sortie.load(), 0.0f);
    EXPECT_FALSE (p.proEq.analyseur.load());
    // The upper-case tag is accepted as the EQ child, and its mere presence changes how the
    // analyser switch is treated.
    e.createNewChildElement ("PROEQ");
    bsLoadXml (&e, p);
    EXPECT_TRUE (p.proEq.analyseur.load());   // present element, absent attribute: on
}

TEST (FxChainXml, HostileValuesAreHeldAndUnknownTypesKept)
{
    QuietChain q;
    const auto parsed = juce::parseXML (R"(<P><MasterFxChain>
        <Slot i="0" type="99" mix="nan" delayMs="inf" revRoom="1e300" filtMode="50" delaySyncDiv="-3" utChannel="9"
              csMode="12abc" rcToneMode="-2" junoMode="banana" bs0="nan" mixModPressure="-inf" bsState="999999999.AAAA"/>
        <Slot i="1" type="35" bs1="1e300" bsState="-5.abc"/>
        <Slot i="2" type="-4"/></MasterFxChain></P>)");
    ASSERT_NE (parsed, nullptr);
    juce::StringArray problems;
    ChainModulationXml::readFxChain (*parsed, q.chain, 44100.0, 512, &problems);
    const auto& s = q.chain.slots[0];
    EXPECT_EQ (s.type.load(), 99);
    // A float that is not finite, or too large for the type like 1e300, takes the default and is
    // not moved to a limit: an infinite delay gives 250, not the longest delay.
    EXPECT_EQ (s.mix.load(), 0.5f);
    EXPECT_EQ (s.delayMs.load(), 250.0f);
    EXPECT_EQ (s.revRoom.load(), 0.5f);
    // Whole numbers are held to their range instead: 50 becomes 11, -3 becomes 0 and 9 becomes 3.
    // Text is read up to its first non-digit, so "12abc" counts as 12 and is then held to 9, while
    // "banana" counts as 0.
    EXPECT_EQ (s.filtMode.load(), 11);
    EXPECT_EQ (s.delaySyncDiv.load(), 0);
    EXPECT_EQ (s.utChannel.load(), 3);
    EXPECT_EQ (s.csMode.load(), 9);
    EXPECT_EQ (s.rcToneMode.load(), 0);
    EXPECT_EQ (s.junoMode.load(), 0);
    EXPECT_EQ (s.mixMod.pressure.load(), 0.0f);
    // The text claims 999999999 bytes but carries four characters. It is refused as a whole, so
    // the state stays empty.
    EXPECT_EQ (s.bsState.getSize(), 0u);
    EXPECT_EQ (q.chain.slots[1].bs[1].load(), 1.0f);   // the Shaper's default
    EXPECT_EQ (q.chain.slots[1].bsState.getSize(), 0u);
    EXPECT_EQ (q.chain.slots[2].type.load(), -4);
    EXPECT_EQ (problems.size(), 4) << problems.joinIntoString ("\n");   // two unknown types, two bad states

    // The unknown type is written back as it was read.
    juce::XmlElement out ("P");
    ChainModulationXml::writeFxChain (&out, q.chain);
    EXPECT_EQ (out.getChildByName ("MasterFxChain")->getChildElement (0)->getIntAttribute ("type"), 99);
}

TEST (FxChainXml, RandomChainsOfEveryTypeSurviveWriteReadWrite)
{
    juce::Random r (44);
    for (const auto form : { FxChainXml::Form::chainFile, FxChainXml::Form::state })
    {
        // Steps through the types eight at a time, one chain per step. The modulo wraps the last
        // chain round to type 0 onwards, so it has no unknown types.
        for (int first = 0; first < kFxSlotTypeCount; first += 8)
        {
            QuietChain a;
            for (int s = 0; s < 8; ++s)
                randomSlot (a.chain.slots[(size_t) s], (first + s) % kFxSlotTypeCount, r);
            juce::XmlElement root ("Root");
            auto* element = root.createNewChildElement ("MasterFxChain");
            FxChainXml::writeSlots (*element, a.chain, form);
            const auto text = root.toString();
            const auto parsed = XmlLecture::parse (text);
            ASSERT_NE (parsed, nullptr);
            QuietChain b;
            // The list of problems is optional here: a null pointer is passed in its place.
            FxChainXml::readSlots (*parsed->getFirstChildElement(), b.chain, 44100.0, 512, nullptr);
            // The field comparison comes first because it names the slot's type and field. The
            // text comparison below then covers whatever the field check leaves out, such as state
            // bytes.
            for (int s = 0; s < 8; ++s)
                expectSameSlot (a.chain.slots[(size_t) s], b.chain.slots[(size_t) s], "type " + juce::String (first + s));
            juce::XmlElement again ("Root");
            FxChainXml::writeSlots (*again.createNewChildElement ("MasterFxChain"), b.chain, form);
            // Equal text from the second write shows that reading lost nothing that the writer
            // puts out.
            ASSERT_EQ (again.toString(), text) << "types from " << first;
        }
    }
}

TEST (FxChainXml, TextWrittenFromTheStateIsTheTreesText)
{
    // Chains of every type (unknown ones too) with random values, and a chain of odd values: the
    // text written straight from the state must be the framework's text of the tree, byte for
    // byte, in both forms and in the multi-line and single-line formats.
    std::vector<std::unique_ptr<QuietChain>> chains;
    juce::Random r (71);
    // Starting at -8 and running past the count gives types below and above the known range, here
    // without a modulo.
    for (int first = -8; first < kFxSlotTypeCount + 8; first += 8)
    {
        chains.push_back (std::make_unique<QuietChain>());
        for (int s = 0; s < 8; ++s)
            randomSlot (chains.back()->chain.slots[(size_t) s], first + s, r);
    }
    auto& odd = chains.emplace_back (std::make_unique<QuietChain>())->chain;
    // Values whose text form is easy to get wrong: not finite, negative zero, very small, very
    // large, and some near a change to exponent notation.
    const float values[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), -0.0f, 1.0e-7f, 3.0e7f,
                             std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), -1.0e-5f, 999999.9f };
    for (int s = 0; s < 8; ++s)
    {
        auto& p = odd.slots[(size_t) s];
        // Slot 0 is type 37, so the EQ child is written too; the others are type 35 and may carry
        // state bytes.
        randomSlot (p, s == 0 ? 37 : 35, r);
        // The counter starts at the slot number and runs on through both visits, so each slot
        // enters the table at another place. Slot 2 begins with negative infinity, then negative
        // zero.
        int k = s;
        FxSlotParams::visitScalars (p, [&] (const char*, auto& field, auto, auto, auto) {
            using T = typename std::remove_reference_t<decltype (field)>::value_type;
            if constexpr (std::is_same_v<T, float>)
                field.store (values[(size_t) (k++ % 10)]);
        });
        FxSlotParams::visitModRecords (p, [&] (const char*, ModAmounts& m) { m.slewFall = values[(size_t) (k++ % 10)]; });
        p.proEq.bandes[0].active = true;
        // The slot number stays below 8 and the table has ten entries, so the index needs no
        // modulo.
        p.proEq.bandes[0].freq = values[(size_t) s];
        // Holds markup characters, quotes, a tab and line breaks, which need escaping in an
        // attribute, and letters outside ASCII given as UTF-8 bytes.
        p.irFile = juce::String::fromUTF8 ("/ir/caf\xc3\xa9 <&\"'>\t\n\r\xe2\x82\xac.wav");
    }

    for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
        for (const auto form : { FxChainXml::Form::chainFile, FxChainXml::Form::state })
            for (size_t c = 0; c < chains.size(); ++c)
            {
                juce::XmlElement root ("Root");
                // The tree and the text are built side by side from the same chain. The text
                // writer has no tree behind it, so each open needs its own close before finish is
                // called.
                XmlLecture::TextWriter text (format);
                text.open ("Root");
                // ChainModulationXml adds the MasterFxChain element itself. In the other form the
                // caller has to supply the enclosing element, on both sides and with the same tag.
                if (form == FxChainXml::Form::chainFile)
                {
                    ChainModulationXml::writeFxChain (&root, chains[c]->chain);
                    ChainModulationXml::writeFxChain (text, chains[c]->chain);
                }
                else
                {
                    FxChainXml::writeSlots (*root.createNewChildElement ("Chain"), chains[c]->chain, form);
                    text.open ("Chain");
                    FxChainXml::writeSlots (text, chains[c]->chain, form);
                    text.close();
                }
                text.close();
                // Text is compared, not values, because a NaN is never equal to itself and would
                // fail a comparison by number.
                ASSERT_EQ (text.finish(), root.toString (format)) << "chain " << c << " form " << (int) form;
            }
}
