/*
 * Loads a preset file into the processor; a relative path starts from the working directory, and a
 * refusal prints a fixed status line, then the reason.
 */
#include "app/StartupLoad.h"
#include "app/StandardOutput.h"
#include "instrument/document/HostState.h"

bool loadAtStartup (OndavellProcessor& processor, const juce::String& path)
{
    juce::String reason;
    if (! HostState::loadAtStart (processor, juce::File::getCurrentWorkingDirectory().getChildFile (path), reason))
    {
        say ("status: Invalid preset file");
        say (reason);
        return false;
    }
    return true;
}
