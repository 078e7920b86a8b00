// The whole-instrument edit history driven tick by tick with a fake clock, a fake state and a
// fake applier whose completion the test calls; with and without a change counter that each
// edit of the fake state bumps, as the instrument's writers bump the program's edit counter.
#include "state/history/HistoriqueEdition.h"
#include <gtest/gtest.h>

namespace
{
// Stands for the instrument behind the history's hooks. wire() captures this object's address, so
// it must stay alive and in place for as long as the history is ticked or stepped.
struct FakeInstrument
{
    int state = 1;
    double now = 0;
    bool mouseDown = false;
    juce::String path = "/presets/A.xml";
    std::vector<int> applied;
    // The completion of the last apply, held until a `complete` step or the test itself runs it.
    std::function<void()> pending;
    // Read once by wire(), so it has to be set before that call.
    bool counted = false;
    std::uint32_t count = 0;
    int reads = 0;

    void wire (HistoriqueEdition& h)
    {
        // Without this the hook stays empty, which is how the same sequences also run on a history
        // that has no change counter.
        if (counted)
            h.compteur = [this] { return count; };
        h.horloge = [this] { return now; };
        h.boutonEnfonce = [this] { return mouseDown; };
        h.identite = [this] { return path.isEmpty() ? juce::File() : juce::File (path); };
        h.fournirPhoto = [this]
        {
            // Counts the snapshots asked for, which lets a test prove that an idle history asks
            // for none.
            ++reads;
            auto x = std::make_unique<juce::XmlElement> ("S");
            x->setAttribute ("v", state);
            return x;
        };
        h.appliquer = [this] (const juce::XmlElement& x, std::function<void()> done)
        {
            // The state changes at once but the end of the apply is only kept, so a sequence
            // decides how many ticks pass between the two.
            applied.push_back (x.getIntAttribute ("v"));
            state = x.getIntAttribute ("v");
            pending = std::move (done);
        };
    }
};

juce::String snap (int v) { return "<S v=\"" + juce::String (v) + "\"/>"; }

/** One step of a sequence: advance the clock, then do something. */
struct Step
{
    // `edit` reads `value` and `identity` reads `text`; the other kinds ignore both. `press` and
    // `lift` set the button state, while `release` is the separate notice that a gesture ended.
    enum Kind { tick, edit, release, undo, redo, complete, identity, press, lift } kind;
    double advanceMs = 0;
    int value = 0;
    juce::String text {};
};

struct Case
{
    const char* what;
    std::vector<Step> steps;
    std::vector<int> entries;     // expected snapshot values, oldest first
    // Index of the current entry in `entries`, or -1 for an empty history.
    int pos;
    std::vector<int> applied;
};

void run (HistoriqueEdition& h, FakeInstrument& f, const std::vector<Step>& steps)
{
    for (const auto& s : steps)
    {
        // The clock moves before the action, so { tick, 100 } is a tick that comes 100 ms after
        // the previous step.
        f.now += s.advanceMs;
        switch (s.kind)
        {
            case Step::tick: h.tic(); break;
            // Bumps the count in both modes; without the hook nobody reads it. A test that writes
            // `state` directly makes a change the counter does not show.
            case Step::edit: f.state = s.value; ++f.count; break;
            case Step::release: h.gesteTermine(); break;
            case Step::undo: h.aller (-1); break;
            case Step::redo: h.aller (+1); break;
            // Moved to a local first, so a new apply started by the completion could store its own
            // without destroying the function that is running. With no apply pending the step does
            // nothing.
            case Step::complete: if (f.pending) { auto d = std::move (f.pending); d(); } break;
            case Step::identity: f.path = s.text; break;
            case Step::press: f.mouseDown = true; break;
            case Step::lift: f.mouseDown = false; break;
        }
    }
}

/** Records states 1..n, one edit and one quiet 1.6 s tick each. */
std::vector<Step> recorded (int n)
{
    // The first ticks see the edited file for the first time and wait.
    std::vector<Step> s ((size_t) HistoriqueEdition::ticsDAttente, Step { Step::tick, 0 });
    // State 1 is also the fake's starting value; the edit still moves the count. recorded (3)
    // leaves the entries { 1, 2, 3 } with the position at 2, the start of most undo cases.
    for (int v = 1; v <= n; ++v)
    {
        s.push_back ({ Step::edit, 0, v });
        s.push_back ({ Step::tick, 1600 });
    }
    return s;
}

// Joins sequences so that a case reads as a sum; `a` is a copy, so the operands stay unchanged.
std::vector<Step> operator+ (std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

std::vector<Step> ticks (int n, double each = 100)
{
    return std::vector<Step> ((size_t) n, Step { Step::tick, each });
}
} // namespace

TEST (HistoriqueEdition, TickSequences)
{
    // Times add up from step to step. After a release, ticks at 100 and 160 ms reach 260 ms, past
    // the 250 needed. Three undos 30 ms apart move the position from 3 to 0, and the tick 200 ms
    // after the last one applies state 1 alone. In the unrecorded-edit case the history stands on
    // 2 when 7 is made: the step appends 7 in place of 3, then moves back to index 1. No tick
    // follows, so `applied` still holds only the first undo's 2.
    const std::vector<Case> cases {
        { "the first quiet tick records the state", recorded (1), { 1 }, 0, {} },
        { "an identical snapshot is not appended", recorded (1) + ticks (20, 200), { 1 }, 0, {} },
        { "a release records an edit 250 ms later, not before",
          recorded (1) + std::vector<Step> { { Step::edit, 0, 2 }, { Step::release, 0 }, { Step::tick, 100 } },
          { 1 }, 0, {} },
        { "... and on the first tick at least 250 ms after the release",
          recorded (1) + std::vector<Step> { { Step::edit, 0, 2 }, { Step::release, 0 }, { Step::tick, 100 }, { Step::tick, 160 } },
          { 1, 2 }, 1, {} },
        { "nothing is recorded while a button is held, then the first tick after it",
          recorded (1) + std::vector<Step> { { Step::press, 0 }, { Step::edit, 0, 5 } } + ticks (50) + std::vector<Step> { { Step::lift, 0 }, { Step::release, 0 } }
              + std::vector<Step> { { Step::tick, 100 } },
          { 1, 5 }, 1, {} },
        { "undo applies 120 ms after the step and re-records in place",
          recorded (3) + std::vector<Step> { { Step::undo, 0 }, { Step::tick, 100 }, { Step::tick, 100 }, { Step::complete, 0 } } + ticks (2),
          { 1, 2, 3 }, 1, { 2 } },
        { "three quick undos apply only the state three entries back, once",
          recorded (4) + std::vector<Step> { { Step::undo, 0 }, { Step::undo, 30 }, { Step::undo, 30 } } + ticks (3, 100)
              + std::vector<Step> { { Step::complete, 0 } } + ticks (2),
          { 1, 2, 3, 4 }, 0, { 1 } },
        { "a new edit after undo drops the redo entries",
          recorded (3) + std::vector<Step> { { Step::undo, 0 }, { Step::tick, 150 }, { Step::complete, 0 } } + ticks (2)
              + std::vector<Step> { { Step::edit, 0, 9 }, { Step::release, 0 }, { Step::tick, 300 } },
          { 1, 2, 9 }, 2, { 2 } },
        { "a step records an unrecorded edit first (and drops the redo entries)",
          recorded (3) + std::vector<Step> { { Step::undo, 0 }, { Step::tick, 150 }, { Step::complete, 0 } } + ticks (2)
              + std::vector<Step> { { Step::edit, 0, 7 }, { Step::undo, 0 } },
          { 1, 2, 7 }, 1, { 2 } },
        { "a new identity waits four ticks, then starts a new history",
          recorded (2) + std::vector<Step> { { Step::identity, 0, 0, "/presets/B.xml" }, { Step::edit, 0, 8 } } + ticks (4, 2000),
          { 1, 2 }, 1, {} },
        { "... the fourth tick after it records",
          recorded (2) + std::vector<Step> { { Step::identity, 0, 0, "/presets/B.xml" }, { Step::edit, 0, 8 } } + ticks (5, 2000),
          { 8 }, 0, {} },
        { "the same file in another case keeps the history",
          recorded (2) + std::vector<Step> { { Step::identity, 0, 0, "/presets/a.XML" } } + ticks (6, 2000),
          { 1, 2 }, 1, {} },
        { "a reset preset (no file) restarts from the reset state",
          recorded (2) + std::vector<Step> { { Step::identity, 0, 0, "" }, { Step::edit, 0, 0 } } + ticks (5, 2000),
          { 0 }, 0, {} },
        { "undo on an empty history does nothing", std::vector<Step> { { Step::undo, 0 } } + ticks (3), {}, -1, {} },
        { "undo at the oldest entry does nothing",
          recorded (1) + std::vector<Step> { { Step::undo, 0 } } + ticks (3), { 1 }, 0, {} },
    };
    // Every sequence records the same with the change counter as without it.
    for (const bool counted : { false, true })
        for (const auto& c : cases)
        {
            // Each case gets a fresh history and instrument in both modes, so no entry, clock or
            // pending step carries over.
            HistoriqueEdition h;
            FakeInstrument f;
            f.counted = counted;
            f.wire (h);
            run (h, f, c.steps);
            std::vector<int> entries;
            // Read back as numbers, so the cases do not depend on how the snapshot's XML is laid
            // out.
            for (int i = 0; i < h.getSize(); ++i)
                entries.push_back (juce::parseXML (h.entree (i))->getIntAttribute ("v"));
            const auto what = juce::String (c.what) + (counted ? " (counted)" : "");
            EXPECT_EQ (entries, c.entries) << what;
            EXPECT_EQ (h.getPosition(), c.pos) << what;
            EXPECT_EQ (f.applied, c.applied) << what;
        }
}

TEST (HistoriqueEdition, AStillCounterReadsNoStateAndAMovedOneRecordsTheChange)
{
    HistoriqueEdition h;
    FakeInstrument f;
    f.counted = true;
    f.wire (h);
    run (h, f, recorded (1));
    // Awake a while after the last movement, then asleep: no snapshot at all for a minute.
    run (h, f, ticks ((int) (HistoriqueEdition::veilleMs / 100)));
    // Taken once the waking time has passed; the 600 ticks after it are 60 s, and one snapshot
    // among them would raise the number.
    const int readsAwake = f.reads;
    run (h, f, ticks (600));
    EXPECT_EQ (f.reads, readsAwake) << "idle ticks took a snapshot";
    EXPECT_EQ (h.getSize(), 1);

    // An edit that moves the counter is recorded on the next period.
    run (h, f, std::vector<Step> { { Step::edit, 0, 2 } } + ticks (16));
    EXPECT_EQ (h.getSize(), 2);
    // A change that lands a little after the movement (a worker's result) is still caught.
    ++f.count;
    // These 3 s find the state unchanged and add no entry. They have to stay within the waking
    // time that the count's movement began, because the write of 3 below does not move the
    // counter.
    run (h, f, ticks (30));
    f.state = 3;
    run (h, f, ticks (16));
    EXPECT_EQ (h.getSize(), 3);
    // A mouse release wakes the history by itself.
    run (h, f, ticks (600));
    f.state = 4;
    // The write of 4 did not move the counter, so the release alone has to wake the history: three
    // ticks make 300 ms, past the 250 ms delay, and record 4. The edit to 5 then makes the fifth
    // entry.
    run (h, f, std::vector<Step> { { Step::release, 0 } } + ticks (3) + std::vector<Step> { { Step::edit, 0, 5 } } + ticks (16));
    EXPECT_EQ (h.getSize(), 5);
    // An undo step still records an unrecorded edit first.
    f.state = 6;
    // There is no tick here: the step itself takes the snapshot of 6 before it moves back, and
    // moving back removes no entry.
    run (h, f, std::vector<Step> { { Step::undo, 0 } });
    EXPECT_EQ (h.getSize(), 6);
}

TEST (HistoriqueEdition, KeepsTheNewest200AndDropsTheRestOnANewEdit)
{
    HistoriqueEdition h;
    int changes = 0;
    h.surChangement = [&] { ++changes; };
    // Appends 201 snapshots directly, with no hooks or ticks. The oldest, 0, falls out, which
    // leaves 1 to 200 at indexes 0 to 199, and the append that drops it still reports one change.
    for (int v = 0; v <= 200; ++v)
        h.ajouterSiChange (snap (v));
    EXPECT_EQ (h.getSize(), 200);
    EXPECT_EQ (h.getPosition(), 199);
    EXPECT_EQ (h.entree (0), snap (1));
    EXPECT_EQ (changes, 201);
    EXPECT_TRUE (h.peutAnnuler());
    EXPECT_FALSE (h.peutRetablir());
    h.ajouterSiChange (snap (200));
    EXPECT_EQ (changes, 201) << "an equal snapshot changes nothing";
    // Replaces all the entries with this one, so nothing is left to undo.
    h.repartirDe (snap (7));
    EXPECT_EQ (h.getSize(), 1);
    EXPECT_FALSE (h.peutAnnuler());
}

TEST (HistoriqueEdition, ACompletionAfterTheHistoryIsGoneDoesNothing)
{
    // Declared outside the block so that it outlives the history, whose hooks point to it.
    FakeInstrument f;
    std::function<void()> late;
    {
        HistoriqueEdition h;
        f.wire (h);
        // The 200 ms tick is past the 120 ms delay of a step, so the apply has begun and its
        // completion is waiting when the history is destroyed.
        run (h, f, recorded (2) + std::vector<Step> { { Step::undo, 0 }, { Step::tick, 200 } });
        ASSERT_TRUE (f.pending != nullptr);
        late = std::move (f.pending);
    }
    late();   // the history is gone: nothing is touched
    SUCCEED();
}

TEST (HistoriqueEdition, NothingIsRecordedWhileBusyAndFourTicksAfter)
{
    // With a counter, the end of the busy time counts as a change by itself.
    for (const bool counted : { false, true })
    {
        HistoriqueEdition h;
        FakeInstrument f;
        f.counted = counted;
        f.wire (h);
        bool busy = false;
        // Captures the local by reference, so changing `busy` between runs takes effect without
        // wiring again.
        h.occupe = [&] { return busy; };
        run (h, f, recorded (1));
        busy = true;
        // Ten ticks of 2 s would be ample to record the edit to 4 if the history were not busy.
        run (h, f, std::vector<Step> { { Step::edit, 0, 4 } } + ticks (10, 2000));
        EXPECT_EQ (h.getSize(), 1) << counted;
        busy = false;
        run (h, f, ticks (4, 2000));
        EXPECT_EQ (h.getSize(), 1) << counted;
        // The fifth tick after the busy time records the edit made during it, so the entries
        // become 1 and 4.
        run (h, f, ticks (1, 2000));
        EXPECT_EQ (h.getSize(), 2) << counted;
    }
}
