/*
 * Swaps the electric piano's voicing when its kind changes, remembering one voicing per kind. The
 * id list fixes the order in which values are saved, restored and looked up in the factory tables,
 * so a change to one must be made in the others. A kind's saved list stays empty until that kind
 * is first left.
 */
#include "engines/physical/VoixEPiano.h"

const std::array<int, VoixEPiano::nombre>& VoixEPiano::ids() noexcept
{
    using namespace PhysIdx;
    static const std::array<int, nombre> l { malletStiff, malletVel, malletNoise, aDecay, aMaterial, aTone,
                                             aHit,        pickupBark, pickupVoicing, toneNasal, release, gain };
    return l;
}

const std::array<float, VoixEPiano::nombre + 1>& VoixEPiano::usine (bool reed) noexcept
{
    static const std::array<float, nombre + 1> tine { 0.35f, 0.8f, 0.05f, 3.5f, 0.55f, -0.1f, 0.3f, 0.3f, 0.3f, 0.0f, 0.15f, 0.73f, 0.4f };
    static const std::array<float, nombre + 1> lame { 0.6f, 0.8f, 0.05f, 2.0f, 0.8f, 0.1f, 0.6f, 0.55f, -0.6f, 0.4f, 0.1f, 0.52f, 0.0f };
    return reed ? lame : tine;
}

bool VoixEPiano::estReed (const PhysiqueParams& p) noexcept { return p.get (PhysIdx::epKind) > 0.5f; }

bool VoixEPiano::choisir (PhysiqueParams& p, bool reed)
{
    const bool actuel = estReed (p);
    if (actuel == reed)
        return false;
    auto* pression = p.ref (PhysIdx::pickupBark).amounts;
    auto& garde = sauvees[actuel ? 1 : 0];
    garde.clear();
    // Saving must come before the writes below, which overwrite these same parameters.
    for (int i : ids())
        garde.push_back (p.get (i));
    pressionSauvee[actuel ? 1 : 0] = pression != nullptr ? pression->pressure.load() : 0.0f;

    const auto& cible = sauvees[reed ? 1 : 0];
    // An empty list means this kind was never left, so the factory values apply.
    const bool connue = cible.size() == (size_t) nombre;
    for (size_t k = 0; k < (size_t) nombre; ++k)
        p.set (ids()[k], connue ? cible[k] : usine (reed)[k]);   // set clamps to the row
    if (pression != nullptr)
        pression->pressure.store (connue ? pressionSauvee[reed ? 1 : 0] : usine (reed)[nombre]);
    p.set (PhysIdx::epKind, reed ? 1.0f : 0.0f);
    return true;
}
