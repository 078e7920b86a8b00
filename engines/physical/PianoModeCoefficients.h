#pragma once

namespace Physique
{
/** The coefficients of the acoustic piano's modes as the sample loop reads them, worked out by
    `PianoPartials`: per mode (string s, partial k at s * partielsParCorde + k) its pulsation,
    its turn per sample with and without its decay, the hammer's shape and force gain, and its
    four output gains (the dispersion's quadrature in the sine parts). A mode above the band has
    them all zero. A plain record; allocates nothing. */
struct PianoModeCoefficients
{
    static constexpr int maxModes = 288;

    int nbModes = 0, nbModes4 = 0, partielsParCorde = 0;
    alignas (16) float rotCos[maxModes] {}, rotSin[maxModes] {};
    // cos and sin of each mode's turn per sample, kept while only its decay moves.
    float cosPas[maxModes] {}, sinPas[maxModes] {};
    alignas (16) float formeMarteau[maxModes] {}, gainForce[maxModes] {}, gainChevalet[maxModes] {}, pulsation[maxModes] {};
    alignas (16) float sortieGCos[maxModes] {}, sortieDCos[maxModes] {}, sortieGSin[maxModes] {}, sortieDSin[maxModes] {};
};
} // namespace Physique
