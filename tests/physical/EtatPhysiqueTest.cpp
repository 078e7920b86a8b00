// The physical engine's state element and preset files: round trips, number forms, the older
// electric-piano states, hostile files and the capture archive.
#include "engines/physical/PhysiqueEngine.h"
#include "effects/FxSlotChain.h"
#include "engines/physical/CaptureXml.h"
#include "core/modulation/ModAmountsXml.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include "effects/FxSlotParams.h"

using namespace PhysIdx;

namespace
{
// Fills a table from the generator it is given, so a fixed seed and fixed counts give the same
// table again. Ratios fall from 0.5 to 20.5, the root from 50 to 850. The counts aren't checked
// here: the readings further down show 32 partials and 3072 hit samples as the most a table takes.
Physique::TableCapturee tableAuHasard (juce::Random& r, int count, int hitCount, const char* nom)
{
    Physique::TableCapturee t;
    t.count = count;
    for (int k = 0; k < count; ++k)
    {
        t.ratios[k] = 0.5f + 20.0f * r.nextFloat();
        t.rings[k] = 0.01f + 5.0f * r.nextFloat();
        t.levels[k] = r.nextFloat();
    }
    t.root = 50.0f + 800.0f * r.nextFloat();
    t.ring = 0.2f + r.nextFloat();
    // strncpy pads a short name with zeros up to 63 bytes; it would add no terminator to one of 63
    // bytes or more, so keep the names passed in short.
    std::strncpy (t.name, nom, 63);
    t.hitCount = hitCount;
    for (int k = 0; k < hitCount; ++k)
        t.hit[k] = r.nextFloat() * 2.0f - 1.0f;
    return t;
}

// Goes through the archive first, then stores the pointer it returns: the slots hold plain
// pointers and the archive decides how long a table lives. Slot 0 is written as CaptureA, slot 1
// as CaptureB, and slot 2 is the Hard child of CaptureA.
void publier (PhysiqueParams& p, int slot, const Physique::TableCapturee& t)
{
    p.captures[(size_t) slot].store (p.archiver (&t));
}

/** Every value at random, modulation records of every kind, both objects' captures with edits,
    the model's per-key columns and a two-slot chain. */
void etatAuHasard (PhysiqueEngine& e, int graine)
{
    // One generator feeds everything below, so adding or moving a draw changes all the values
    // after it for the same seed.
    juce::Random r (graine);
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const auto& d = PhysiqueParams::desc (i);
        e.params.set (i, d.minimum + (d.maximum - d.minimum) * r.nextFloat());
    }
    e.params.mods[gain].pressure.store (0.37f);
    e.params.mods[outCutoff].keyFollow.store (-250.0f);
    e.params.mods[outCutoff].keyCurve[60] = 3;
    // More digits than a float holds: the text written has to lead back to the very float this
    // constant rounds to.
    e.params.mods[aDecay].lfo[2].store (0.123456789f);
    e.params.mods[epPedal].env[1].store (-0.75f);
    e.params.mods[release].slewRise.store (40.0f);   // slews only: the group must still be written
    e.params.mods[release].slewFall.store (90.0f);

    // The three tables cover a full hit of 3072 samples, a short one and none at all. Slot 3 stays
    // null, so the round trip also meets an absent table.
    publier (e.params, 0, tableAuHasard (r, 12, 3072, "Glass bowl"));
    publier (e.params, 2, tableAuHasard (r, 9, 100, "Glass bowl hard"));
    publier (e.params, 1, tableAuHasard (r, 32, 0, "Pot"));
    // Stops at 12 because table 0 has 12 partials and edits past a soft table's count are not
    // written. For the same reason the edit of partial 31 below needs the 32 partials of table 1.
    for (size_t k = 0; k < 12; ++k)
    {
        e.params.retouches[0].editLevel[k].store (-3.5f * (float) k);
        e.params.retouches[0].editTune[k].store (7.25f);
        e.params.retouches[0].editMute[k].store ((int) k % 2);
    }
    e.params.retouches[1].editRing[31].store (-1.5f);
    e.aPreset = "Glass bowl";
    e.bPreset = "Pot";

    const bool ep = e.getModele() == ModelePhysique::epiano;
    const int colonnes = ep ? 39 : 13;
    // Per-key columns are filled for these two models alone, 39 or 13 of them. The key step 1 + c
    // % 5 leaves gaps: column 0 sets each key from 21 to 108, column 4 sets 21, 26, 31 and so on.
    // Values are rounded to four decimals because the columns are written with four; a finer value
    // would not come back equal.
    if (ep || e.getModele() == ModelePhysique::piano)
        for (int c = 0; c < colonnes; ++c)
            for (int note = 21; note <= 108; note += 1 + c % 5)
                e.parNote.ecrire (c, note, std::round ((r.nextFloat() - 0.5f) * 20000.0f) / 10000.0f);

    auto& s = e.fx.slots[1];
    s.type = 5;
    s.enabled = true;
    s.delayMs = 250.0f;
    s.knobMod2.velocity = 0.5f;
    e.fx.slots[4].type = 20;
    e.fx.slots[4].modRate = 3.0f;
}

// Compares engines through their whole written text, so the order of attributes and children
// counts as well as the values.
juce::String texte (const PhysiqueEngine& e)
{
    juce::XmlElement x ("Engine");
    e.ecrireTout (x);
    return x.toString();
}

/** The first line where two texts differ ("" when they are the same): short failure messages. */
juce::String difference (const juce::String& a, const juce::String& b)
{
    const auto la = juce::StringArray::fromLines (a), lb = juce::StringArray::fromLines (b);
    // Runs to the longer of the two texts. StringArray gives an empty string past its end, so a
    // missing line shows up as a difference from any line that isn't blank.
    for (int i = 0; i < juce::jmax (la.size(), lb.size()); ++i)
        if (la[i] != lb[i])
            return "line " + juce::String (i + 1) + ":\n  " + la[i] + "\n  " + lb[i];
    return {};
}

// ASSERT can't be used in a function that returns a value, so a failed parse is recorded and null
// still comes back. Callers dereference the result at once: pass only text that is meant to parse.
std::unique_ptr<juce::XmlElement> xml (const juce::String& s)
{
    auto e = juce::parseXML (s);
    EXPECT_NE (e, nullptr) << s;
    return e;
}

// Replaces any file of that name in the test home, so two files needed at the same time must have
// different names.
juce::File ecrireFichier (const juce::String& nom, const juce::String& contenu)
{
    auto f = testsupport::testHome().getChildFile (nom);
    EXPECT_TRUE (f.replaceWithText (contenu));
    return f;
}

// Lists of uneven length, the shortest still longer than 32, so that the table's own limit sets
// the count and not the length of a list.
const char* const capture40 = R"(<E><CaptureA name="x" root="100" ring="1"
    ratios="1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40"
    rings="1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"
    levels="1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"/></E>)";
} // namespace

// Equal texts alone would not prove a round trip: a value the writer leaves out would be missing
// from both. That is why values are also compared engine to engine, one of each kind.
TEST (EtatPhysique, EveryModelWritesReadsAndWritesTheSameText)
{
    for (int m = 0; m < 7; ++m)
    {
        PhysiqueEngine a (m);
        etatAuHasard (a, 100 + m);
        const auto premier = texte (a);
        const auto x = xml (premier);

        PhysiqueEngine b (m);
        b.lireTout (*x);
        EXPECT_EQ (difference (texte (b), premier), "") << PhysiqueEngine::nomModele (m);

        // Exact equality is meant: the written digits must identify each float, not just come near
        // it.
        for (int i = 0; i < PhysiqueParams::nombre; ++i)
            ASSERT_EQ (b.params.get (i), a.params.get (i)) << PhysiqueParams::desc (i).id;
        EXPECT_EQ (b.params.mods[release].slewFall.load(), 90.0f);
        EXPECT_EQ (b.params.mods[outCutoff].keyCurve[60], 3);
        for (int o = 0; o < 4; ++o)
        {
            const auto* ta = a.params.captures[(size_t) o].load();
            const auto* tb = b.params.captures[(size_t) o].load();
            // Both null or both set has to be settled first, since the content check dereferences
            // tb as soon as ta is set.
            ASSERT_EQ (ta == nullptr, tb == nullptr) << o;
            if (ta != nullptr)
                EXPECT_TRUE (ta->memeContenu (*tb)) << o;
        }
        // etatAuHasard mutes the odd partials: 3 % 2 = 1.
        EXPECT_EQ (b.params.retouches[0].editMute[3].load(), 1);
        EXPECT_EQ (b.params.retouches[1].editRing[31].load(), -1.5f);
        EXPECT_EQ (b.fx.slots[1].delayMs.load(), 250.0f);
        EXPECT_EQ (b.aPreset, "Glass bowl");
        const bool parNote = m == ModelePhysique::epiano || m == ModelePhysique::piano;
        // Models other than the electric piano are searched for PianoNotes, and only the piano may
        // have it. The attribute count then shows that each filled column was written: every one
        // received at least 18 keys.
        EXPECT_EQ (x->getChildByName (m == ModelePhysique::epiano ? "EPianoNotes" : "PianoNotes") != nullptr, parNote);
        if (parNote)
            EXPECT_EQ (x->getChildByName (m == ModelePhysique::epiano ? "EPianoNotes" : "PianoNotes")->getNumAttributes(),
                       m == ModelePhysique::epiano ? 39 : 13);
    }
}

TEST (EtatPhysique, NumberFormsOfAHandWrittenState)
{
    PhysiqueEngine e (ModelePhysique::epiano);
    e.params.set (gain, 0.7f);
    e.params.set (enabled, 1.0f);
    Physique::TableCapturee t;
    t.count = 2;
    t.ratios[0] = 1.0f;  t.ratios[1] = 2.76f;
    t.rings[0] = 1.0f;   t.rings[1] = 0.1f;
    t.levels[0] = 1.0f;  t.levels[1] = 0.25f;
    t.root = 440.5f;
    std::strcpy (t.name, "Bell");
    t.hitCount = 2;
    t.hit[0] = 1.0f;
    t.hit[1] = -0.5f;
    publier (e.params, 0, t);
    e.params.retouches[0].editTune[1].store (-12.5f);
    // Column 11 is the electric piano's "gain" column, and key 21 is the first of its 88 entries.
    e.parNote.ecrire (11, 21, -0.5563f);

    juce::XmlElement x ("Engine");
    e.ecrireTout (x);
    EXPECT_EQ (x.getAttributeName (0), "model");
    EXPECT_EQ (x.getStringAttribute ("model"), "epiano");
    EXPECT_EQ (x.getStringAttribute ("gain"), "0.699999988079071");
    EXPECT_EQ (x.getStringAttribute ("enabled"), "1.0");
    EXPECT_EQ (x.getStringAttribute ("ampDepth"), "0.0");
    EXPECT_EQ (x.getAttributeName (x.getNumAttributes() - 2), "aPreset");

    const auto* c = x.getChildByName ("CaptureA");
    ASSERT_NE (c, nullptr);
    EXPECT_EQ (x.getChildByName ("CaptureB"), nullptr);
    EXPECT_EQ (c->getChildByName ("Hard"), nullptr);
    // Kept in writing order, as the loop checks the attribute at index i against entry i. The hit
    // starts with its size in bytes: two float samples of 4 bytes make 8. One edited tune is
    // enough for all four edit lists to appear, each as long as the table.
    const std::pair<const char*, const char*> attendus[] = {
        { "name", "Bell" }, { "root", "440.5" }, { "ring", "1" }, { "ratios", "1 2.75999999" }, { "rings", "1 0.100000001" },
        { "levels", "1 0.25" }, { "hit", "8....f+....7K" }, { "editLevel", "0 0" }, { "editRing", "0 0" },
        { "editTune", "0 -12.5" }, { "editMute", "0 0" } };
    for (int i = 0; i < (int) std::size (attendus); ++i)
    {
        EXPECT_EQ (c->getAttributeName (i), attendus[i].first);
        EXPECT_EQ (c->getStringAttribute (attendus[i].first), attendus[i].second);
    }

    const auto* notes = x.getChildByName ("EPianoNotes");
    ASSERT_NE (notes, nullptr);
    // Only columns that hold something are written, but such a column lists all 88 keys, untouched
    // ones as 0.0000.
    EXPECT_EQ (notes->getNumAttributes(), 1);
    const auto gainCol = juce::StringArray::fromTokens (notes->getStringAttribute ("gain"), " ", "");
    ASSERT_EQ (gainCol.size(), 88);
    EXPECT_EQ (gainCol[0], "-0.5563");
    EXPECT_EQ (gainCol[1], "0.0000");
    // The notes element comes after the captures and whatever else is written, as the last child.
    EXPECT_EQ (x.getChildElement (x.getNumChildElements() - 1), notes);
}

// Each case builds its own engines and shares nothing with the others, so they can be moved or
// removed freely. An ASSERT that fails leaves only its own lambda, and the remaining cases still
// run.
TEST (EtatPhysique, EdgeCasesOfTheFormat)
{
    struct Cas
    {
        const char* nom;
        std::function<void()> verifier;
    };
    const Cas cas[] = {
        { "a group of slews only is written and read back",
          [] {
              PhysiqueEngine a (ModelePhysique::objects);
              a.params.mods[bodyMix].slewRise.store (25.0f);
              juce::XmlElement x ("E");
              a.ecrireTout (x);
              EXPECT_TRUE (x.hasAttribute ("bodyMixModSlewRise"));
              EXPECT_FALSE (x.hasAttribute ("bodySizeModCc74"));
              PhysiqueEngine b (ModelePhysique::objects);
              b.lireTout (x);
              EXPECT_EQ (b.params.mods[bodyMix].slewRise.load(), 25.0f);
              // A group with slews alone still counts as neutral, so isNeutral by itself can't
              // decide whether the group must be written.
              EXPECT_TRUE (isNeutral (b.params.mods[bodyMix]));
          } },
        { "edits beyond the soft table's count are not written",
          [] {
              PhysiqueEngine a (ModelePhysique::objects);
              Physique::TableCapturee t;
              t.count = 3;
              for (int k = 0; k < 3; ++k)
                  t.ratios[k] = t.rings[k] = t.levels[k] = 1.0f;
              publier (a.params, 0, t);
              a.params.retouches[0].editLevel[1].store (-6.0f);
              // Partial 5 lies outside the three of the table: the list stays three entries long,
              // and the reading engine keeps 0 there.
              a.params.retouches[0].editLevel[5].store (-9.0f);
              juce::XmlElement x ("E");
              a.ecrireTout (x);
              EXPECT_EQ (x.getChildByName ("CaptureA")->getStringAttribute ("editLevel"), "0 -6 0");
              PhysiqueEngine b (ModelePhysique::objects);
              b.lireTout (x);
              EXPECT_EQ (b.params.retouches[0].editLevel[1].load(), -6.0f);
              EXPECT_EQ (b.params.retouches[0].editLevel[5].load(), 0.0f);
          } },
        { "40/40/35 lists give 32 partials, an empty levels no table",
          [] {
              PhysiqueEngine e (ModelePhysique::objects);
              e.lireTout (*xml (capture40));
              ASSERT_NE (e.params.captures[0].load(), nullptr);
              EXPECT_EQ (e.params.captures[0].load()->count, 32);
              // Read into the same engine on purpose: slot 0 still holds the 32 partials from the
              // line before, so null shows that the reading cleared it.
              e.lireTout (*xml (R"(<E><CaptureA ratios="1 2" rings="1 1" levels=""><Hard ratios="1" rings="1" levels="1"/></CaptureA></E>)"));
              EXPECT_EQ (e.params.captures[0].load(), nullptr);
              ASSERT_NE (e.params.captures[2].load(), nullptr);   // a Hard child is read even without a soft table
              EXPECT_EQ (e.params.captures[2].load()->count, 1);
          } },
        { "PianoNotes read into an objects engine; 90 numbers fill 88 keys, 10 fill 21..30",
          [] {
              // The long list counts 1 to 90, so each key shows which entry it got: key 108 is the
              // 88th and reads 88, and 89 and 90 are dropped. Ten entries reach key 21 + 9 = 30,
              // and 31 keeps 0.
              juce::String noventa, diez;
              for (int k = 0; k < 90; ++k)
                  noventa << (k > 0 ? " " : "") << (k + 1);
              for (int k = 0; k < 10; ++k)
                  diez << (k > 0 ? " " : "") << "0.5";
              juce::XmlElement x ("E");
              // The tag is in lower case on purpose: the reader must find it all the same.
              auto* n = x.createNewChildElement ("pianonotes");
              n->setAttribute ("hard", noventa);
              n->setAttribute ("tune", diez);
              PhysiqueEngine e (ModelePhysique::objects);
              e.lireTout (x);
              EXPECT_EQ (e.parNote.lire (0, 21), 1.0f);
              EXPECT_EQ (e.parNote.lire (0, 108), 88.0f);
              EXPECT_EQ (e.parNote.lire (12, 30), 0.5f);
              EXPECT_EQ (e.parNote.lire (12, 31), 0.0f);
          } },
        { "negative zeros write nothing; one column writes back alone",
          [] {
              PhysiqueEngine e (ModelePhysique::epiano);
              // Negative zero compares equal to zero, so a column filled with it counts as empty.
              for (int note = 21; note <= 108; ++note)
                  e.parNote.ecrire (11, note, -0.0f);
              juce::XmlElement x ("E");
              e.ecrireTout (x);
              EXPECT_EQ (x.getChildByName ("EPianoNotes"), nullptr);
              e.parNote.ecrire (11, 60, 0.25f);
              juce::XmlElement y ("E");
              e.ecrireTout (y);
              ASSERT_NE (y.getChildByName ("EPianoNotes"), nullptr);
              EXPECT_EQ (y.getChildByName ("EPianoNotes")->getNumAttributes(), 1);
              EXPECT_TRUE (y.getChildByName ("EPianoNotes")->hasAttribute ("gain"));
          } },
        { "a reading replaces everything the element describes",
          [] {
              PhysiqueEngine e (ModelePhysique::piano);
              // The piano is used so that the per-key columns are filled too, and an element with
              // no content must then clear them. The 48 columns checked below go past the 39 of
              // the electric piano.
              etatAuHasard (e, 7);
              e.lireTout (juce::XmlElement ("E"));
              for (int i = 0; i < PhysiqueParams::nombre; ++i)
                  ASSERT_EQ (e.params.get (i), PhysiqueParams::desc (i).defaultValue) << PhysiqueParams::desc (i).id;
              EXPECT_TRUE (isNeutral (e.params.mods[gain]));
              EXPECT_EQ (e.params.mods[release].slewFall.load(), 0.0f);
              for (auto& c : e.params.captures)
                  EXPECT_EQ (c.load(), nullptr);
              EXPECT_EQ (e.params.retouches[0].editTune[0].load(), 0.0f);
              EXPECT_EQ (e.aPreset, "");
              EXPECT_EQ (e.fx.slots[1].type.load(), 0);
              for (int c = 0; c < 48; ++c)
                  EXPECT_FALSE (e.parNote.colonneActive (c));
          } },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.nom);
        c.verifier();
    }
}

// A state counts as older when it has no "model" attribute. The three engines read nearly the same
// document, so each outcome hangs on that attribute and on the engine's own model.
TEST (EtatPhysique, OlderElectricPianoStatesAreConverted)
{
    const char* const ancien = R"(<E pickupVoicing="-0.5" aOn="1" aType="6"><MasterFxChain>
        <Slot i="2" type="20" enabled="1" mix="1" filtMode="0" modRate="20" modDepth="0.6" modFb="1.5"/>
        <Slot i="5" type="20" enabled="1" mix="1" filtMode="0" modRate="2" modDepth="0.1" modFb="0.1"/>
        </MasterFxChain></E>)";
    const auto x = xml (ancien);
    EXPECT_EQ (PhysiqueEngine::modeleDuPreset (*x), ModelePhysique::epiano);
    PhysiqueEngine e (ModelePhysique::epiano);
    e.lireTout (*x);
    EXPECT_EQ (e.params.get (epKind), 1.0f);
    // The slot's modRate of 20 arrives as 12, while its depth of 0.6 passes unchanged.
    EXPECT_EQ (e.params.get (ampRate), 12.0f);
    EXPECT_FLOAT_EQ (e.params.get (ampDepth), 0.6f);
    EXPECT_EQ (e.params.get (ampStereo), 1.0f);
    // The converted slot is emptied as well as switched off; left in the chain, the tremolo would
    // be applied a second time there.
    EXPECT_FALSE (e.fx.slots[2].enabled.load());
    EXPECT_EQ (e.fx.slots[2].type.load(), 0);
    EXPECT_EQ (e.fx.slots[5].type.load(), 20);   // only the first such slot becomes the tremolo
    EXPECT_TRUE (e.fx.slots[5].enabled.load());

    // With the model named, the state is taken as it stands: slot 2 stays in the chain and the amp
    // values keep their defaults.
    x->setAttribute ("model", "epiano");
    PhysiqueEngine f (ModelePhysique::epiano);
    f.lireTout (*x);
    EXPECT_EQ (f.params.get (epKind), 0.0f);
    EXPECT_EQ (f.params.get (ampDepth), PhysiqueParams::desc (ampDepth).defaultValue);
    EXPECT_TRUE (f.fx.slots[2].enabled.load());
    EXPECT_EQ (f.fx.slots[2].type.load(), 20);

    // Another model never converts.
    PhysiqueEngine g (ModelePhysique::objects);
    // Takes the document back to its older form, so that the engine's model is the only thing that
    // prevents the conversion.
    x->removeAttribute ("model");
    g.lireTout (*x);
    EXPECT_EQ (g.fx.slots[2].type.load(), 20);
}

TEST (EtatPhysique, ModelOfAPreset)
{
    const std::pair<const char*, int> cas[] = {
        { R"(<E model="objects"/>)", 0 }, { R"(<E model="epiano"/>)", 1 }, { R"(<E model="sax"/>)", 2 },
        { R"(<E model="piano"/>)", 3 }, { R"(<E model="flute"/>)", 4 }, { R"(<E model="brass"/>)", 5 },
        { R"(<E model="guitar"/>)", 6 }, { R"(<E model="Guitar"/>)", 0 }, { R"(<E model="harp" aType="6"/>)", 0 },
        { R"(<E aOn="1" aType="5.5"/>)", 1 }, { R"(<E aOn="1" aType="6.5"/>)", 1 }, { R"(<E aType="7.5"/>)", 0 },
        { R"(<E aOn="0.2" aType="6"/>)", 0 }, { R"(<E aOn="0.5" aType="6"/>)", 0 }, { R"(<E/>)", 0 },
    };
    for (const auto& c : cas)
        EXPECT_EQ (PhysiqueEngine::modeleDuPreset (*xml (c.first)), c.second) << c.first;
}

TEST (EtatPhysique, BadNumbersNeverReachTheModel)
{
    // hit: a NaN, 0.5 and an infinity as little-endian float32.
    const char* const etat = R"(<E model="objects" gain="nan" width="inf" release="-inf" glide="1e999" outLevel="abc" aDecay="  3.5x"
        aDecayModPressure="nan">
        <CaptureA name="n" root="nan" ring="inf" ratios="1 2 nan 4" rings="1 1 1 1" levels="1 1 1 1"
                  hit="12....v+A...7C...3e." editLevel="-3 nan -4" editTune="inf" editMute="1 x 1">
          <Hard root="inf" ring="-2" ratios="1 2" rings="1 1e999" levels="1 1"/>
        </CaptureA>
        <CaptureB root="1e999" ring="0" ratios="1" rings="1" levels="1"/>
        <PianoNotes hard="1 nan 2 inf 3"/></E>)";
    PhysiqueEngine e (ModelePhysique::objects);
    e.lireTout (*xml (etat));
    // A NaN gives the default, while an infinity is clamped to the nearer limit. 1e999 is too
    // large for a double and so ends at the maximum like an infinity. Leading spaces and trailing
    // letters around a number are ignored, as in "  3.5x".
    EXPECT_EQ (e.params.get (gain), PhysiqueParams::desc (gain).defaultValue);
    EXPECT_EQ (e.params.get (width), 1.0f);
    EXPECT_EQ (e.params.get (release), PhysiqueParams::desc (release).minimum);
    EXPECT_EQ (e.params.get (glide), PhysiqueParams::desc (glide).maximum);
    EXPECT_EQ (e.params.get (outLevel), 0.0f);   // no number: 0, then clamped
    EXPECT_EQ (e.params.get (aDecay), 3.5f);
    EXPECT_EQ (e.params.mods[aDecay].pressure.load(), 0.0f);

    const auto* a = e.params.captures[0].load();
    ASSERT_NE (a, nullptr);
    EXPECT_EQ (a->count, 2);   // the list stops before its first bad number
    // A root that is not finite becomes 0 and an unusable ring becomes 1. The Hard child and
    // CaptureB below show the same for a ring of -2 and of 0.
    EXPECT_EQ (a->root, 0.0f);
    EXPECT_EQ (a->ring, 1.0f);
    // Unlike a partial list, the hit isn't cut at a bad sample: the sample becomes 0 and the later
    // ones keep their place in time.
    ASSERT_EQ (a->hitCount, 3);
    EXPECT_EQ (a->hit[0], 0.0f);
    EXPECT_EQ (a->hit[1], 0.5f);
    EXPECT_EQ (a->hit[2], 0.0f);
    const auto* dur = e.params.captures[2].load();
    ASSERT_NE (dur, nullptr);
    // 1e999 is a bad number here as well, so rings ends after one entry and the shorter list sets
    // the count.
    EXPECT_EQ (dur->count, 1);
    EXPECT_EQ (dur->root, 0.0f);
    EXPECT_EQ (dur->ring, 1.0f);
    const auto* b = e.params.captures[1].load();
    ASSERT_NE (b, nullptr);
    EXPECT_EQ (b->root, 0.0f);
    EXPECT_EQ (b->ring, 1.0f);

    // The lists differ after a bad entry. Levels stop there, so partial 2 keeps 0 although the
    // text goes on with -4; mutes take "x" as 0 and go on, so partial 2 is muted.
    const auto& r = e.params.retouches[0];
    EXPECT_EQ (r.editLevel[0].load(), -3.0f);
    EXPECT_EQ (r.editLevel[1].load(), 0.0f);
    EXPECT_EQ (r.editLevel[2].load(), 0.0f);
    EXPECT_EQ (r.editTune[0].load(), 0.0f);
    EXPECT_EQ (r.editMute[0].load(), 1);
    EXPECT_EQ (r.editMute[1].load(), 0);
    EXPECT_EQ (r.editMute[2].load(), 1);

    // In the per-key columns a bad number becomes 0 and uses up its key, otherwise the later
    // values would slide down the keyboard. The sixth key is past the end of the list.
    const float touches[] = { 1, 0, 2, 0, 3, 0 };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (e.parNote.lire (0, 21 + k), touches[k]) << k;
    // Looks at the stored values themselves, not at what lire returns for them.
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE (std::isfinite (e.parNote.valeurs[(size_t) k].load())) << k;
}

TEST (EtatPhysique, TableNamesAndHitSamplesAreBounded)
{
    // Reads a table with one partial, the least that lireTable accepts here, and returns a
    // std::string so that names are compared byte by byte.
    const auto nomLu = [] (const juce::String& nom)
    {
        juce::XmlElement x ("T");
        x.setAttribute ("name", nom);
        x.setAttribute ("ratios", "1");
        x.setAttribute ("rings", "1");
        x.setAttribute ("levels", "1");
        Physique::TableCapturee t;
        EXPECT_TRUE (PhysiqueParams::lireTable (&x, t));
        return std::string (t.name);
    };
    const std::string a61 (61, 'a'), a62 (62, 'a'), a63 (63, 'a');
    // Characters of two and four bytes in UTF-8, since the limit on names is in bytes and not in
    // characters.
    const juce::String e = juce::String::fromUTF8 ("\xc3\xa9"), note = juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9");
    EXPECT_EQ (nomLu (juce::String (a61) + e), a61 + "\xc3\xa9");   // ends exactly at 63 bytes
    EXPECT_EQ (nomLu (juce::String (a62) + e), a62);                // would split the character: cut before it
    // 61 + 4 = 65 bytes: the whole character goes, and the two bytes still free stay unused.
    EXPECT_EQ (nomLu (juce::String (a61) + note), a61);
    EXPECT_EQ (nomLu (juce::String (a63) + "bcd"), a63);

    juce::XmlElement x ("T");
    x.setAttribute ("ratios", "1");
    x.setAttribute ("rings", "1");
    x.setAttribute ("levels", "1");
    Physique::TableCapturee t;
    // Starts at 5 so that the first pass shows a refused hit setting the count back to 0, not
    // leaving the old one.
    t.hitCount = 5;
    // The number before the dot announces the size in bytes. A size the text can't fill, or no
    // size at all, gives no hit, yet the table itself is still accepted.
    for (const char* hit : { "999999999.AAAA", "8.AB", "x", "" })
    {
        x.setAttribute ("hit", hit);
        EXPECT_TRUE (PhysiqueParams::lireTable (&x, t));
        EXPECT_EQ (t.hitCount, 0) << hit;
    }
    // 16000 bytes hold 4000 samples, of which 3072 are kept.
    juce::MemoryBlock long_ (4 * 4000);
    x.setAttribute ("hit", long_.toBase64Encoding());
    PhysiqueParams::lireTable (&x, t);
    EXPECT_EQ (t.hitCount, 3072);
    EXPECT_FALSE (PhysiqueParams::lireTable (nullptr, t));
    EXPECT_EQ (t.hitCount, 3072);   // a null element leaves the table untouched

    // A list of a million numbers gives the 32 partials a table holds.
    x.setAttribute ("ratios", juce::String::repeatedString ("2.5 ", 1000000));
    x.setAttribute ("rings", juce::String::repeatedString ("1 ", 1000000));
    x.setAttribute ("levels", juce::String::repeatedString ("0.5 ", 1000000));
    ASSERT_TRUE (PhysiqueParams::lireTable (&x, t));
    EXPECT_EQ (t.count, 32);
    EXPECT_EQ (t.ratios[31], 2.5f);
}

TEST (EtatPhysique, PresetFilesAreReadOrRefusedWhole)
{
    PhysiqueEngine e (ModelePhysique::epiano);
    etatAuHasard (e, 3);
    auto f = testsupport::testHome().getChildFile ("My Rhodes.xml");
    ASSERT_TRUE (e.enregistrerPreset (f, juce::String::fromUTF8 ("Mon R\xc3\xa9glage")).wasOk());
    const auto contenu = f.loadFileAsString();
    EXPECT_TRUE (contenu.contains ("\r\n"));
    EXPECT_TRUE (contenu.contains ("<PhysicalPreset name="));
    // Attribute 0 is the preset's name, so the model comes right after it.
    EXPECT_EQ (xml (contenu)->getAttributeName (1), "model");
    // No temporary file may be left beside the preset once it has been saved.
    EXPECT_TRUE (f.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.tmp").isEmpty());

    PhysiqueEngine b (ModelePhysique::epiano);
    juce::String vu;
    juce::Result raison = juce::Result::fail ("");
    // The callback receives the root element, which lets a caller read further data from the same
    // file.
    ASSERT_TRUE (b.chargerPreset (f, [&] (const juce::XmlElement& r) { vu = r.getStringAttribute ("name"); }, &raison));
    EXPECT_TRUE (raison.wasOk());
    EXPECT_EQ (vu, juce::String::fromUTF8 ("Mon R\xc3\xa9glage"));
    // The engine takes its preset name from the file, not from the "name" attribute that the
    // callback has just seen.
    EXPECT_EQ (b.nomPreset, "My Rhodes");
    EXPECT_EQ (b.params.get (enabled), 1.0f);
    // Loading a preset switches the engine on whatever the file says, so the saved value is put
    // back before the texts are compared.
    b.params.set (enabled, e.params.get (enabled));
    EXPECT_EQ (difference (texte (b), texte (e)), "");

    // Lower-case root and LF line ends are read.
    auto g = ecrireFichier ("lower.xml", "<physicalpreset name=\"x\" model=\"epiano\" gain=\"0.25\">\n</physicalpreset>\n");
    // Both the callback and the reason may be left out.
    ASSERT_TRUE (b.chargerPreset (g, nullptr));
    EXPECT_EQ (b.params.get (gain), 0.25f);

    // The state after the last good load, against which each refusal is compared.
    const auto avant = texte (b);
    juce::String cut = contenu.substring (0, contenu.length() / 2);
    juce::MemoryBlock grand (17 * 1024 * 1024);
    auto gros = testsupport::testHome().getChildFile ("big.xml");
    ASSERT_TRUE (gros.replaceWithData (grand.getData(), grand.getSize()));
    // raison is a piece of the expected message, so a file refused for the wrong reason fails too.
    struct Refus { juce::File fichier; const char* raison; };
    const Refus refus[] = {
        { testsupport::testHome().getChildFile ("absent.xml"), "does not exist" },
        { gros, "larger than 16 MB" },
        { ecrireFichier ("text.xml", "just words"), "not an XML document" },
        { ecrireFichier ("cut.xml", cut), "not an XML document" },
        { ecrireFichier ("object.xml", "<PhysicalObjectPreset name=\"x\"/>"), "not PhysicalPreset" },
        { ecrireFichier ("deep.xml", "<PhysicalPreset>" + juce::String::repeatedString ("<a>", 100000)
                                     + juce::String::repeatedString ("</a>", 100000) + "</PhysicalPreset>"), "not an XML document" },
    };
    for (const auto& r : refus)
    {
        juce::Result pourquoi = juce::Result::ok();
        // The callback fails the test if it runs: a refused file must be turned down before
        // anything is handed to the caller or changed in the engine.
        EXPECT_FALSE (b.chargerPreset (r.fichier, [] (const juce::XmlElement&) { FAIL(); }, &pourquoi)) << r.raison;
        EXPECT_TRUE (pourquoi.getErrorMessage().contains (r.raison)) << pourquoi.getErrorMessage();
        EXPECT_EQ (difference (texte (b), avant), "") << r.raison;
        EXPECT_EQ (b.nomPreset, "lower");
    }
}

TEST (EtatPhysique, TheArchiveKeepsOneCopyAndFreesWhatNoVoiceReads)
{
    PhysiqueEngine e (ModelePhysique::objects);
    e.prepare (48000.0, 64);
    e.params.set (enabled, 1.0f);
    juce::AudioBuffer<float> tampon (2, 64);
    juce::MidiBuffer vide;
    // Runs one block of 64 samples. The test relies on these calls for time to pass: voices move
    // on only here.
    const auto bloc = [&] (juce::MidiBuffer& m) { tampon.clear(); e.processBlock (tampon, m); };

    // One seed gives one content, a soft table with a Hard one inside it, so each distinct element
    // adds two tables to the archive.
    const auto element = [&] (int graine)
    {
        juce::Random rr (graine);
        auto x = std::make_unique<juce::XmlElement> ("E");
        auto doux = tableAuHasard (rr, 8, 3072, "a");
        doux.ratios[0] = 1.0f;   // a playing hit runs at about its own speed
        // The frequency of MIDI note 60, the key played further down.
        doux.root = 261.6256f;
        PhysiqueParams::ecrireTable (*x->createNewChildElement ("CaptureA"), doux);
        PhysiqueParams::ecrireTable (*x->getChildByName ("CaptureA")->createNewChildElement ("Hard"), tableAuHasard (rr, 8, 0, "b"));
        return x;
    };
    const auto meme = element (1);
    for (int i = 0; i < 1000; ++i)
    {
        e.params.lireCaptureObjet (0, meme->getChildByName ("CaptureA"));
        if (i % 100 == 0)
            bloc (vide);
    }
    // A thousand readings of equal content leave just the soft and the hard table, so the archive
    // must recognise content it already holds.
    EXPECT_EQ (e.params.tailleArchive(), 2u);

    for (int i = 0; i < 1000; ++i)
    {
        // The temporary element lives until the end of this statement, long enough for the call
        // that reads its child.
        e.params.lireCaptureObjet (0, element (10 + i)->getChildByName ("CaptureA"));
        bloc (vide);
    }
    // Freeing is asked for twice with a block between, and up to four tables may remain: the two
    // in the slots and at most two others.
    e.params.libererCaptures();
    bloc (vide);
    e.params.libererCaptures();
    EXPECT_LE (e.params.tailleArchive(), 4u);

    // A voice playing a capture's hit keeps that table alive until the hit has played (3072
    // samples at about their own speed: the key is the table's fundamental).
    juce::Random rr (9);
    auto t = tableAuHasard (rr, 8, 3072, "played");
    for (int k = 0; k < 8; ++k)
        t.ratios[k] = (float) (k + 1);
    t.root = 261.6256f;
    publier (e.params, 0, t);
    e.params.set (aType, 7.0f);
    e.params.set (aCapHit, 1.0f);
    e.params.set (bOn, 0.0f);
    // Kept only to ask the archive about this address; it must not be dereferenced once the table
    // may have been freed.
    const auto* joue = e.params.captures[0].load();
    auto note = juce::MidiBuffer();
    note.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    bloc (note);
    // Makes sure the hit is really playing; without that the voice would have no reason to hold
    // the table and the next checks would prove nothing.
    ASSERT_GE (e.voix[0]->getCorps().objetA.hit.position, 0.0f);
    // Takes the table out of its slot, which leaves the voice as its only reader.
    e.params.lireCaptureObjet (0, element (5000)->getChildByName ("CaptureA"));
    // With the block of the note itself this makes 9 x 64 = 576 samples, well inside the 3072 of
    // the hit, so repeated freeing must spare the table.
    for (int i = 0; i < 8; ++i)
    {
        bloc (vide);
        e.params.libererCaptures();
    }
    EXPECT_TRUE (e.params.retient (joue));
    // 6400 more samples carry the hit past its end. The table can then go, and only the two of the
    // last element remain.
    for (int i = 0; i < 100; ++i)
    {
        bloc (vide);
        e.params.libererCaptures();
    }
    EXPECT_FALSE (e.params.retient (joue));
    EXPECT_LE (e.params.tailleArchive(), 2u);
}
