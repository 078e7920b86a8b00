#pragma once
#include "core/modulation/ModEnvData.h"
#include "core/modulation/ModLfoData.h"
#include "ui/modulation/EnvelopePanel.h"
#include "ui/modulation/LfoPanel.h"
#include "ui/kit/Page.h"
#include <array>
#include <functional>
#include <memory>

/** The MOD tab: eight tab buttons over the pages of the four global modulation envelopes and the
    four global LFOs, one page shown at a time. The pages show and edit the records they are given
    in place (the processor's, in the editor): every control writes its field at once, as the
    audio thread reads it, and the owner is told the modulator's index after each edit. Re-reading
    the records into the pages calls neither callback. Thread: message. */
class ModulationEditor : public juce::Component, public Page
{
public:
    ModulationEditor (std::array<ModEnvData, 4>& envelopes, std::array<ModLfoData, 4>& lfoRecords);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows tab i (0..3 envelopes, 4..7 LFOs) and switches its button on. */
    void showTab (int i);
    /** Re-reads the eight records into their pages; calls neither callback. */
    void syncAllFromData();

    juce::Component& getPageComponent() override { return *this; }
    void refreshFromState() override { syncAllFromData(); }
    /** "env1".."env4", "lfo1".."lfo4" show that modulator; anything else the first envelope. */
    void showSubPage (const juce::String& sub) override;

    std::array<ModEnvData, 4>& envs;
    std::array<ModLfoData, 4>& lfos;
    std::unique_ptr<EnvelopePanel> envPanels[4];
    std::unique_ptr<LfoPanel> lfoPanels[4];
    std::array<juce::TextButton, 8> tabs;
    juce::Label separator;
    int currentTab = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationEditor)
};
