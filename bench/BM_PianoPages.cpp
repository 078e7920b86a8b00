// The two piano pages and their sculpt editors (needs a display: run under xvfb-run):
//   BM_PianoPagePaint/<0 E.PIANO, 1 PIANO>: the page alone at 1156 x 694 painted into an image with
//   every view showing and live values moving (an LFO on the hit point, tone and width; the
//   pressure and the slide) between paints (bound 5 ms).
//   BM_SculptBrushDrag/<0 KEY, 1 3 KEYS, 2 OCTAVE>: one mouse event of a Shift-drag sweeping the 88
//   keys of the sculpt editor (1200 x 600), the brush step and its repaint request (bound 1 ms).
#include <benchmark/benchmark.h>
#include "PeintureVive.h"
#include "engines/physical/PhysicalStartValues.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/physical/epiano/PageEPiano.h"
#include "ui/physical/piano/PagePianoAc.h"
#include "ui/physical/sculpt/PageSculpt.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace
{
struct Moteurs
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine ePiano { 1 }, piano { 3 };
    Moteurs()
    {
        for (auto [e, m] : { std::pair { &ePiano, 1 }, std::pair { &piano, 3 } })
        {
            PhysicalStartValues::applyModelStart (m, e->params);
            e->params.set (PhysIdx::enabled, 1.0f);
            for (int i : { PhysIdx::aHit, PhysIdx::aTone, PhysIdx::width, PhysIdx::toneWarm, PhysIdx::pianoStrike, PhysIdx::ampDepth })
                e->params.mods[(size_t) i].lfo[0].store (0.3f);
        }
    }
    static Moteurs& get()
    {
        static Moteurs* m = new Moteurs();
        return *m;
    }
};

void BM_PianoPagePaint (benchmark::State& state)
{
    auto& m = Moteurs::get();
    std::unique_ptr<PageClavier> page;
    if (state.range (0) == 0)
        page = std::make_unique<PageEPiano> (m.ePiano);
    else
        page = std::make_unique<PagePianoAc> (m.piano);
    page->setSize (1156, 694);
    peindreVivant (state, *page);
}
BENCHMARK (BM_PianoPagePaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_SculptBrushDrag (benchmark::State& state)
{
    auto& m = Moteurs::get();
    PageSculpt page (m.piano, false);
    page.setSize (1200, 600);
    (state.range (0) == 0 ? page.key : state.range (0) == 1 ? page.threeKeys : page.octave).triggerClick();
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto evenement = [&] (juce::Point<float> p) {
        const auto t = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, p, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier),
                                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &page, &page, t, p, t, 1, true);
    };
    const float y = (float) page.graphArea.getCentreY() - 60.0f;
    page.mouseDown (evenement ({ page.xDe (21), y }));
    int note = 21;
    for (auto _ : state)
    {
        note = note >= 108 ? 21 : note + 1;
        page.mouseDrag (evenement ({ page.xDe (note), y + (float) (note % 7) }));
    }
    page.mouseUp (evenement ({ page.xDe (note), y }));
    m.piano.parNote.toutAZero();
}
BENCHMARK (BM_SculptBrushDrag)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
} // namespace
