// The application shell's factory: JUCE's standalone wrapper asks for the processor here.
#include "app/PluginEntry.h"
#include "instrument/DriverSide.h"
#include "instrument/OwnedProcessor.h"
#include "ui/style/Styles.h"
#include <utility>

namespace
{
std::function<void (OndavellProcessor&)>& nextStartupStep()
{
    static std::function<void (OndavellProcessor&)> step;
    return step;
}
} // namespace

void setNextStartupStep (std::function<void (OndavellProcessor&)> step)
{
    nextStartupStep() = std::move (step);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    OwnedProcessor owned;
    OndavellProcessor& processor = *owned;
    // The saved colour style, applied once per process before any editor exists.
    Styles::auDemarrage();
    DriverSide driver (processor);
    driver.writesSettings = true;   // the application's own processor keeps dnaOn in the settings
    if (auto step = std::exchange (nextStartupStep(), nullptr))
        driver.startupStep = [&processor, step = std::move (step)] { step (processor); };
    return owned.release();
}
