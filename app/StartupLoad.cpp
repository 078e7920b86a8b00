#include "app/StartupLoad.h"
#include "app/StandardOutput.h"
#include "instrument/document/HostState.h"

bool chargerAuDemarrage (OndavellProcessor& processor, const juce::String& path)
{
    juce::String reason;
    if (! HostState::loadAtStart (processor, juce::File::getCurrentWorkingDirectory().getChildFile (path), reason))
    {
        dire ("status: Invalid preset file");
        dire (reason);
        return false;
    }
    return true;
}
