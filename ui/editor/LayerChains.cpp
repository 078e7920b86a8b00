// The chain editors of the edited layers: their FX sub-tabs follow the edited layer.
#include "ui/editor/LayerChains.h"
#include "instrument/EditingSide.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/modulation/MacroRegistration.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/style/SynthUI.h"
#include "ui/synth/SynthPage.h"
#include <tuple>

// Each editor is built on the chain of the layer edited at this moment, with the index clamped to
// 0..3 before it reaches the array. Later switches arrive through the followers that build() sets.
LayerChains::LayerChains (OndavellProcessor& p, const std::vector<std::unique_ptr<Page>>& framePages, const int& tab)
    : processor (p),
      pages (framePages),
      currentTab (tab),
      samplerFxPage (std::make_unique<FxSlotChainEditor> (
          SoundEngines (p).samplerLayers[(size_t) juce::jlimit (0, 3, EditingSide (p).editLayer.load())].fxChain)),
      synthFxPage (std::make_unique<FxSlotChainEditor> (
          SoundEngines (p).synthLayers[(size_t) juce::jlimit (0, 3, EditingSide (p).editSynthLayer.load())].chain))
{
}

// Defined here because the header only forward-declares FxSlotChainEditor, and unique_ptr needs
// the complete type to delete it.
LayerChains::~LayerChains() = default;

void LayerChains::build (juce::Component& content, juce::LookAndFeel& look, SamplerPage& sampler, SynthPage& synth)
{
    const std::tuple<FxSlotChainEditor*, const char*, const char*> layerPages[] = {
        { samplerFxPage.get(), "samplerFxPage", "samplerFx_" },
        { synthFxPage.get(), "synthFxPage", "synthFx_" },
    };
    for (auto [page, name, prefix] : layerPages)
    {
        page->setName (name);
        // The rows' knobs carry no identifier: the macro walk names them under this prefix.
        page->getProperties().set ("macroPrefixe", prefix);
        // The content gets a hidden child but no ownership: the unique_ptr members keep the
        // editors.
        content.addChildComponent (*page);
        SynthUI::adoptMorlix (*page, look);
    }
    // A re-pointed page's new rows take the page's look and stand under the same macro names.
    auto repointPage = [&look] (FxSlotChainEditor& page, FxSlotChain& chain)
    {
        // Repointing comes first, since the look and the macro names have to reach the rows of the
        // new chain. The lambda keeps `look` by reference, so the look must outlive the followers
        // that hold a copy of it.
        page.repoint (chain);
        SynthUI::adoptMorlix (page, look);
        registerAllMacroTargets (page);
    };
    // The follower captures `this` and uses n as an index without a check: it must be called with
    // 0..3 and not after these chains are gone.
    sampler.followers.chainEditor = [this, repointPage] (int n)
    {
        repointPage (*samplerFxPage, SoundEngines (processor).samplerLayers[(size_t) n].fxChain);
    };
    synth.followers.chainEditor = [this, repointPage] (int n)
    {
        repointPage (*synthFxPage, SoundEngines (processor).synthLayers[(size_t) n].chain);
    };
}

// The static casts rely on the page table's order, SAMPLER at 0 and SYNTH at 1; moving either page
// means changing these cases. On those two tabs the result is null unless sub-tab 1 is shown. For
// any other tab the dynamic_cast gives null when the page's component is not a chain editor.
FxSlotChainEditor* LayerChains::pageChainEditor()
{
    auto& shown = *pages[(size_t) currentTab];
    switch (currentTab)
    {
        case 0: return static_cast<SamplerPage&> (shown).getSubTab() == 1 ? samplerFxPage.get() : nullptr;
        case 1: return static_cast<SynthPage&> (shown).getSubTab() == 1 ? synthFxPage.get() : nullptr;
        default: return dynamic_cast<FxSlotChainEditor*> (&shown.getPageComponent());
    }
}

// Covers the editor that is out of sight too, so it is current when its tab is opened.
void LayerChains::syncRows()
{
    samplerFxPage->syncRows();
    synthFxPage->syncRows();
}
