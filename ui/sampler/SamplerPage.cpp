/*
 * Joins the zone editor, the envelope band and the components handed in by the frame into one page
 * that follows the edited sampler layer. A change of layer reaches followEditedLayer, which runs
 * the `followers` callbacks in a fixed order; the constructor fills those for the envelope and the
 * zones. layoutTab shares out the area according to the sub-tab and the state of the band, and may
 * itself hide or show the zones and the side panel. When a bank is replaced, the zone history is
 * cleared before the views read the layer again.
 */
#include "ui/sampler/SamplerPage.h"
#include "instrument/InstrumentService.h"
#include "instrument/SamplerSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/style/SynthUI.h"

// The envelope editor starts on the edited layer, its index held to 0..3. The band is built from
// the editor, so `envelopeEditor` must stay declared before `envelopeBand` in the class.
SamplerPage::SamplerPage (OndavellProcessor& p, InstrumentService& s, juce::LookAndFeel& look, Parts parts)
    : LayerPage (p, false, look, "SAMPLER"),
      samplerPage (p),
      envelopeEditor (SamplerSide (p).samplerLayers[(size_t) juce::jlimit (0, 3, SamplerSide (p).editLayer.load())]),
      envelopeBand (envelopeEditor, parts.matrix),
      processor (p), service (s), sidePanel (parts.sidePanel), chain (parts.chain), matrix (parts.matrix)
{
    layerPresetBar.setName ("layerPresetBar");
    envelopeEditor.setName ("envelopeEditor");
    // The envelope editor shows the zone the sampler page shows.
    envelopeEditor.zoneChooser = [this] { return samplerPage.getSelectedZone(); };
    SynthUI::adoptMorlix (envelopeEditor, tabLook);

    layerBar.presetBar = &layerPresetBar;
    layerBar.presetSelector = &layerPresetBar.nameButton;
    // The editor moves to the new layer first, and only then is the matrix synced, if the band has
    // a callback for it.
    followers.envelope = [this] (int n)
    {
        envelopeEditor.setEngine (SamplerSide (processor).samplerLayers[(size_t) n]);
        if (envelopeBand.syncMatrix)
            envelopeBand.syncMatrix();
    };
    followers.samplerPage = [this] (int) { samplerPage.refreshFromEngine(); };
    followers.presetSwitched = [this] (int) { samplerPage.refreshFromEngine(); };

    // The layer library goes through the service, which reads and writes the edited layer pair.
    layerPresetBar.onSave = [this] (const juce::String& name)
    { service.layerPresets().saveLibraryLayer (layerPresetBar.folder, name); };
    layerPresetBar.onLoad = [this] (const juce::File& bundle) { service.layerPresets().loadLibraryLayer (bundle); };

    // Without an isOnScreen callback the band counts as off screen. Both callbacks are looked up
    // at each call, so they may be set after construction.
    envelopeBand.onScreen = [this] { return isOnScreen && isOnScreen() && subTab == 0; };
    envelopeBand.relayout = [this]
    {
        if (relayout)
            relayout();
    };
}

SamplerPage::~SamplerPage()
{
    // A JUCE look and feel must not go away while a component still uses it, so the editor lets go
    // of it first.
    envelopeEditor.setLookAndFeel (nullptr);
}

void SamplerPage::followEditedLayer (int n)
{
    auto& f = followers;
    for (auto* step : { &f.bankPanels, &f.envelope, &f.samplerPage, &f.chainEditor })
        if (*step)
            (*step) (n);
    // Runs last, after the panels already show layer `n`, and is skipped for a layer without
    // SoundFont presets, where there is nothing to select.
    if (f.bankSelection && ! SamplerSide (processor).samplerLayers[(size_t) n].parser.presets.empty())
        f.bankSelection (n);
}

std::vector<juce::Component*> SamplerPage::pieces()
{
    return { &sidePanel, &samplerPage, &envelopeBand.headerButton, &envelopeBand.maximiseButton, &envelopeBand.matrixButton,
             &envelopeEditor, &matrix, &chain };
}

void SamplerPage::placeIn (juce::Component& content)
{
    content.addChildComponent (layerPresetBar);
    content.addChildComponent (samplerPage);
    content.addChildComponent (envelopeEditor);
    placeFrameIn (content);
    envelopeBand.placeIn (content, tabLook);
}

void SamplerPage::refreshFromState()
{
    envelopeEditor.rafraichir();
    // Any layer may have a new bank: its zone history no longer fits it.
    for (int layer = 0; layer < ZoneHistory::numLayers; ++layer)
        samplerPage.commands.bankReplaced (layer);
    samplerPage.refreshFromEngine();
    layerBar.paintBar();
}

void SamplerPage::pollState()
{
    // An open band is not updated here; layoutTab does that at each layout.
    if (! envelopeBand.isOpen())
        envelopeBand.majBandeEnveloppe();
    LayerPage::pollState();
}

void SamplerPage::bankLoaded (int layer)
{
    // Only this layer's history goes; the other layers keep their undo steps, unlike in
    // refreshFromState.
    samplerPage.commands.bankReplaced (layer);
    samplerPage.refreshFromEngine();
    // The envelope band shows the layer's new envelope, as after a change of edited layer.
    if (followers.envelope)
        followers.envelope (layer);
    // The editor's bounds have not changed, so JUCE would not call resized by itself.
    envelopeEditor.resized();
    envelopeEditor.repaint();
    layerBar.paintBar();
}

void SamplerPage::showSubTab (int n)
{
    sidePanel.setVisible (n == 0);
    samplerPage.setVisible (n == 0);
    envelopeBand.headerButton.setVisible (n == 0);
    chain.setVisible (n == 1);
    envelopeBand.updateBandVisibility();
}

void SamplerPage::layoutTab (juce::Rectangle<int> area)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (subTab == 1)
    {
        // The chain is at most 606 high: an area of 700 gives 606, one of 500 gives 496.
        chain.setBounds (x, y + 4, w, juce::jmin (h - 4, 606));
        return;
    }
    // Without a width callback the side panel takes 0. The 8 px gap stays, and `rw` stops at 0
    // when the panel fills the area.
    const int side = juce::jmin (sidePanelWidth ? sidePanelWidth() : 0, w);
    const int rx = x + side + 8, rw = juce::jmax (0, w - side - 8);
    auto& band = envelopeBand;

    band.majBandeEnveloppe();
    // The matrix needs the page's height: while it shows, the band takes the whole page.
    if (band.isOpen() && (h < 788 || band.isMaximised() || band.showsMatrix()))
    {
        band.headerButton.setBounds (x, y + 3, w - 32, 20);
        // The MATRIX button sits over the right end of the header, whose text is on its left.
        band.matrixButton.setBounds (x + w - 32 - 68, y + 5, 64, 16);
        band.maximiseButton.setBounds (x + w - 30, y + 3, 28, 20);
        envelopeEditor.setBounds (x, y + 26, w, h - 26);
        matrix.setBounds (x, y + 26, w, h - 26);
        // Hidden and also given empty bounds; the layouts below must make both visible again.
        samplerPage.setVisible (false);
        sidePanel.setVisible (false);
        samplerPage.setBounds ({});
        sidePanel.setBounds ({});
        return;
    }
    samplerPage.setVisible (true);
    sidePanel.setVisible (true);
    sidePanel.setBounds (x, y, side, h);
    if (band.isOpen())
    {
        // The editor grows from 120 to 132 px between heights 788 and 800, while the zones stay at
        // 634; above 800 the zones take all further height.
        const int eh = juce::jmin (juce::jmax (h - 668, 0), 132);
        envelopeEditor.setBounds (rx, y + h - eh, rw, eh);
        matrix.setBounds ({});
        const int rowY = y + h - eh - 26;
        band.headerButton.setBounds (rx, rowY + 3, rw - 32, 20);
        band.matrixButton.setBounds (rx + rw - 32 - 68, rowY + 5, 64, 16);
        band.maximiseButton.setBounds (x + w - 30, rowY + 3, 28, 20);
        samplerPage.setBounds (rx, y, rw, juce::jmax (0, rowY - 8 - y));
    }
    else
    {
        // Folded, the band is only its header in the bottom 26 px, at full width because no
        // buttons stand beside it.
        band.headerButton.setBounds (rx, y + h - 26 + 3, rw, 20);
        band.maximiseButton.setBounds ({});
        band.matrixButton.setBounds ({});
        envelopeEditor.setBounds ({});
        matrix.setBounds ({});
        samplerPage.setBounds (rx, y, rw, juce::jmax (0, h - 26));
    }
}

void SamplerPage::showSubPage (const juce::String& sub)
{
    subTab = sub == "fx" ? 1 : 0;
    // Each call sets both the full-screen map and the loop finder, so choosing another view also
    // closes them.
    samplerPage.setMapFullscreen (sub == "map");
    samplerPage.showSubView (sub);
    samplerPage.setLoopFinderOpen (sub == "loopfinder");
    // The band on the modulation matrix.
    auto& band = envelopeBand;
    // The band is opened before the matrix is toggled, since the matrix shows inside it.
    if (sub == "matrix" && ! band.isOpen())
        band.toggleBand();
    // The page's own views need the page, which the matrix hides.
    const bool pageView = sub.isEmpty() || sub == "regions" || sub == "tuner" || sub == "merge" || sub == "loopfinder";
    // Toggles only when the band differs from what is asked. With the matrix showing, "matrix"
    // changes nothing, "tuner" puts it away, and "map" or "fx" leave it as it is.
    if ((sub == "matrix") != band.showsMatrix() && (sub == "matrix" || pageView))
        band.toggleMatrix();
}

const juce::StringArray& SamplerPage::actionNames()
{
    // runOwnAction compares against these strings, and its last branch takes any remaining name as
    // load-library-layer, so a new action needs its own branch there.
    static const juce::StringArray n { "edit-layer", "sf2-preset", "save-library-layer", "load-library-layer" };
    return n;
}

bool SamplerPage::runOwnAction (const juce::String& name, const juce::String& arg, juce::StringArray&, juce::String& error)
{
    if (name == "edit-layer" || name == "sf2-preset")
    {
        int n = 0;
        if (! actionNumber (name, arg, n, error))
            return false;
        // Layers count from 1 in the action and from 0 in the code: edit-layer:2 switches to index
        // 1. A preset index is passed on unchanged.
        if (name == "edit-layer")
            layerBar.switchEditLayer (n - 1);
        else if (choosePreset)
            choosePreset (n);
        return true;
    }
    if (arg.trim().isEmpty())
    {
        error = name + (name.startsWith ("save") ? ":NAME" : ":FILE");
        return false;
    }
    // The layer library goes through its bar, so that the bar shows what a player would see.
    if (name == "save-library-layer")
        layerPresetBar.saveAs (arg);
    else
    {
        // The list is read again first, so that a bundle saved since the last refresh can be
        // found; a file the bar does not take goes straight to the service.
        layerPresetBar.refresh();
        const auto file = actionFile (arg);
        if (! layerPresetBar.loadFile (file))
            service.layerPresets().loadLibraryLayer (file);
    }
    // The library bar reports through the status line.
    const auto status = statusText ? statusText() : juce::String();
    // Failure is recognised only by the lower-case word "failed" in the status text, so the bar's
    // messages must keep it.
    if (status.contains ("failed"))
        error = status;
    return true;
}

void SamplerPage::restyle()
{
    LayerPage::restyle();
    envelopeBand.appliquerCouleurs();
}
