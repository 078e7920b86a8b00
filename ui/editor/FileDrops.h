#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class BankPanels;
class InstrumentService;
class OndavellProcessor;
class SamplerPage;
class StatusLine;

/** The files dropped on the frame: the first SoundFont of a drop goes into the edited sampler
    layer; without one, the first preset file is loaded with the service's loadPresetFromFile.
    Thread: message. */
class FileDrops
{
public:
    /** What a drop acts on; all outlive the drops. */
    struct Parts
    {
        OndavellProcessor& processor;
        InstrumentService& service;
        StatusLine& status;
        BankPanels& bankPanels;
    };
    explicit FileDrops (Parts p) : parts (p) {}

    /** True when a path ends with ".sf2" or ".xml" (any case). */
    static bool isInterestedInFileDrag (const juce::StringArray& files);
    /** Loads one file of the drop; `samplerPage` hears of a SoundFont loaded into its layer. */
    void filesDropped (const juce::StringArray& files, SamplerPage& samplerPage);

private:
    /** A SoundFont into the edited sampler layer: its zones' envelope adopted, both bank panels
        back to "All" and the status line naming the layer and file (or the error). */
    void loadDroppedSoundFont (const juce::File&, SamplerPage&);

    Parts parts;

    JUCE_DECLARE_NON_COPYABLE (FileDrops)
};
