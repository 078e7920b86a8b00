// The wind model (flute jet and brass lips) on its own and through the flute and brass engines:
// pitch of the kinds, bend against the fingered pitch, the wah mute, cracks and wander, falls,
// the note events (scoop, legato by steps, crack requests), every row at its extremes, no allocation.
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/Vent.h"
#include "support/TestSupport.h"
#include "physical/MesuresSon.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

using namespace PhysIdx;

namespace
{
using mesures::pic;
using mesures::rms;

double cents (double f, double ref) { return 1200.0 * std::log2 (f / ref); }
double hz (int key) { return 440.0 * std::exp2 ((key - 69) / 12.0); }

/** The model alone at 48 kHz, started from rest at f, rendered in calls of 32 samples. */
struct Modele
{
    explicit Modele (const Physique::ReglagesVent& reglages, float f = 440.0f) : r (reglages)
    {
        v.preparer (48000.0);
        v.demarrer (r, f, f, 0.0f, 0.5f, 0.8f, 0.0f, nullptr);
    }
    /** One call pair. */
    void appel (std::vector<float>* out = nullptr)
    {
        float g[32] {}, d[32] {};
        v.accorder (r);
        v.rendreBloc (r, g, d, 32);
        if (out != nullptr)
            out->insert (out->end(), g, g + 32);
    }
    std::vector<float> rendre (int n)
    {
        std::vector<float> out;
        for (int fait = 0; fait < n; fait += 32)
            appel (&out);
        return out;
    }
    Physique::ReglagesVent r;
    Physique::Vent v;
};

Physique::ReglagesVent cuivre (int kind = 0)
{
    Physique::ReglagesVent r;
    r.cuivre = true;
    r.windKind = kind;
    return r;
}

struct Moteur : mesures::Banc
{
    explicit Moteur (int modele, bool mono = false, int bloc = 256) : Banc (modele, 48000.0, bloc)
    {
        e.params.set (playMono, mono ? 1.0f : 0.0f);
    }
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
};
} // namespace

TEST (Vent, NamesOfKindsAndMutes)
{
    EXPECT_STREQ (Physique::nomFlute (0), "CONCERT");
    EXPECT_STREQ (Physique::nomFlute (3), "PAN");
    EXPECT_STREQ (Physique::nomFlute (4), "BAROQUE");
    EXPECT_STREQ (Physique::nomCuivre (0), "TRUMPET");
    EXPECT_STREQ (Physique::nomCuivre (2), "TROMBONE");
    EXPECT_STREQ (Physique::nomCuivre (4), "TUBA");
    EXPECT_STREQ (Physique::nomSourdine (0), "OPEN");
    EXPECT_STREQ (Physique::nomSourdine (4), "WAH");
    EXPECT_STREQ (Physique::nomSourdine (5), "");
    EXPECT_STREQ (Physique::nomFlute (-1), "");
}

TEST (Vent, PitchOfTheKindsThroughTheEngines)
{
    struct Cas { int modele, kind; std::vector<int> keys; };
    const Cas cas[] = {
        { ModelePhysique::flute, 0, { 60, 67, 72, 79, 84 } },   // CONCERT
        { ModelePhysique::flute, 3, { 60, 67, 72, 79 } },       // PAN, the stopped pipe
        { ModelePhysique::brass, 0, { 55, 60, 65, 70, 77 } },   // TRUMPET
        { ModelePhysique::brass, 2, { 40, 46, 53, 58, 65 } },   // TROMBONE
    };
    for (const auto& c : cas)
        for (const int key : c.keys)
        {
            Moteur m (c.modele);
            m.e.params.set (windKind, (float) c.kind);
            m.bloc ({ juce::MidiMessage::noteOn (2, key, (juce::uint8) 100) });
            m.rendre (0.25);
            const auto x = m.rendre (0.25);
            EXPECT_GT (rms (x, 0, x.size()), 1e-3) << c.modele << " kind " << c.kind << " key " << key;
            EXPECT_NEAR (cents (pic (x, hz (key), 48000.0, 80.0), hz (key)), 0.0, 25.0)
                << c.modele << " kind " << c.kind << " key " << key;
        }
}
