// A damaged settings file (or stored state) is kept aside once and reported before the framework
// reads it or the application writes over it, and the start opens on the first sound; a quit
// that cannot store the state says so and fails.
#include "AppRunSupport.h"
#include "support/TestSupport.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/HostState.h"
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <linux/securebits.h>
#include <thread>

namespace
{
/** A sound settings file: a whole stored state and one other setting. */
juce::MemoryBlock soundSettings (const juce::File& settings, juce::MemoryBlock& blob)
{
    settings.deleteFile();
    OwnedProcessor p { ProcessorMode::privateRender };
    HostState::save (*p, blob);
    juce::PropertiesFile props (settings, testsupport::settingsFileOptions());
    props.setValue ("filterState", blob.toBase64Encoding());
    props.setValue ("keep", "me");
    props.saveIfNeeded();
    juce::MemoryBlock bytes;
    settings.loadFileAsData (bytes);
    return bytes;
}

struct Quit { bool ok; int status; juce::String errors; };

/** Starts the application, waits for its window and ends it with SIGTERM. With `withoutPrivileges`
    it is started from a thread whose children get no capabilities, so that a read-only folder is
    read-only to it even when the tests run as root. */
Quit runAndQuit (const juce::File& errors, bool withoutPrivileges = false)
{
    pid_t pid = 0;
    if (withoutPrivileges)
        std::thread ([&] {
            if (prctl (PR_SET_SECUREBITS, SECBIT_NOROOT, 0, 0, 0) == 0)
                pid = apprun::start ({}, {}, errors);
        }).join();
    else
        pid = apprun::start ({}, {}, errors);
    if (pid == 0)
        return { false, -1, "not started" };
    bool ended = false;
    if (! apprun::waitForWindow (pid, ended))
    {
        if (! ended)
            apprun::quitWith (pid, SIGKILL);
        return { false, -1, errors.loadFileAsString() };
    }
    int status = 0;
    const bool quit = apprun::quitWith (pid, SIGTERM, &status);
    // A signal's end reads as a shell gives it (128 + the signal).
    return { quit, WIFEXITED (status) ? WEXITSTATUS (status) : WIFSIGNALED (status) ? 128 + WTERMSIG (status) : -1,
             errors.loadFileAsString() };
}
} // namespace

TEST (Application, DamagedSettingsAreKeptAsideOnceAndTheStartOpensOnTheFirstSound)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";
    const auto home = testsupport::testHome();
    const auto settings = home.getChildFile (".config/Tactivane.settings");
    const auto errors = home.getChildFile ("settings-errors.txt");
    settings.getParentDirectory().createDirectory();

    juce::MemoryBlock blob;
    const auto sound = soundSettings (settings, blob);
    // The settings with `val` as their stored state's text, beside the other setting.
    const auto withState = [&] (const juce::String& val)
    {
        settings.deleteFile();
        juce::PropertiesFile props (settings, testsupport::settingsFileOptions());
        props.setValue ("keep", "me");
        props.setValue ("filterState", val);
        props.saveIfNeeded();
        juce::MemoryBlock bytes;
        settings.loadFileAsData (bytes);
        return bytes;
    };
    const auto text = blob.toBase64Encoding();
    // A whole blob whose document does not parse: its last closing mark is gone.
    juce::MemoryBlock unparsable (blob);
    {
        auto* bytes = static_cast<char*> (unparsable.getData());
        for (auto i = (int) unparsable.getSize() - 1; i > 8; --i)
            if (bytes[i] == '>')
            {
                bytes[i] = ' ';
                break;
            }
    }
    juce::String foreign (text);
    foreign = foreign.substring (0, text.length() / 2) + "*" + foreign.substring (text.length() / 2 + 1);
    // The settings that stopped every start: nothing but a state of a negative size.
    const juce::String negativeAlone ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  "
                                     "<VALUE name=\"filterState\" val=\"-5.\"/>\n</PROPERTIES>\n");
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool stateOnly;   // the rest of the file is sound and stays
        const char* reason;
    };
    const std::vector<Case> cases {
        { "cut off", juce::MemoryBlock (sound.getData(), sound.getSize() / 2), false, "(The file is " },
        { "empty", {}, false, "(The file is empty)" },
        { "garbage", juce::MemoryBlock ("\x01\x7f garbage", 10), false, "(The file is " },
        { "state cut in half", withState (juce::MemoryBlock (blob.getData(), blob.getSize() / 2).toBase64Encoding()), true,
          "(The state is cut off: " },
        { "size -5 alone", juce::MemoryBlock (negativeAlone.toRawUTF8(), negativeAlone.getNumBytesAsUTF8()), true, "(The stored state has a bad size (\"-5\"" },
        { "size -1", withState ("-1."), true, "(The stored state has a bad size (\"-1\"" },
        { "size 2^31", withState ("2147483648." + text.fromFirstOccurrenceOf (".", false, false)), true,
          "(The stored state has a bad size (\"2147483648\"" },
        { "size 2^32 - 1", withState ("4294967295."), true, "(The stored state has a bad size (\"4294967295\"" },
        { "base-64 text cut", withState (text.substring (0, text.length() / 2)), true, "(The stored state is cut off: " },
        { "not base-64", withState (foreign), true, "(The stored state is not base-64 text" },
        { "document that does not parse", withState (unparsable.toBase64Encoding()), true,
          "(The state's document is not a readable document (" },
    };
    const auto copies = [&] { return settings.getParentDirectory().findChildFiles (juce::File::findFiles, false, "Tactivane.settings.*.damaged"); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const auto& f : copies())
            f.deleteFile();
        settings.deleteFile();
        ASSERT_TRUE (settings.create() && settings.appendData (c.bytes.getData(), c.bytes.getSize()));

        const auto run = runAndQuit (errors);
        ASSERT_TRUE (run.ok) << run.errors;
        EXPECT_EQ (run.status, 0) << run.errors;
        const auto aside = copies();
        ASSERT_EQ (aside.size(), 1);
        juce::MemoryBlock kept;
        aside[0].loadFileAsData (kept);
        EXPECT_TRUE (kept == c.bytes);
        EXPECT_TRUE (run.errors.contains ("The file " + settings.getFullPathName() + " is damaged " + c.reason)) << run.errors;
        EXPECT_TRUE (run.errors.contains ("it is kept as " + aside[0].getFileName() + "; the instrument starts on its first sound"))
            << run.errors;
        if (c.stateOnly && ! juce::String (c.reason).contains ("cut off"))
            EXPECT_FALSE (run.errors.contains ("cut off")) << run.errors;

        // The quit stored a whole state again; a file damaged only in its state kept the rest.
        {
            juce::PropertiesFile props (settings, testsupport::settingsFileOptions());
            juce::MemoryBlock stored;
            ASSERT_TRUE (stored.fromBase64Encoding (props.getValue ("filterState")));
            EXPECT_TRUE (HostState::check (stored.getData(), (int) stored.getSize()).wasOk());
            const bool other = juce::String::fromUTF8 (static_cast<const char*> (c.bytes.getData()), (int) c.bytes.getSize()).contains ("\"keep\"");
            EXPECT_EQ (props.getValue ("keep"), c.stateOnly && other ? "me" : "");
        }

        // A second start finds nothing damaged: no second copy, no word.
        const auto again = runAndQuit (errors);
        ASSERT_TRUE (again.ok) << again.errors;
        EXPECT_EQ (again.status, 0) << again.errors;
        EXPECT_EQ (copies().size(), 1);
        EXPECT_FALSE (again.errors.contains ("is damaged")) << again.errors;
    }
}

TEST (Application, QuitThatCannotStoreTheStateSaysSo)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";
    const auto home = testsupport::testHome();
    const auto config = home.getChildFile (".config");
    const auto settings = config.getChildFile ("Tactivane.settings");
    const auto errors = home.getChildFile ("readonly-errors.txt");
    config.createDirectory();
    settings.deleteFile();
    ASSERT_TRUE (config.setReadOnly (true, false));
    const auto run = runAndQuit (errors, true);
    config.setReadOnly (false, false);
    if (! run.ok && run.errors == "not started")
        GTEST_SKIP() << "children cannot be started without privileges here";
    ASSERT_TRUE (run.ok) << run.errors;
    EXPECT_EQ (run.status, 1) << run.errors;
    EXPECT_TRUE (run.errors.contains ("The instrument's state was not stored: " + settings.getFullPathName() + " could not be written"))
        << run.errors;
    EXPECT_FALSE (settings.exists());
}
