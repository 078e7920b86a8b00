// The application shell's factory: JUCE's standalone wrapper asks for the processor here.
#include "app/processor/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new OndavellProcessor();
    processor->writesSettings = true;   // the application's own processor keeps dnaOn in the settings
    return processor;
}
