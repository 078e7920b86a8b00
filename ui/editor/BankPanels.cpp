// The frame's two bank panels: the compact SoundFont list and the full-window My presets.
#include "ui/editor/BankPanels.h"
#include "ui/bank/PresetBrowserPanel.h"
#include "instrument/InstrumentService.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/SamplerSide.h"
#include "instrument/EcouteHote.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/EditingSide.h"
#include "instrument/SoundEngines.h"
#include "ui/editor/StatusLine.h"
#include "ui/explorer/NavigateurHote.h"
#include "ui/explorer/PanneauPresets.h"
#include "ui/sampler/SamplerPage.h"
#include "instrument/PlayingSound.h"

// Builds two preset browser panels on the edited sampler layer and routes their callbacks to the
// service, the keyboard state and the shared audition player. build must come before connect,
// which supplies the page and status line that preset choices need. Later calls go through
// bankPanelView and overlayView, which can be null or point to panels held elsewhere, while the
// unique_ptrs own what build made. Replaced banks and added presets both pass through
// refreshPresetList, which re-points the panels, re-reads them and then restores the selection.
BankPanels::BankPanels (OndavellProcessor& p, InstrumentService& s) : processor (p), service (s) {}

BankPanels::~BankPanels() = default;

void BankPanels::build (juce::Component& w)
{
    window = &w;
    const SamplerSide sampler (processor);
    // The edited layer is read once here; later changes reach the panels through followLayer or
    // refreshPresetList. The clamp keeps the index in 0-3, so a stored 5 would give layer 3.
    auto* layer = &sampler.samplerLayers[(size_t) juce::jlimit (0, 3, sampler.editLayer.load())];
    // Both panels get the same callbacks. These capture `this`, which owns the panels, and not the
    // local lambda, which ends with build.
    auto fill = [this] (PresetBrowserPanel& panel)
    {
        panel.onPresetChosen = [this] (int index) { onSf2PresetChosen (index); };
        panel.onAuditionNote = [this] (int note, bool on)
        {
            auto& keyboardState = SamplerSide (processor).keyboardState;
            if (on)
                keyboardState.noteOn (1, note, 0.8f);
            else
                keyboardState.noteOff (1, note, 0.0f);
        };
        panel.onUserPresetChosen = [this] (const juce::File& file) { service.loadPresetFromList (file); };
        panel.saveMidiTake = [this] (const juce::File& file) { return service.takes().saveMidiTake (file); };
        panel.getSelectedPresetFile = [this] { return service.currentPresetFile(); };
        // Take previews and the preset bar's preview share the one audition player.
        panel.takePlayer.player = &FrontPanelSide (processor).auditionPlayer;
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
    w.addChildComponent (*browserOverlay);

    // The views are raw pointers to what the unique_ptrs own, so they must be set again whenever
    // those panels are replaced.
    setBankPanels (bankPanel.get(), browserOverlay.get());
}

void BankPanels::connect (PanneauPresets& presetsPanel, NavigateurHote& soundBrowserHost, SamplerPage& page, StatusLine& statusLine)
{
    // Only the addresses of the page and the status line are kept, so both must outlive the calls
    // made through this object and its callbacks.
    samplerPage = &page;
    status = &statusLine;
    onListsRefreshed = [&page] { page.samplerPage.refreshFromEngine(); };
    // The side panel shows the edited layer's SoundFont list below its header; its enlarge icon
    // and both explorers' SoundFont and site links open the full-window panel.
    presetsPanel.setContent (getBankPanel());
    presetsPanel.onAgrandir = [this] { openFullScreenBrowser(); };
    for (auto* n : { &presetsPanel.navigateur, &soundBrowserHost.soundBrowser })
    {
        n->ouvrirSF2 = [this] { openFullScreenBrowser(); };
        // The site entry shows while a catalogue site root is set (the explorers follow the setting).
        n->ouvrirCloud = [this] { openFullScreenBrowser(); getBrowserOverlay()->showCloud(); };
    }

    // The edit layer changes: both panels follow it, the side one selects its current preset.
    auto& followers = page.followers;
    followers.bankPanels = [this] (int n) { followLayer (n); };
    // The layer number is ignored: the selection reads the processor's edit layer, which must
    // therefore already hold the new value when this follower runs.
    followers.bankSelection = [this] (int) { selectCurrentPreset(); };
}

void BankPanels::onSf2PresetChosen (int presetIndex)
{
    // connect sets the page and the status line together, so this one test also covers the
    // unguarded use of `status` below.
    if (samplerPage == nullptr)
        return;
    const EditingSide editing (processor);
    const int layer = juce::jlimit (0, 3, editing.editLayer.load());
    const auto& engine = SoundEngines (processor).samplerLayers[(size_t) layer];
    // The negative test comes first, so the cast to size_t never sees a negative index. With three
    // presets, 0 to 2 pass and 3 is ignored.
    if (presetIndex < 0 || (size_t) presetIndex >= engine.parser.presets.size())
        return;
    // The switch comes before the notifications: it returns the name for the status line, and the
    // followers then run with the new preset in place.
    const auto name = editing.switchSamplerPreset (layer, presetIndex);
    status->show ("Preset: " + name);
    if (auto& switched = samplerPage->followers.presetSwitched)
        switched (layer);
    // The bars name the preset the player chose.
    if (onPlayingChanged)
        onPlayingChanged();
}

void BankPanels::followLayer (int n)
{
    for (auto* panel : { bankPanelView, overlayView })
        if (panel != nullptr)
            panel->setEngine (&SamplerSide (processor).samplerLayers[(size_t) juce::jlimit (0, 3, n)]);
}

void BankPanels::selectCurrentPreset()
{
    if (bankPanelView != nullptr)
        selectCurrentPreset (*bankPanelView);
}

void BankPanels::refreshMyPresets()
{
    for (auto* panel : { bankPanelView, overlayView })
        if (panel != nullptr)
            panel->refreshMyPresets();
}

void BankPanels::renderPreview (const juce::File& preset, int slot)
{
    if (bankPanelView != nullptr)
        bankPanelView->renderSlotPreviewAsync (preset, slot, true);
}

void BankPanels::selectCurrentPreset (BankPanelView& panel)
{
    const SamplerSide sampler (processor);
    const auto& layer = sampler.samplerLayers[(size_t) juce::jlimit (0, 3, sampler.editLayer.load())];
    // A layer without presets leaves the panel's selection as it was.
    if (! layer.parser.presets.empty())
        panel.selectSf2Preset (layer.preset);
}

void BankPanels::refreshPresetList()
{
    const SamplerSide sampler (processor);
    auto& layer = sampler.samplerLayers[(size_t) juce::jlimit (0, 3, sampler.editLayer.load())];
    for (auto* panel : { bankPanelView, overlayView })
        if (panel != nullptr)
        {
            // The engine is set before the refresh, so that the lists are re-read with the edited
            // layer already in place.
            panel->setEngine (&layer);
            panel->refresh();
        }
    // Selecting comes after the refresh, so it applies to the re-read list; the page's callback
    // runs last, once both panels are done.
    selectCurrentPreset();
    if (onListsRefreshed)
        onListsRefreshed();
}

void BankPanels::togglePreview (const juce::File& wav)
{
    if (wav == juce::File() || ! wav.existsAsFile() || bankPanelView == nullptr)
        return;
    bankPanelView->togglePreviewPlay (wav);
}

bool BankPanels::isPreviewPlaying (const juce::File& wav) const
{
    if (bankPanelView == nullptr)
        return false;
    const auto* source = bankPanelView->previewSource();
    const auto& player = FrontPanelSide (processor).auditionPlayer;
    // The audition player is shared, so playing is not enough: its owner must also be this panel's
    // preview source, or another preview would count as this one.
    if (source == nullptr || player.getOwner() != source || ! player.isPlaying())
        return false;
    // Paths are compared without regard to case, so "Takes/A.wav" and "takes/a.wav" count as the
    // same preview.
    return bankPanelView->previewFile().getFullPathName().equalsIgnoreCase (wav.getFullPathName());
}

void BankPanels::onPresetAdded (int presetIndex)
{
    refreshPresetList();
    // This must follow the refresh, which selects the layer's current preset and would otherwise
    // replace the selection of the added one.
    if (bankPanelView != nullptr)
        bankPanelView->selectSf2Preset (presetIndex);
}

void BankPanels::onBankReplaced (int layer)
{
    for (auto* panel : { bankPanelView, overlayView })
        if (panel != nullptr)
            panel->clearFilters();
    PlayingSound::soundFontLoaded (processor, layer);
    // The status line says which layer took which bank file, whether it was dropped or chosen.
    const auto& path = SoundEngines (processor).samplerLayers[(size_t) juce::jlimit (0, 3, layer)].sf2;
    // Layers count from 0 but show from 1: "banks/Piano.sf2" in layer 0 reads "L1: Piano.sf2". A
    // path without a slash is shown whole, and before connect there is no status line to write to.
    if (status != nullptr && path.isNotEmpty())
        status->show ("L" + juce::String (juce::jlimit (0, 3, layer) + 1) + ": " + path.fromLastOccurrenceOf ("/", false, false));
    // The lists re-read the edited layer, not `layer`, so a bank put in another layer does not
    // move the panels to it.
    refreshPresetList();
    if (onPlayingChanged)
        onPlayingChanged();
}

void BankPanels::selectLoadedPreset()
{
    // The flag is tested as well as the pointer, so a hidden overlay is left alone; it catches up
    // when openFullScreenBrowser makes the same selection.
    if (browserOverlayShown && overlayView != nullptr)
        overlayView->selectLoadedPreset();
}

void BankPanels::openFullScreenBrowser()
{
    browserOverlayShown = true;
    if (overlayView != nullptr)
    {
        // Asked for its SoundFont list, the full-window panel shows it; on My presets it shows
        // the preset loaded as current.
        overlayView->showMyPresets (false);
        overlayView->refresh();
        selectCurrentPreset (*overlayView);
        overlayView->selectLoadedPreset();
    }
    if (browserOverlay != nullptr)
    {
        browserOverlay->setVisible (true);
        browserOverlay->toFront (false);
    }
    // The layout runs last, when the flag is set and the overlay is already visible and in front.
    if (window != nullptr)
        window->resized();
}

void BankPanels::closeFullScreenBrowser()
{
    // No layout is requested on closing; the next opening asks for a fresh one.
    browserOverlayShown = false;
    if (browserOverlay != nullptr)
        browserOverlay->setVisible (false);
}
