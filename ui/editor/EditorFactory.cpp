// The processor's editor is made here, on the editor's floor, so the instrument never includes it.
#include "instrument/PluginProcessor.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/style/Styles.h"

juce::AudioProcessorEditor* OndavellProcessor::createEditor()
{
    // The saved colour style, applied once per process before the first editor exists.
    Styles::auDemarrage();
    return new FacadeEditor (*this);
}
