/*
 * Holds the table that defines the editor's tabs and turns it into live pages. pageRows() gives
 * each tab one row with its labels, place, actions and make function; buildPages() calls the make
 * functions, then places the results in the frame's content, while allPageNames() derives page
 * names from the same rows. The row index is also the tab index and the index in the vector
 * buildPages() returns, so code that switches to tab 9 or casts page 0 depends on the row order.
 * The helpers before the table wire pages to the frame through callbacks that run later.
 */
#include "ui/editor/PageTable.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/PerformanceSide.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SongParts.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "instrument/EcouteHote.h"
#include "sequencing/ArpData.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "instrument/operations/PhysicalStrip.h"
#include "ui/arp/ArpeggiatorEditor.h"
#include "ui/dna/DnaActions.h"
#include "ui/dna/DNAPanel.h"
#include "ui/editor/EditorTakes.h"
#include "ui/editor/EngineBarExplorer.h"
#include "ui/editor/PluginEditor.h"
#include "ui/effects/FxChainActions.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/explorer/PanneauPresets.h"
#include "ui/fm/FmActions.h"
#include "ui/fm/FmPage.h"
#include "ui/fractal/FractalView.h"
#include "ui/generators/PlimPhysiqueFenetre.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/mixer/MixerEditor.h"
#include "ui/physical/PhysicalActions.h"
#include "ui/physical/PhysiqueEditor.h"
#include "ui/routing/ModMatrixEditor.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/modulation/ModulationEditor.h"
#include "ui/style/SynthUI.h"
#include "ui/synth/SynthPage.h"
#include "ui/zones/LayerZoneEditor.h"
#include <numeric>

namespace
{
/** The physical variation generator's window: one, for one model at a time. */
struct PhysicalGeneratorWindow
{
    // The SafePointer turns null when the window is deleted, whoever deletes it, so this pointer
    // tells whether a generator is open; model may still hold the number of a window that is gone.
    juce::Component::SafePointer<PlimPhysique::FenetreDoc> window;
    int model = -1;

    // Deletes the window unless it belongs to model m; a negative m closes it whatever its model.
    // With a window open for model 2, closeUnless (2) leaves it, while closeUnless (3) and
    // closeUnless (-1) delete it.
    void closeUnless (int m)
    {
        if (window != nullptr && (m < 0 || model != m))
            delete window.getComponent();
    }
    // Keeps one window at most: the same model brings the open one to the front, another model
    // replaces it. When the window is brought forward, the new reference and load are dropped and
    // it keeps those it was built with.
    void open (int m, const juce::File& reference, std::function<void (const juce::File&)> load)
    {
        if (window != nullptr && model == m)
        {
            window->toFront (true);
            return;
        }
        closeUnless (m);
        window = new PlimPhysique::FenetreDoc (std::make_unique<PlimPhysique::Fenetre> (m, reference, load, load), m);
        model = m;
    }
};

/** The chain editor a page shows as its FX tab. */
std::unique_ptr<Page> chainEditorOf (FxSlotChain& chain)
{
    return std::make_unique<FxSlotChainEditor> (chain);
}

/** The PHYSICAL tab wired to the processor's layer strip and the presets' modulation block. */
std::unique_ptr<Page> physicalTab (PageContext& c)
{
    auto page = std::make_unique<PhysiqueEditor> (c.processor, chainEditorOf);
    auto& processor = c.processor;
    auto& presets = c.editor.getService().layerPresets();
    // Writing and reading form a pair: what addPhysicalPresetExtra puts in the root has to stay
    // readable by readPhysicalPresetExtra. The FM row of the table uses the same pair, so a change
    // to either reaches FM presets too.
    page->getPresetRow().avantEcriture = [&presets] (juce::XmlElement& root) { presets.addPhysicalPresetExtra (root); };
    page->getPresetRow().apresLecture = [&presets] (const juce::XmlElement& root) { presets.readPhysicalPresetExtra (root); };
    // Shared by the two callbacks below, so that closing acts on the window that opening made; the
    // struct lives as long as one of them holds it.
    auto generator = std::make_shared<PhysicalGeneratorWindow>();
    page->getPresetRow().openGenerator = [generator] (int m, const juce::File& reference, std::function<void (const juce::File&)> load)
    { generator->open (m, reference, std::move (load)); };
    page->getPresetRow().closeGeneratorUnless = [generator] (int m) { generator->closeUnless (m); };
    PhysicalLayerStrip::Couches couches;
    const PhysicalSide physical (processor);
    const MixerValues mixer (processor);
    // The strip gets addresses for the state it shows, which must stay valid as long as it keeps
    // them. Edits go through the PhysicalStrip operations below, not through these pointers.
    couches.modeles = &physical.layerPhysModel;
    couches.coucheEditee = &physical.physEditLayer;
    couches.solos = &mixer.physSolo;
    couches.muets = &mixer.physMuted;
    couches.editerCouche = [&processor] (int i) { PhysicalStrip::editPhysicalLayer (processor, i); };
    couches.changerModele = [&processor] (int m) { PhysicalStrip::setPhysicalLayerModel (processor, m); };
    couches.estAllumee = [&processor] (int i) { return PhysicalStrip::isPhysicalLayerOn (processor, i); };
    page->getLayerStrip().brancherCouches (std::move (couches));
    return page;
}

/** The effect-chain actions of a layer page's FX sub-tab: on its chain while the page's tab is
    the one shown. */
std::function<bool (const juce::String&, const juce::String&, juce::StringArray&, juce::String&)> chainActionsOf (OndavellEditor& editor,
                                                                                                               int tab)
{
    // The current tab is compared at each call, not when the function is made, so the same
    // function answers differently as tabs change. tab is copied because the parameter is gone by
    // then, while editor must outlive the function.
    return [&editor, tab] (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error)
    {
        if (! FxChainActions::names().contains (name))
        {
            error = "unknown action \"" + name + "\"";
            return false;
        }
        return FxChainActions::run (editor.getCurrentTab() == tab ? editor.getLayerChains().pageChainEditor() : nullptr, name, arg, out, error);
    };
}

/** The SAMPLER page over the frame's side panel, the sampler layer's chain editor and the
    modulation matrix. */
std::unique_ptr<Page> samplerTab (PageContext& c)
{
    // These parts are fetched while the frame's constructor is still building its pages, so the
    // frame must have made the panel and the matrix page before it calls buildPages().
    auto& editor = c.editor;
    auto& panel = editor.getPresetsPanel();
    auto& matrix = editor.getModMatrixPage();
    auto page = std::make_unique<SamplerPage> (c.processor, editor.getService(), c.look,
                                               SamplerPage::Parts { panel, editor.getLayerChains().getLayerChainPage (false), matrix });
    page->sidePanelWidth = [&panel] { return panel.isFolded() ? PanneauPresets::foldedWidth : PanneauPresets::largeur; };
    page->relayout = [&editor] { editor.resized(); };
    // A detached sampler shows in its own window whatever tab is current, so comparing the current
    // tab alone would call it hidden.
    page->isOnScreen = [&editor] { return editor.getCurrentTab() == 0 || editor.getSideWindows().isDetached (0); };
    page->choosePreset = [&editor] (int preset) { editor.getBankPanels().onSf2PresetChosen (preset); };
    page->statusText = [&editor] { return editor.getStatusLine().getText(); };
    page->chainAction = chainActionsOf (editor, 0);
    page->envelopeBand.syncMatrix = [&matrix] { matrix.syncFromState(); };
    // The bank panels beside the page follow what the page adds to the layer's bank.
    page->samplerPage.onPresetAdded = [&editor] (int preset) { editor.getBankPanels().onPresetAdded (preset); };
    page->samplerPage.onBankChanged = [&editor] (int layer) { editor.getBankPanels().onBankReplaced (layer); };
    return page;
}

/** The SYNTH page over the frame's synth layer chain editor. */
std::unique_ptr<Page> synthTab (PageContext& c)
{
    auto& editor = c.editor;
    auto page = std::make_unique<SynthPage> (c.processor, editor.getService(), c.look, editor.getLayerChains().getLayerChainPage (true));
    page->relayout = [&editor] { editor.resized(); };
    page->chainAction = chainActionsOf (editor, 1);
    page->synthPresetBar.explorerFactory = EngineBarExplorer::make;
    return page;
}

/** A layer page's batch actions: its own, then the effect-chain actions of its FX sub-tab. */
template <const juce::StringArray& (*own)()>
const juce::StringArray& layerPageActions()
{
    // Each instantiation has its own static, so the sampler and synth lists do not mix. The list
    // is joined on the first call and the reference stays valid until the program ends, which lets
    // a row hold this function as a plain pointer.
    static const juce::StringArray n = []
    {
        auto a = own();
        a.addArray (FxChainActions::names());
        return a;
    }();
    return n;
}
} // namespace

const std::vector<PageRow>& pageRows()
{
    // Index and place differ: the physical row has index 9 but rowPosition 2, so its tab stands
    // third from the left. The positions use each number from 0 to 11 once. A row added at the end
    // takes index 12 and leaves the indexes in the switchTab calls as they are; one inserted
    // earlier would shift them.
    static const std::vector<PageRow> rows {
        { "sampler", { "fx", "map", "matrix", "regions", "tuner", "merge", "loopfinder" }, "SAMPLER", "Sampler", "samplerTab", 80, 0, 0, "Sampler",
          layerPageActions<SamplerPage::actionNames>, [] (PageContext& c) { return samplerTab (c); } },
        { "synth", { "fx", "noise" }, "SYNTH", "Synth", "synthTab", 66, 1, 1, "Synth", layerPageActions<SynthPage::actionNames>,
          [] (PageContext& c) { return synthTab (c); } },
        { "mixer", {}, "MIXER", "Mixer", "mixerTab", 64, 5, -1, "Mixer", nullptr,
          [] (PageContext& c)
          {
              // EDIT opens the layer's own tab on that layer.
              auto page = std::make_unique<MixerEditor> (c.processor);
              auto& editor = c.editor;
              // getSamplerPage() reads the frame's page list, which is empty until buildPages()
              // returns, so it may be called in the callback but not while the page is being made.
              page->onEditSamplerLayer = [&editor] (int i) { editor.switchTab (0); editor.getSamplerPage().layerBar.switchEditLayer (i); };
              page->onEditSynthLayer = [&editor] (int i) { editor.switchTab (1); editor.getSynthPage().layerBar.switchEditLayer (i); };
              page->onEditPhysicalLayer = [&editor, &processor = c.processor] (int i)
              {
                  // The edited layer is set before the tab is shown. 9 is the physical row's index
                  // in this table, not its place in the tab row.
                  PhysicalStrip::editPhysicalLayer (processor, i);
                  editor.switchTab (9);
              };
              page->onEditDna = [&editor] { editor.switchTab (10); };
              return std::unique_ptr<Page> (std::move (page));
          } },
        { "fx", {}, "FX", "FX", "fxTab", 46, 6, -1, "FX", FxChainActions::names,
          [] (PageContext& c)
          {
              // The global master chain. Its rows' knobs carry no identifier: the macro walk
              // names them under the page's prefix.
              auto page = std::make_unique<FxSlotChainEditor> (SoundEngines (c.processor).masterFxChain);
              page->setName ("masterFxPage");
              // Presets keep macro target names, so another prefix would give the master chain's
              // knobs names that saved presets do not hold.
              page->getProperties().set ("macroPrefixe", "masterFx_");
              SynthUI::adoptMorlix (*page, c.look);
              return std::unique_ptr<Page> (std::move (page));
          } },
        { "midi", { "folded", "open" }, "MIDI", "MIDI", "midiTab", 52, 7, -1, "MIDI", nullptr,
          [] (PageContext& c)
          {
              const SongParts song (c.processor);
              auto page = std::make_unique<MidiPageEditor> (song.song, song.songEngine);
              connectMidiPage (*page, c.editor);
              return std::unique_ptr<Page> (std::move (page));
          } },
        { "fractal", { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11" }, "FRACTAL", "Fractal", "fractalTab", 74, 10, -1,
          "Fractal", nullptr, [] (PageContext& c) { return std::unique_ptr<Page> (std::make_unique<FractalView> (c.processor)); } },
        { "mod", { "env1", "env2", "env3", "env4", "lfo1", "lfo2", "lfo3", "lfo4" }, "MOD", "Modulation", "modTab", 52, 9, -1,
          "Modulation", nullptr,
          [] (PageContext& c)
          {
              // The page edits the processor's envelope and LFO records in place.
              const ModulationRecords records (c.processor);
              auto page = std::make_unique<ModulationEditor> (records.modEnvs, records.modLfos);
              page->setName ("modulationPage");
              return std::unique_ptr<Page> (std::move (page));
          } },
        { "arp", { "demo" }, "ARP", "Arpeggiator", "arpTab", 50, 8, -1, "Arpeggiator", nullptr,
          [] (PageContext& c) { return std::unique_ptr<Page> (std::make_unique<ArpeggiatorEditor> (PerformanceSide (c.processor).arpData)); } },
        { "zones", {}, "ZONES", "Zones", "zonesTab", 62, 11, -1, "Zones", nullptr,
          [] (PageContext& c) { return std::unique_ptr<Page> (std::make_unique<LayerZoneEditor> (c.processor)); } },
        { "physical", { "fx", "objects", "epiano", "sax", "piano", "flute", "brass", "guitar", "epiano/sculpt", "piano/sculpt", "objects/play", "objects/output" }, "PHYSICAL",
          "Physical model", "physicalTab", 84, 2, 2, "Physical", PhysicalActions::names,
          [] (PageContext& c) { return physicalTab (c); } },
        { "dna", { "global", "ab" }, "DNA", "DNA: a physical model calibrated on reference samples", "dnaTab", 46, 3, -1, "DNA", DnaActions::names,
          [] (PageContext& c)
          {
              auto page = std::make_unique<DNAPanel> (SoundEngines (c.processor).dnaEngine, FrontPanelSide (c.processor).auditionPlayer);
              // An undo that wrote DNA settings into instrument.json resets the tab's pending edits.
              auto* panel = page.get();
              // panel is a raw pointer taken before page is moved: the move changes the owner, not
              // the object's address. The hook stays in the service, which must not call it once
              // the page is destroyed.
              c.editor.getService().dnaSettingsApplied = [panel] { panel->afterSettingsApplied(); };
              return std::unique_ptr<Page> (std::move (page));
          } },
        { "fm", { "fx", "op4" }, "FM", "FM: six operators, 32 algorithms, loads 6-operator SysEx banks", "fmTab", 44, 4,
          3, "FM", FmActions::names,
          [] (PageContext& c)
          {
              // FM presets carry the global modulation block, as the physical presets do.
              auto page = std::make_unique<FmPage> (SoundEngines (c.processor).fmEngine, chainEditorOf);
              auto& presets = c.editor.getService().layerPresets();
              page->editor.writeExtra = [&presets] (juce::XmlElement& root) { presets.addPhysicalPresetExtra (root); };
              page->editor.readExtra = [&presets] (const juce::XmlElement& root) { presets.readPhysicalPresetExtra (root); };
              return std::unique_ptr<Page> (std::move (page));
          } },
    };
    return rows;
}

const juce::StringArray& allPageNames()
{
    // The fixed names are views that have no row of their own; the rest come from the table, so a
    // page added there enters this list without a change here.
    static const juce::StringArray names = []
    {
        juce::StringArray n { "simple", "microtonal", "perf", "bar/packs", "bar/settings", "bank", "bank/edit", "bank/full", "bank/detail" };
        n.addArray ({ "explorer", "explorer/tags", "presets", "presets/folded" });
        for (const auto& row : pageRows())
        {
            n.add (row.name);
            // A sub-page name may hold a slash itself: epiano/sculpt in the physical row gives
            // physical/epiano/sculpt, so the row's name ends at the first slash.
            for (auto* sub : row.subPages)
                n.add (juce::String (row.name) + "/" + sub);
        }
        return n;
    }();
    return names;
}

std::vector<std::unique_ptr<Page>> buildPages (PageContext& context, juce::Component& content)
{
    std::vector<std::unique_ptr<Page>> pages;
    for (const auto& row : pageRows())
    {
        // All pages are made before one is placed, so a make function cannot count on any page
        // being in the content yet.
        auto page = row.make (context);
        page->setPageName (row.name);
        pages.push_back (std::move (page));
    }
    // The knobs' macro target names are counted in the order of the content's children, and
    // presets keep them: the SYNTH page's knobs have always been counted before the SAMPLER
    // page's, so the SYNTH page is placed first.
    std::vector<size_t> order (pages.size());
    // order holds the indexes 0 to 11 and reads 1, 0, 2, 3 and so on after the swap. It governs
    // the placing alone: pages keeps the table's order, on which the tab indexes rest. The swap
    // picks the first two rows by position, so sampler and synth must stay there.
    std::iota (order.begin(), order.end(), size_t { 0 });
    std::swap (order[0], order[1]);
    for (auto i : order)
    {
        // The page's components join the content after the frame took its look: they are told
        // of it, so that what they made of the look before (a slider's text box) is made again.
        const auto before = content.getChildren();
        // before is a copy of the child list, needed because placeIn changes the live one.
        // Comparing the two finds what this page added, wherever it was inserted, without sending
        // the change again to the pages placed earlier.
        pages[i]->placeIn (content);
        for (auto* c : content.getChildren())
            if (! before.contains (c))
                c->sendLookAndFeelChange();
    }
    return pages;
}
