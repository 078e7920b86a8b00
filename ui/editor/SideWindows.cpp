// The full editor's side of things around the pages: the pages shown by name, the wiring of the
// side windows (detached tabs, INFO, MATRIX: ui/editor/SideWindowManager) and of the layer menu,
// the key shortcuts and the component inspector; the whole-instrument service's hooks into the
// pages, the macro face kept in step with the current preset and the layer library folder.
#include "ui/editor/PluginEditor.h"
#include "ui/editor/FrameTooltips.h"
#include "core/events/EditCounter.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/bank/PresetBrowserPanel.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/SamplerSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/EcouteHote.h"
#include "instrument/operations/Resets.h"
#include "core/settings/PluginSettings.h"
#include "online/Illustration.h"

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
    layerMenu->onStatus = [this] (const juce::String& text) { statusLabel.setText (text, juce::dontSendNotification); };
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

// ---- Pages shown by name (--page) ----
bool OndavellEditor::afficherPage (const juce::String& name)
{
    // Whatever the page opened (an overlay, a call-out, a panel) gets its tooltips once shown.
    const juce::ScopeGuard tooltipsOfWhatShows { [this] { FrameTooltips::fill (*this); } };
    if (name == "routing")
    {
        ouvrirRouting();
        return true;
    }
    if (! nomsDePages().contains (name))
        return false;
    // Another page shows: the full-window bank panel and the explorer go away.
    if (! name.startsWith ("bank/"))
        bankPanels.closeFullScreenBrowser();
    if (! name.startsWith ("explorer"))
        soundBrowserHost.setVisible (false);
    if (name == "simple")
    {
        if (fullView)
            basculerVue();
        return true;
    }
    if (! fullView)
        basculerVue();
    if (name == "bank" || name == "bank/edit")
    {
        // The SAMPLER tab, whose side panel holds the SoundFont list.
        afficherPage ("sampler");
        auto* bankPanel = bankPanels.getBankPanel();
        if (name == "bank/edit" && bankPanel != nullptr && ! bankPanel->sf2Page.getRowTable().empty())
        {
            bankPanel->sf2Page.clickRow (0, 10);
            bankPanel->sf2Page.openEditPopup();
        }
        return true;
    }
    if (name == "bank/full" || name == "bank/detail")
    {
        bankPanels.openFullScreenBrowser();
        // The detail of the first of the user's presets.
        auto* browserOverlay = bankPanels.getBrowserOverlay();
        if (name == "bank/detail" && browserOverlay != nullptr)
        {
            browserOverlay->myPresetsPage.syncMyDetail (0, false);
            browserOverlay->myPresetsPage.setDetailOpen (true);
        }
        return true;
    }
    if (name == "bar/packs")
    {
        presetBar.openPackBrowser();
        return true;
    }
    if (name == "bar/settings")
    {
        // Inside the window, so that a screenshot of the page shows it.
        presetBar.openSettings (this);
        return true;
    }
    if (name == "explorer" || name == "explorer/tags")
    {
        explorerLinks.ouvrirExplore (getLocalBounds());
        if (name == "explorer/tags")
            soundBrowserHost.soundBrowser.chipPanel.ouvrirPuces (2);
        return true;
    }
    if (name == "presets" || name == "presets/folded")
    {
        // The SAMPLER tab's first face holds the panel.
        switchTab (0);
        getSamplerPage().switchSubTab (0);
        presetsPanel.setPlie (name == "presets/folded", false);
        return true;
    }
    if (name == "perf")
    {
        // The profile over the tab shown.
        showPerfPanel (true);
        return true;
    }
    if (name == "microtonal")
    {
        // The tuning strip opens under the page shown.
        if (! frameButtons.microtonal.getToggleState())
            frameButtons.microtonal.setToggleState (true, juce::sendNotificationSync);
        return true;
    }
    const auto pageName = name.upToFirstOccurrenceOf ("/", false, false);
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->getPageName() == pageName)
        {
            pages[i]->showSubPage (name.fromFirstOccurrenceOf ("/", false, false));
            switchTab ((int) i);
        }
    return true;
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

// ---- The editor's key shortcuts and the component inspector ----
bool OndavellEditor::keyPressed (const juce::KeyPress& key)
{
    EditCounter::bump();
    const auto mods = key.getModifiers();
    // The key code, not the text: with Ctrl held the text may be a control character.
    const auto letter = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode());
    // Escape closes the full-size sound explorer when it is open.
    if (key.isKeyCode (juce::KeyPress::escapeKey) && soundBrowserHost.isVisible())
    {
        if (soundBrowserHost.soundBrowser.fermer)
            soundBrowserHost.soundBrowser.fermer();
        return true;
    }
    // Escape closes the full-window bank panel while it shows.
    if (key == juce::KeyPress::escapeKey && ! mods.isAnyModifierKeyDown() && bankPanels.isBrowserOverlayShown())
    {
        bankPanels.closeFullScreenBrowser();
        return true;
    }
    if (letter == 'i' && mods.isCommandDown() && ! mods.isShiftDown() && ! mods.isAltDown())
    {
        showInspector();
        return true;
    }
    if (letter == 'z' && mods.isCommandDown())
    {
        // While COMPARE is on either key brings the edit back; otherwise undo or redo.
        presetBar.pasHistorique (mods.isShiftDown() ? +1 : -1);
        return true;
    }
    if (letter == 'b' && mods.isCommandDown() && mods.isAltDown())
    {
        if (auto* midi = dynamic_cast<MidiPageEditor*> (&getPage (currentTab)))
            // On the MIDI tab it folds or unfolds the takes column.
            midi->setTakesFolded (! midi->takesFolded);
        else
            // Elsewhere it folds or unfolds the presets panel.
            presetsPanel.setPlie (! presetsPanel.estPlie());
        return true;
    }
    return false;
}

void OndavellEditor::showInspector()
{
    if (inspector == nullptr)
    {
        juce::Component::SafePointer<OndavellEditor> self (this);
        inspector = std::make_unique<InspecteurComposants> (*this);
        // Only its own close button deletes it, on a later turn of the message loop.
        inspector->onClose = [self]
        {
            juce::MessageManager::callAsync ([self]
            {
                if (self != nullptr)
                    self->inspector.reset();
            });
        };
    }
    inspector->montrer();
    inspector->setInspection (true);
}

namespace
{
const char* const resetTooltip =
    "Erase everything: L1-L4 SF2s + synth params, FX, ADSR, LFO/env, mod routings, arpeggiator and routing matrix "
    "back to defaults. All samplers and synths end up disabled except Synth L1.";
} // namespace

void OndavellEditor::construirePresets()
{
    frameButtons.resetAll.setTooltip (resetTooltip);
    frameButtons.resetAll.setEnabled (true);
    frameButtons.resetAll.onClick = [this] { service.confirmResetAll(); };

    service.setAsks (&dialogAsks);
    service.onStatus = [this] (const juce::String& text) { statusLabel.setText (text, juce::dontSendNotification); };
    // The MOD page edits working copies: the processor takes them before the state is read.
    service.switchEditLayer = [this] (bool synth, int layer)
    {
        (synth ? getSynthPage().layerBar : getSamplerPage().layerBar).switchEditLayer (layer);
    };
    service.stateReloaded = [this] (bool updateSynthPresetName) { refreshAllFromState (updateSynthPresetName); };
    service.instrumentReset = [this] (bool newPreset)
    {
        refreshAllFromState (true);
        bankPanels.refreshPresetList();
        if (newPreset)
        {
            macroFace.artwork = {};
            macroFace.showIn (macroPanel);
        }
    };
    service.presetSaved = [this] (const juce::File&) { bankPanels.refreshMyPresets(); };
    service.presetMetaChanged = [this] (const juce::File& file) { updateMacroBackgroundForPreset (file); };
    service.renderPreview = [this] (const juce::File& preset, int slot) { bankPanels.renderPreview (preset, slot); };
    service.installArtwork = [] (const juce::File& presets, const juce::String& name, const juce::File& picture)
    {
        return Illustration::poser (presets, name, picture);
    };
}

void OndavellEditor::updateMacroBackgroundForPreset (const juce::File& presetFile)
{
    macroFace.readFrom (presetFile);
    macroFace.showIn (macroPanel);
}

void OndavellEditor::layerLibraryFolderChanged()
{
    getSamplerPage().layerPresetBar.setLibraryFolder (PluginSettings::getLayerLibraryFolder());
}
