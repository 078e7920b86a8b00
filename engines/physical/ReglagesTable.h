#pragma once

namespace Physique
{
/** The soundboard's settings of one block. */
struct ReglagesTable
{
    int planche = 0;
    float taille = 0.5f, couvercle = 0.8f, micro = 0.35f, pedale = 0.3f;
    int modele = 0;
    float pedaleForte = 0, bruitPedale = 0;
};
} // namespace Physique
