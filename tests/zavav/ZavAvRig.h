#pragma once
#include "effects/proeq/ProEqMoteur.h"
#include "support/TestSupport.h"
#include <cmath>
#include <complex>
#include <vector>

namespace zavtest
{
constexpr double kRate = 48000.0;

/** A Zav AV engine prepared at 48 kHz with its own settings, run block by block. */
struct Banc
{
    explicit Banc (int block = 512, double rate = kRate) : bloc (block), fs (rate) { moteur.prepare (rate, block); }

    ProEq::Bande& bande (int i, int forme, float freq, float gain = 0.0f, float q = 0.7071f, int canal = 0, int pente = 1)
    {
        auto& b = p.bandes[(size_t) i];
        b.remettre();
        b.forme = forme;
        b.freq = freq;
        b.gain = gain;
        b.q = q;
        b.canal = canal;
        b.pente = pente;
        b.active = true;
        return b;
    }

    /** Runs the buffers through the engine in blocks, in place. */
    void run (std::vector<float>& l, std::vector<float>& r, bool stereo = true, float wet = 1.0f, float dry = 0.0f)
    {
        const int total = (int) l.size();
        for (int pos = 0; pos < total; pos += bloc)
        {
            const int n = std::min (bloc, total - pos);
            moteur.process (l.data() + pos, r.empty() ? nullptr : r.data() + pos, n, p, stereo, wet, dry, 0.0f, 0.0f, nullptr);
        }
    }

    /** Makes the linear-phase set for the current settings as a running engine would. */
    void concevoir()
    {
        std::vector<float> z ((size_t) bloc, 0.0f), zr ((size_t) bloc, 0.0f);
        moteur.process (z.data(), zr.data(), bloc, p, true, 1.0f, 0.0f, 0.0f, 0.0f, nullptr);
        moteur.useTimeSlice();
    }

    int bloc;
    double fs;
    ProEq::Parametres p;
    ProEq::Moteur moteur;
};

inline std::vector<float> impulsion (int length, int at = 0, float v = 1.0f)
{
    std::vector<float> x ((size_t) length, 0.0f);
    x[(size_t) at] = v;
    return x;
}

inline std::vector<float> sinus (int length, double freq, float amp, double rate = kRate)
{
    std::vector<float> x ((size_t) length);
    for (int i = 0; i < length; ++i)
        x[(size_t) i] = amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * freq * i / rate);
    return x;
}

inline double rmsDb (const std::vector<float>& x, int from, int to)
{
    const double r = testsupport::rms (x.data() + from, to - from);
    return 20.0 * std::log10 (std::max (r, 1.0e-12));
}

/** Magnitude in dB of an impulse response at a frequency (direct DFT at that frequency). */
inline double reponseMesureeDb (const std::vector<float>& h, double freq, double rate = kRate, int from = 0)
{
    std::complex<double> s (0.0, 0.0);
    const double w = 2.0 * juce::MathConstants<double>::pi * freq / rate;
    for (size_t i = (size_t) from; i < h.size(); ++i)
        s += (double) h[i] * std::polar (1.0, -w * (double) (i - (size_t) from));
    return 20.0 * std::log10 (std::max (std::abs (s), 1.0e-12));
}

/** The sections of a band as the engine designs them from its stored values. */
inline int sectionsDe (const ProEq::Bande& b, ProEq::Coef* out, double rate = kRate, float echelle = 1.0f)
{
    return ProEq::calc::sections (b.forme.load(), b.freq.load(), b.q.load(), (double) b.gain.load() * echelle,
                                  b.pente.load(), rate, out);
}
} // namespace zavtest
