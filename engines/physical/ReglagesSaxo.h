#pragma once

namespace Physique
{
/** The sax model's settings: the effective values of the sax rows and the shared rows it reads. */
struct ReglagesSaxo
{
    float saxBreath = 0.8f, saxPress = 0.5f, saxVel = 0.5f, saxAttack = 0.03f, saxRelease = 0.08f, saxStiff = 0.5f;
    float saxBite = 0.5f, saxSlideBite = 0.0f, saxBright = 0.5f, saxEdge = 0.0f, saxCone = 0.5f, saxHorn = 0.0f;
    float saxTune = 0.0f, saxAir = 0.2f, saxNoise = 0.0f, saxNoiseColor = 2600.0f, saxClick = 0.0f, saxGrowl = 0.0f;
    float saxGrowlRate = 30.0f, saxPressGrowl = 0.0f, glide = 0.0f, vibDepth = 0.0f, vibRate = 5.0f, vibDelay = 0.0f;
    float gain = 1.0f, saxDrive = 0.0f, saxCutoff = 20000.0f, saxReso = 0.0f;
};

/** Fills the settings from parameter values indexed as the physical engines' table (each field
    from the row of the same id). Thread: any. */
void remplirReglagesSaxo (const float* valeurs, ReglagesSaxo& r) noexcept;
} // namespace Physique
