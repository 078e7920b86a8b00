#pragma once
#include "engines/physical/PeakBandPass.h"
#include <cstdint>

namespace Physique
{
/** A friction squeak of eight types (1..8; 0 = off) driven by a speed and a pitch: the slide
    squeak and the hand-shift squeak of the objects body. Thread: audio (one owner). */
struct Crissement
{
    PeakBandPass f1, f2, f3;
    uint32_t graine = 0x2545F491u;
    float phase = 0.0f, increment = 0.0f;
    int compte = 0, longueur = 1;
    float amplitude = 0.0f, phaseClic = 0.0f, incrementClic = 0.0f, dernierPas = 0.0f;
    bool pasConnu = false;

    void accorder (int type, float vitesse, float frequence, float demiTons, float sampleRate) noexcept;
    float traiter (int type, float niveau) noexcept;
};

/** Gains of the squeak kinds, by squeak type 0..8. */
extern const float K_CRI[9];
extern const float K_SHIFT_KIND[9];
} // namespace Physique
