#pragma once
#include "engines/physical/PhysiqueParams.h"
#include <cstdint>

namespace Physique
{
/** Object types, in the order of the type parameters. */
enum TypeObjet : int { STRING = 0, BEAM, MARIMBA, PLATE, MEMBRANE, TUBE, TINE, CAPTURE };

/** Display name of an object type ("STRING" ... "CAPTURE"). Thread: any. */
const char* nomType (int type) noexcept;

/** The settings of one object, filled by the voice before every sub-block. */
struct ReglagesObjet
{
    bool on = true;
    int type = 2;
    float decay = 1.5f, material = 0.5f, tone = 0.0f, hit = 0.3f, shape = 0.5f, tune = 0.0f, fine = 0.0f, level = 1.0f;
    float epBar = 1.0f, epBarDecay = 2.0f, epBarTune = 0.0f, epBarBloom = 0.0f;
    int epBarColor = 0;
    float epBellLevel = 1.0f, epBellBright = 1.0f, epBellDecay = 1.0f, epBellPitch = 0.0f;
    bool epBellDouble = false;
    float epTineLevel = 1.0f;
    float irreg = 0.0f, stiff = 0.0f, beat = 0.0f;
    const TableCapturee* capture = nullptr;
    const TableCapturee* captureDure = nullptr;
    const RetouchesCapture* retouches = nullptr;
    uint64_t generationCapture = 0;   ///< the capture generation of the block the tables were taken in
    int capKey = 0, capCount = 32;
    float capSize = 0.0f, capHarmonic = 0.0f, capDouble = 0.0f;
    bool capFixed = false;
    float capHit = 0.0f;
};
} // namespace Physique
