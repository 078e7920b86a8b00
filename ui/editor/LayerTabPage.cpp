/*
 * Runs the SAMPLER and SYNTH tabs with one class: the `synth` flag picks the branch in nearly
 * every method, while the components themselves belong to the editor and are reached through its
 * reference. The state kept here is `subTab`. `switchSubTab` turns it into visibility and then has
 * the frame lay itself out, and the layout methods read it again to place only the chosen side. An
 * attached tab is placed through `layoutPage`, a detached one through `layoutHost`, which puts the
 * layer bar above the same layout. Batch actions enter by `runAction` and end in the editor, its
 * service or its preset bar.
 */
#include "ui/editor/LayerTabPage.h"
#include "instrument/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"
#include "ui/effects/FxChainActions.h"
#include "ui/explorer/PanneauPresets.h"

// The page keeps a bare reference, so the editor must outlive it. `synth` is const: a page serves
// the same tab for its whole life.
LayerTabPage::LayerTabPage (OndavellEditor& e, bool s) : editor (e), synth (s) {}

juce::Component& LayerTabPage::getPageComponent()
{
    return synth ? editor.synthTabHost : editor.samplerTabHost;
}

// Each tab refreshes only its own pieces. On the sampler side these are the envelope editor and
// the effect rows; the sampler page and the presets panel are not re-read from here.
void LayerTabPage::refreshFromState()
{
    if (synth)
    {
        editor.synthPage.syncFromState();
        editor.voiceFxPage.syncFromParams();
        editor.synthFxPage.syncRows();
        return;
    }
    editor.envelopeEditor.rafraichir();
    editor.samplerFxPage.syncRows();
}

void LayerTabPage::layoutPage (juce::Rectangle<int> area)
{
    if (synth)
        layoutSynth (area);
    else
        layoutSampler (area);
}

void LayerTabPage::layoutHost (juce::Rectangle<int> area)
{
    // The tab's own layer bar at the top of its host: 40 px and a gap of 4.
    const auto bar = area.removeFromTop (juce::jmin (area.getHeight(), 40));
    area.removeFromTop (juce::jmin (area.getHeight(), 4));
    editor.layerBars.poserBarreCouches (bar, synth);
    layoutPage (area);
}

// An index out of range is clamped, so 5 selects the effect chain. The button is set without a
// notification, because this call already does the switching and must not be started again by the
// button. The frame's `resized` comes last, since the layout depends on the new `subTab`.
void LayerTabPage::switchSubTab (int n)
{
    auto& e = editor;
    subTab = juce::jlimit (0, 1, n);
    (synth ? e.synthSubTabButtons : e.samplerSubTabButtons)[(size_t) subTab].setToggleState (true, juce::dontSendNotification);
    if (synth)
    {
        e.synthPage.setVisible (subTab == 0);
        e.voiceFxPage.setVisible (subTab == 0);
        e.synthFxPage.setVisible (subTab == 1);
    }
    else
    {
        e.presetsPanel.setVisible (subTab == 0);
        e.samplerPage.setVisible (subTab == 0);
        e.envelopeBand.headerButton.setVisible (subTab == 0);
        e.samplerFxPage.setVisible (subTab == 1);
        e.envelopeBand.majVisibiliteBande();
    }
    e.resized();
}

// The synth page is served first, up to 622 px, and the voice effects get up to 130 px of what is
// left. With a height of 700 they get 78 px; above 752 the rest stays empty.
void LayerTabPage::layoutSynth (juce::Rectangle<int> area)
{
    auto& e = editor;
    if (subTab == 1)
    {
        e.synthFxPage.setBounds (area);
        return;
    }
    e.synthPage.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 622)));
    e.voiceFxPage.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 130)));
}

// Besides placing the pieces, this layout shows and hides the sampler page and the presets panel.
// The FX case has to return before that, or the two would reappear over the effect chain.
void LayerTabPage::layoutSampler (juce::Rectangle<int> area)
{
    auto& e = editor;
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (subTab == 1)
    {
        e.samplerFxPage.setBounds (x, y + 4, w, juce::jmin (h - 4, 606));
        return;
    }
    // The panel takes its folded or full width, but no more than the area has. The column to its
    // right starts after a gap of 8 px, and its width stops at 0 in a narrow area.
    const int side = juce::jmin (e.presetsPanel.estPlie() ? PanneauPresets::largeurPliee : PanneauPresets::largeur, w);
    const int rx = x + side + 8, rw = juce::jmax (0, w - side - 8);

    e.envelopeBand.majBandeEnveloppe();
    // The matrix needs the page's height: while it shows, the band takes the whole page.
    if (e.envelopeBand.isOpen() && (h < 788 || e.envelopeBand.isMaximised() || e.envelopeBand.showsMatrix()))
    {
        e.envelopeBand.headerButton.setBounds (x, y + 3, w - 32, 20);
        // The MATRIX button sits over the right end of the header, whose text is on its left.
        e.envelopeBand.matrixButton.setBounds (x + w - 32 - 68, y + 5, 64, 16);
        e.envelopeBand.maximiseButton.setBounds (x + w - 30, y + 3, 28, 20);
        e.envelopeEditor.setBounds (x, y + 26, w, h - 26);
        e.modMatrixPage.setBounds (x, y + 26, w, h - 26);
        // The page and the panel are hidden as well as emptied, so the split layout below has to
        // make them visible again once the band no longer fills the area.
        e.samplerPage.setVisible (false);
        e.presetsPanel.setVisible (false);
        e.samplerPage.setBounds ({});
        e.presetsPanel.setBounds ({});
        return;
    }
    e.samplerPage.setVisible (true);
    e.presetsPanel.setVisible (true);
    e.presetsPanel.setBounds (x, y, side, h);
    if (e.envelopeBand.isOpen())
    {
        // The height is at least 788 here, since a lower area went to the full-page case. At 788
        // the envelope gets 120 px, at 800 it reaches its limit of 132, and in both cases the
        // sampler page keeps 634 px; any further height goes to the page.
        const int eh = juce::jmin (juce::jmax (h - 668, 0), 132);
        e.envelopeEditor.setBounds (rx, y + h - eh, rw, eh);
        // The matrix is shown only in the full-page layout, so in the split it gets no area.
        e.modMatrixPage.setBounds ({});
        const int rowY = y + h - eh - 26;
        e.envelopeBand.headerButton.setBounds (rx, rowY + 3, rw - 32, 20);
        e.envelopeBand.matrixButton.setBounds (rx + rw - 32 - 68, rowY + 5, 64, 16);
        e.envelopeBand.maximiseButton.setBounds (x + w - 30, rowY + 3, 28, 20);
        e.samplerPage.setBounds (rx, y, rw, juce::jmax (0, rowY - 8 - y));
    }
    else
    {
        // With the band closed, only its header remains, in a strip of 26 px at the bottom. It
        // takes the column's full width because the two buttons beside it get empty bounds.
        e.envelopeBand.headerButton.setBounds (rx, y + h - 26 + 3, rw, 20);
        e.envelopeBand.maximiseButton.setBounds ({});
        e.envelopeBand.matrixButton.setBounds ({});
        e.envelopeEditor.setBounds ({});
        e.modMatrixPage.setBounds ({});
        e.samplerPage.setBounds (rx, y, rw, juce::jmax (0, h - 26));
    }
}

// Everything is hidden first, then `switchSubTab` shows what the current sub-tab needs. Hiding
// leaves `subTab` alone, so the tab comes back on the side it was left on.
void LayerTabPage::setPageShown (bool shown)
{
    // The pieces of a detached tab keep their visibility in its window.
    const int tab = synth ? 1 : 0;
    if (! editor.isTabDetached (tab))
    {
        for (auto& b : synth ? editor.synthSubTabButtons : editor.samplerSubTabButtons)
            b.setVisible (shown);
        if (synth)
        {
            for (auto* c : std::initializer_list<juce::Component*> { &editor.synthFxPage, &editor.voiceFxPage, &editor.synthPage })
                c->setVisible (false);
            editor.synthPresetBar.setVisible (shown);
        }
        else
        {
            for (auto* c : std::initializer_list<juce::Component*> { &editor.presetsPanel, &editor.envelopeEditor,
                                                                     &editor.samplerPage, &editor.samplerFxPage,
                                                                     &editor.envelopeBand.headerButton, &editor.envelopeBand.maximiseButton,
                                                                     &editor.envelopeBand.matrixButton, &editor.modMatrixPage })
                c->setVisible (false);
            editor.layerPresetBar.setVisible (shown);
        }
    }
    if (! shown)
        return;
    switchSubTab (subTab);
}

// This sets `subTab` without applying it: visibility and layout follow when the tab is shown, so
// the caller switches to the tab afterwards. The map and loop finder flags are set on each call,
// which closes either one when another view is named.
void LayerTabPage::showSubPage (const juce::String& sub)
{
    subTab = sub == "fx" ? 1 : 0;
    if (! synth)
    {
        editor.samplerPage.setMapFullscreen (sub == "map");
        editor.samplerPage.showSubView (sub);
        editor.samplerPage.setLoopFinderOpen (sub == "loopfinder");
        // The band on the modulation matrix.
        auto& band = editor.envelopeBand;
        if (sub == "matrix" && ! band.isOpen())
            band.basculerBande();
        // The page's own views need the page, which the matrix hides.
        const bool pageView = sub.isEmpty() || sub == "regions" || sub == "tuner" || sub == "merge" || sub == "loopfinder";
        // The call is a toggle, so it runs only when the band differs from what is wanted.
        // "matrix" turns the matrix on and a page view turns it off; other names, such as "fx" or
        // "map", leave it as it is.
        if ((sub == "matrix") != band.showsMatrix() && (sub == "matrix" || pageView))
            band.basculerMatrice();
    }
    // The noise panel opens once the page is shown and laid out.
    if (synth && sub == "noise")
        juce::MessageManager::callAsync ([page = juce::Component::SafePointer<SynthEditor> (&editor.synthPage)]
        {
            if (page != nullptr)
                page->showNoisePanel();
        });
}

// Adding a component to a new parent takes it out of the old one and does not change its
// visibility, so that is set explicitly. The pieces of both sub-tabs become visible here; choosing
// between them is the work of `switchSubTab`.
void LayerTabPage::moveInto (juce::Component& target)
{
    auto move = [&target] (juce::Component& c)
    {
        c.setVisible (true);
        target.addChildComponent (c);
    };
    auto& e = editor;
    if (! synth)
    {
        for (auto& b : e.samplerSubTabButtons)
            move (b);
        e.layerBars.deplacerBarreCouches (target, false);
        for (auto* c : std::initializer_list<juce::Component*> { &e.presetsPanel, &e.samplerPage, &e.envelopeBand.headerButton,
                                                                 &e.envelopeBand.maximiseButton, &e.envelopeBand.matrixButton, &e.envelopeEditor,
                                                                 &e.modMatrixPage, &e.samplerFxPage })
            move (*c);
    }
    else
    {
        for (auto& b : e.synthSubTabButtons)
            move (b);
        e.layerBars.deplacerBarreCouches (target, true);
        for (auto* c : std::initializer_list<juce::Component*> { &e.synthPage, &e.voiceFxPage, &e.synthFxPage })
            move (*c);
    }
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. It is also the gate of `runAction`: a name not listed here is refused as unknown.
const juce::StringArray& LayerTabPage::samplerActions()
{
    static const juce::StringArray n = []
    {
        juce::StringArray a { "edit-layer", "sf2-preset", "save-library-layer", "load-library-layer" };
        a.addArray (FxChainActions::names());
        return a;
    }();
    return n;
}

const juce::StringArray& LayerTabPage::synthActions()
{
    static const juce::StringArray n = []
    {
        juce::StringArray a { "edit-synth-layer", "save-synth-preset", "load-synth-preset" };
        a.addArray (FxChainActions::names());
        return a;
    }();
    return n;
}

// False means that the name is unknown or its argument is malformed. Once an action of this class
// has been tried the result is true, even if it failed, so a caller must read `error` as well.
bool LayerTabPage::runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error)
{
    if (FxChainActions::names().contains (name))
    {
        // The chain of the FX sub-tab, while the tab is the one shown.
        const int tab = synth ? 1 : 0;
        return FxChainActions::run (editor.currentTab == tab ? editor.pageChainEditor() : nullptr, name, arg, out, error);
    }
    if (! (synth ? synthActions() : samplerActions()).contains (name))
    {
        error = "unknown action \"" + name + "\"";
        return false;
    }
    if (name == "edit-layer" || name == "edit-synth-layer" || name == "sf2-preset")
    {
        const auto t = arg.trim();
        // A minus sign is accepted only in first place: "-1" passes, while "1-2" and "1.5" are
        // refused.
        if (t.isEmpty() || ! t.containsOnly ("-0123456789") || t.lastIndexOfChar ('-') > 0)
        {
            error = name + ": \"" + arg + "\" is not a number";
            return false;
        }
        const int n = t.getIntValue();
        // Layers are counted from 1 in the action and from 0 in the editor, so edit-layer:2
        // selects index 1. The SoundFont preset index is passed on unchanged.
        if (name == "edit-layer")
            editor.getLayerBars().switchEditLayer (n - 1);
        else if (name == "edit-synth-layer")
            editor.getLayerBars().switchEditSynthLayer (n - 1);
        else
            editor.onSf2PresetChosen (n);
        return true;
    }
    if (arg.trim().isEmpty())
    {
        error = name + (name.startsWith ("save") ? ":NAME" : ":FILE");
        return false;
    }
    auto& service = editor.getService();
    if (name == "save-synth-preset")
    {
        // A default `File` is the service's sign that nothing was written.
        const auto written = service.saveSynthPreset (arg);
        if (written == juce::File())
            error = "synth preset \"" + arg + "\" not saved";
        else
            out.add ("synth preset: " + written.getFullPathName());
        return true;
    }
    if (name == "load-synth-preset")
    {
        const auto result = service.loadSynthPreset (actionFile (arg));
        if (result.failed())
        {
            error = "synth preset not read: " + result.getErrorMessage();
            return true;
        }
        auto& processor = editor.processor;
        // The name is read after the load, so it is the layer's new one. The limit keeps the index
        // within the four layers.
        out.add ("synth preset: " + processor.engineName[(size_t) juce::jlimit (0, 3, processor.editSynthLayer.load())]);
        return true;
    }
    // The layer library goes through its bar, so that the bar shows what a player would see.
    auto& bar = editor.getLayerPresetBar();
    // Two names are left at this point, and the else branch takes whatever is not a save. A new
    // action therefore needs its own branch above this one.
    if (name == "save-library-layer")
        bar.saveAs (arg);
    else
    {
        bar.refresh();
        const auto file = actionFile (arg);
        if (! bar.loadFile (file))
            service.loadLibraryLayer (file);
    }
    // The library bar reports through the status line.
    if (editor.getStatusText().contains ("failed"))
        error = editor.getStatusText();
    return true;
}
