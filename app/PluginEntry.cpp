// The application shell's factory: JUCE's standalone wrapper asks for the processor here.
#include "app/processor/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OndavellProcessor();
}
