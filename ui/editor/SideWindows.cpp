// The full editor's side of things around the pages: the pages shown by name, the wiring of the
// side windows (detached tabs, INFO, MATRIX: ui/editor/SideWindowManager) and of the layer menu,
// the key shortcuts and the component inspector; the whole-instrument service's hooks into the
// pages, the macro face kept in step with the current preset and the layer library folder.
#include "ui/editor/PluginEditor.h"
#include "ui/editor/FrameTooltips.h"
#include "ui/bank/PresetBrowserPanel.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/SamplerSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/EcouteHote.h"
#include "instrument/operations/Resets.h"
#include "core/settings/PluginSettings.h"

void OndavellEditor::construireFenetres()
{
    frameButtons.popOut.setTooltip ("Pop out the current tab into its own floating window");
    frameButtons.popOut.onClick = [this] { detachTab (currentTab); };
    sideWindows.onTabWindowClosed = [this] (int n) { reattachTab (n); };
    frameButtons.info.setTooltip ("Open a small window beside the plugin: it explains the knob or button under the mouse");
    frameButtons.info.onClick = [this] { sideWindows.showInfo (frameButtons.info.getToggleState(), *this); };
    sideWindows.onInfoClosed = [this] { frameButtons.info.setToggleState (false, juce::dontSendNotification); };
    frameButtons.matrix.setTooltip (juce::CharPointer_UTF8 ("Matrice de modulation g\xc3\xa9n\xc3\xa9rale (Source \xe2\x86\x92 Destination)"));
    frameButtons.matrix.onClick = [this] { sideWindows.showMatrix (frameButtons.matrix.getToggleState()); };
    sideWindows.onMatrixClosed = [this] { frameButtons.matrix.setToggleState (false, juce::dontSendNotification); };
    // The MOD page edits the same LFO and envelope records: it re-reads them after an edit here.
    sideWindows.getRoutingPage().onModulationEdited = [this]
    {
        for (auto& page : pages)
            if (page->getPageName() == "mod")
                page->refreshFromState();
    };

    auto& sampler = getSamplerPage().layerBar;
    auto& synth = getSynthPage().layerBar;
    layerMenu = std::make_unique<LayerMenu> (processor);
    layerMenu->fallbackAnchor = &getSamplerPage().layerPresetBar;
    std::array<juce::Component*, 4> samplerButtons {}, synthButtons {};
    for (size_t i = 0; i < 4; ++i)
    {
        samplerButtons[i] = &sampler.layerButtons[i];
        synthButtons[i] = &synth.layerButtons[i];
    }
    layerMenu->attach (samplerButtons, synthButtons);
    layerMenu->onStatus = [this] (const juce::String& text) { statusLine.show (text); };
    // The pages re-read the replaced layer; pages bound to the edited layers read it through the
    // processor, so the refresh re-points them.
    auto reread = [this, &sampler, &synth] (int)
    {
        refreshAllFromState (true);
        const EditingSide editing (processor);
        sampler.switchEditLayer (editing.editLayer.load());
        synth.switchEditLayer (editing.editSynthLayer.load());
    };
    layerMenu->onLayerReplaced = reread;
    layerMenu->resetPair = [this] (int n) { Resets::resetLayer (processor, n); };
    layerMenu->onLayerReset = reread;
}

void OndavellEditor::detachTab (int n)
{
    if (n < 0 || n >= (int) pages.size() || sideWindows.isDetached (n) || ! pages[(size_t) n]->isDetachable())
        return;
    sideWindows.detach (n, *pages[(size_t) n], pageRows()[(size_t) n].windowTitle);
    tabStrip.setDetached (n, true);

    if (n == currentTab)
    {
        for (int t = 0; t < (int) pages.size(); ++t)
            if (! sideWindows.isDetached (t))
            {
                switchTab (t);
                return;
            }
        switchTab (0);
    }
    else
        resized();
}

void OndavellEditor::reattachTab (int n)
{
    if (n < 0 || n >= (int) pages.size() || ! sideWindows.isDetached (n))
        return;
    sideWindows.reattach (n, *pages[(size_t) n], content);
    tabStrip.setDetached (n, false);
    switchTab (n);
}

void OndavellEditor::ouvrirRouting()
{
    frameButtons.matrix.setToggleState (true, juce::dontSendNotification);
    sideWindows.showMatrix (true);
}
