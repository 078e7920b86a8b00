// Object presets of the objects model: round trips between the two objects, modulation kept
// (slews alone included), the recording carried or removed, names, and files refused.
#include "instrument/operations/ObjectPresets.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PhysicalSide.h"
#include "engines/physical/MoteursPhysiques.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <thread>

using namespace PhysIdx;

namespace
{
Physique::TableCapturee petiteTable (int count)
{
    Physique::TableCapturee t;
    t.count = count;
    for (int k = 0; k < count; ++k)
    {
        t.ratios[k] = 1.0f + (float) k * 1.7f;
        t.rings[k] = 0.5f;
        t.levels[k] = 0.8f;
    }
    t.root = 440.0f;
    t.ring = 0.7f;
    std::strncpy (t.name, "Bowl", 63);
    return t;
}

/** Object A set apart from its defaults, with modulation (one group slews only) and a recording. */
void objetA (PhysiqueEngine& e)
{
    auto& p = e.params;
    p.set (aOn, 0.0f);
    p.set (aType, 7.0f);
    p.set (aDecay, 3.25f);
    p.set (aTone, -0.5f);
    p.set (aTune, 7.0f);
    p.set (aIrreg, 0.3f);
    p.set (aBeat, 0.6f);
    p.set (aCapSize, PhysiqueParams::desc (aCapSize).maximum);
    p.mods[aDecay].pressure.store (0.4f);
    p.mods[aLevel].slewRise.store (25.0f);
    p.mods[aStiff].lfo[1].store (-0.2f);
    p.mods[aCapHit].cc74.store (0.5f);
    // The table is a local that dies with this function, so the engine is given the pointer that
    // archiver returns, not the address of t.
    const auto t = petiteTable (12);
    p.captures[0].store (p.archiver (&t));
}

// Empties the preset folder by deleting it and returns its path without creating it again. Tests
// that save first therefore rely on save to create the folder, and since tests share it, two of
// them running at once would delete each other's files.
juce::File dossierPropre()
{
    auto d = ObjectPresets::folder();
    d.deleteRecursively();
    return d;
}
} // namespace

TEST (ObjectPresets, SavedFromAThenLoadedIntoBOnly)
{
    dossierPropre();
    PhysiqueEngine e (ModelePhysique::objects);
    objetA (e);
    juce::File f;
    ASSERT_TRUE (ObjectPresets::save (e, 0, "Bowl", &f).wasOk());
    EXPECT_EQ (f, ObjectPresets::folder().getChildFile ("Bowl.xml"));
    EXPECT_EQ (e.aPreset, "Bowl");

    PhysiqueEngine d (ModelePhysique::objects);
    // B starts switched off, so the check on bOn below can only pass if load itself turns it on.
    d.params.set (bOn, 0.0f);
    ASSERT_TRUE (ObjectPresets::load (d, 1, f).wasOk());
    EXPECT_EQ (d.bPreset, "Bowl");
    EXPECT_EQ (d.params.get (bOn), 1.0f);   // loads switched on, although saved off
    // The listed settings of A in the saved engine must reappear in B of the loaded one. The
    // comparison is exact, so a value such as 0.3f must come back from the file's text as the very
    // same float.
    for (auto [a, b] : { std::pair { aType, bType }, { aDecay, bDecay }, { aTone, bTone }, { aTune, bTune },
                         { aIrreg, bIrreg }, { aBeat, bBeat }, { aCapSize, bCapSize } })
        EXPECT_EQ (d.params.get (b), e.params.get (a)) << PhysiqueParams::desc (b).id;
    EXPECT_FLOAT_EQ (d.params.mods[bDecay].pressure.load(), 0.4f);
    EXPECT_FLOAT_EQ (d.params.mods[bLevel].slewRise.load(), 25.0f);   // a group of slews only is kept
    EXPECT_FLOAT_EQ (d.params.mods[bStiff].lfo[1].load(), -0.2f);
    EXPECT_FLOAT_EQ (d.params.mods[bCapHit].cc74.load(), 0.5f);
    const auto* t = d.params.captures[1].load();
    ASSERT_NE (t, nullptr);
    EXPECT_EQ (t->count, 12);
    EXPECT_EQ (d.params.captures[0].load(), nullptr);   // A untouched
    EXPECT_EQ (d.params.get (aDecay), (float) PhysiqueParams::desc (aDecay).defaultValue);
}

// Goes the other way, from a default object B to an altered object A. What the file leaves out
// must be cleared: the recording goes, and the slew of 25 and the pressure of 0.4 set by objetA
// return to zero.
TEST (ObjectPresets, ModelledPresetRemovesRecordingAndResetsUnstoredModulation)
{
    dossierPropre();
    PhysiqueEngine source (ModelePhysique::objects);
    juce::File f;
    // The name is part of the text searched below, so it must not itself contain "Mod"; a preset
    // called "Modelled" would fail that check.
    ASSERT_TRUE (ObjectPresets::save (source, 1, "Plain", &f).wasOk());
    const auto texte = f.loadFileAsString();
    EXPECT_TRUE (texte.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_FALSE (texte.contains ("Mod")) << "no group is written for a neutral record";
    EXPECT_FALSE (texte.contains ("<Capture"));

    PhysiqueEngine d (ModelePhysique::objects);
    objetA (d);
    ASSERT_TRUE (ObjectPresets::load (d, 0, f).wasOk());
    EXPECT_EQ (d.params.captures[0].load(), nullptr);
    EXPECT_EQ (d.params.get (aType), source.params.get (bType));
    EXPECT_EQ (d.params.mods[aLevel].slewRise.load(), 0.0f);
    EXPECT_EQ (d.params.mods[aDecay].pressure.load(), 0.0f);
}

TEST (ObjectPresets, NamesAndFileNames)
{
    dossierPropre();
    PhysiqueEngine e (ModelePhysique::objects);
    juce::File f;
    // The slash cannot stay in a file name, so the file becomes Bell2.xml while the name attribute
    // inside keeps the text as typed.
    ASSERT_TRUE (ObjectPresets::save (e, 0, "Bell/2", &f).wasOk());
    EXPECT_EQ (f.getFileName(), juce::File::createLegalFileName ("Bell/2") + ".xml");
    EXPECT_EQ (juce::parseXML (f)->getStringAttribute ("name"), "Bell/2");

    // Saving again under the same name replaces the file.
    e.params.set (aDecay, 9.0f);
    ASSERT_TRUE (ObjectPresets::save (e, 0, "Bell/2").wasOk());
    EXPECT_EQ (ObjectPresets::folder().findChildFiles (juce::File::findFiles, false).size(), 1);
    EXPECT_DOUBLE_EQ (juce::parseXML (f)->getDoubleAttribute ("Decay"), 9.0);

    // A root written in lower case loads.
    auto lower = f.getSiblingFile ("lower.xml");
    ASSERT_TRUE (lower.replaceWithText (f.loadFileAsString().replace ("PhysicalObjectPreset", "physicalobjectpreset")));
    EXPECT_TRUE (ObjectPresets::load (e, 1, lower).wasOk());
    // The copied file still carries the name attribute "Bell/2", so this shows that load takes the
    // preset's name from the file name and not from the XML.
    EXPECT_EQ (e.bPreset, "lower");
}

TEST (ObjectPresets, RefusedFilesChangeNothingAndSayWhy)
{
    const auto d = dossierPropre();
    ASSERT_TRUE (d.createDirectory().wasOk());
    // A null text means that the file is not written, which gives the missing file its case; an
    // empty text does write a file, with nothing in it.
    struct Cas { const char* file; const char* text; const char* reason; };
    const Cas cases[] = {
        { "model.xml", "<?xml version=\"1.0\"?><PhysicalPreset aDecay=\"4\"/>", "not an object preset" },
        { "text.xml", "Decay 4, not XML", "could not be read" },
        { "empty.xml", "", "could not be read" },
        { "missing.xml", nullptr, "does not exist" },
    };
    for (const auto& c : cases)
    {
        PhysiqueEngine e (ModelePhysique::objects);
        e.aPreset = "Old";
        const auto f = d.getChildFile (c.file);
        if (c.text != nullptr)
            ASSERT_TRUE (f.replaceWithText (c.text));
        const auto r = ObjectPresets::load (e, 0, f);
        ASSERT_TRUE (r.failed()) << c.file;
        EXPECT_TRUE (r.getErrorMessage().contains (c.file)) << r.getErrorMessage();
        EXPECT_TRUE (r.getErrorMessage().contains (c.reason)) << r.getErrorMessage();
        EXPECT_EQ (e.aPreset, "Old");
        // model.xml holds aDecay="4", so reading it despite its wrong root would move this value.
        EXPECT_EQ (e.params.get (aDecay), (float) PhysiqueParams::desc (aDecay).defaultValue);
    }
}

TEST (ObjectPresets, FailedWriteKeepsOldFileAndName)
{
    const auto d = dossierPropre();
    PhysiqueEngine e (ModelePhysique::objects);
    juce::File f;
    ASSERT_TRUE (ObjectPresets::save (e, 0, "Keep", &f).wasOk());
    const auto avant = f.loadFileAsString();

    // A folder in the way of the file: the write fails, the name stays.
    ASSERT_TRUE (d.getChildFile ("Other.xml").getChildFile ("x").create().wasOk());
    // The changed value makes any new write of the preset differ from the text held in avant.
    e.params.set (aDecay, 12.0f);
    const auto r = ObjectPresets::save (e, 0, "Other");
    EXPECT_TRUE (r.failed());
    EXPECT_TRUE (r.getErrorMessage().contains ("Other.xml")) << r.getErrorMessage();
    EXPECT_EQ (e.aPreset, "Keep");

    // A read-only folder: the old file is kept as it was.
    ASSERT_TRUE (d.setReadOnly (true));
    const auto r2 = ObjectPresets::save (e, 0, "Keep");
    // Write access comes back before a check or the skip can leave the test, as later tests need
    // to delete this folder.
    d.setReadOnly (false);
    if (r2.wasOk())
        GTEST_SKIP() << "running as root: a read-only folder is still writable";
    EXPECT_EQ (f.loadFileAsString(), avant);
    EXPECT_EQ (d.findChildFiles (juce::File::findFiles, false, "*.tmp").size(), 0);
}

// Calls read on an element in memory, with no file involved. objetA moves the settings first, so
// one that read passed over would keep its altered value: Irreg 0.3 and Beat 0.6 have to fall to
// 0, and aCapSize from its maximum to its default.
TEST (ObjectPresets, AbsentAttributesTakeDefaultsAndValuesAreClamped)
{
    PhysiqueEngine e (ModelePhysique::objects);
    objetA (e);
    juce::XmlElement root ("PhysicalObjectPreset");
    root.setAttribute ("Decay", "1e9");
    root.setAttribute ("Tune", "-80");
    ASSERT_TRUE (ObjectPresets::read (e.params, 0, root).wasOk());
    EXPECT_EQ (e.params.get (aDecay), (float) PhysiqueParams::desc (aDecay).maximum);
    EXPECT_EQ (e.params.get (aTune), (float) PhysiqueParams::desc (aTune).minimum);
    EXPECT_EQ (e.params.get (aType), (float) PhysiqueParams::desc (aType).defaultValue);
    EXPECT_EQ (e.params.get (aIrreg), 0.0f);
    EXPECT_EQ (e.params.get (aBeat), 0.0f);
    EXPECT_EQ (e.params.get (aCapSize), (float) PhysiqueParams::desc (aCapSize).defaultValue);
}

TEST (ObjectPresets, LoadsAndKnobMovesWhileBlocksRun)
{
    dossierPropre();
    PhysiqueEngine source (ModelePhysique::objects);
    objetA (source);
    juce::File avecEnregistrement, modele;
    ASSERT_TRUE (ObjectPresets::save (source, 0, "Recorded", &avecEnregistrement).wasOk());
    ASSERT_TRUE (ObjectPresets::save (source, 1, "Modelled", &modele).wasOk());

    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    MixerValues mixer (*owned);
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
    }
    PhysicalSide physical (*owned);
    physical.layerPhysModel[0] = ModelePhysique::objects;
    auto& objets = physical.physiqueEngines[(size_t) ModelePhysique::objects];
    objets.params.set (enabled, 1.0f);
    p.setRateAndBufferSizeDetails (48000.0, 256);
    p.prepareToPlay (48000.0, 256);

    // fini tells the audio loop to stop; finie, one letter longer, stays true while the samples of
    // the blocks are finite. pret goes the other way, from the audio thread to this one.
    std::atomic<bool> fini { false };
    std::atomic<long> allocations { 0 };
    std::atomic<bool> finie { true };
    std::atomic<bool> pret { false };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> b (2, 256);
        for (int i = 0; ! fini.load(); ++i)
        {
            juce::MidiBuffer m;
            m.ensureSize (64);
            // Every eighth block starts a note on one of channels 2 to 16, with a key from 40 to
            // 72: block 8 gives channel 10, key 48. No note-off is sent.
            if (i % 8 == 0)
                m.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 40 + i % 40, (juce::uint8) 100), 0);
            b.clear();
            // Counting starts after the MIDI buffer is filled, so only processBlock is measured.
            testsupport::ScopedAllocationCount compte;
            p.processBlock (b, m);
            const long n = compte.count();
            // The first blocks set the road up; from then on nothing may allocate.
            if (i >= 20)
                allocations += n;
            else
                pret = i == 19 ? true : pret.load();
            if (! testsupport::allFinite (b))
                finie = false;
        }
    });
    // Waiting here makes the loads below fall in blocks whose allocations count. The check does
    // not return on failure, because leaving the test with the thread still joinable would end the
    // program.
    EXPECT_TRUE (testsupport::waitFor ("the audio thread's first 20 blocks", [&] { return pret.load(); }));
    // The object alternates and each third load is the modelled preset: A gets modelled at k = 0
    // and recorded at 2, B recorded at 1 and modelled at 3. Both objects therefore gain and lose a
    // recording while blocks run.
    for (int k = 0; k < 60; ++k)
    {
        // A failed load ends the loop (the audio thread is still to be joined).
        const bool loaded = ObjectPresets::load (objets, k % 2, k % 3 == 0 ? modele : avecEnregistrement).wasOk();
        EXPECT_TRUE (loaded) << k;
        if (! loaded)
            break;
        objets.params.set (aDecay, 0.1f + (float) (k % 10));
        objets.params.set (bTune, (float) (k % 24) - 12.0f);
        objets.params.libererCaptures();
        juce::Thread::sleep (2);
    }
    fini = true;
    audio.join();
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_TRUE (finie.load());
}
