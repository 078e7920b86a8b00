#pragma once
// What the physical engine tests share: an engine on a stereo block with its MIDI and render
// helpers, and the measures of its sound (level and pitch).
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace mesures
{
/** One switched-on engine of model `modele`, prepared at `sr` for blocks of `bloc` samples. */
struct Banc
{
    Banc (int modele, double sr, int bloc) : e (modele), b (2, bloc), taux (sr)
    {
        e.prepare (sr, bloc);
        e.params.set (PhysIdx::enabled, 1);
    }
    /** One block with these MIDI messages at its start. */
    void bloc (std::initializer_list<juce::MidiMessage> ms = {})
    {
        juce::MidiBuffer m;
        for (const auto& x : ms)
            m.addEvent (x, 0);
        e.processBlock (b, m);
    }
    /** Renders `secondes` into one left-channel signal. */
    std::vector<float> rendre (double secondes)
    {
        std::vector<float> out;
        const int blocs = (int) std::ceil (secondes * taux / b.getNumSamples());
        for (int i = 0; i < blocs; ++i)
        {
            bloc();
            out.insert (out.end(), b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples());
        }
        return out;
    }
    /** The first sounding voice, or null. */
    PhysiqueVoice* active() const
    {
        for (auto* v : e.voix)
            if (v->isActive())
                return v;
        return nullptr;
    }
    int nbActives() const
    {
        int n = 0;
        for (auto* v : e.voix)
            n += v->isActive() ? 1 : 0;
        return n;
    }
    PhysiqueEngine e;
    juce::AudioBuffer<float> b;
    double taux;
};

/** Allocations counted while a 16-note chord (one note per member channel) is held for four
    blocks, released, played again and held one more block; the chord is started and warmed up
    first, and `actives` receives the number of sounding voices after the warm-up. */
inline long allocationsAccordSeize (Banc& m, int& actives)
{
    juce::MidiBuffer on, off, vide;
    for (int v = 0; v < 16; ++v)
    {
        on.addEvent (juce::MidiMessage::noteOn (2 + v % 15, 40 + 2 * v, (juce::uint8) 100), 0);
        off.addEvent (juce::MidiMessage::noteOff (2 + v % 15, 40 + 2 * v), 0);
    }
    m.e.processBlock (m.b, on);
    m.e.processBlock (m.b, vide);
    actives = m.nbActives();
    testsupport::ScopedAllocationCount compte;
    for (int i = 0; i < 4; ++i)
        m.e.processBlock (m.b, vide);
    m.e.processBlock (m.b, off);
    m.e.processBlock (m.b, on);
    m.e.processBlock (m.b, vide);
    return compte.count();
}

/** RMS of n samples of x from a (clipped to x's end). */
inline double rms (const std::vector<float>& x, size_t a, size_t n)
{
    double s = 0;
    for (size_t i = a; i < a + n && i < x.size(); ++i)
        s += (double) x[i] * x[i];
    return std::sqrt (s / (double) std::max<size_t> (n, 1));
}

/** Frequency of the strongest Hann-windowed spectral peak within +-`demiLargeur` cents of f,
    found to 0.1 cent. */
inline double pic (const std::vector<float>& x, double f, double sr, double demiLargeur = 50.0)
{
    constexpr double pi = 3.141592653589793;
    const auto mag = [&] (double g)
    {
        double re = 0, im = 0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            const double w = 0.5 - 0.5 * std::cos (2 * pi * (double) i / (double) (x.size() - 1));
            re += w * x[i] * std::cos (2 * pi * g * (double) i / sr);
            im -= w * x[i] * std::sin (2 * pi * g * (double) i / sr);
        }
        return std::hypot (re, im);
    };
    double meilleur = f, m = -1;
    for (double c = -demiLargeur; c <= demiLargeur; c += 1)
        if (const double g = f * std::exp2 (c / 1200), v = mag (g); v > m) { m = v; meilleur = g; }
    const double centre = meilleur;
    for (double c = -1; c <= 1; c += 0.1)
        if (const double g = centre * std::exp2 (c / 1200), v = mag (g); v > m) { m = v; meilleur = g; }
    return meilleur;
}
} // namespace mesures
