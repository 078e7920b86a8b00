#pragma once
// Paints a component into an image once per benchmark iteration while the live sources move
// (an LFO, the pressure and the slide), as a page's timer repaints its views.
#include <benchmark/benchmark.h>
#include "core/realtime/LiveSources.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <cmath>

inline void peindreVivant (benchmark::State& state, juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    float phase = 0.0f;
    for (auto _ : state)
    {
        phase += 0.1f;
        LfoLiveSource::value[0].store (std::sin (phase));
        MpeLiveSource::pressure.store (0.5f + 0.5f * std::sin (0.7f * phase));
        MpeLiveSource::cc74.store (0.5f + 0.5f * std::cos (phase));
        juce::Graphics g (image);
        c.paintEntireComponent (g, true);
    }
}
