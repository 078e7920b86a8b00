#include "ui/editor/LayerTabPage.h"
#include "ui/editor/PluginEditor.h"

LayerTabPage::LayerTabPage (OndavellEditor& e, bool s) : editor (e), synth (s) {}

juce::Component& LayerTabPage::getPageComponent()
{
    return synth ? editor.synthTabHost : editor.samplerTabHost;
}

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
        editor.layoutSynthTab (area);
    else
        editor.layoutSamplerTab (area);
}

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
                                                                     &editor.bandHeaderButton, &editor.bandMaximiseButton,
                                                                     &editor.bandMatrixButton, &editor.modMatrixPage })
                c->setVisible (false);
            editor.layerPresetBar.setVisible (shown);
        }
    }
    if (! shown)
        return;
    if (synth)
        editor.switchSynthSubTab (editor.synthSubTab);
    else
        editor.switchSamplerSubTab (editor.samplerSubTab);
}

void LayerTabPage::showSubPage (const juce::String& sub)
{
    (synth ? editor.synthSubTab : editor.samplerSubTab) = sub == "fx" ? 1 : 0;
    if (! synth)
    {
        editor.samplerPage.setMapFullscreen (sub == "map");
        editor.samplerPage.showSubView (sub);
        editor.samplerPage.setLoopFinderOpen (sub == "loopfinder");
        // The band on the modulation matrix.
        if (sub == "matrix" && ! editor.bandOpen)
            editor.basculerBande();
        // The page's own views need the page, which the matrix hides.
        const bool pageView = sub.isEmpty() || sub == "regions" || sub == "tuner" || sub == "merge" || sub == "loopfinder";
        if ((sub == "matrix") != editor.bandShowsMatrix && (sub == "matrix" || pageView))
            editor.basculerMatrice();
    }
    // The noise panel opens once the page is shown and laid out.
    if (synth && sub == "noise")
        juce::MessageManager::callAsync ([page = juce::Component::SafePointer<SynthEditor> (&editor.synthPage)]
        {
            if (page != nullptr)
                page->showNoisePanel();
        });
}

void LayerTabPage::moveInto (juce::Component& parent)
{
    editor.deplacerOnglet (synth ? 1 : 0, parent);
}
