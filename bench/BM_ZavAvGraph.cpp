// Paint time of the Zav AV response graph at its size in the 980 x 600 panel (964 x 390), with all
// 24 bands in use (some dynamic, some modulated, one bypassed) and both analyser spectra shown.
//   BM_ZavAvGraphPaint: one paint (grid, two spectra, 24 curves and the two totals at one point
//   per two pixels, handles). It repaints every 33 ms. Budget: 8 ms.
//   BM_ZavAvSpectrum: one analyser tick for one ring (4096-point transform and 964 columns).
#include <benchmark/benchmark.h>
#include "effects/proeq/ProEqParametres.h"
#include "ui/effects/zavav/ProEqGraphe.h"
#include <cmath>
#include <memory>

namespace
{
juce::ScopedJuceInitialiser_GUI& gui()
{
    static auto* g = new juce::ScopedJuceInitialiser_GUI();
    return *g;
}

/** Settings with 24 bands of every shape and rings of noise. */
std::unique_ptr<ProEq::Parametres> busy()
{
    auto p = std::make_unique<ProEq::Parametres>();
    juce::Random r (7);
    for (int k = 0; k < ProEq::nbBandes; ++k)
    {
        auto& b = p->bandes[(size_t) k];
        b.forme.store (k % 8);
        b.freq.store ((float) (25.0 * std::pow (2.0, k * 0.42)));
        b.gain.store ((float) (k % 5) * 2.0f - 4.0f);
        b.q.store (0.5f + (float) (k % 4));
        b.pente.store (k % 8);
        b.dyn.store (k % 6 == 0);
        b.bypass.store (k == 9);
        if (k % 7 == 1)
            b.modFreq.lfo[0].store (0.5f);
        b.active.store (true);
        p->modCourante[(size_t) k][0].store (k % 7 == 1 ? 0.3f : 0.0f);
        p->gainDyn[(size_t) k].store (k % 6 == 0 ? -2.0f : 0.0f);
    }
    auto& rings = p->creerTampons();
    for (int i = 0; i < ProEq::tailleTampon; ++i)
    {
        rings.avant.donnees[(size_t) i].store (r.nextFloat() - 0.5f);
        rings.apres.donnees[(size_t) i].store (0.5f * (r.nextFloat() - 0.5f));
    }
    return p;
}

void BM_ZavAvGraphPaint (benchmark::State& state)
{
    gui();
    auto p = busy();
    int selection = 3;
    ProEqUI::Graphe graph (*p, selection, {});
    graph.setSize (964, 390);
    graph.montrerAvant = true;
    auto* rings = p->tampons.load();
    graph.analyseur.calculerSpectre (rings->avant, graph.spectreAvant, graph.getWidth(), p->fsMoteur.load());
    graph.analyseur.calculerSpectre (rings->apres, graph.spectreApres, graph.getWidth(), p->fsMoteur.load());
    juce::Image image (juce::Image::ARGB, 964, 390, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        graph.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_ZavAvGraphPaint)->Unit (benchmark::kMillisecond);

void BM_ZavAvSpectrum (benchmark::State& state)
{
    gui();
    auto p = busy();
    int selection = -1;
    ProEqUI::Graphe graph (*p, selection, {});
    graph.setSize (964, 390);
    auto* rings = p->tampons.load();
    for (auto _ : state)
        graph.analyseur.calculerSpectre (rings->apres, graph.spectreApres, graph.getWidth(), p->fsMoteur.load());
}
BENCHMARK (BM_ZavAvSpectrum)->Unit (benchmark::kMicrosecond);
} // namespace
