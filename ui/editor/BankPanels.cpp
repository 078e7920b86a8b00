// The editor's two bank panels: the compact SoundFont list and the full-window My presets.
#include "ui/editor/PluginEditor.h"
#include "ui/bank/PresetBrowserPanel.h"
#include "instrument/PluginProcessor.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/EcouteHote.h"
#include "sequencing/MidiFilePlayer.h"

void OndavellEditor::construireBankPanels()
{
    auto* layer = &processor.samplerLayers[(size_t) juce::jlimit (0, 3, processor.editLayer.load())];
    auto fill = [this] (PresetBrowserPanel& panel)
    {
        panel.onPresetChosen = [this] (int index) { onSf2PresetChosen (index); };
        panel.onAuditionNote = [this] (int note, bool on)
        {
            if (on)
                processor.keyboardState.noteOn (1, note, 0.8f);
            else
                processor.keyboardState.noteOff (1, note, 0.0f);
        };
        panel.onUserPresetChosen = [this] (const juce::File& file) { service.loadPresetFromList (file); };
        panel.saveMidiTake = [this] (const juce::File& file) { return service.saveMidiTake (file); };
        panel.getSelectedPresetFile = [this] { return service.currentPresetFile(); };
        // Take previews and the preset bar's preview share the one audition player.
        panel.takePlayer.player = &processor.auditionPlayer;
    };

    bankPanel = std::make_unique<PresetBrowserPanel> (layer);
    bankPanel->setName ("bankPanel");
    bankPanel->topRowHidden = true;
    fill (*bankPanel);
    bankPanel->hideTabs();
    bankPanel->showMyPresets (false);

    browserOverlay = std::make_unique<PresetBrowserPanel> (layer);
    browserOverlay->setName ("browserOverlay");
    browserOverlay->sf2TabHidden = true;
    browserOverlay->fullScreenForm = true;
    browserOverlay->renameOnDoubleClick = false;
    fill (*browserOverlay);
    browserOverlay->onCloseFullScreen = [this] { closeFullScreenBrowser(); };
    browserOverlay->hideTabs();
    browserOverlay->exploreButton.setVisible (true);
    browserOverlay->showMyPresets (true);
    // Over the content and the macro face, hidden until asked for.
    addChildComponent (*browserOverlay);

    setBankPanels (bankPanel.get(), browserOverlay.get());

    // The side panel shows the edited layer's SoundFont list below its header; its enlarge icon
    // and both explorers' SoundFont and site links open the full-window panel.
    presetsPanel.setContenu (bankPanel.get());
    presetsPanel.onAgrandir = [this] { openFullScreenBrowser(); };
    for (auto* n : { &presetsPanel.navigateur, &soundBrowserHost.soundBrowser })
    {
        n->ouvrirSF2 = [this] { openFullScreenBrowser(); };
        // The site entry exists only when a catalogue site root is set.
        if (PresetBrowserPanel::cloudAvailable())
            n->ouvrirCloud = [this] { openFullScreenBrowser(); browserOverlay->showCloud(); };
    }

    // The edit layer changes: both panels follow it, the side one selects its current preset.
    layerBars.samplerPages.bankPanels = [this] (int n)
    {
        for (auto* panel : { bankPanelView, overlayView })
            if (panel != nullptr)
                panel->setEngine (&processor.samplerLayers[(size_t) juce::jlimit (0, 3, n)]);
    };
    layerBars.samplerPages.bankSelection = [this] (int)
    {
        if (bankPanelView != nullptr)
            selectionnerPresetCourant (*bankPanelView);
    };
}

void OndavellEditor::closeFullScreenBrowser()
{
    browserOverlayShown = false;
    if (browserOverlay != nullptr)
        browserOverlay->setVisible (false);
}
