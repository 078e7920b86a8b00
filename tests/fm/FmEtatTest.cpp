/*
 * Saves an FM engine's state and loads it back, first as XML text and then as preset files.
 * valeursVariees fills one engine with uneven values, a write and a read carry them to a fresh
 * one, and memesValeurs compares the two without tolerance. Other cases give the reader damaged or
 * partial input and expect usable values. The preset test works on disk, and its later checks use
 * the folder and files made by its earlier steps.
 */
#include "core/modulation/ModAmountsXml.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmPreset.h"
#include "engines/fm/FmUsine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

namespace
{
// The fixed seed gives the same values on each run. The records are then set by hand with
// negative, fractional and mid-array values; 0.123456789f shows up a writer that keeps too few
// digits.
void valeursVariees (FmEngine& e)
{
    juce::Random r (42);
    for (int i = 0; i < FmParams::nombre; ++i)
    {
        const auto& d = FmParams::desc (i);
        e.params.set (i, d.minimum + (d.maximum - d.minimum) * r.nextFloat());
    }
    auto& m = e.params.mods[FmIdx::cutoff];
    m.pressure.store (1234.5f);
    m.slewFall.store (80.0f);
    m.keyFollow.store (-300.0f);
    m.keyCurve[64] = 5;
    m.lfo[1] = 0.123456789f;
    e.params.mods[FmIdx::op (3, FmIdx::Level)].env[3] = -7.25f;
}

// Equality is exact, since a digit lost in the text is already a changed value. EXPECT rather than
// ASSERT lets the loop go on and list every parameter that differs.
void memesValeurs (const FmEngine& a, const FmEngine& b)
{
    for (int i = 0; i < FmParams::nombre; ++i)
    {
        EXPECT_EQ (a.params.get (i), b.params.get (i)) << FmParams::desc (i).id;
        const auto& x = a.params.mods[(size_t) i];
        const auto& y = b.params.mods[(size_t) i];
        EXPECT_EQ (x.pressure.load(), y.pressure.load()) << i;
        EXPECT_EQ (x.slewFall.load(), y.slewFall.load()) << i;
        EXPECT_EQ (x.keyFollow.load(), y.keyFollow.load()) << i;
        EXPECT_EQ (x.keyCurve, y.keyCurve) << i;
        EXPECT_EQ (x.lfo, y.lfo) << i;
        EXPECT_EQ (x.env, y.env) << i;
    }
}
} // namespace

TEST (FmEtat, WriteThenReadRestoresEveryValueExactly)
{
    FmEngine a;
    valeursVariees (a);
    a.banque.nom = "rom1a.syx";
    a.banque.nombre = 7;
    // Index 6 is the last voice that a count of 7 takes in, so this also shows that the bank is
    // written to its end.
    a.banque.voix[6][3] = 77;
    a.voixChoisie = 5;
    a.nomVoixChoisie = "Edited";
    auto& slot = a.fx.slots[2];
    slot.type = 5;
    slot.enabled = true;
    slot.delayMs = 333.0f;
    slot.knobMod1.pressure = 0.5f;
    a.fx.slots[6].type = 24;
    a.fx.slots[6].bs[3] = 0.25f;
    juce::XmlElement e ("FM");
    a.ecrireTout (e);
    // The two literals join into resoModCc74. valeursVariees touches only the records of cutoff
    // and one operator level, so this one is still empty.
    EXPECT_FALSE (e.hasAttribute ("reso" "ModCc74"));   // empty records write nothing

    // Through text, as the state file carries it.
    const auto relu = juce::parseXML (e.toString());
    ASSERT_NE (relu, nullptr);
    FmEngine b;
    b.lireTout (*relu);
    memesValeurs (a, b);
    EXPECT_EQ (b.banque.nom, "rom1a.syx");
    EXPECT_EQ (b.banque.nombre, 7);
    EXPECT_EQ (b.banque.voix[6][3], 77);
    EXPECT_EQ (b.voixChoisie, 5);
    EXPECT_EQ (b.nomVoixChoisie, "Edited");

    // The engine's chain travels in the state too.
    ASSERT_NE (relu->getChildByName ("MasterFxChain"), nullptr);
    EXPECT_EQ (b.fx.slots[2].type.load(), 5);
    EXPECT_TRUE (b.fx.slots[2].enabled.load());
    EXPECT_EQ (b.fx.slots[2].delayMs.load(), 333.0f);
    EXPECT_EQ (b.fx.slots[2].knobMod1.pressure.load(), 0.5f);
    EXPECT_EQ (b.fx.slots[6].type.load(), 24);
    EXPECT_EQ (b.fx.slots[6].bs[3].load(), 0.25f);
    juce::XmlElement again ("FM");
    b.ecrireTout (again);
    // Writing b again must give the same text, which also covers what is written but not compared
    // above.
    EXPECT_EQ (again.toString(), e.toString());
}

TEST (FmEtat, ReadingEdgeCases)
{
    FmEngine e;
    {
        FmEngine a;                           // a record set only through its slews is kept
        a.params.mods[FmIdx::cutoff].slewRise.store (100.0f);
        juce::XmlElement x ("FM");
        a.ecrireTout (x);
        EXPECT_TRUE (x.hasAttribute ("cutoffModSlewRise"));
        e.lireTout (x);
        EXPECT_EQ (e.params.mods[FmIdx::cutoff].slewRise.load(), 100.0f);
    }
    // A packed voice takes 128 bytes: 4096 hold exactly 32, while 200 fall short of the 384 that
    // three need. When 40 are asked for, the count stops at 32 and voice 99 becomes 31, the last
    // index.
    juce::MemoryBlock quatreK (4096, true), court (200, true);
    struct Cas { int voix; const juce::MemoryBlock* data; int voice; int nombreAttendu; int voixAttendue; } cas[] = {
        { 40, &quatreK, 99, 32, 31 },
        { 3, &court, 0, 32, 0 },              // data too short: factory bank
        { 0, &quatreK, 0, 32, 0 },
        { 2, &quatreK, -5, 2, 0 },
    };
    for (const auto& c : cas)
    {
        juce::XmlElement x ("FM");
        x.setAttribute ("bankVoices", c.voix);
        x.setAttribute ("bankData", c.data->toBase64Encoding());
        x.setAttribute ("voice", c.voice);
        e.lireTout (x);
        EXPECT_EQ (e.banque.nombre, c.nombreAttendu) << c.voix;
        EXPECT_EQ (e.voixChoisie, c.voixAttendue) << c.voix;
    }

    // An empty element: defaults, empty records, the factory bank and its first voice's name.
    FmEngine sale;
    // Starts from changed values, so that an absent attribute must reset its parameter and not
    // just leave it alone.
    valeursVariees (sale);
    sale.lireTout (juce::XmlElement ("FM"));
    FmParams defauts;
    for (int i = 0; i < FmParams::nombre; ++i)
    {
        EXPECT_EQ (sale.params.get (i), defauts.get (i)) << i;
        EXPECT_TRUE (isNeutral (sale.params.mods[(size_t) i])) << i;
    }
    EXPECT_EQ (sale.banque.nom, "Factory");
    EXPECT_EQ (sale.nomVoixChoisie, "Glass Tine");

    // Values that are not numbers, or are infinite, never pass the clamps.
    juce::XmlElement x ("FM");
    x.setAttribute ("levelDb", "inf");
    // Comparisons with NaN are false, so a plain minimum and maximum test can let it through;
    // hence the check for a finite value below.
    x.setAttribute ("cutoff", "nan");
    x.setAttribute ("algo", "-1e300");
    x.setAttribute ("glide", "banana");
    x.setAttribute ("cutoffModPressure", "nan");
    e.lireTout (x);
    EXPECT_EQ (e.params.get (FmIdx::levelDb), 12.0f);
    EXPECT_TRUE (std::isfinite (e.params.get (FmIdx::cutoff)));
    EXPECT_GE (e.params.get (FmIdx::cutoff), 20.0f);
    EXPECT_EQ (e.params.get (FmIdx::algo), 1.0f);
    EXPECT_EQ (e.params.get (FmIdx::glide), 0.0f);
    EXPECT_EQ (e.params.mods[FmIdx::cutoff].pressure.load(), 0.0f);
}

TEST (FmEtat, PresetFiles)
{
    const auto dossier = FmPreset::dossierParDefaut();
    EXPECT_TRUE (dossier.isAChildOf (testsupport::testHome()));
    EXPECT_EQ (dossier.getFileName(), "FMPresets");
    FmEngine a;
    valeursVariees (a);
    // Saved switched off, yet b is expected at 1 after loading: loading a preset switches the
    // engine on.
    a.params.set (FmIdx::enabled, 0.0f);
    ASSERT_TRUE (FmPreset::enregistrer (a, dossier, "Bright/Bell: 2").wasOk());
    EXPECT_EQ (a.nomPreset, "Bright/Bell: 2");
    // The slash can't stand in a file name, so the name attribute keeps the full name, while
    // charger takes nomPreset from the file.
    const auto f = FmPreset::fichierPour (dossier, "Bright/Bell: 2");
    ASSERT_TRUE (f.existsAsFile());
    EXPECT_EQ (dossier.getNumberOfChildFiles (juce::File::findFiles), 1);   // no temporary left
    EXPECT_TRUE (f.loadFileAsString().contains ("\r\n"));
    const auto racine = juce::parseXML (f);
    ASSERT_NE (racine, nullptr);
    EXPECT_EQ (racine->getTagName(), "FMPreset");
    EXPECT_EQ (racine->getStringAttribute ("name"), "Bright/Bell: 2");

    FmEngine b;
    ASSERT_TRUE (FmPreset::charger (b, f).wasOk());
    EXPECT_EQ (b.params.get (FmIdx::enabled), 1.0f);
    EXPECT_EQ (b.nomPreset, f.getFileNameWithoutExtension());
    for (int i = 1; i < FmParams::nombre; ++i)
        EXPECT_EQ (a.params.get (i), b.params.get (i)) << i;

    // A bad file reports its failure and changes nothing.
    const auto pasXml = dossier.getChildFile ("broken.xml");
    pasXml.replaceWithText ("<FMPreset algo=\"3\"");
    const auto autreRacine = dossier.getChildFile ("other.xml");
    autreRacine.replaceWithText ("<PhysicalPreset algo=\"3\"/>");
    FmEngine c;
    for (const auto& g : { pasXml, autreRacine, dossier.getChildFile ("absent.xml"), dossier })
    {
        const auto r = FmPreset::charger (c, g);
        EXPECT_TRUE (r.failed()) << g.getFileName();
        EXPECT_FALSE (r.getErrorMessage().isEmpty());
    }
    // Both written files carry algo 3, so a load that applied values before failing would show
    // here.
    EXPECT_EQ (c.params.get (FmIdx::algo), 5.0f);
    EXPECT_EQ (c.params.get (FmIdx::enabled), 0.0f);
    EXPECT_TRUE (c.nomPreset.isEmpty());
    EXPECT_TRUE (FmPreset::enregistrer (c, dossier, "  ").failed());
}
