// The editor's paint and poll costs (needs a display: run under xvfb-run).
//   BM_EditorPaint/<page>/<scale>: one full repaint of the editor at 1200 x 880 into an image
//   (scale 1 must stay under 16 ms on the CI machine; scale 2 is reported). The fx page shows a busy
//   master chain: eight slots of mixed types with depths on every knob.
//   BM_EditorPaint/plimtrap/1: the Plim Trap window's content (680 x 700) painted at 1x (under 16 ms).
//   BM_EditorPoll/0: a 200 ms tick without a state change (bound 2 ms); /1: a tick that runs the
//   full resynchronisation. Both paint the layer bars and the part solo/mute pairs.
//   BM_RefreshAllFromState: one full resynchronisation of every built page (bound 50 ms).
//   BM_PhysicalSheetPaint: one full paint of the physical parts' sheet (page "physical/views") at 1x
//   into an image (bound 16 ms).
//   BM_SwitchEditLayer: the edited sampler layer and synth layer switched to the next one, with
//   every page that follows them re-pointed (bound 50 ms).
#include <benchmark/benchmark.h>
#include "instrument/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"
#include "ui/physical/PhysicalSheet.h"
#include "bench/FxChainBenchSetup.h"
#include "ui/generators/PlimTrapPage.h"
#include "ui/midi/MidiViewPages.h"
#include "bench/MidiBenchSong.h"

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
    std::unique_ptr<OndavellProcessor> processorOwned = std::make_unique<OndavellProcessor>();
    OndavellProcessor& processor = *processorOwned;
    std::unique_ptr<OndavellEditor> editor;

    EditorRig()
    {
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        editor.reset (dynamic_cast<OndavellEditor*> (processor.createEditorIfNeeded()));
        editor->setSize (1200, 880);
    }

    static EditorRig& get()
    {
        // Kept for the whole run and never destroyed, so no window outlives the framework at exit.
        static EditorRig* rig = new EditorRig();
        return *rig;
    }
};

void paintPage (benchmark::State& state, juce::String page)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    if (page == "fx")
    {
        // The busiest FX page: eight slots of mixed types with depths on every knob.
        fxchainbench::remplirChaineMixte (rig.processor.masterFxChain);
        rig.processor.stateChangeCounter += 1;
        rig.editor->sonder();
    }
    rig.editor->afficherPage (page);
    const int scale = (int) state.range (0);
    juce::Image image (juce::Image::ARGB, 1200 * scale, 880 * scale, true);
    for (auto _ : state)
    {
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

// The MIDI page's views shown alone (midi/lanes, midi/pianoroll ...), over a song of 100 clips
// of 32 notes, half of them looping; painted whole at 1200 x 880 (bound 16 ms at scale 1).
void paintMidiView (benchmark::State& state, juce::String page)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    midibench::fillHundredClips (rig.processor.song);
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

/** The Plim Trap window is not an editor page: its content stands alone, as its page shows it. */
void paintPlimTrap (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    auto content = PlimTrapPage::build (rig.processor);
    juce::Image image (juce::Image::ARGB, content->getWidth(), content->getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        content->paintEntireComponent (g, true);
    }
}

void BM_EditorPoll (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = EditorRig::get();
    rig.editor->afficherPage ("sampler");
    const bool change = state.range (0) != 0;
    for (auto _ : state)
    {
        if (change)
            rig.processor.stateChangeCounter += 1;
        rig.editor->sonder();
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
    rig.editor->afficherPage ("sampler");
    int n = 0;
    for (auto _ : state)
    {
        n = (n + 1) % 4;
        rig.editor->switchEditLayer (n);
        rig.editor->switchEditSynthLayer (n);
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
    for (auto& layer : rig.processor.samplerLayers)
    {
        juce::String error;
        if (bank.existsAsFile() && layer.sf2 != bank.getFullPathName())
            layer.loadSF2 (bank, error);
    }
    rig.editor->afficherPage ("sampler");
    for (auto _ : state)
        rig.editor->refreshAllFromState (true);
}
BENCHMARK (BM_RefreshAllFromState)->Unit (benchmark::kMillisecond);

const bool registered = []
{
    auto pages = OndavellEditor::nomsDePages();
    for (const auto& page : pages)
        benchmark::RegisterBenchmark (("BM_EditorPaint/" + page).toRawUTF8(), paintPage, page)
            ->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    for (const auto& page : MidiViewPages::names())
        benchmark::RegisterBenchmark (("BM_EditorPaint/" + page).toRawUTF8(), paintMidiView, page)
            ->Arg (1)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("BM_EditorPaint/plimtrap", paintPlimTrap)->Arg (1)->Unit (benchmark::kMillisecond);
    return true;
}();
} // namespace
