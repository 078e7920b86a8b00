#pragma once
#include "engines/physical/PhysiqueParams.h"
#include <atomic>

namespace Physique { struct BanqueFrettes; }

/** The physical engine's per-block record, filled at the top of every enabled block and read by
    its voices (which never write it, apart from the shared hand-position record `geste`). */
struct ContexteVoix
{
    float base[PhysiqueParams::nombre] {};     ///< the block's value of every parameter (forced values applied)
    int indices[PhysiqueParams::nombre] {};    ///< parameters evaluated per voice, ascending
    int nbIndices = 0;
    PhysiqueParams* params = nullptr;
    const std::atomic<float>* molette = nullptr;   ///< the mod-wheel source of the engine's chain context
    bool mono = false;
    bool saxo = false, vent = false, cuivre = false, guitare = false, piano = false, ePiano = false;
    float pedaleForte = 0.0f, pedaleDouce = 0.0f;
    const Physique::PianoParNote* parNote = nullptr;
    float* envoiG = nullptr;
    float* envoiD = nullptr;
    int* craquement = nullptr;
    bool filtreParVoix = false, niveauParVoix = false;
    struct Geste { float hauteur = 0.0f; double instant = -1e12; };
    Geste* geste = nullptr;
    double horloge = 0.0;
    const Physique::BanqueFrettes* banqueFrettes = nullptr;
    uint64_t generationCaptures = 0;   ///< PhysiqueParams::generationCaptures at the top of the block
    int modele = 0;   ///< the engine's model, for the voices' seeds
};
