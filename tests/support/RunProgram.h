#pragma once
#include <juce_core/juce_core.h>

namespace testsupport
{
struct ProgramRun { int exitCode; juce::String output; };

/** Runs a program with its arguments (no shell) and returns its exit code and its standard output
    and error; exit code -1 when it cannot start. Waits up to a minute. */
inline ProgramRun runProgram (const juce::String& binary, const juce::StringArray& args)
{
    juce::StringArray cmd { binary };
    cmd.addArray (args);
    juce::ChildProcess p;
    if (! p.start (cmd, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, {} };
    auto out = p.readAllProcessOutput();
    p.waitForProcessToFinish (60000);
    return { (int) p.getExitCode(), out };
}
} // namespace testsupport
