/*
 * Copies parameter values into the sax settings by named index, one row to one field, without
 * scaling or clamping.
 */
#include "engines/physical/ReglagesSaxo.h"
#include "engines/physical/PhysiqueParams.h"

namespace Physique
{
void remplirReglagesSaxo (const float* v, ReglagesSaxo& r) noexcept
{
    using namespace PhysIdx;
    // The bare names in brackets are table indices from PhysIdx, while r.saxBreath and the like
    // are fields. The array must reach the highest index read here, as no length is passed.
    r.saxBreath = v[saxBreath]; r.saxPress = v[saxPress]; r.saxVel = v[saxVel]; r.saxAttack = v[saxAttack];
    r.saxRelease = v[saxRelease]; r.saxStiff = v[saxStiff]; r.saxBite = v[saxBite]; r.saxSlideBite = v[saxSlideBite];
    r.saxBright = v[saxBright]; r.saxEdge = v[saxEdge]; r.saxCone = v[saxCone]; r.saxHorn = v[saxHorn];
    r.saxTune = v[saxTune]; r.saxAir = v[saxAir]; r.saxNoise = v[saxNoise]; r.saxNoiseColor = v[saxNoiseColor];
    r.saxClick = v[saxClick]; r.saxGrowl = v[saxGrowl]; r.saxGrowlRate = v[saxGrowlRate]; r.saxPressGrowl = v[saxPressGrowl];
    r.glide = v[glide]; r.vibDepth = v[vibDepth]; r.vibRate = v[vibRate]; r.vibDelay = v[vibDelay];
    r.gain = v[gain]; r.saxDrive = v[saxDrive]; r.saxCutoff = v[saxCutoff]; r.saxReso = v[saxReso];
}
} // namespace Physique
