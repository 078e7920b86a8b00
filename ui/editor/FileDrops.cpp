// Files dropped on the window.
#include "ui/editor/FileDrops.h"
#include "ui/editor/BankPanels.h"
#include "ui/editor/StatusLine.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/InstrumentService.h"
#include "instrument/SamplerSide.h"
#include "ui/sampler/SamplerPage.h"

namespace
{
bool endsWith (const juce::String& path, const char* extension)
{
    return path.endsWithIgnoreCase (extension);
}
} // namespace

bool FileDrops::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& f : files)
        if (endsWith (f, ".sf2") || endsWith (f, ".xml"))
            return true;
    return false;
}

void FileDrops::filesDropped (const juce::StringArray& files, SamplerPage& samplerPage)
{
    // One file of the drop: the first SoundFont, else the first preset file.
    for (const auto& f : files)
        if (endsWith (f, ".sf2"))
        {
            loadDroppedSoundFont (juce::File (f), samplerPage);
            return;
        }
    for (const auto& f : files)
        if (endsWith (f, ".xml"))
        {
            parts.service.loadPresetFromFile (juce::File (f));
            return;
        }
}

void FileDrops::loadDroppedSoundFont (const juce::File& file, SamplerPage& samplerPage)
{
    const SamplerSide sampler (parts.processor);
    const int layer = juce::jlimit (0, 3, sampler.editLayer.load());
    auto& engine = sampler.samplerLayers[(size_t) layer];
    juce::String error;
    if (! engine.loadSF2 (file, error))
    {
        parts.status.show ("Error: " + error);
        return;
    }
    engine.adopterEnveloppeDesZones();
    samplerPage.bankLoaded (layer);
    // A new bank: both panels' filters back to "All", their lists re-read with the layer's
    // preset, the layer switched on, the status line naming the layer and the file.
    parts.bankPanels.onBankReplaced (layer);
}
