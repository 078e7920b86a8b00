/*
 * Runs a folder watcher against a temporary instrument folder and checks when it reloads, what it
 * reports and what stays in the slot. Most tests write files and call the poll by hand: one poll
 * notes a change, and a later poll that finds the same state loads it and publishes to the slot.
 * Taking from the slot plays the audio side's part, and change messages are flushed by hand so
 * that the listener's count is exact. One test uses the system's notices and a running message
 * loop instead, and another opens folders through the engine.
 */
#include "engines/dna/DNAEngine.h"
#include "core/events/FolderNotices.h"
#include "core/settings/PluginSettings.h"
#include "DnaTestSupport.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <functional>

namespace
{
struct Counter : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};

// The slot is declared before the watcher, which is given its address, so it outlives it. The
// counter is destroyed before the watcher, which is why TearDown unregisters it first.
struct Watcher : ::testing::Test
{
    DNASlot<DNAInstrument> slot;
    DNAFolderWatcher w { &slot };
    Counter changes;
    juce::File folder = dnatest::freshFolder ("watched");

    void SetUp() override
    {
        // Registered before the first load, so that load is counted too: each test starts from
        // loadCount 1 and count 1.
        w.addChangeListener (&changes);
        write (dnatest::instrumentText ({}));
        w.surveiller (folder);
        w.charger();
        deliver();
    }
    void TearDown() override { w.removeChangeListener (&changes); }
    void write (const juce::String& text, const char* name = "instrument.json")
    {
        folder.getChildFile (name).replaceWithText (text);
    }
    // A ChangeBroadcaster posts its message for later; this delivers a pending one at once,
    // without a message loop.
    void deliver() { w.dispatchPendingMessages(); }
    int published() const { return w.loadCount; }
};
} // namespace

TEST_F (Watcher, ReloadsOnTheSecondStablePoll)
{
    ASSERT_TRUE (w.lastLoadOk) << w.message;
    EXPECT_EQ (published(), 1);
    EXPECT_EQ (changes.count, 1);
    write (dnatest::instrumentText ({}, ", \"extra\": 1"));
    w.verifier();
    EXPECT_EQ (published(), 1);        // first poll only remembers the change
    w.verifier();
    deliver();
    EXPECT_EQ (published(), 2);
    EXPECT_EQ (changes.count, 2);
    w.verifier();
    EXPECT_EQ (published(), 2);

    // A new sample, instrument.json untouched, also reloads.
    folder.getChildFile ("samples").createDirectory();
    folder.getChildFile ("samples/new.wav").replaceWithText ("abc");
    w.verifier();
    w.verifier();
    EXPECT_EQ (published(), 3);
    EXPECT_TRUE (w.signature().contains ("samples/new.wav|"));
}

TEST_F (Watcher, ChangesThatKeepComingWaitForAStablePoll)
{
    write (dnatest::instrumentText ({}, ", \"a\": 1"));
    w.verifier();
    write (dnatest::instrumentText ({}, ", \"a\": 12"));   // 300 ms later: another change
    w.verifier();
    EXPECT_EQ (published(), 1);
    // The second poll saw 12 where the first had noted 1, so the wait began again; this third poll
    // finds the state unchanged and loads it.
    w.verifier();
    EXPECT_EQ (published(), 2);
}

TEST_F (Watcher, SyntaxErrorKeepsTheOldInstrumentPlaying)
{
    // Kept for its address alone. The inequality at the end is sound because nothing here calls
    // prendre: the slot still holds the old instrument, so its address cannot be reused.
    const auto* before = slot.courant().get();
    write ("{\"formatVersion\": 1,,}");
    w.verifier();
    w.verifier();
    deliver();
    EXPECT_FALSE (w.lastLoadOk);
    EXPECT_TRUE (w.message.startsWith ("instrument.json is not valid JSON: ")) << w.message;
    EXPECT_GT (w.message.length(), juce::String ("instrument.json is not valid JSON: ").length());
    EXPECT_EQ (slot.courant().get(), before);
    // A failed load notifies as well: one message from SetUp, one for the error.
    EXPECT_EQ (changes.count, 2);
    w.verifier();
    EXPECT_EQ (changes.count, 2);      // the broken state is not retried
    write (dnatest::instrumentText ({}));
    w.verifier();
    w.verifier();
    EXPECT_TRUE (w.lastLoadOk);
    EXPECT_NE (slot.courant().get(), before);
}

TEST_F (Watcher, RemovedFolder)
{
    folder.deleteRecursively();
    w.verifier();
    w.verifier();
    EXPECT_EQ (w.message, "Instrument folder not found: " + folder.getFullPathName());
    EXPECT_EQ (published(), 1);
    EXPECT_NE (slot.courant(), nullptr);
}

TEST_F (Watcher, RetiredInstrumentsAreReleasedByThePoll)
{
    // Weak, so that the test itself does not keep the old instrument alive.
    std::weak_ptr<const DNAInstrument> old = slot.courant();
    write (dnatest::instrumentText ({}, ", \"b\": 1"));
    w.verifier();
    w.verifier();
    EXPECT_FALSE (old.expired());      // the audio thread has not taken the new one yet
    slot.prendre();
    w.verifier();
    EXPECT_TRUE (old.expired());
}

TEST_F (Watcher, SleepsUntilTheFolderChangesThenReloadsAndSleepsAgain)
{
    // This test is about the system's notices, which test programs otherwise leave off.
    FolderNotices::pollOnly (false);
    // A scope guard: the pointer only has to be non-null, since unique_ptr skips its deleter on
    // null. It turns the notices off again even when an ASSERT leaves the test early.
    const std::unique_ptr<void, void (*) (void*)> offAgain (this, [] (void*) { FolderNotices::pollOnly (true); });
    const auto pumpUntil = [] (const std::function<bool()>& condition)
    {
        return testsupport::waitUntil (condition, 5000, testsupport::WhileWaiting::runMessages);
    };
    w.startPolling();
    ASSERT_TRUE (w.isPolling());
    EXPECT_FALSE (w.isPollingNow()) << "nothing changed: nothing to look at";
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_FALSE (w.isPollingNow());

    // A change wakes the poll, which reloads once it held still; the replaced instrument goes once
    // the audio side took the new one, and then the poll sleeps again.
    write (dnatest::instrumentText ({}, ", \"c\": 1"));
    EXPECT_TRUE (pumpUntil ([this] { return published() == 2; }));
    // Until this call the replaced instrument is still held, and the poll has to stay awake to
    // release it.
    slot.prendre();
    EXPECT_TRUE (pumpUntil ([this] { return ! w.isPollingNow(); }));
    EXPECT_EQ (slot.retenus(), 1u);

    // A folder made after the watch started is watched too.
    folder.getChildFile ("samples").createDirectory();
    // Gives the notice about the new folder time to be handled before a file appears in it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    folder.getChildFile ("samples/late.wav").replaceWithText ("abc");
    EXPECT_TRUE (pumpUntil ([this] { return published() == 3; }));

    w.stopPolling();
    EXPECT_FALSE (w.isPolling());
}

TEST (DnaEngineOuvrir, RefusedPathChangesNothing)
{
    PluginSettings::setDnaInstrumentFolder (juce::File ("/nowhere/x"));
    DNAEngine engine (false);
    const auto before = PluginSettings::getDnaInstrumentFolderText();
    const auto folder = dnatest::freshFolder ("not-an-instrument");
    EXPECT_FALSE (engine.ouvrir (folder));
    EXPECT_EQ (PluginSettings::getDnaInstrumentFolderText(), before);
    EXPECT_EQ (engine.watcher.folder, juce::File());
    EXPECT_EQ (engine.slot.courant(), nullptr);

    folder.getChildFile ("instrument.json").replaceWithText (dnatest::instrumentText ({}));
    folder.getChildFile ("samples").createDirectory();
    EXPECT_TRUE (engine.ouvrir (folder.getChildFile ("samples")));
    EXPECT_EQ (PluginSettings::getDnaInstrumentFolderText(), folder.getFullPathName());
    EXPECT_NE (engine.slot.courant(), nullptr);
    EXPECT_TRUE (engine.watcher.isPolling());
}

TEST_F (Watcher, DeeplyNestedFileIsRefusedWithItsReason)
{
    // Fifty thousand levels of arrays: refused before parsing (the parser's recursion used to
    // exhaust the stack), the instrument that plays is kept.
    const auto* before = slot.courant().get();
    // The brackets balance, so it is the depth and not the syntax that gets this text refused.
    write ("{\"formatVersion\": 1, \"zones\": " + juce::String::repeatedString ("[", 50000)
           + juce::String::repeatedString ("]", 50000) + "}");
    w.verifier();
    w.verifier();
    deliver();
    EXPECT_FALSE (w.lastLoadOk);
    EXPECT_EQ (w.message, "instrument.json is not valid JSON: The file nests values more than 64 levels deep");
    EXPECT_EQ (slot.courant().get(), before);
}
