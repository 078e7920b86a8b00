// The whole-instrument service's hooks into the frame's parts.
#include "ui/editor/ServiceHooks.h"
#include "ui/editor/BankPanels.h"
#include "ui/editor/MacroFace.h"
#include "ui/editor/PresetBarLinks.h"
#include "ui/editor/StatusLine.h"
#include "instrument/InstrumentService.h"
#include "online/Illustration.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"

namespace
{
const char* const resetTooltip =
    "Erase everything: L1-L4 SF2s + synth params, FX, ADSR, LFO/env, mod routings, arpeggiator and routing matrix "
    "back to defaults. All samplers and synths end up disabled except Synth L1.";
} // namespace

// Fills the service's callbacks in one pass. The handlers hold references to both pages and to
// this object, so all of these must live as long as the service can still call back. A second call
// replaces the handlers of the first.
void ServiceHooks::connect (juce::Button& resetAll, SamplerPage& sampler, SynthPage& synth, std::function<void (bool)> refreshAllFromState)
{
    auto& service = parts.service;
    resetAll.setTooltip (resetTooltip);
    resetAll.setEnabled (true);
    // The local reference is captured by reference, which binds to the service itself, so the
    // handler stays valid after connect returns.
    resetAll.onClick = [&service] { service.confirmResetAll(); };

    service.setAsks (&parts.asks);
    service.onStatus = [this] (const juce::String& text) { parts.status.show (text); };
    // The MOD page edits working copies: the processor takes them before the state is read.
    service.switchEditLayer = [&sampler, &synth] (bool onSynth, int layer)
    {
        (onSynth ? synth.layerBar : sampler.layerBar).switchEditLayer (layer);
    };
    // The callback is copied here and again into instrumentReset below, so the caller's own copy
    // may go.
    service.stateReloaded = refreshAllFromState;
    service.instrumentReset = [this, refreshAllFromState] (bool newPreset)
    {
        // The pages re-read the state on each reset, and the preset list follows; the macro face
        // changes only for a new preset.
        refreshAllFromState (true);
        parts.bankPanels.refreshPresetList();
        if (newPreset)
        {
            // The artwork is emptied before the face is shown again, so the picture set for the
            // previous preset is not carried over.
            parts.macroFace.artwork = {};
            parts.macroFace.showIn (parts.macroPanel);
        }
    };
    service.presetSaved = [this] (const juce::File&) { parts.bankPanels.refreshMyPresets(); };
    service.presetMetaChanged = [this] (const juce::File& file) { parts.barLinks.updateMacroBackgroundForPreset (file); };
    service.renderPreview = [this] (const juce::File& preset, int slot) { parts.bankPanels.renderPreview (preset, slot); };
    service.installArtwork = [] (const juce::File& presets, const juce::String& name, const juce::File& picture)
    {
        return Illustration::poser (presets, name, picture);
    };
}
