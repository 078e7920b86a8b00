// The application shell's factory: JUCE's standalone wrapper asks for the processor here.
#include "app/PluginEntry.h"
#include "instrument/PluginProcessor.h"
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
    auto* processor = new OndavellProcessor();
    // The saved colour style, applied once per process before any editor exists.
    Styles::auDemarrage();
    processor->writesSettings = true;   // the application's own processor keeps dnaOn in the settings
    if (auto step = std::exchange (nextStartupStep(), nullptr))
        processor->startupStep = [processor, step = std::move (step)] { step (*processor); };
    return processor;
}
