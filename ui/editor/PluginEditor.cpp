// The full editor's frame: building its parts and pages, its look and colours, the two views and
// switching tabs.
#include "ui/editor/PluginEditor.h"
#include "ui/editor/FrameTooltips.h"
#include "ui/editor/FrameWindows.h"
#include "ui/explorer/NavigateurHote.h"
#include "ui/explorer/PanneauPresets.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/routing/MacroPanel.h"
#include "ui/routing/ModMatrixEditor.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"
#include "ui/kit/OpaqueCover.h"
#include "ui/kit/TailleFenetre.h"
#include "ui/kit/MenuSeam.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "ui/modulation/MacroRegistration.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthUI.h"

OndavellEditor::OndavellEditor (OndavellProcessor& p)
    : juce::AudioProcessorEditor (audioProcessor (p)), processor (p), presetBar (std::make_unique<PresetBar>()),
      presetsPanel (std::make_unique<PanneauPresets>()),
      macroPanel (std::make_unique<MacroPanel> (p, PerformanceSide (p).keyboardState)),
      meters (p),
      keyboard (PerformanceSide (p).keyboardState, PerformanceSide (p).heldNotes),
      tuningStrip (p),
      canvasScroll (content, *macroPanel, fullView),
      modMatrixPage (std::make_unique<ModMatrixEditor> (p)),
      soundBrowserHost (std::make_unique<NavigateurHote>())
{
    setName ("OndavellEditor");
    FrameWindows::installOnce();
    setResizable (false, false);
    setWantsKeyboardFocus (true);

    // Every child without a look-and-feel of its own inherits this one.
    setLookAndFeel (&looks.getOwn());
    Styles::registerRoot (*this);

    macroPanel->onExpert = [this] { toggleView(); };
    macroPanel->onBack = [this] { if (onBack) onBack(); };
    macroPanel->canGoBack = [this] { return onBack != nullptr; };
    macroPanel->onToggleFavourite = [this] { service.toggleFavourite(); };
    frameButtons.back.setTooltip ("Back to the simple view");
    frameButtons.back.onClick = [this]
    {
        if (onBack)
            onBack();
        else
            toggleView();
    };

    content.setName ("content");
    addChildComponent (*macroPanel);
    addAndMakeVisible (content);
    canvasScroll.addTo (*this);
    content.addAndMakeVisible (frameButtons.back);

    statusLine.addTo (content);
    content.addAndMakeVisible (frameButtons.resetAll);

    presetsPanel->onPlie = [this] { resized(); };
    content.addAndMakeVisible (*presetBar);
    content.addAndMakeVisible (*presetsPanel);

    content.addChildComponent (*modMatrixPage);
    meters.relayout = [this] { resized(); };
    meters.addTo (content);
    content.addAndMakeVisible (frameButtons.matrix);

    buildButtons();

    // The look of the tab row and the layer pages.
    looks.makeTabLook();
    {
        PageContext context { processor, *this, looks.getTabLook() };
        pages = buildPages (context, content);
    }
    layerChains.build (content, looks.getTabLook(), getSamplerPage(), getSynthPage());
    bankPanels.build (*this);
    bankPanels.connect (*presetsPanel, *soundBrowserHost, getSamplerPage(), statusLine);
    looks.shareAsDefault();
    juce::Typeface::clearTypefaceCache();
    topBar.setName ("topBar");
    content.addAndMakeVisible (topBar, 0);

    partSoloMute.forEachButton ([this] (juce::TextButton& b) { looks.wearTabLook (b); });
    for (auto* b : frameButtons.withFrameLook())
        looks.wearTabLook (*b);

    keyboard.setName ("keyboard");
    content.addAndMakeVisible (keyboard);
    PerformanceSide (processor).keyboardState.addListener (this);

    bankPanels.onPlayingChanged = [this] { presetBarLinks.showPlaying (true); };
    tuningStrip.relayout = [this] { resized(); };
    tuningStrip.addTo (content, frameButtons.microtonal);
    frameBuilt = true;
    restyle();

    // Controls whose target is built by later work stay disabled and say so.
    frameButtons.windowSize.setTooltip ("Window size");
    frameButtons.windowSize.onClick = [this]
    {
        MenuSeam::montrer (TailleFenetre::numberedMenu ("moteur", 1200, 880, this),
                           juce::PopupMenu::Options().withTargetComponent (&frameButtons.windowSize),
                           [] (int id) { TailleFenetre::chooseNumbered ("moteur", id); });
    };

    buildSideWindows();
    serviceHooks.connect (frameButtons.resetAll, getSamplerPage(), getSynthPage(),
                          [this] (bool updateSynthPresetName) { refreshAllFromState (updateSynthPresetName); });
    presetBarLinks.connect (*this, getSamplerPage(), getSynthPage());
    explorerLinks.onShowTakes = [this] { switchTab (4); };
    explorerLinks.connect (presetsPanel->navigateur);
    presetsPanel->navigateur.relire();
    presetsPanel->navigateur.filtrer();

    setSize (1200, 880);
    switchTab (0);
    refreshAllFromState (true);
    // The SoundFont list shows the preset the edited layer plays (a restored or given sound).
    bankPanels.selectCurrentPreset();
    PollTicker::join (*this, pollMs);

    // The editor opens on the simple view; EXPERT shows the tabs.
    fullView = false;
    macroPanel->setVisible (true);
    content.setVisible (false);
    frameButtons.back.setVisible (false);
    addAndMakeVisible (mpeBoxLayer);
    addChildComponent (*soundBrowserHost);
    // What lies in front of the page and paints opaquely (the open explorer, the full-window bank
    // panel, the cards of the overlays and call-outs over the window) hides it: not painted there.
    content.setCachedComponentImage (new PaintAroundCover (content));
    explorerLinks.connect (soundBrowserHost->soundBrowser);
    soundBrowserHost->soundBrowser.fermer = [this] { soundBrowserHost->setVisible (false); };
    soundBrowserHost->onVisibilityChange = [this] { followExplorerCover(); };
    presetBar->onOpenExplore = [this] { explorerLinks.openExplore (getLocalBounds()); };
    // The settings call-out opens under the tab row, not over its tabs.
    presetBar->getFileActions().settingsBelow = &topBar;
    presetsPanel->navigateur.ouvrirExplore = [this] { explorerLinks.openExplore (getLocalBounds()); };
    resized();

    // Last: every knob of every page is registered as a macro target.
    registerAllMacroTargets (*this);
}

OndavellEditor::~OndavellEditor()
{
    PollTicker::leave (*this);
    // The side windows go first: they show members of this editor and use its look.
    sideWindows.closeAll();
    keys.closeInspector();
    layerMenu.reset();
    setLookAndFeel (nullptr);
    looks.release();
    PerformanceSide (processor).keyboardState.removeListener (this);
    Styles::unregisterRoot (*this);
}

SamplerPage& OndavellEditor::getSamplerPage() const { return static_cast<SamplerPage&> (*pages[0]); }
SynthPage& OndavellEditor::getSynthPage() const { return static_cast<SynthPage&> (*pages[1]); }

void OndavellEditor::buildButtons()
{
    tabStrip.onTabClicked = [this] (int n) { switchTab (n); };
    tabStrip.addTo (content);

    for (auto* b : { &frameButtons.info, &frameButtons.popOut, &frameButtons.windowSize })
        content.addAndMakeVisible (*b);

    // Part solo and mute: the flags the road reads once per block.
    partSoloMute.addTo (content);
}

void OndavellEditor::restyle()
{
    // The frame's own colours, from the palette of the style shown: set at the build and again
    // at every style change, so that a switch while the editor is open gives what a build in the
    // new style gives. What is not set here comes from the looks, which follow the style too.
    frameButtons.restyle();
    statusLine.restyle();
    // The pages' own colours chosen from the palette, and their parts in the frame's content.
    for (auto& page : pages)
        page->restyle();
}

void OndavellEditor::lookAndFeelChanged()
{
    juce::AudioProcessorEditor::lookAndFeelChanged();
    // The look set at the start of the build comes before the controls it would colour.
    if (! frameBuilt)
        return;
    restyle();
    repaint();
}

void OndavellEditor::paint (juce::Graphics& g)
{
    // The full view's bars, tab backdrops and pages that paint themselves opaquely, and the macro
    // panel of the simple view, hide the background under them (they are scaled, so the framework
    // does not leave them out).
    if (fullView && content.isVisible())
        for (auto* c : content.getChildren())
            excludeOpaqueCover (g, *this, *c);
    if (! fullView)
        excludeOpaqueCover (g, *this, *macroPanel);
    g.fillAll (fullView ? SynthUI::PAGE : DS::BG0);
}

void OndavellEditor::followExplorerCover()
{
    // The open explorer covers the whole window: the view under it is not shown, so it is neither
    // painted nor polled there.
    const bool covered = soundBrowserHost->isVisible();
    macroPanel->setVisible (! fullView && ! covered);
    content.setVisible (fullView && ! covered);
}

void OndavellEditor::toggleView()
{
    fullView = ! fullView;
    followExplorerCover();
    frameButtons.back.setVisible (fullView);
    resized();
    repaint();
}

void OndavellEditor::switchTab (int n)
{
    n = juce::jlimit (0, (int) pages.size() - 1, n);
    if (sideWindows.isDetached (n))
    {
        // A detached tab lives in its window: bring that forward, keep the current tab lit.
        if (auto* w = sideWindows.getDetachedWindow (n))
            w->toFront (true);
        tabStrip.light (currentTab);
        return;
    }
    currentTab = n;
    tabStrip.light (n);

    // The pages of detached tabs keep their visibility in their windows; the others hide, then
    // the current one shows.
    for (size_t i = 0; i < pages.size(); ++i)
        if (! sideWindows.isDetached ((int) i) && (int) i != n)
            pages[i]->setPageShown (false);
    pages[(size_t) n]->setPageShown (true);
    resized();
    FrameTooltips::fill (*this);
}
