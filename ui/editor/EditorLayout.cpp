// The full editor's geometry: overlays on the 1200 x 880 design canvas, the full view on a canvas
// 1100 units high (and the tuning strip's height more while it shows) whose width follows the
// window's aspect ratio; the SAMPLER tab's envelope band;
// the 200 ms poll and the pages' re-reading of the state.
#include "ui/editor/PluginEditor.h"
#include "ui/kit/TailleFenetre.h"
#include "core/files/DamagedFiles.h"
#include "instrument/PluginProcessor.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/Dialogs.h"
#include <cmath>

void OndavellEditor::resized()
{
    const int W = getWidth(), H = getHeight();
    // A zero width or height has no usable scale: keep the last layout rather than make a
    // non-finite transform.
    if (W <= 0 || H <= 0)
        return;

    const float s = juce::jmin ((float) W / 1200.0f, (float) H / 880.0f);
    if (s > 0.0f)
    {
        macroPanel.setTransform (juce::AffineTransform::scale (s));
        macroPanel.setBounds (0, 0, 1200, 880);
        mpeBoxLayer.setTransform (juce::AffineTransform::scale (s));
        mpeBoxLayer.setBounds (0, 0, 1200, 880);
        if (browserOverlay != nullptr)
        {
            browserOverlay->setTransform (juce::AffineTransform::scale (s));
            browserOverlay->setBounds (0, 0, 1200, 880);
        }
    }

    soundBrowserHost.setBounds (0, 0, W, H);

    // The tuning strip adds its own height under the rest, which keeps the layout it has without
    // it: the whole view is drawn a little smaller instead of the page giving up its height.
    constexpr int stripHeight = 250, stripGap = 8;
    const int CH = 1100 + (microtonalShown ? stripHeight + stripGap : 0);
    const float t = (float) H / (float) CH;
    const int CW = juce::roundToInt ((float) W / t);
    content.setTransform (juce::AffineTransform::scale (t));
    content.setBounds (0, 0, CW, CH);

    topBar.setBounds (0, 0, CW, topBar.topRowHeight + topBar.tabRowHeight);
    juce::Rectangle<int> area (4, 0, CW < 9 ? 0 : CW - 8, CH);

    // Top row: logo space, the block of global controls at the right, the preset bar between.
    auto top = area.removeFromTop (topBar.topRowHeight);
    const int T = top.getHeight();
    top.removeFromLeft (170);
    auto block = top.removeFromRight (558);
    backButton.setBounds (block.removeFromRight (70).reduced (3, 8));
    block.removeFromRight (10);
    resetAllButton.setBounds (block.removeFromRight (64).reduced (3, 8));
    popOutButton.setBounds (block.removeFromRight (72).reduced (3, 8));
    windowSizeButton.setBounds (block.removeFromRight (58).reduced (3, 8));
    windowSizeButton.setButtonText (juce::String (TailleFenetre::pourcentEffectif ("moteur", 1200, 880, this)) + "%");
    matrixButton.setBounds (block.removeFromRight (72).reduced (3, 8));
    microtonalButton.setBounds (block.removeFromRight (32).reduced (3, 8));
    block.removeFromRight (8);
    cpuMeter.setBounds (block.removeFromRight (64).reduced (0, 4));
    block.removeFromRight (6);
    masterMeter.setBounds (block.removeFromRight (juce::jmin (block.getWidth(), 104)).reduced (2, 12));
    const int M = top.getWidth();
    // Wide enough for a whole SoundFont preset name beside the bar's buttons.
    const int pw = juce::jmax (0, juce::jmin (M, 740) - 20);
    presetBar.setBounds (top.getX() + (M - pw) / 2, (T - 30) / 2, pw, 30);

    // Tab row.
    const auto rowFull = area.removeFromTop (topBar.tabRowHeight);
    const int L = rowFull.getHeight();
    auto row = juce::Rectangle<int> (rowFull.getX(), T + 2, rowFull.getWidth(), juce::jmax (0, L - 2));
    const int smY = T + 2 + ((L - 2) - 18) / 2;
    const int rowRight = row.getRight();
    infoButton.setBounds (row.withLeft (juce::jmax (row.getX(), rowRight - 56)).reduced (3, 3));
    row.removeFromLeft (6);
    auto partBlock = [&] (int part)
    {
        const auto b = row.removeFromLeft (38);
        const int shift = (38 - b.getWidth()) / 2;
        partSoloButtons[(size_t) part].setBounds (b.getX() + 1 - shift, smY, 17, 18);
        partMuteButtons[(size_t) part].setBounds (b.getX() + 20 - shift, smY, 17, 18);
    };
    // The tabs in their row order, each part's solo and mute pair after its tab; the status line
    // takes what is left after the last tab.
    const auto& rows = pageRows();
    int tabsRight = row.getX();
    for (int position = 0; position < (int) rows.size(); ++position)
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rowPosition == position)
            {
                tabButtons[i]->setBounds (row.removeFromLeft (rows[i].tabWidth));
                tabsRight = tabButtons[i]->getRight();
                if (rows[i].partAfter >= 0)
                {
                    partBlock (rows[i].partAfter);
                    row.removeFromLeft (8);
                }
            }
    statusLabel.setBounds (tabsRight + 8, T + 5, juce::jmax (0, rowRight - tabsRight - 56 - 16), juce::jmax (0, L - 8));

    area.removeFromTop (8);

    // Layer bar of the SAMPLER and SYNTH tabs.
    for (int barTab : { 0, 1 })
    {
        auto& backdrop = barTab == 0 ? samplerBackdrop : synthBackdrop;
        if (currentTab == barTab && ! tabDetached[(size_t) barTab])
        {
            const int y = area.getY();
            auto bar = area.removeFromTop (48);
            backdrop.setBounds (0, y, CW, juce::jmax (0, CH - y));
            backdrop.bandHeight = 48;
            backdrop.dividerX = poserBarreCouches (bar, barTab == 1);
            backdrop.repaint();
            area.removeFromTop (8);
        }
        else
        {
            backdrop.setBounds ({});
            if (! tabDetached[(size_t) barTab])
            {
                for (auto& b : barTab == 0 ? samplerSubTabButtons : synthSubTabButtons)
                    b.setBounds ({});
                cacherBarreCouches (barTab == 1);
            }
        }
    }

    // Bottom stack.
    if (microtonalShown)
    {
        microtonalPanel.setBounds (area.removeFromBottom (juce::jmin (area.getHeight(), stripHeight)));
        area.removeFromBottom (juce::jmin (area.getHeight(), stripGap));
    }
    else
        microtonalPanel.setBounds ({});
    keyboard.setBounds (area.removeFromBottom (72));
    const float keyWidth = juce::jmax (12.0f, (float) keyboard.getWidth() / 52.0f);
    if (keyboard.getKeyWidth() != keyWidth)
        keyboard.setKeyWidth (keyWidth);
    area.removeFromBottom (8);
    mpeMonitor.setBounds (area.removeFromBottom (mpeFolded ? 24 : 88));
    area.removeFromBottom (8);

    // Page area (a detached tab is laid out in its window, again here as the frame changes).
    if ((size_t) currentTab < pages.size() && ! tabDetached[(size_t) currentTab])
        pages[(size_t) currentTab]->layoutPage (area);
    for (size_t i = 0; i < pages.size(); ++i)
        if (tabDetached[i])
            pages[i]->getPageComponent().resized();

    // The CPU profile, while shown, centred over the whole content and in front of it.
    if (perfPanel.isVisible())
    {
        const int pw = juce::jmin (CW, 600) - 40, ph = juce::jmin (CH, 600) - 80;
        perfPanel.setBounds ((CW - pw) / 2, (CH - ph) / 2, pw, ph);
        perfPanel.toFront (false);
    }
}

void OndavellEditor::layoutSynthTab (juce::Rectangle<int> area)
{
    if (synthSubTab == 1)
    {
        synthFxPage.setBounds (area);
        return;
    }
    synthPage.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 622)));
    voiceFxPage.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 130)));
}

void OndavellEditor::layoutSamplerTab (juce::Rectangle<int> area)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (samplerSubTab == 1)
    {
        samplerFxPage.setBounds (x, y + 4, w, juce::jmin (h - 4, 606));
        return;
    }
    const int side = juce::jmin (presetsPanel.estPlie() ? PanneauPresets::largeurPliee : PanneauPresets::largeur, w);
    const int rx = x + side + 8, rw = juce::jmax (0, w - side - 8);

    majBandeEnveloppe();
    // The matrix needs the page's height: while it shows, the band takes the whole page.
    if (bandOpen && (h < 788 || bandMaximised || bandShowsMatrix))
    {
        bandHeaderButton.setBounds (x, y + 3, w - 32, 20);
        // The MATRIX button sits over the right end of the header, whose text is on its left.
        bandMatrixButton.setBounds (x + w - 32 - 68, y + 5, 64, 16);
        bandMaximiseButton.setBounds (x + w - 30, y + 3, 28, 20);
        envelopeEditor.setBounds (x, y + 26, w, h - 26);
        modMatrixPage.setBounds (x, y + 26, w, h - 26);
        samplerPage.setVisible (false);
        presetsPanel.setVisible (false);
        samplerPage.setBounds ({});
        presetsPanel.setBounds ({});
        return;
    }
    samplerPage.setVisible (true);
    presetsPanel.setVisible (true);
    presetsPanel.setBounds (x, y, side, h);
    if (bandOpen)
    {
        const int eh = juce::jmin (juce::jmax (h - 668, 0), 132);
        envelopeEditor.setBounds (rx, y + h - eh, rw, eh);
        modMatrixPage.setBounds ({});
        const int rowY = y + h - eh - 26;
        bandHeaderButton.setBounds (rx, rowY + 3, rw - 32, 20);
        bandMatrixButton.setBounds (rx + rw - 32 - 68, rowY + 5, 64, 16);
        bandMaximiseButton.setBounds (x + w - 30, rowY + 3, 28, 20);
        samplerPage.setBounds (rx, y, rw, juce::jmax (0, rowY - 8 - y));
    }
    else
    {
        bandHeaderButton.setBounds (rx, y + h - 26 + 3, rw, 20);
        bandMaximiseButton.setBounds ({});
        bandMatrixButton.setBounds ({});
        envelopeEditor.setBounds ({});
        modMatrixPage.setBounds ({});
        samplerPage.setBounds (rx, y, rw, juce::jmax (0, h - 26));
    }
}

namespace
{
/** A detached tab's own layer bar at the top of its host: 40 px and a gap of 4. */
juce::Rectangle<int> barreDetachee (juce::Rectangle<int>& area)
{
    const auto bar = area.removeFromTop (juce::jmin (area.getHeight(), 40));
    area.removeFromTop (juce::jmin (area.getHeight(), 4));
    return bar;
}
} // namespace

void OndavellEditor::layoutSamplerTabHost (juce::Rectangle<int> area, bool detached)
{
    if (detached)
        poserBarreCouches (barreDetachee (area), false);
    layoutSamplerTab (area);
}

void OndavellEditor::layoutSynthTabHost (juce::Rectangle<int> area, bool detached)
{
    if (detached)
        poserBarreCouches (barreDetachee (area), true);
    layoutSynthTab (area);
}

// ---- The envelope band of the SAMPLER tab ----
void OndavellEditor::majBandeEnveloppe()
{
    juce::String text;
    if (bandOpen)
        text = juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xbe  AMP ENVELOPE"));
    else
    {
        // The summary reads the knobs, so it shows what the envelope editor shows.
        const auto& e = envelopeEditor;
        const juce::String sep (juce::CharPointer_UTF8 (" \xc2\xb7 "));
        text = juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb8  AMP ENVELOPE   \xc2\xb7   "))
               + "A " + ADSREditor::texteTemps (e.attackKnob.getValue()) + sep
               + "H " + ADSREditor::texteTemps (e.holdKnob.getValue()) + sep
               + "D " + ADSREditor::texteTemps (e.decayKnob.getValue()) + sep
               + "S " + juce::String ((int) std::nearbyint (e.sustainKnob.getValue() * 100.0)) + " %" + sep
               + "R " + ADSREditor::texteTemps (e.releaseKnob.getValue());
    }
    if (bandHeaderButton.getButtonText() != text)
    {
        bandHeaderButton.setButtonText (text);
        bandHeaderButton.repaint();
    }
}

void OndavellEditor::majVisibiliteBande()
{
    const bool montree = bandOpen && (currentTab == 0 || tabDetached[0]) && samplerSubTab == 0;
    bandMaximiseButton.setVisible (montree);
    bandMatrixButton.setVisible (montree);
    bandMatrixButton.setToggleState (bandShowsMatrix, juce::dontSendNotification);
    envelopeEditor.setVisible (montree && ! bandShowsMatrix);
    modMatrixPage.setVisible (montree && bandShowsMatrix);
}

void OndavellEditor::basculerMatrice()
{
    bandShowsMatrix = ! bandShowsMatrix;
    if (bandShowsMatrix)
        modMatrixPage.syncFromState();
    majVisibiliteBande();
    resized();
}

void OndavellEditor::basculerBande()
{
    bandOpen = ! bandOpen;
    PluginSettings::setPanneauPlie ("enveloppe", ! bandOpen);
    if (! bandOpen)
    {
        bandMaximised = false;
        if (bandMaximiseButton.getButtonText() != "[ ]")
            bandMaximiseButton.setButtonText ("[ ]");
    }
    majBandeEnveloppe();
    majVisibiliteBande();
    resized();
}

void OndavellEditor::basculerMaximisation()
{
    bandMaximised = ! bandMaximised;
    const juce::String text = bandMaximised ? "[x]" : "[ ]";
    if (bandMaximiseButton.getButtonText() != text)
        bandMaximiseButton.setButtonText (text);
    resized();
}

// ---- The 200 ms poll and the pages' re-reading after a whole-state change ----
bool OndavellEditor::frameTick()
{
    if (! bandOpen)
        majBandeEnveloppe();
    const bool changed = processor.stateChangeCounter.load() != lastSeenStateCounter;
    if (changed)
        refreshAllFromState (true);
    // Flags changed elsewhere (mixer strips, a loaded preset) show within one tick.
    updateLayerBtnAppearance();
    updateSynthLayerBtnAppearance();
    majSoloMuteParties();
    // Damaged files kept aside and writes that failed, reported anywhere in the program.
    const auto notices = DamagedFiles::takeNotices();
    if (! notices.isEmpty())
        statusLabel.setText (notices[notices.size() - 1], juce::dontSendNotification);
    return changed;
}

void OndavellEditor::majSoloMuteParties()
{
    layerBars.majSoloMuteParties (partSoloButtons, partMuteButtons);
}

void OndavellEditor::refreshAllFromState (bool updateSynthPresetName)
{
    ++refreshCount;
    for (auto& page : pages)
        page->refreshFromState();
    if (updateSynthPresetName)
        synthPresetBar.setCurrentName (processor.engineName[(size_t) juce::jlimit (0, 3, processor.editSynthLayer.load())]);
    routingPage.resynchroniserRoutes();
    modMatrixPage.syncFromState();
    macroPanel.refreshFromMacroManager();
    // Any layer may have a new bank: its zone history no longer fits it.
    for (int layer = 0; layer < ZoneHistory::numLayers; ++layer)
        samplerPage.bankReplaced (layer);
    samplerPage.refreshFromEngine();
    if (microtonalShown)
        microtonalPanel.syncFromTuning();

    juce::StringArray sf2Lines;
    for (size_t i = 0; i < 4; ++i)
        if (processor.layerMissingSf2[i].isNotEmpty())
        {
            sf2Lines.add ("L" + juce::String ((int) i + 1) + ": " + processor.layerMissingSf2[i]);
            processor.layerMissingSf2[i].clear();
        }
    if (! sf2Lines.isEmpty())
    {
        statusLabel.setText ("Missing SF2 (" + juce::String (sf2Lines.size()) + ") - check your drive",
                             juce::dontSendNotification);
        Dialogs::get().message ("SF2 introuvable",
                                "Le(s) fichier(s) suivant(s) n'ont pas ete retrouves (verifiez que le disque est bien "
                                "connecte) :\n\n" + sf2Lines.joinIntoString ("\n"));
    }

    juce::StringArray sampleLines;
    for (size_t i = 0; i < 4; ++i)
        if (processor.layerMissingSamples[i] > 0)
        {
            sampleLines.add ("L" + juce::String ((int) i + 1) + ": " + juce::String (processor.layerMissingSamples[i])
                             + " sample(s) introuvable(s)");
            processor.layerMissingSamples[i] = 0;
        }
    if (! sampleLines.isEmpty())
    {
        statusLabel.setText ("Missing samples - check your drive", juce::dontSendNotification);
        Dialogs::get().message ("Samples introuvables",
                                "Certains samples references par ce preset n'ont pas ete retrouves (verifiez que le "
                                "disque externe est bien connecte) :\n\n" + sampleLines.joinIntoString ("\n"));
    }

    lastSeenStateCounter = processor.stateChangeCounter.load();
    updateLayerBtnAppearance();
    updateSynthLayerBtnAppearance();
    majSoloMuteParties();
}
