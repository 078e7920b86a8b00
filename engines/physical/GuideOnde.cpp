/*
 * Allocates the delay lines as one zeroed block and clears them with the loop's states. Code that
 * plays into them must set lignesPropres to false, or effacer keeps old samples.
 */
#include "engines/physical/GuideOnde.h"

namespace Physique
{
void GuideOnde::allouer()
{
    memoire = ZeroedPages (3 * (size_t) taille * sizeof (float));
    ligne = static_cast<float*> (memoire.get());
    peigne = ligne + taille;
    ligne2 = peigne + taille;
    lignesPropres = true;
}

void GuideOnde::effacer() noexcept
{
    if (alloue() && ! lignesPropres)
        std::fill (ligne, ligne + 3 * taille, 0.0f);
    lignesPropres = true;
    etatExcitation = z1 = z2 = derniere = z1b = z2b = 0.0f;
    for (int i = 0; i < 4; ++i)
        dispX[i] = dispY[i] = dispX2[i] = dispY2[i] = 0.0f;
}
} // namespace Physique
