// A damaged settings file (or stored state) is kept aside and reported before the application
// writes over it; a quit that cannot store the state says so and fails.
#include "AppRunSupport.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/HostState.h"
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <linux/securebits.h>
#include <thread>

namespace
{
juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

/** A sound settings file: a whole stored state and one other setting. */
juce::MemoryBlock soundSettings (const juce::File& settings, juce::MemoryBlock& blob)
{
    settings.deleteFile();
    OwnedProcessor p { ProcessorMode::privateRender };
    HostState::save (*p, blob);
    juce::PropertiesFile props (settings, settingsOptions());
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
    return { quit, WIFEXITED (status) ? WEXITSTATUS (status) : -1, errors.loadFileAsString() };
}
} // namespace

TEST (Application, DamagedSettingsAreKeptAsideAndReported)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";
    const auto home = testsupport::testHome();
    const auto settings = home.getChildFile (".config/Tactivane.settings");
    const auto errors = home.getChildFile ("settings-errors.txt");
    settings.getParentDirectory().createDirectory();

    juce::MemoryBlock blob;
    const auto sound = soundSettings (settings, blob);
    juce::MemoryBlock halfState;
    {
        juce::PropertiesFile props (settings, settingsOptions());
        props.setValue ("filterState", juce::MemoryBlock (blob.getData(), blob.getSize() / 2).toBase64Encoding());
        props.saveIfNeeded();
        settings.loadFileAsData (halfState);
    }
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
        { "state cut in half", halfState, true, "(The state is cut off: " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const auto& f : settings.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.damaged"))
            f.deleteFile();
        settings.deleteFile();
        ASSERT_TRUE (settings.create() && settings.appendData (c.bytes.getData(), c.bytes.getSize()));

        const auto run = runAndQuit (errors);
        ASSERT_TRUE (run.ok) << run.errors;
        EXPECT_EQ (run.status, 0) << run.errors;
        const auto aside = settings.getParentDirectory().findChildFiles (juce::File::findFiles, false, "Tactivane.settings.*.damaged");
        ASSERT_EQ (aside.size(), 1);
        juce::MemoryBlock kept;
        aside[0].loadFileAsData (kept);
        EXPECT_TRUE (kept == c.bytes);
        EXPECT_TRUE (run.errors.contains ("The file " + settings.getFullPathName() + " is damaged " + c.reason)) << run.errors;
        EXPECT_TRUE (run.errors.contains ("it is kept as " + aside[0].getFileName())) << run.errors;

        // The quit stored a whole state again; a file damaged only in its state kept the rest.
        juce::PropertiesFile props (settings, settingsOptions());
        juce::MemoryBlock stored;
        ASSERT_TRUE (stored.fromBase64Encoding (props.getValue ("filterState")));
        EXPECT_TRUE (HostState::check (stored.getData(), (int) stored.getSize()).wasOk());
        EXPECT_EQ (props.getValue ("keep"), c.stateOnly ? "me" : "");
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
