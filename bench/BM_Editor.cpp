// The editor's paint and poll costs (needs a display: run under xvfb-run).
//   BM_EditorPaint/<page>/<scale>: one full repaint of the editor at 1200 x 880 into an image at
//   scale 1 or 2; every page stays under 8 ms at scale 1 and under 16 ms at scale 2.
//   The fx page shows a busy master chain: eight slots of mixed types with depths on every knob.
//   The sampler pages (sampler, sampler/map, sampler/matrix, ...) show TimGM6mb's first preset on
//   sampler layer 1. The mixer page's sixteen meters move between frames (each frame ticks every strip).
//   sampler/loopfinder shows a 5-minute sample in the loop finder;
//   BM_LoopFinderPaint: the loop finder window alone on that sample (its overview under 5 ms).
//   physical/flute, physical/brass, physical/sax, physical/guitar, physical/epiano and physical/piano (every
//   view showing), physical/epiano/sculpt and physical/piano/sculpt: the model pages.
//   Painted alone, at both scales and with the same bounds: plimtrap (the Plim Trap window's
//   content, 680 x 700), plim (the physical generator window's content, 680 x 700), save, save/edit,
//   save/tags (the preset save dialog, 980 x 720), publish (the editor with the publish window over
//   it), front (the top-level editor on its front panel, at its window scale), fm/algos (the FM
//   algorithm chooser) and the MIDI page's views.
//   BM_EditorPoll/0: a 200 ms tick without a state change (bound 2 ms); /1: a tick that runs the
//   full resynchronisation. Both paint the layer bars and the part solo/mute pairs.
//   BM_RefreshAllFromState: one full resynchronisation of every built page (bound 50 ms).
//   BM_ObjectsPageState: the OBJECTS page's state refresh (bound 1 ms).
//   BM_PhysicalSheetPaint: one full paint of the physical parts' sheet (page "physical/views") at 1x
//   into an image (bound 16 ms).
//   BM_SwitchEditLayer: the edited sampler layer and synth layer switched to the next one, with
//   every page that follows them re-pointed (bound 50 ms).
#include <benchmark/benchmark.h>
#include <functional>
#include "instrument/EditingSide.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SongParts.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "sequencing/SeqSong.h"
#include "ui/savedialog/SaveDialogPage.h"
#include "ui/publish/PublishHost.h"
#include "ui/editor/PluginEditor.h"
#include "ui/kit/LayerBar.h"
#include "ui/editor/PageTable.h"
#include "ui/physical/PhysicalSheet.h"
#include "ui/kit/ReglagePressionVue.h"
#include "ui/front/PanneauInfo.h"
#include "ui/editor/FacadeEditor.h"
#include "bench/FxChainBenchSetup.h"
#include "bench/MixerBenchSetup.h"
#include "ui/mixer/MixerEditor.h"
#include "ui/generators/PlimTrapPage.h"
#include "ui/generators/PlimPhysiquePage.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/fm/FmChoixAlgo.h"
#include "ui/fm/FmPage.h"
#include "ui/midi/MidiViewPages.h"
#include "ui/sampler/LoopFinderView.h"
#include "ui/editor/PageTable.h"
#include "ui/physical/PhysiqueEditor.h"
#include "bench/MidiBenchSong.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"

namespace
{
bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

/** The processor and its editor, built once for every benchmark of this file. */
struct EditorRig
{
    juce::ScopedJuceInitialiser_GUI gui;
    OwnedProcessor processorOwned;
    OndavellProcessor& processor = *processorOwned;
    SoundEngines engines { processor };
    EditingSide editing { processor };
    SongParts songParts { processor };
    std::unique_ptr<OndavellEditor> editor;

    EditorRig()
    {
        audioProcessor (processor).setRateAndBufferSizeDetails (48000.0, 512);
        audioProcessor (processor).prepareToPlay (48000.0, 512);
        editor = std::make_unique<OndavellEditor> (processor);
        editor->setSize (1200, 880);
    }

    /** A new editor in place of the old one: what an earlier page opened over the editor (settings,
        the profile, the pack browser ...) no longer lies over the page measured next. */
    void rebuildEditor()
    {
        editor.reset();
        editor = std::make_unique<OndavellEditor> (processor);
        editor->setSize (1200, 880);
    }

    static EditorRig& get()
    {
        // Kept for the whole run and never destroyed, so no window outlives the framework at exit.
        static EditorRig* rig = new EditorRig();
        return *rig;
    }
};

/** The editor's loop finder window. */
LoopFinderView* loopFinderOf (juce::Component& root)
{
    for (auto* c : root.getChildren())
    {
        if (auto* f = dynamic_cast<LoopFinderView*> (c)) return f;
        if (auto* f = loopFinderOf (*c)) return f;
    }
    return nullptr;
}

/** Imports a 5-minute sine sweep into sampler layer 1 (once) and shows it in the loop finder. */
bool showLongSample (EditorRig& rig)
{
    static int index = -1;
    auto& layer = rig.engines.samplerLayers[0];
    if (index < 0)
    {
        const auto file = juce::File::createTempFile (".wav");
        const int frames = 5 * 60 * 44100;
        juce::AudioBuffer<float> audio (1, frames);
        double phase = 0.0;
        for (int i = 0; i < frames; ++i)
        {
            phase += 2.0 * juce::MathConstants<double>::pi * (100.0 + 900.0 * i / frames) / 44100.0;
            audio.setSample (0, i, 0.5f * (float) std::sin (phase));
        }
        {
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 16, {}, 0));
            if (w == nullptr || ! w->writeFromAudioSampleBuffer (audio, 0, frames)) return false;
        }
        index = layer.importSampleFile (file);
        file.deleteFile();
        if (index < 0) return false;
    }
    auto* finder = loopFinderOf (*rig.editor);
    if (finder == nullptr) return false;
    finder->loadZone (index);
    return true;
}

void BM_LoopFinderPaint (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    rig.editor->getPageOpener().open ("sampler/loopfinder");
    if (! showLongSample (rig))
    {
        state.SkipWithError ("could not write the 5-minute sample");
        return;
    }
    auto& finder = *loopFinderOf (*rig.editor);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, finder.getWidth()), juce::jmax (1, finder.getHeight()), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        finder.paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_LoopFinderPaint)->Unit (benchmark::kMillisecond);

/** The page the rig's editor was last built for. */
juce::String editorPage;

void paintPage (benchmark::State& state, juce::String page)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    // Each page is measured on an editor of its own (both scales share it).
    if (page != editorPage)
    {
        rig.rebuildEditor();
        editorPage = page;
    }
    if (page == "fx")
    {
        // The busiest FX page: eight slots of mixed types with depths on every knob.
        fxchainbench::remplirChaineMixte (rig.engines.masterFxChain);
        rig.editing.stateChangeCounter += 1;
        rig.editor->pollNow();
    }
    if (page.startsWith ("midi"))
    {
        // The MIDI page over a song of 10,000 notes.
        midibench::fillHundredClips (rig.songParts.song, 100);
        rig.songParts.song.notifyChanged();
    }
    if (page.startsWith ("sampler") && rig.engines.samplerLayers[0].layerZones.empty())
    {
        // The sampler pages show TimGM6mb's first preset.
        juce::String error;
        if (! rig.engines.samplerLayers[0].loadSF2 (juce::File ("/usr/share/sounds/sf2/TimGM6mb.sf2"), error))
        {
            state.SkipWithError (("timgm6mb-soundfont: " + error).toRawUTF8());
            return;
        }
        rig.engines.samplerLayers[0].selectPreset (0);   // the first in file order, not the opening one
        rig.editing.stateChangeCounter += 1;
        rig.editor->pollNow();
    }
    rig.editor->getPageOpener().open (page);
    if (page == "sampler/loopfinder" && ! showLongSample (rig))
    {
        state.SkipWithError ("could not write the 5-minute sample");
        return;
    }
    const int scale = (int) state.range (0);
    juce::Image image (juce::Image::ARGB, 1200 * scale, 880 * scale, true);
    auto* mixer = page == "mixer" ? dynamic_cast<MixerEditor*> (&rig.editor->getPage (2)) : nullptr;
    float level = 0.1f;
    for (auto _ : state)
    {
        if (mixer != nullptr)
        {
            // Every meter moves between frames, as while the instrument plays.
            level = level > 0.9f ? 0.1f : level + 0.05f;
            mixerbench::raiseMeters (rig.processor, level);
            for (auto& strip : mixer->strips)
                strip.tick();
        }
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        rig.editor->paintEntireComponent (g, true);
    }
}

void BM_PhysicalSheetPaint (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    EditorRig::get();
    PhysicalSheet sheet;
    juce::Image image (juce::Image::ARGB, sheet.getWidth(), sheet.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        sheet.paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_PhysicalSheetPaint)->Unit (benchmark::kMillisecond);

/** The calibration view's whole paint at 1x (budget: 16 ms). */
void BM_CalibrationViewPaint (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    EditorRig::get();
    ReglagePressionVue view (juce::Colours::orange, juce::Colour (0xff1c1c1f));
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_CalibrationViewPaint)->Unit (benchmark::kMillisecond);

/** The INFO panel: its paint at 1x with a row shown (budget: 16 ms), and one tick on a new
    control (budget: 0.2 ms). */
void BM_InfoPanel (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    EditorRig::get();
    juce::Component root;
    juce::TextButton a ("A"), b ("B");
    a.getProperties().set ("aide", "flute_kind_shakuhachi");
    b.setTooltip ("Sets the level");
    root.addAndMakeVisible (a);
    root.addAndMakeVisible (b);
    PanneauInfo panel (root);
    panel.explain (&a);
    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    bool flip = false;
    for (auto _ : state)
    {
        if (state.range (0) == 0)
        {
            juce::Graphics g (image);
            panel.paintEntireComponent (g, true);
        }
        else
            panel.explain ((flip = ! flip) ? &b : &a);
    }
}
BENCHMARK (BM_InfoPanel)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

// The MIDI page's views shown alone (midi/lanes, midi/pianoroll ...), over a song of 100 clips
// of 32 notes, half of them looping; painted whole at 1200 x 880 (bounds as every page).
void paintMidiView (benchmark::State& state, juce::String page)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    midibench::fillHundredClips (rig.songParts.song);
    auto view = MidiViewPages::build (page, rig.processor);
    view->setSize (1200, 880);
    const int scale = (int) state.range (0);
    juce::Image image (juce::Image::ARGB, 1200 * scale, 880 * scale, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        view->paintEntireComponent (g, true);
    }
}

/** The MIDI page's 33 ms tick with nothing recorded (bound 1 ms). */
void tickMidiPage (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    midibench::fillHundredClips (rig.songParts.song, 100);
    rig.editor->getPageOpener().open ("midi");
    auto* page = dynamic_cast<MidiPageEditor*> (&rig.editor->getPage (rig.editor->getCurrentTab()));
    if (page == nullptr)
    {
        state.SkipWithError ("no MIDI page");
        return;
    }
    for (auto _ : state)
        page->poll();
}

// The FM page's poll while nothing changes (it runs 15 times a second while the page shows).
void BM_FmPageIdleTick (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    rig.editor->getPageOpener().open ("fm");
    auto* page = dynamic_cast<FmPage*> (&rig.editor->getPage (rig.editor->getCurrentTab()));
    if (page == nullptr)
    {
        state.SkipWithError ("no FM page");
        return;
    }
    page->editor.tick();
    for (auto _ : state)
        benchmark::DoNotOptimize (page->editor.tick());
}
BENCHMARK (BM_FmPageIdleTick)->Unit (benchmark::kMicrosecond);

/** The Plim Trap window is not an editor page: its content stands alone, as its page shows it. */
/** One full paint of a page shown without the editor, built by `build`. */
void paintWindowPage (benchmark::State& state, const std::function<std::unique_ptr<juce::Component> (OndavellProcessor&)>& build)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    auto content = build (rig.processor);
    const int scale = (int) state.range (0);
    juce::Image image (juce::Image::ARGB, content->getWidth() * scale, content->getHeight() * scale, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        content->paintEntireComponent (g, true);
    }
}

/** The editor with the publish window over it, for a preset of a temporary folder. */
void paintPublish (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    // Over a new editor's first page, as the window first opens, not over the page measured last.
    if (editorPage != "publish")
    {
        rig.rebuildEditor();
        editorPage = "publish";
    }
    const auto folder = juce::File::createTempFile ("publish-bench");
    folder.createDirectory();
    const auto preset = folder.getChildFile ("Bench Bell.xml");
    preset.replaceWithText ("<OndavellPreset/>");
    {
        PublishHost host;
        host.open (*rig.editor, preset);
        const int scale = (int) state.range (0);
        juce::Image image (juce::Image::ARGB, 1200 * scale, 880 * scale, true);
        for (auto _ : state)
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale ((float) scale));
            rig.editor->paintEntireComponent (g, true);
        }
    }
    folder.deleteRecursively();
}

void BM_EditorPoll (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    rig.editor->getPageOpener().open ("sampler");
    const bool change = state.range (0) != 0;
    for (auto _ : state)
    {
        if (change)
            rig.editing.stateChangeCounter += 1;
        rig.editor->pollNow();
    }
}
BENCHMARK (BM_EditorPoll)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_SwitchEditLayer (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    rig.editor->getPageOpener().open ("sampler");
    int n = 0;
    for (auto _ : state)
    {
        n = (n + 1) % 4;
        rig.editor->getSamplerPage().layerBar.switchEditLayer (n);
        rig.editor->getSynthPage().layerBar.switchEditLayer (n);
    }
}
BENCHMARK (BM_SwitchEditLayer)->Unit (benchmark::kMillisecond);

// A full resynchronisation of every built page, as after a preset load, with TimGM6mb on the four
// sampler layers when Debian's timgm6mb-soundfont is installed (bound 50 ms).
void BM_RefreshAllFromState (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    const juce::File bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    for (auto& layer : rig.engines.samplerLayers)
    {
        juce::String error;
        if (bank.existsAsFile() && layer.sf2 != bank.getFullPathName())
            layer.loadSF2 (bank, error);
    }
    rig.editor->getPageOpener().open ("sampler");
    for (auto _ : state)
        rig.editor->refreshAllFromState (true);
}
BENCHMARK (BM_RefreshAllFromState)->Unit (benchmark::kMillisecond);

/** The PHYSICAL tab showing `page`, or null (the benchmark then skips with the reason). */
PhysiqueEditor* ongletPhysique (benchmark::State& state, const char* page)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return nullptr;
    }
    auto& rig = EditorRig::get();
    rig.editor->getPageOpener().open (page);
    PhysiqueEditor* tab = nullptr;
    for (int n = 0; tab == nullptr && n < (int) pageRows().size(); ++n)
        tab = dynamic_cast<PhysiqueEditor*> (&rig.editor->getPage (n));
    if (tab == nullptr)
        state.SkipWithError ("no PHYSICAL tab");
    return tab;
}

// The PHYSICAL tab's refresh from the engines with its seven chain editors (bound 10 ms).
void BM_PhysicalTabSync (benchmark::State& state)
{
    auto* tab = ongletPhysique (state, "physical");
    if (tab == nullptr)
        return;
    for (auto _ : state)
        tab->syncFromParams();
}
BENCHMARK (BM_PhysicalTabSync)->Unit (benchmark::kMillisecond);

// The OBJECTS page's state refresh (enabled, dimmed, marks, partial rows; bound 1 ms).
void BM_ObjectsPageState (benchmark::State& state)
{
    auto* tab = ongletPhysique (state, "physical/objects");
    if (tab == nullptr)
        return;
    for (auto _ : state)
        tab->pageObjets().majEtat();
}
BENCHMARK (BM_ObjectsPageState)->Unit (benchmark::kMicrosecond);

const bool registered = []
{
    auto pages = allPageNames();
    for (const auto& page : pages)
        benchmark::RegisterBenchmark (("BM_EditorPaint/" + page).toRawUTF8(), paintPage, page)
            ->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    for (const auto& page : MidiViewPages::names())
        benchmark::RegisterBenchmark (("BM_EditorPaint/" + page).toRawUTF8(), paintMidiView, page)
            ->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("BM_MidiPageTick", tickMidiPage)->Unit (benchmark::kMicrosecond);
    benchmark::RegisterBenchmark ("BM_EditorPaint/front", paintWindowPage,
                                  [] (OndavellProcessor& p) { return std::make_unique<FacadeEditor> (p); })
        ->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("BM_EditorPaint/publish", paintPublish)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("BM_EditorPaint/plimtrap", paintWindowPage, PlimTrapPage::build)
        ->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("BM_EditorPaint/plim", paintWindowPage,
                                  [] (OndavellProcessor& p) { return PlimPhysiquePage::build ("plim", p); })
        ->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("BM_EditorPaint/fm/algos", paintWindowPage,
                                  [] (OndavellProcessor& p) { return FmUI::ChoixAlgo::forEngine (SoundEngines (p).fmEngine); })
        ->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    // The save dialog's pages that start no request to the assistant.
    for (const auto* page : { "save", "save/edit", "save/tags" })
        benchmark::RegisterBenchmark ((juce::String ("BM_EditorPaint/") + page).toRawUTF8(), paintWindowPage,
                                      [page] (OndavellProcessor& p) { return SaveDialogPage::build (page, p); })
            ->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    return true;
}();
} // namespace
