// The full editor's geometry: the simple view and the overlays on a canvas that fills the window
// and holds at least their 1200 x 880 design, the full view on a canvas 1100 units high (and the
// tuning strip's height more while it shows) whose width follows the window's aspect ratio, both
// scrolled below their minimum scale; the 200 ms poll and the pages' re-reading of the state; the
// layers' chain pages, the files dropped on the window, the bank panels' wiring and the sound explorers'
// callbacks.
#include "ui/editor/PluginEditor.h"
#include "ui/editor/FrameTooltips.h"
#include "ui/kit/TailleFenetre.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/SamplerSide.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/EcouteHote.h"
#include "sequencing/MidiFilePlayer.h"
#include "core/settings/PluginSettings.h"
#include "ui/modulation/MacroRegistration.h"
#include "ui/style/SynthUI.h"
#include <cmath>
#include "ui/bank/PresetBrowserPanel.h"

void OndavellEditor::resized()
{
    const int W = getWidth(), H = getHeight();
    // A zero width or height has no usable scale: keep the last layout rather than make a
    // non-finite transform.
    if (W <= 0 || H <= 0)
        return;

    const float over = canvasScroll.fitSimple (W, H);
    const int OW = juce::roundToInt ((float) W / over), OH = juce::roundToInt ((float) H / over);
    mpeBoxLayer.setTransform (juce::AffineTransform::scale (over));
    mpeBoxLayer.setBounds (0, 0, OW, OH);
    if (auto* browserOverlay = bankPanels.getBrowserOverlay())
    {
        browserOverlay->setTransform (juce::AffineTransform::scale (over));
        browserOverlay->setBounds (0, 0, OW, OH);
    }

    soundBrowserHost.setBounds (0, 0, W, H);

    // The tuning strip adds its own height under the rest, which keeps the layout it has without
    // it: the whole view is drawn a little smaller instead of the page giving up its height.
    const int CH = 1100 + tuningStrip.extraHeight();
    // The canvas is laid out at the window's height (the tuning strip aside), scrolled below
    // its minimum scale.
    const int CW = canvasScroll.fitCanvas (W, H, CH);

    topBar.setBounds (0, 0, CW, topBar.topRowHeight + topBar.tabRowHeight);
    juce::Rectangle<int> area (4, 0, CW < 9 ? 0 : CW - 8, CH);

    // Top row: logo space, the block of global controls at the right, the preset bar between.
    auto top = area.removeFromTop (topBar.topRowHeight);
    const int T = top.getHeight();
    // The preset bar wants 740 units beside the block of global controls (456 fixed units and the
    // master meter). On a canvas too narrow for both, the master meter (102 at most), the logo's
    // margin (170 at most) and the block's buttons (to 7/8 of their widths) give way to it first.
    const int room = top.getWidth() - 456 - 740;
    const int meterWidth = juce::jlimit (56, 102, room - 170);
    const bool tight = meterWidth < 102;
    const int logoMargin = juce::jlimit (128, 170, room - meterWidth);
    top.removeFromLeft (logoMargin);
    frameButtons.placeBlock (top, tight);
    frameButtons.windowSize.setButtonText (juce::String (TailleFenetre::pourcentEffectif ("moteur", 1200, 880, this)) + "%");
    top.removeFromRight (8);
    meters.placeInTopRow (top, meterWidth);
    const int M = top.getWidth();
    // Wide enough for a whole SoundFont preset name beside the bar's buttons.
    const int pw = juce::jmax (0, juce::jmin (M, 740) - (tight ? 8 : 20));
    presetBar.setBounds (top.getX() + (M - pw) / 2, (T - 30) / 2, pw, 30);

    // Tab row.
    const auto rowFull = area.removeFromTop (topBar.tabRowHeight);
    const int L = rowFull.getHeight();
    auto row = juce::Rectangle<int> (rowFull.getX(), T + 2, rowFull.getWidth(), juce::jmax (0, L - 2));
    const int smY = T + 2 + ((L - 2) - 18) / 2;
    const int rowRight = row.getRight();
    frameButtons.info.setBounds (row.withLeft (juce::jmax (row.getX(), rowRight - 56)).reduced (3, 3));
    row.removeFromLeft (6);
    // The tabs in their row order, each part's solo and mute pair after its tab; the status line
    // takes what is left after the last tab.
    const int tabsRight = tabStrip.layout (row, [this, smY] (int part, juce::Rectangle<int> block)
                                           { partSoloMute.placePair (part, block, smY); });
    statusLine.setBounds ({ tabsRight + 8, T + 5, juce::jmax (0, rowRight - tabsRight - 56 - 16), juce::jmax (0, L - 8) });

    area.removeFromTop (8);

    // Bottom stack.
    tuningStrip.place (area);
    keyboard.setBounds (area.removeFromBottom (72));
    const float keyWidth = juce::jmax (12.0f, (float) keyboard.getWidth() / 52.0f);
    if (keyboard.getKeyWidth() != keyWidth)
        keyboard.setKeyWidth (keyWidth);
    area.removeFromBottom (8);
    meters.placeMonitor (area);
    area.removeFromBottom (8);

    // Page area (a detached tab is laid out in its window, again here as the frame changes; the
    // SAMPLER and SYNTH pages lay their layer bar out at its top).
    if ((size_t) currentTab < pages.size() && ! sideWindows.isDetached (currentTab))
        pages[(size_t) currentTab]->layoutPage (area);
    for (size_t i = 0; i < pages.size(); ++i)
        if (sideWindows.isDetached ((int) i))
            pages[i]->getPageComponent().resized();

    // The CPU profile, while shown, centred over the whole content and in front of it.
    meters.placeProfile (CW, CH);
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
    sideWindows.getRoutingPage().resynchroniserRoutes();
    modMatrixPage.syncFromState();
    macroPanel.refreshFromMacroManager();
    tuningStrip.sync();

    statusLine.reportMissingFiles (processor);
    lastSeenStateCounter = DocumentSide (processor).stateChangeCounter.load();
    partSoloMute.refresh();
    // Controls a re-read made get their tooltips.
    FrameTooltips::fill (*this);
}

// ---- The two bank panels in the side panel, the explorers and the SAMPLER page ----
void OndavellEditor::construireBankPanels()
{
    bankPanels.onPresetChosen = [this] (int index) { onSf2PresetChosen (index); };
    bankPanels.onListsRefreshed = [this] { getSamplerPage().samplerPage.refreshFromEngine(); };
    bankPanels.build (*this);

    // The side panel shows the edited layer's SoundFont list below its header; its enlarge icon
    // and both explorers' SoundFont and site links open the full-window panel.
    presetsPanel.setContenu (bankPanels.getBankPanel());
    presetsPanel.onAgrandir = [this] { bankPanels.openFullScreenBrowser(); };
    for (auto* n : { &presetsPanel.navigateur, &soundBrowserHost.soundBrowser })
    {
        n->ouvrirSF2 = [this] { bankPanels.openFullScreenBrowser(); };
        // The site entry exists only when a catalogue site root is set.
        if (PresetBrowserPanel::cloudAvailable())
            n->ouvrirCloud = [this] { bankPanels.openFullScreenBrowser(); bankPanels.getBrowserOverlay()->showCloud(); };
    }

    // The edit layer changes: both panels follow it, the side one selects its current preset.
    auto& followers = getSamplerPage().followers;
    followers.bankPanels = [this] (int n) { bankPanels.followLayer (n); };
    followers.bankSelection = [this] (int) { bankPanels.selectCurrentPreset(); };
}
