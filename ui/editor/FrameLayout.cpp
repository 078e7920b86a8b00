// The frame's geometry around its pages.
#include "ui/editor/FrameLayout.h"
#include "ui/editor/BankPanels.h"
#include "ui/editor/CanvasScroll.h"
#include "ui/editor/FrameButtons.h"
#include "ui/editor/FrameMeters.h"
#include "ui/editor/MorlixKeyboard.h"
#include "ui/editor/PartSoloMute.h"
#include "ui/editor/StatusLine.h"
#include "ui/editor/TabStrip.h"
#include "ui/editor/TuningStrip.h"
#include "ui/bank/PresetBrowserPanel.h"
#include "ui/explorer/NavigateurHote.h"
#include "ui/kit/FrameComponents.h"
#include "ui/kit/TailleFenetre.h"
#include "ui/modulation/MpeControlBox.h"
#include "ui/presetbar/PresetBar.h"

std::optional<FrameLayout::Canvas> FrameLayout::place (juce::Component& window)
{
    const int W = window.getWidth(), H = window.getHeight();
    if (W <= 0 || H <= 0)
        return std::nullopt;

    const float over = parts.canvasScroll.fitSimple (W, H);
    const int OW = juce::roundToInt ((float) W / over), OH = juce::roundToInt ((float) H / over);
    parts.mpeBoxLayer.setTransform (juce::AffineTransform::scale (over));
    parts.mpeBoxLayer.setBounds (0, 0, OW, OH);
    if (auto* browserOverlay = parts.bankPanels.getBrowserOverlay())
    {
        browserOverlay->setTransform (juce::AffineTransform::scale (over));
        browserOverlay->setBounds (0, 0, OW, OH);
    }

    parts.soundBrowserHost.setBounds (0, 0, W, H);

    // The tuning strip takes its height from the page area, inside the canvas: it shows in the
    // window without a scroll and the view keeps its scale.
    const int CH = 1100;
    // The canvas is laid out at the window's height, scrolled below its minimum scale.
    const int CW = parts.canvasScroll.fitCanvas (W, H, CH);

    auto& topBar = parts.topBar;
    auto& frameButtons = parts.frameButtons;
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
    frameButtons.windowSize.setButtonText (juce::String (TailleFenetre::pourcentEffectif ("moteur", 1200, 880, &window)) + "%");
    top.removeFromRight (8);
    parts.meters.placeInTopRow (top, meterWidth);
    const int M = top.getWidth();
    // Wide enough for a whole SoundFont preset name beside the bar's buttons.
    const int pw = juce::jmax (0, juce::jmin (M, 740) - (tight ? 8 : 20));
    parts.presetBar.setBounds (top.getX() + (M - pw) / 2, (T - 30) / 2, pw, 30);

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
    auto& soloMute = parts.partSoloMute;
    const int tabsRight = parts.tabStrip.layout (row, [&soloMute, smY] (int part, juce::Rectangle<int> block)
                                                 { soloMute.placePair (part, block, smY); });
    parts.statusLine.setBounds ({ tabsRight + 8, T + 5, juce::jmax (0, rowRight - tabsRight - 56 - 16), juce::jmax (0, L - 8) });

    area.removeFromTop (8);

    // Bottom stack.
    parts.tuningStrip.place (area);
    auto& keyboard = parts.keyboard;
    keyboard.setBounds (area.removeFromBottom (72));
    const float keyWidth = juce::jmax (12.0f, (float) keyboard.getWidth() / 52.0f);
    if (keyboard.getKeyWidth() != keyWidth)
        keyboard.setKeyWidth (keyWidth);
    area.removeFromBottom (8);
    parts.meters.placeMonitor (area);
    area.removeFromBottom (8);
    return Canvas { CW, CH, area };
}
