// Key-by-key editing of the two piano models, without a page: the chosen key and its moves,
// FOLLOW, the offsets the knobs write, COPY TO targets and texts, RESET, and the two e-piano kinds
// with their saved voicings.
#include "engines/physical/EditionParTouche.h"
#include "engines/physical/VoixEPiano.h"
#include <gtest/gtest.h>

using namespace PhysIdx;

namespace
{
// One editor with its own parameters and offset table. Members are built in declaration order, so
// params and table exist before edition receives them. The onNote callback holds this object's
// address, so a Banc must stay where it was built.
struct Banc
{
    explicit Banc (bool ePiano) : edition (params, table, ePiano)
    {
        edition.onNote = [this] (int n) { notes.push_back (n); };
    }
    PhysiqueParams params;
    Physique::PianoParNote table;
    EditionParTouche edition;
    std::vector<int> notes;
};
} // namespace

TEST (EditionParTouche, MovesFollowAndAllOnBothPianos)
{
    for (bool ep : { true, false })
    {
        SCOPED_TRACE (ep ? "e-piano" : "piano");
        Banc b (ep);
        // With no key chosen, the first move lands beside or on middle C: previous() gives 59 and
        // next() gives 60.
        b.edition.previous();
        EXPECT_EQ (b.edition.note(), 59);
        b.edition.tous();
        b.edition.next();
        EXPECT_EQ (b.edition.note(), 60);
        b.edition.choisir (21);
        b.edition.previous();
        EXPECT_EQ (b.edition.note(), 21);
        b.edition.choisir (108);
        b.edition.next();
        EXPECT_EQ (b.edition.note(), 108);
        b.edition.choisir (130);
        EXPECT_EQ (b.edition.note(), -1);
        // A move stopped at either end still reports its key, hence the doubled 21 and 108.
        // Choosing 130, off the keyboard, reports -1, the same value as ALL.
        EXPECT_EQ (b.notes, (std::vector<int> { 59, -1, 60, 21, 21, 108, 108, -1 })) << "onNote once per selection";

        // FOLLOW before any note takes the engine's start note, C4.
        b.edition.followNotes (true, 60);
        EXPECT_EQ (EditionParTouche::nomNote (b.edition.note()), "C4");
        // followTick returns true only when the chosen key changes, so a second tick with 64 gives
        // false.
        EXPECT_TRUE (b.edition.followTick (64));
        EXPECT_FALSE (b.edition.followTick (64));
        EXPECT_FALSE (b.edition.followTick (10)) << "a note off the keyboard is not followed";
        b.edition.followNotes (false, 60);
        EXPECT_EQ (b.edition.note(), ep ? -1 : 64) << "FOLLOW off: none on the e-piano, the key kept on the piano";
        b.edition.followNotes (true, 60);
        // ALL turns FOLLOW off, so the next tick does not take the played key back.
        b.edition.tous();
        EXPECT_FALSE (b.edition.suit());
        EXPECT_FALSE (b.edition.followTick (67));
        EXPECT_EQ (b.edition.note(), -1);
    }
}

TEST (EditionParTouche, KnobOffsetsGoToTheChosenKeyOnly)
{
    for (bool ep : { true, false })
    {
        SCOPED_TRACE (ep ? "e-piano" : "piano");
        Banc b (ep);
        // Each model has its own hardness parameter, and both map to column 0 of the table.
        const int dur = ep ? malletStiff : pianoHard;
        b.params.set (dur, 0.4f);
        EXPECT_FALSE (b.edition.writeKey (dur, 0.9f)) << "no key: the whole parameter is written by the knob";
        b.edition.choisir (60);
        EXPECT_TRUE (b.edition.writeKey (dur, 0.9f));
        EXPECT_FLOAT_EQ (b.params.get (dur), 0.4f);
        // The table stores the difference from the whole parameter, 0.9 - 0.4 = 0.5, in that
        // single cell. The other keys and columns must stay at zero.
        for (int n = 21; n <= 108; ++n)
            for (int c = 0; c < Physique::PianoParNote::colonnes; ++c)
                EXPECT_NEAR (b.table.lire (c, n), c == 0 && n == 60 ? 0.5f : 0.0f, 1e-6f) << c << " " << n;
        EXPECT_FLOAT_EQ (b.edition.shownValue (dur), 0.9f);
        EXPECT_TRUE (b.edition.hasOwnValue (dur));
        b.params.set (dur, 0.8f);
        // The offset stays 0.5 when the whole value moves, so the sum is 0.8 + 0.5 = 1.3, shown as
        // 1.0.
        EXPECT_FLOAT_EQ (b.edition.shownValue (dur), 1.0f) << "whole + offset is clamped to the row";
        EXPECT_FALSE (b.edition.writeKey (outCutoff, 500.0f)) << "a parameter without a column";
        EXPECT_EQ (b.edition.column (-1), -1);

        b.edition.writeChord (80.0f);
        // The chord offset is held to 50, so 80 is cut down rather than refused.
        EXPECT_FLOAT_EQ (b.table.lire (EditionParTouche::chordColumn, 60), 50.0f);
        b.edition.choisir (61);
        // With false only the chosen key, 61, is cleared; with true the whole keyboard is.
        b.edition.resetKeys (false);
        EXPECT_NE (b.table.lire (0, 60), 0.0f) << "RESET of another key keeps key 60";
        b.edition.resetKeys (true);
        EXPECT_EQ (b.table.lire (0, 60), 0.0f);
        EXPECT_EQ (b.table.lire (EditionParTouche::chordColumn, 60), 0.0f);
    }
}

TEST (EditionParTouche, CopyTargetsAndTextsNameOnlyTheKeysThatReceive)
{
    using C = EditionParTouche::Copy;
    struct Cas
    {
        int k;
        const char* octaves;
        const char* neighbours;
        const char* sameName;
        size_t nbMemeNom;
    };
    // The counts leave out the source key. A0 has seven other As, A1 to A7. F#1 has six others,
    // since the F# below it is off the keyboard. C#4 is one of seven, C#1 to C#7, which leaves
    // six.
    const Cas cas[] = {
        { 21, "One octave down and up (A1)", "The keys next to it (A#0)", "Every A on the keyboard", 7 },
        { 30, "One octave down and up (F#2)", "The keys next to it (F1, G1)", "Every F# on the keyboard", 6 },
        { 61, "One octave down and up (C#3, C#5)", "The keys next to it (C4, D4)", "Every C# on the keyboard", 6 },
        { 108, "One octave down and up (C7)", "The keys next to it (B7)", "Every C on the keyboard", 7 },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.k);
        EXPECT_EQ (EditionParTouche::copyText (c.k, C::octaves), c.octaves);
        EXPECT_EQ (EditionParTouche::copyText (c.k, C::neighbours), c.neighbours);
        EXPECT_EQ (EditionParTouche::copyText (c.k, C::sameName), c.sameName);
        EXPECT_EQ (EditionParTouche::copyText (c.k, C::keyboard), "The whole keyboard");
        EXPECT_EQ (EditionParTouche::cibles (c.k, C::sameName).size(), c.nbMemeNom);
        // The keyboard runs from 21 to 108, which is 88 keys, less the source.
        EXPECT_EQ (EditionParTouche::cibles (c.k, C::keyboard).size(), 87u);
        for (auto choix : { C::sameName, C::octaves, C::neighbours, C::keyboard })
            for (int j : EditionParTouche::cibles (c.k, choix))
                EXPECT_TRUE (j != c.k && j >= 21 && j <= 108) << j;
    }

    Banc b (true);
    b.edition.choisir (61);
    b.edition.writeKey (malletStiff, 0.9f);
    b.edition.copy (C::octaves);
    // Copying from 61 reaches 49 and 73, one octave each way, and the source keeps its own offset.
    for (int n = 21; n <= 108; ++n)
        EXPECT_EQ (b.table.lire (0, n) != 0.0f, n == 49 || n == 61 || n == 73) << n;
    EXPECT_EQ (EditionParTouche::cibles (5, C::keyboard).size(), 0u) << "a key off the keyboard copies nothing";
}

TEST (EditionParTouche, NoteNames)
{
    // The octave is the note number divided by 12, less one: 61 / 12 gives 5, so octave 4, and the
    // remainder 1 is C#. Notes 0 to 11 fall in octave -1.
    const std::pair<int, const char*> cas[] = { { 61, "C#4" }, { 60, "C4" }, { 21, "A0" }, { 108, "C8" }, { 0, "C-1" }, { 11, "B-1" } };
    for (const auto& [n, nom] : cas)
        EXPECT_EQ (EditionParTouche::nomNote (n), nom);
}

TEST (VoixEPiano, KindSwapKeepsEachKindsVoicing)
{
    PhysiqueParams p;
    VoixEPiano v;
    p.set (epKind, 0.0f);
    // The pressure amount attached to pickupBark belongs to the voicing as well, so it has to be
    // swapped along with the plain values.
    auto* pression = p.ref (pickupBark).amounts;
    ASSERT_NE (pression, nullptr);
    // These two edits mark the TINE voicing, so its return can be told from a fresh factory load.
    p.set (aDecay, 5.0f);
    pression->pressure.store (0.7f);
    EXPECT_FALSE (v.choisir (p, false)) << "already TINE: nothing written";
    EXPECT_FLOAT_EQ (p.get (aDecay), 5.0f);

    ASSERT_TRUE (v.choisir (p, true));   // first REED: the factory voicing
    EXPECT_FLOAT_EQ (p.get (epKind), 1.0f);
    for (size_t k = 0; k < VoixEPiano::ids().size(); ++k)
        EXPECT_FLOAT_EQ (p.get (VoixEPiano::ids()[k]), VoixEPiano::usine (true)[k]) << k;
    EXPECT_FLOAT_EQ (pression->pressure.load(), 0.0f);
    // Edits REED away from its factory voicing, so the last swap can show that the saved values
    // come back and not the factory ones.
    p.set (pickupBark, 0.9f);

    ASSERT_TRUE (v.choisir (p, false));   // back to TINE: its saved voicing
    EXPECT_FLOAT_EQ (p.get (epKind), 0.0f);
    EXPECT_FLOAT_EQ (p.get (aDecay), 5.0f);
    EXPECT_FLOAT_EQ (pression->pressure.load(), 0.7f);

    ASSERT_TRUE (v.choisir (p, true));   // and REED again: its own saved voicing
    EXPECT_FLOAT_EQ (p.get (pickupBark), 0.9f);
    // aDecay was not edited under REED, so it reads REED's 2.0 and not the 5.0 set under TINE.
    EXPECT_FLOAT_EQ (p.get (aDecay), 2.0f);
}
