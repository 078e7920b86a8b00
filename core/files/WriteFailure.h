#pragma once
#include <juce_core/juce_core.h>

/** Why a write to a folder failed, for writers whose own calls give no reason (the framework's
    XML and properties writers answer true or false): the file system is asked after the failure.
    Thread: any (reads the file system). */
namespace WriteFailure
{
/** "No space left on device" when the file system that holds `target` has less room left than
    `bytesNeeded` (the failed write's temporary file is gone by then, so the room is what the
    write had), "Permission denied" when its folder cannot be written, "Read-only file system"
    for one mounted so; an empty text when none of these explains it. Thread: any. */
juce::String reasonFor (const juce::File& target, juce::int64 bytesNeeded);

/** `what` followed by the reason in parentheses, when there is one. Thread: any. */
juce::String withReason (const juce::String& what, const juce::File& target, juce::int64 bytesNeeded);
} // namespace WriteFailure
