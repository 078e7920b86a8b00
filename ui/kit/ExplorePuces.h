#pragma once
#include "ui/kit/MoogEnginePresetBar.h"
#include "ui/kit/PresetExplorer.h"

/** The chip row above a preset explorer whose bar has model chips: "ALL" (every model's presets)
    and one chip per model, one of them on; choosing one sets the bar's `selectedChip` and has the
    explorer read its files again. Owns the explorer, shown under the row. Thread: message. */
class MoogEnginePresetBar::ExplorePuces : public juce::Component
{
public:
    ExplorePuces (MoogEnginePresetBar& bar, std::unique_ptr<PresetExplorer> explorer);
    ~ExplorePuces() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** "ALL", then one chip per model, in the bar's order. */
    juce::OwnedArray<juce::TextButton> chipButtons;
    std::unique_ptr<PresetExplorer> explorer;

private:
    juce::Component::SafePointer<MoogEnginePresetBar> bar;
};
