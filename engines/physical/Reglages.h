/*
 * Carries the settings of both objects, the exciters, the pickup and the release sound as plain
 * values with defaults. Nothing here checks a range: the code that reads a field applies its own
 * limits. The release sound reads A, the mallet, pickup and epRel values, and the pickup reads
 * epKind and its own two.
 */
#pragma once
#include "engines/physical/Objet.h"

namespace Physique
{
/** The settings of the objects body for one sub-block, filled by the voice. */
struct Reglages
{
    ReglagesObjet A, B;
    bool serie = false;
    float balance = 0.5f, width = 0.3f, release = 0.4f, gain = 0.7f;
    float malletLevel = 1, malletStiff = 0.5f, malletNoise = 0.1f, malletVel = 0.6f;
    float noiseLevel = 0, noiseColor = 0.6f;
    int noiseMode = 0;
    float noiseAttack = 0.005f, noiseDecay = 0.3f, noiseSustain = 0, noiseRelease = 0.2f, pressNoise = 0.3f, pressBright = 0.3f, timbreHit = 0.5f;
    float bowLevel = 0, bowForce = 0.5f, bowSpeed = 0.3f, bowPress = 0.7f, bowAttack = 0.08f, bowRelease = 0.15f, bowGrain = 0,
          bowAccent = 0, bowStroke = 0, bowChange = 0.04f;
    float glide = 0, vibDepth = 0, vibRate = 5.5f, vibDelay = 0.35f;
    float touchFinger = 0, touchSqueak = 0;
    int squeakType = 0;
    float squeakSpeed = 0, touchCreak = 0, touchShift = 0;
    bool shiftSource = false;
    // The release sound skips the pickup at a bark of 0.001 or less; above that its gain k is 12 *
    // bark * bark + 1, so 0.5 gives 4.
    float shiftChance = 0.6f, pickupBark = 0, pickupVoicing = 0.3f, epKeyOff = 0;
    float forceMarteau = 1, hauteurBruitMarteau = 0;
    float epNoiseDecay = 0.002f, epHollow = 0, epMagnet = 0, epThump = 0, epMechLevel = 1, epMechPress = 0, epMechTrack = 0, epMechTing = 1;
    // True selects the tanh curve in micro, which leaves the magnet out.
    bool epKind = false;
    float epDampTone = 0.5f, epDampAttRel = 1, epDampBite = 0;
    float buzz = 0, buzzGap = 0.35f, buzzTone = 0.5f;
    int buzzKind = 0;
    float buzzNose = 0.6f, buzzNoseHz = 1100;
    // A level of 0 prevents a release sound from starting.
    float epRelLevel = 0, epRelAttack = 0.002f, epRelDecay = 0.04f, epRelCurve = 0, epRelBell = 0;
    float morph = 0;
    bool morphActif = false;
};
} // namespace Physique
