// The three effect-chain pages of the full editor: the master chain on the FX tab and the chains
// of the edited sampler and synth layers on their FX sub-tabs, which follow the edited layer.
#include "ui/editor/PluginEditor.h"
#include "instrument/PluginProcessor.h"
#include "ui/modulation/MacroRegistration.h"
#include "ui/style/SynthUI.h"

void OndavellEditor::construireChainesFx()
{
    const std::tuple<FxSlotChainEditor*, const char*, const char*> pages[] = {
        { &masterFxPage, "masterFxPage", "masterFx_" },
        { &samplerFxPage, "samplerFxPage", "samplerFx_" },
        { &synthFxPage, "synthFxPage", "synthFx_" },
    };
    for (auto [page, name, prefix] : pages)
    {
        page->setName (name);
        // The rows' knobs carry no identifier: the macro walk names them under this prefix.
        page->getProperties().set ("macroPrefixe", prefix);
        content.addChildComponent (*page);
        SynthUI::adoptMorlix (*page, *tabLookAndFeel);
    }
    // A re-pointed page's new rows take the page's look and stand under the same macro names.
    auto repointer = [this] (FxSlotChainEditor& page, FxSlotChain& chain)
    {
        page.rebrancher (chain);
        SynthUI::adoptMorlix (page, *tabLookAndFeel);
        registerAllMacroTargets (page);
    };
    layerBars.samplerPages.chainEditor = [this, repointer] (int n)
    {
        repointer (samplerFxPage, processor.samplerLayers[(size_t) n].fxChain);
    };
    layerBars.synthPages.chainEditor = [this, repointer] (int n)
    {
        repointer (synthFxPage, processor.synthLayers[(size_t) n].chain);
    };
}

void OndavellEditor::resyncChainesFx()
{
    for (auto* page : { &masterFxPage, &samplerFxPage, &synthFxPage })
        page->syncRows();
}

FxSlotChainEditor* OndavellEditor::pageChainEditor()
{
    switch (currentTab)
    {
        case 0: return samplerSubTab == 1 ? &samplerFxPage : nullptr;
        case 1: return synthSubTab == 1 ? &synthFxPage : nullptr;
        case 3: return &masterFxPage;
        default: return nullptr;
    }
}
