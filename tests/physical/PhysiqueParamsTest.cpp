/*
 * Checks the 257-row parameter table and the stores built on it, without rendering any audio.
 * Descriptors give each row its id, limits and default; set applies those limits, and each model's
 * start values replace some of the defaults when an engine is constructed or reset. The remaining
 * tests cover the capture archive, the modulation depths and the per-key table, mostly at their
 * edges.
 */
#include "core/modulation/ModAmountsXml.h"
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace PhysIdx;

TEST (PhysiqueParams, TableEdgesIdsFamiliesAndDefaults)
{
    // Descriptor lookup clamps its index: -1 gives row 0 and 257 gives the last row, 256.
    EXPECT_STREQ (PhysiqueParams::desc (-1).id, "enabled");
    EXPECT_STREQ (PhysiqueParams::desc (257).id, "epPedalNoise");

    std::set<std::string> ids;
    int familles[7] {}, modulables = 0;
    std::vector<std::string> auMaximum;
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const auto& d = PhysiqueParams::desc (i);
        ids.insert (d.id);
        ++familles[(int) PhysiqueParams::famille (i)];
        modulables += d.modulatable ? 1 : 0;
        EXPECT_LE (d.minimum, d.defaultValue) << d.id;
        EXPECT_LE (d.defaultValue, d.maximum) << d.id;
        if (d.defaultValue == d.maximum)
            auMaximum.push_back (d.id);
        // The id must lead back to the same row, which fails as soon as two rows share an id.
        EXPECT_EQ (PhysiqueParams::indexDe (d.id), i);
    }
    EXPECT_EQ (ids.size(), 257u);
    // Rows per family, adding up to 257. Adding a row means raising one of these, the total above,
    // and the 216 below if the row can be modulated.
    const int attendu[7] = { 14, 96, 45, 23, 23, 29, 27 };
    for (int f = 0; f < 7; ++f)
        EXPECT_EQ (familles[f], attendu[f]) << "family " << f;
    EXPECT_EQ (modulables, 216);

    // Rows whose default is their maximum, beside the switches and levels that default to 1.
    for (const char* id : { "pianoStrings", "outCutoff", "saxCutoff", "aCapCount", "bCapCount" })
        EXPECT_NE (std::find (auMaximum.begin(), auMaximum.end(), id), auMaximum.end()) << id;
    EXPECT_FLOAT_EQ (PhysiqueParams::desc (epBellPitch).defaultValue, 6.2669f);
    EXPECT_FLOAT_EQ (PhysiqueParams::desc (release).minimum, 0.02f);
    EXPECT_FLOAT_EQ (PhysiqueParams::desc (epRelAttack).minimum, 0.0005f);
    EXPECT_FLOAT_EQ (PhysiqueParams::desc (bowChange).maximum, 0.15f);
    EXPECT_STREQ (PhysiqueParams::nomCap (6), "CapHit");
    EXPECT_EQ (PhysiqueParams::idParNote (38, true), epTineLevel);
    // -1 means that no parameter stands behind this per-key row for the given flag.
    EXPECT_EQ (PhysiqueParams::idParNote (12, false), -1);
}

TEST (PhysiqueParams, SetClampsAndStoresNoNonFiniteValue)
{
    PhysiqueParams p;
    // The cases run in order on the same object. NaN arrives while gain holds 0 and must give the
    // default 0.7, so it is neither stored nor skipped; infinities go to the nearest limit. aType
    // keeps 3.55, so set does not round.
    struct Cas { int i; float v, attendu; } cas[] = {
        { gain, 2.0f, 1.0f }, { gain, -1.0f, 0.0f }, { gain, std::nanf (""), 0.7f },
        { outCutoff, INFINITY, 20000.0f }, { outCutoff, -INFINITY, 20.0f }, { aType, 3.55f, 3.55f } };
    for (const auto& c : cas)
    {
        p.set (c.i, c.v);
        EXPECT_FLOAT_EQ (p.get (c.i), c.attendu) << PhysiqueParams::desc (c.i).id;
    }
    // Unlike desc, the setter and getter do not clamp the row: out-of-range writes are ignored and
    // such a read gives 0.
    p.set (-1, 1.0f);
    p.set (257, 1.0f);
    EXPECT_EQ (p.get (257), 0.0f);
}

TEST (PhysiqueParams, ArchiveSurvivesResetAndCapturesClear)
{
    PhysiqueParams p;
    EXPECT_EQ (p.tailleArchive(), 0u);
    Physique::TableCapturee t;
    t.count = 1;
    const auto* a = p.archiver (&t);
    p.captures[0].store (a);
    // Null is handed back as null and adds no entry, which is why the size is still 1 further
    // down.
    EXPECT_EQ (p.archiver (nullptr), nullptr);
    const int version = p.retouches[0].version.load();
    // A reset clears the published pointer but keeps the archive entry, so a pointer obtained
    // earlier can still be read. The version goes up by one, which lets a reader notice the
    // change.
    p.remettreAuxDefauts();
    EXPECT_EQ (p.captures[0].load(), nullptr);
    EXPECT_EQ (p.tailleArchive(), 1u);
    EXPECT_EQ (a->count, 1);
    EXPECT_EQ (p.retouches[0].version.load(), version + 1);
}

TEST (PhysiqueParams, StartValuesPerModel)
{
    // Row -1 belongs to no parameter and must give 0, so it is left out of the comparison with the
    // engine's own params.
    struct Cas { int modele, ligne; float valeur; } cas[] = {
        { ModelePhysique::epiano, aType, 6 }, { ModelePhysique::objects, aType, 2 },
        { ModelePhysique::epiano, gain, 0.73f }, { ModelePhysique::piano, gain, 0.85f }, { ModelePhysique::objects, gain, 0.7f },
        { ModelePhysique::sax, gain, 0.7f }, { ModelePhysique::brass, gain, 0.7f }, { ModelePhysique::guitar, gain, 0.7f },
        { ModelePhysique::flute, playMono, 1 }, { ModelePhysique::brass, windNoiseColor, 1800 }, { ModelePhysique::flute, windSlur, 0.5f },
        { ModelePhysique::objects, -1, 0 } };
    for (const auto& c : cas)
    {
        PhysiqueEngine e (c.modele);
        EXPECT_FLOAT_EQ (PhysicalStartValues::depart (e.getModele(), c.ligne), c.valeur) << c.modele << " row " << c.ligne;
        if (c.ligne >= 0)
        {
            EXPECT_FLOAT_EQ (e.params.get (c.ligne), c.valeur);
        }
    }
    // The guitar's start values are the descriptor defaults.
    PhysiqueEngine g (ModelePhysique::guitar);
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
        EXPECT_FLOAT_EQ (PhysicalStartValues::depart (g.getModele(), i), PhysiqueParams::desc (i).defaultValue) << i;
    EXPECT_EQ (PhysiqueEngine::imposesPiano().size(), 23u);
}

TEST (PhysiqueParams, ElectricPianoDepthsAfterResetAndOthersNeutral)
{
    PhysiqueEngine ep (ModelePhysique::epiano);
    ep.params.mods[pickupBark].pressure.store (0.0f);
    ep.params.set (gain, 0.1f);
    // The reset returns to the model's own start state, not to a neutral one: the bark depth set
    // to 0 comes back as 0.4 and gain goes from 0.1 to 0.73, while the engine ends up switched
    // off.
    ep.remettreAZero();
    EXPECT_FLOAT_EQ (ep.params.mods[pickupBark].pressure.load(), 0.4f);
    EXPECT_FLOAT_EQ (ep.params.mods[ampDepth].modWheel.load(), 0.6f);
    EXPECT_FLOAT_EQ (ep.params.get (gain), 0.73f);
    EXPECT_EQ (ep.params.get (enabled), 0.0f);
    // Every model but 1, the electric piano, which is the one that starts with depths.
    for (int m : { 0, 2, 3, 4, 5, 6 })
    {
        PhysiqueEngine e (m);
        for (int i = 0; i < PhysiqueParams::nombre; ++i)
            ASSERT_TRUE (isNeutral (e.params.mods[(size_t) i])) << m << " " << i;
    }
}

TEST (PhysiqueParams, PerKeyTable)
{
    Physique::PianoParNote t;
    // Keys 20 and 109 lie just outside the 21 to 108 of a piano and read as neutral.
    EXPECT_TRUE (t.noteNeutre (20));
    EXPECT_TRUE (t.noteNeutre (109));
    EXPECT_TRUE (t.noteNeutre (60));
    t.ecrire (47, 60, 0.5f);
    EXPECT_FALSE (t.noteNeutre (60));
    // A copy to a key outside the table must do nothing, while the next one carries the 0.5 over
    // to key 61.
    t.copierNote (60, 200);
    t.copierNote (60, 61);
    EXPECT_FLOAT_EQ (t.lire (47, 61), 0.5f);
    // Copying from a key outside the table acts as copying a neutral key, so it wipes the 0.5 on
    // key 60.
    t.copierNote (10, 60);
    EXPECT_TRUE (t.noteNeutre (60));
    // Negative zero must count as neutral, and NaN is stored as 0, so neither leaves a key marked
    // as edited.
    t.ecrire (3, 70, -0.0f);
    EXPECT_TRUE (t.noteNeutre (70));
    t.ecrire (3, 70, std::nanf (""));
    EXPECT_EQ (t.lire (3, 70), 0.0f);
}
