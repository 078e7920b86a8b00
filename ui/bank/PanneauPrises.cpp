// The bank panel's side of its demo takes: the strip's view of the selected preset, and the take
// preview player the frame's play buttons share.
#include "ui/bank/PresetBrowserPanel.h"
#include "instrument/EcouteHote.h"

DemoTakeStrip::Host PresetBrowserPanel::takesHost()
{
    DemoTakeStrip::Host host;
    host.preset = [this] { return myPresetsPage.selectedFile(); };
    host.ensurePreset = [this] { return myPresetsPage.ensurePresetRowSelected() >= 0 ? myPresetsPage.selectedFile() : juce::File(); };
    host.saveMidiTake = [this] (const juce::File& target) { return saveMidiTake && saveMidiTake (target); };
    host.changed = [this] { updateProperties(); };
    return host;
}

const void* PresetBrowserPanel::previewSource() const
{
    return takePlayer.player != nullptr && takePlayer.player->getOwner() == &takePlayer ? &takePlayer : nullptr;
}

void PresetBrowserPanel::togglePreviewPlay (const juce::File& wav)
{
    takePlayer.togglePlay (wav);
}

void PresetBrowserPanel::renderSlotPreviewAsync (const juce::File& preset, int slot, bool playWhenDone)
{
    takes.renderSlot (preset, slot, playWhenDone ? DemoTakeStrip::RenderMode::play : DemoTakeStrip::RenderMode::quiet);
}
