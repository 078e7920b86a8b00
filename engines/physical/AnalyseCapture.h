#pragma once

#include "engines/physical/PhysiqueParams.h"
#include <string>
#include <vector>

namespace Physique
{
/** The outcome of analysing one recording: a filled table, or a refusal with its reason. */
struct ResultatCapture
{
    bool ok = false;
    std::string message;
    TableCapturee table;
};

namespace detailCapture
{
/** One spectral peak while the analysis runs. */
struct Pic
{
    float frequence = 0.0f;
    float niveauDb = 0.0f;
    float t60 = 0.0f;
    float amplitude = 0.0f;
    float energie = 0.0f;
};

/** Stage 1 on its own: the magnitudes of bins 0..F/2 of the padded, half-raised-cosine windowed
    block starting at `debut`, as the peak search sees them. Exposed for checking the transform. */
std::vector<float> spectreLong (const float* x, int debut, int longueur, int& tailleTransformee);
} // namespace detailCapture

/** Turns `count` mono samples at `rate` of a struck object into a capture table: at most 32
    partials with their ratios, rings and levels, the root, its ring, `name` cut on a whole
    UTF-8 character within 63 bytes, and the first 60 ms of the hit at 48 kHz. Refuses with a
    message when the sound is too short, silent, ends right after its hit or has no clear partial.
    Allocates its buffers per call; throws std::bad_alloc when memory runs out. Thread: any. */
ResultatCapture analyserCapture (const float* samples, int count, double rate, const std::string& name);
} // namespace Physique
