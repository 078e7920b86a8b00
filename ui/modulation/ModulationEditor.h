#pragma once
#include "core/modulation/ModEnvData.h"
#include "core/modulation/ModLfoData.h"
#include "ui/modulation/EnvelopePanel.h"
#include "ui/modulation/LfoPanel.h"
#include <array>
#include <functional>
#include <memory>

/** The MOD tab: eight tab buttons over the pages of the four global modulation envelopes and the
    four global LFOs, one page shown at a time. The pages edit working copies held here; after
    each edit the owner is told the modulator's index and copies that whole record into the
    processor. The owner refreshes the copies from the processor and re-syncs the pages, which
    calls neither callback. Thread: message. */
class ModulationEditor : public juce::Component
{
public:
    ModulationEditor();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows tab i (0..3 envelopes, 4..7 LFOs) and switches its button on. */
    void showTab (int i);
    /** Re-reads the eight working copies into their pages; calls neither callback. */
    void syncAllFromData();

    ModEnvData envs[4];
    ModLfoData lfos[4];
    std::function<void (int)> onLfoChanged;
    std::function<void (int)> onEnvChanged;
    std::unique_ptr<EnvelopePanel> envPanels[4];
    std::unique_ptr<LfoPanel> lfoPanels[4];
    std::array<juce::TextButton, 8> tabs;
    juce::Label separator;
    int currentTab = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationEditor)
};
