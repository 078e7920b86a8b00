/*
 * Starts real child processes through ProcessusEnfant and checks what comes back: arguments, both
 * output streams, exit code, time limit, output cap and the stop at destruction. The children are
 * mostly small shell scripts that script() writes to the temporary folder, so a POSIX shell is
 * needed. The last test covers the choice of the assistant's path, which depends on a plugin
 * setting and on files on disk.
 */
#include "core/system/ProcessusEnfant.h"
#include "core/settings/PluginSettings.h"
#include <gtest/gtest.h>

namespace
{
juce::File script (const juce::String& name, const juce::String& body)
{
    const auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    f.replaceWithText ("#!/bin/sh\n" + body + "\n", false, false, "\n");
    f.setExecutePermission (true);
    return f;
}

/** True when the process is gone (or only a zombie nobody has reaped yet). */
bool gone (int pid)
{
    // The state letter follows the command name, which stands in brackets and may itself hold a
    // bracket, so the text is cut after the last one: "42 (sleep) Z 1" leaves "Z 1".
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    return stat.isEmpty() || stat.fromLastOccurrenceOf (")", false, false).trim().startsWith ("Z");
}
} // namespace

TEST (ProcessusEnfant, EmptyArgumentsArriveAndStderrIsKeptApart)
{
    // The brackets make an empty argument visible as "[]". "$(touch x)" must come back as plain
    // text, which shows that no shell expanded it on the way.
    const auto s = script ("args.sh", "for a in \"$@\"; do printf '[%s]' \"$a\"; done; echo oops >&2; exit 3");
    ProcessusEnfant::Options apart;
    apart.stderrApart = true;
    const auto r = ProcessusEnfant::run ({ s.getFullPathName(), "", "b c", "$(touch x)" }, apart);
    ASSERT_TRUE (r.started);
    EXPECT_EQ (r.output, "[][b c][$(touch x)]");
    EXPECT_EQ (r.errors, "oops\n");
    EXPECT_EQ (r.exitCode, 3);
    const auto joined = ProcessusEnfant::run ({ s.getFullPathName(), "a" }, {});
    EXPECT_EQ (joined.output, "[a]oops\n");
    EXPECT_FALSE (ProcessusEnfant::run ({ "/nonexistent/program" }, {}).started);
}

TEST (ProcessusEnfant, ASilentChildEndsAtTheLimitWithItsGroup)
{
    const auto pidFile = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("grandchild.pid");
    pidFile.deleteFile();
    // The shell prints nothing and waits for a background sleep. That sleep is the grandchild:
    // ending the shell alone would leave it running.
    const auto s = script ("silent.sh", "sleep 30 &\necho $! > '" + pidFile.getFullPathName() + "'\nwait");
    ProcessusEnfant::Options limit;
    limit.timeoutMs = 1000;
    const auto start = juce::Time::getMillisecondCounter();
    const auto r = ProcessusEnfant::run ({ s.getFullPathName() }, limit);
    const auto took = juce::Time::getMillisecondCounter() - start;
    EXPECT_TRUE (r.timedOut);
    EXPECT_EQ (r.exitCode, -1);
    EXPECT_GE (took, 900u);
    // Far below the 30 seconds of the sleep, so run() cannot have waited for it to end by itself.
    EXPECT_LT (took, 10000u);
    const int grandchild = pidFile.loadFileAsString().trim().getIntValue();
    ASSERT_GT (grandchild, 0);
    bool isGone = false;
    // The end of the process may show a little late, so it is polled for about a second.
    for (int i = 0; i < 100 && ! (isGone = gone (grandchild)); ++i)
        juce::Thread::sleep (10);
    EXPECT_TRUE (isGone);
}

TEST (ProcessusEnfant, OutputStopsAtTheCap)
{
    ProcessusEnfant::Options cap;
    cap.maxBytes = 1024 * 1024;
    const auto r = ProcessusEnfant::run ({ "head", "-c", "5000000", "/dev/zero" }, cap);
    EXPECT_TRUE (r.capped);
    // Exactly 1048576 of the 5000000 bytes are kept, zero bytes included.
    EXPECT_EQ (r.output.size(), cap.maxBytes);
}

TEST (ProcessusEnfant, AWorkerIsStoppedAndJoinedWithItsOwner)
{
    // Declared outside the block because the callback writes to it while the child is being
    // destroyed.
    std::atomic<bool> stopped { false };
    {
        ProcessusEnfant child;
        child.lancer ({ "sleep", "30" }, {}, [&] (ProcessusEnfant::Result r) { stopped = r.stopped; });
        juce::Thread::sleep (100);
    }
    EXPECT_TRUE (stopped);
}

TEST (ProcessusEnfant, TheAssistantSettingComesFirst)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto local = home.getChildFile (".local/bin/claude");
    local.getParentDirectory().createDirectory();
    local.replaceWithText ("#!/bin/sh\n");
    if (! juce::File ("/usr/local/bin/claude").existsAsFile() && ! juce::File ("/opt/homebrew/bin/claude").existsAsFile())
        EXPECT_EQ (ProcessusEnfant::assistant(), local.getFullPathName());
    ASSERT_TRUE (PluginSettings::setValeur ("assistantChemin", "/opt/x/claude"));
    EXPECT_EQ (ProcessusEnfant::assistant(), "/opt/x/claude");
    // A setting that is present but empty gives no assistant, even with the local file there. That
    // is why the cleanup removes the attribute instead of emptying it.
    ASSERT_TRUE (PluginSettings::setValeur ("assistantChemin", ""));
    EXPECT_EQ (ProcessusEnfant::assistant(), "");
    PluginSettings::modifier ([] (juce::XmlElement& e) { e.removeAttribute ("assistantChemin"); });
    local.deleteFile();
}
