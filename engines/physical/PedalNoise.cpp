/*
 * Turns the pedal's position, given once a block, into a rubbing level for that block and the
 * peaks of two thumps. The speed comes from the change since the last block, and next() then rings
 * the thumps down sample by sample.
 */
#include "engines/physical/PedalNoise.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
float bounded (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
} // namespace

void PedalNoise::prepare (float sr) noexcept
{
    frottementG.design (900, 0.6f, sr);
    frottementD.design (1150, 0.6f, sr);
    filtreEnfonce.design (220, 1.5f, sr);
    filtreRelache.design (95, 1.2f, sr);
    declinChoc = std::exp (-1.0f / (0.035f * sr));
}

void PedalNoise::clear() noexcept
{
    vitessePedale = chocEnfonce = chocRelache = 0;
    for (auto* f : { &frottementG, &frottementD, &filtreEnfonce, &filtreRelache })
        f->clearState();
}

float PedalNoise::block (float pedale, float niveau, float sr, int n) noexcept
{
    pedalePrecedente = pedaleBloc;
    pedaleBloc = bounded (pedale, 0, 1);
    bruitPedale = bounded (niveau, 0, 1);
    const float v = (pedaleBloc - pedalePrecedente) * sr / (float) n;
    if (bruitPedale > 0.0f)
    {
        // Tests the speed kept from the block before: at 4 units a second, landing down gives 0.6
        // * 4 / 8 = 0.3.
        if (pedaleBloc >= 0.98f && vitessePedale > 0.5f)
            chocEnfonce = std::max (chocEnfonce, 0.6f * std::min (1.0f, vitessePedale / 8.0f));
        else if (pedaleBloc <= 0.02f && vitessePedale < -0.5f)
            chocRelache = std::max (chocRelache, std::min (1.0f, std::abs (vitessePedale) / 8.0f));
        // Zeroed at both ends, so a resting pedal does not thump again.
        vitessePedale = (pedaleBloc > 0.02f && pedaleBloc < 0.98f) ? v : 0.0f;
    }
    else
        vitessePedale = 0;
    return bruitPedale * 0.012f * std::min (1.0f, std::abs (v) / 8.0f);
}
} // namespace Physique
