// Every stored Zav AV setting at its extremes and far beyond, in every phase mode and at low and
// high rates, keeps the output finite; so does every band modulation at large depths.
#include "ZavAvRig.h"
#include <gtest/gtest.h>
#include <limits>

using namespace zavtest;

namespace
{
// Renders three blocks in place: noise with opposite channels, a constant +1 / -1, then noise on
// the left with a silent right. The engine keeps its memories between blocks and between calls, so
// a bad value caught in a filter can also show up later. The fixed seed gives each call the same
// input.
bool rendFini (Banc& banc, const float* sources)
{
    std::vector<float> l ((size_t) banc.bloc), r ((size_t) banc.bloc);
    juce::Random rnd (5);
    bool ok = true;
    for (int k = 0; k < 3; ++k)
    {
        for (size_t i = 0; i < l.size(); ++i) { l[i] = k == 1 ? 1.0f : (rnd.nextFloat() * 2.0f - 1.0f); r[i] = k == 2 ? 0.0f : -l[i]; }
        banc.moteur.process (l.data(), r.data(), banc.bloc, banc.p, true, 1.0f, 0.0f, 0.0f, 0.0f, sources);
        for (size_t i = 0; i < l.size(); ++i) ok = ok && std::isfinite (l[i]) && std::isfinite (r[i]);
    }
    return ok;
}
} // namespace

TEST (ZavAvContract, StoredSettingsAtTheirExtremesStayFinite)
{
    for (double rate : { 22050.0, 192000.0 })
        for (int phase : { 0, 2 })
        {
            Banc banc (256, rate);
            for (int i = 0; i < 8; ++i)
            {
                // Eight bands cover the eight shapes, all five channel modes and eight slopes at
                // once; the even ones are dynamic too.
                auto& b = banc.bande (i, i, 300.0f * (float) (i + 1), 6.0f, 1.0f, i % 5, i % 8);
                b.dyn = i % 2 == 0;
            }
            banc.p.phase = phase;
            int echecs = 0;
            const double grands[] = { -1.0e9, 1.0e9, std::numeric_limits<double>::quiet_NaN() };
            for (int i = 0; i < 8; ++i)
                ProEq::visiterBande (banc.p.bandes[(size_t) i], [&] (const ProEq::Champ& c, auto& f) {
                    using T = typename std::remove_reference_t<decltype (f)>::value_type;
                    const T avant = f.load();
                    std::vector<double> valeurs;
                    // Only a field with an ordered range has limits to try; the others get just
                    // the far values.
                    if (c.lo <= c.hi) valeurs = { c.lo, c.hi };
                    valeurs.insert (valeurs.end(), std::begin (grands), std::end (grands));
                    for (double v : valeurs)
                    {
                        // Converting NaN to an integer is undefined in C++, so a field that is not
                        // floating point gets 0 instead. The values of ±1e9 still fit a 32-bit
                        // int.
                        f.store ((T) (std::isnan (v) && ! std::is_floating_point_v<T> ? 0 : v));
                        // In a linear mode the worker's slice runs first, so the extreme value
                        // also goes through the FIR design.
                        if (phase > 0) banc.moteur.useTimeSlice();
                        // The render comes first in the condition, so it runs for each value; only
                        // the message is limited, to five per rate and phase.
                        if (! rendFini (banc, nullptr) && echecs++ < 5)
                            ADD_FAILURE() << "band " << i << " " << c.nom << " = " << v << " at " << rate << " Hz, phase " << phase;
                    }
                    // Putting the old value back means each field is tried alone against ordinary
                    // neighbours.
                    f.store (avant);
                });
            for (auto* g : { &banc.p.sortie, &banc.p.echelle })
                for (float v : { -1.0e9f, 1.0e9f, std::numeric_limits<float>::quiet_NaN() })
                {
                    g->store (v);
                    if (phase > 0) banc.moteur.useTimeSlice();
                    EXPECT_TRUE (rendFini (banc, nullptr)) << v;
                    g->store (1.0f);
                }
            // Phases on both sides of 0..3 are tried along with two valid ones.
            for (int ph : { -5, 1, 3, 99 })
            {
                banc.p.phase = ph;
                banc.moteur.useTimeSlice();
                EXPECT_TRUE (rendFini (banc, nullptr)) << "phase " << ph;
            }
            // Large modulation depths with every source at both ends.
            for (auto& b : banc.p.bandes)
                for (auto* m : { &b.modFreq, &b.modGain, &b.modQ })
                {
                    for (auto* a : { &m->cc74, &m->pressure, &m->pitchbend, &m->velocity, &m->modWheel, &m->keyTrack, &m->keyFollow })
                        a->store (1000.0f);
                    for (auto& l : m->lfo) l.store (1000.0f);
                    for (auto& e : m->env) e.store (1000.0f);
                }
            for (float v : { -1.0f, 1.0f })
            {
                float sources[14];
                // All 14 sources sit at the same end together, so the depths of 1000 push in one
                // direction at once.
                std::fill (std::begin (sources), std::end (sources), v);
                EXPECT_TRUE (rendFini (banc, sources)) << "modulated to " << v << " at " << rate;
            }
        }
}
