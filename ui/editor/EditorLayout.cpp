// The full editor's page area (around it: ui/editor/FrameLayout), the 200 ms poll and the pages'
// re-reading of the state.
#include "ui/editor/PluginEditor.h"
#include "ui/editor/FrameTooltips.h"
#include "instrument/EditingSide.h"
#include "instrument/document/DocumentSide.h"
#include "ui/routing/MacroPanel.h"
#include "ui/routing/ModMatrixEditor.h"
#include "ui/synth/SynthPage.h"
#include "ui/routing/RoutingMatrixEditor.h"

void OndavellEditor::resized()
{
    const auto canvas = layout.place (*this);
    if (! canvas)
        return;
    auto area = canvas->pageArea;

    // Page area (a detached tab is laid out in its window, again here as the frame changes; the
    // SAMPLER and SYNTH pages lay their layer bar out at its top).
    if ((size_t) currentTab < pages.size() && ! sideWindows.isDetached (currentTab))
        pages[(size_t) currentTab]->layoutPage (area);
    for (size_t i = 0; i < pages.size(); ++i)
        if (sideWindows.isDetached ((int) i))
            pages[i]->getPageComponent().resized();

    // The CPU profile, while shown, centred over the whole content and in front of it.
    meters.placeProfile (canvas->width, canvas->height);
}

void OndavellEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! canvasScroll.wheel (wheel))
        juce::AudioProcessorEditor::mouseWheelMove (e, wheel);
}

// ---- The 200 ms poll and the pages' re-reading after a whole-state change ----
bool OndavellEditor::frameTick()
{
    // Flags changed elsewhere (mixer strips, a loaded preset) show within one tick.
    for (auto& page : pages)
        page->pollState();
    const bool changed = EditingSide (processor).stateChangeCounter.load() != lastSeenStateCounter;
    if (changed)
        refreshAllFromState (true);
    partSoloMute.refresh();
    statusLine.showDamagedFileNotices();
    return changed;
}

void OndavellEditor::refreshAllFromState (bool updateSynthPresetName)
{
    ++refreshCount;
    for (auto& page : pages)
        page->refreshFromState();
    // The layer pages' chains, which the frame holds.
    layerChains.syncRows();
    if (updateSynthPresetName)
        getSynthPage().showEditedPresetName();
    sideWindows.getRoutingPage().resyncRoutes();
    modMatrixPage->syncFromState();
    macroPanel->refreshFromMacroManager();
    tuningStrip.sync();

    statusLine.reportMissingFiles (processor);
    presetBarLinks.showPlaying();
    lastSeenStateCounter = DocumentSide (processor).stateChangeCounter.load();
    partSoloMute.refresh();
    // Controls a re-read made get their tooltips.
    FrameTooltips::fill (*this);
}
