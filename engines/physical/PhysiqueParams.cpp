#include "engines/physical/PhysiqueParams.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/xml/XmlLecture.h"
#include "engines/physical/CaptureXml.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using Famille = PhysiqueParams::Famille;

/** A row and the model that reads it. */
struct Ligne
{
    ParamDesc param;
    Famille famille;
};

constexpr Ligne lignes[PhysiqueParams::nombre] = {
    { { "enabled", "On", "", 0.0f, 0.0f, 1.0f, false }, Famille::tous },
    { { "gain", "Gain", "", 0.7f, 0.0f, 1.0f, true }, Famille::tous },
    { { "width", "Width", "", 0.3f, 0.0f, 1.0f, true }, Famille::tous },
    { { "release", "Release", "s", 0.4f, 0.02f, 10.0f, true }, Famille::tous },
    { { "serie", "Coupling", "", 0.0f, 0.0f, 1.0f, false }, Famille::objets },
    { { "balance", "A·B", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "malletLevel", "Mallet Level", "", 1.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "malletStiff", "Mallet Hard", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "malletNoise", "Mallet Click", "", 0.1f, 0.0f, 1.0f, true }, Famille::objets },
    { { "malletVel", "Mallet Vel", "", 0.6f, 0.0f, 1.0f, true }, Famille::objets },
    { { "noiseLevel", "Noise Level", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "noiseColor", "Noise Color", "", 0.6f, 0.0f, 1.0f, true }, Famille::objets },
    { { "noiseAttack", "Noise Attack", "s", 0.005f, 0.001f, 5.0f, true }, Famille::objets },
    { { "noiseDecay", "Noise Decay", "s", 0.3f, 0.005f, 10.0f, true }, Famille::objets },
    { { "noiseSustain", "Noise Sustain", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "noiseRelease", "Noise Release", "s", 0.2f, 0.005f, 10.0f, true }, Famille::objets },
    { { "pressNoise", "Press>Noise", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
    { { "pressBright", "Press>Bright", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
    { { "timbreHit", "Slide>Hit", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bowLevel", "Bow Level", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bowForce", "Bow Force", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bowSpeed", "Bow Speed", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bowPress", "Press>Speed", "", 0.7f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bowAttack", "Bow Attack", "s", 0.08f, 0.001f, 5.0f, true }, Famille::objets },
    { { "bowRelease", "Bow Release", "s", 0.15f, 0.005f, 5.0f, true }, Famille::objets },
    { { "bowGrain", "Bow Grain", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bowAccent", "Bow Accent", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bowStroke", "Bow Stroke", "s", 0.0f, 0.0f, 8.0f, true }, Famille::objets },
    { { "bowChange", "Bow Change", "s", 0.04f, 0.01f, 0.15f, true }, Famille::objets },
    { { "bodyType", "Body", "", 0.0f, 0.0f, 5.0f, false }, Famille::objets },
    { { "bodySize", "Body Size", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bodyMaterial", "Body Material", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bodyMix", "Body Mix", "", 0.7f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bodySympa", "Sympathetic", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "playMono", "Mono", "", 0.0f, 0.0f, 1.0f, false }, Famille::tous },
    { { "playLegato", "Legato", "", 1.0f, 0.0f, 1.0f, false }, Famille::tous },
    { { "glide", "Glide", "ms", 0.0f, 0.0f, 2000.0f, true }, Famille::tous },
    { { "vibDepth", "Vibrato Depth", "ct", 0.0f, 0.0f, 100.0f, true }, Famille::tous },
    { { "vibRate", "Vibrato Rate", "Hz", 5.5f, 0.5f, 12.0f, true }, Famille::tous },
    { { "vibDelay", "Vibrato Delay", "s", 0.35f, 0.0f, 3.0f, true }, Famille::tous },
    { { "toneWarm", "Warm", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
    { { "toneNasal", "Nasal", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
    { { "toneAir", "Air", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
    { { "toneBridge", "Bridge", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "touchFinger", "Finger", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "touchSqueak", "Squeak", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "touchCreak", "Creak", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "pickupBark", "Bark", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "pickupVoicing", "Voicing", "", 0.3f, -1.0f, 1.0f, true }, Famille::ePiano },
    { { "ampRate", "Tremolo Rate", "Hz", 4.8f, 0.1f, 12.0f, true }, Famille::ePiano },
    { { "ampDepth", "Tremolo Depth", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "ampStereo", "Tremolo Stereo", "", 0.5f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epKind", "Kind", "", 0.0f, 0.0f, 1.0f, false }, Famille::ePiano },
    { { "epPedal", "Pedal", "", 0.35f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epKeyOff", "Key Off", "", 0.3f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epForce", "Hammer Force", "", 0.5f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epNoisePitch", "Hammer Noise Pitch", "", 1.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epNoiseDecay", "Hammer Noise Decay", "s", 0.002f, 0.001f, 0.2f, true }, Famille::ePiano },
    { { "epBar", "Tone Bar", "", 1.0f, 0.0f, 2.0f, true }, Famille::ePiano },
    { { "epBarDecay", "Tone Bar Decay", "", 2.0f, 0.5f, 16.0f, true }, Famille::ePiano },
    { { "epHollow", "Pickup Hollow", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epDampTone", "Damper Tone", "", 0.5f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epDampAttRel", "Damper Att-Rel", "", 1.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epDampBite", "Damper Bite", "", 0.6f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "ampShape", "Tremolo Shape", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "ampSync", "Tremolo Sync", "", 0.0f, 0.0f, 1.0f, false }, Famille::ePiano },
    { { "ampDiv", "Tremolo Division", "", 2.0f, 0.0f, 8.0f, false }, Famille::ePiano },
    { { "epStretch", "Stretch", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epRelLevel", "Release Trigger Level", "", 0.0f, 0.0f, 2.0f, true }, Famille::ePiano },
    { { "epRelAttack", "Release Trigger Attack", "s", 0.002f, 0.0005f, 0.05f, true }, Famille::ePiano },
    { { "epRelDecay", "Release Trigger Decay", "s", 0.04f, 0.005f, 0.5f, true }, Famille::ePiano },
    { { "epRelCurve", "Release Trigger Curve", "", 0.0f, -1.0f, 1.0f, true }, Famille::ePiano },
    { { "epRelBell", "Release Trigger Bell", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "saxBreath", "Breath", "", 0.55f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxPress", "Press>Breath", "", 0.6f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxVel", "Tongue", "", 0.5f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxAttack", "Breath Attack", "s", 0.025f, 0.001f, 1.0f, true }, Famille::saxo },
    { { "saxRelease", "Breath Release", "s", 0.08f, 0.005f, 2.0f, true }, Famille::saxo },
    { { "saxStiff", "Reed Stiff", "", 0.5f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxBite", "Bite", "", 0.5f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxSlideBite", "Slide>Bite", "", 0.5f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxBright", "Bore Bright", "", 0.5f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxEdge", "Edge", "", 0.75f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxCone", "Cone", "", 0.2f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxTune", "Sax Tune", "st", 0.0f, -24.0f, 24.0f, true }, Famille::saxo },
    { { "saxAir", "Air", "", 0.15f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxClick", "Key Click", "", 0.2f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxGrowl", "Growl", "", 0.0f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxGrowlRate", "Growl Rate", "Hz", 32.0f, 10.0f, 80.0f, true }, Famille::saxo },
    { { "saxPressGrowl", "Press>Growl", "", 0.0f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxNoise", "Breath Noise", "", 0.0f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxNoiseColor", "Noise Color", "Hz", 2600.0f, 300.0f, 12000.0f, true }, Famille::saxo },
    { { "saxDrive", "Drive", "", 0.0f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "saxCutoff", "Sax Filter", "Hz", 20000.0f, 60.0f, 20000.0f, true }, Famille::saxo },
    { { "saxReso", "Sax Reso", "", 0.0f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "pianoHard", "Hammer Hard", "", 0.5f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoVel", "Hammer Vel", "", 0.85f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoStrike", "Strike", "", 0.4f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoSlideStrike", "Slide>Strike", "", 0.3f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoThump", "Thump", "", 0.3f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoDamper", "Damper", "", 0.6f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoPedal", "Pedal Resonance", "", 0.3f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoKeyOff", "Key Off", "", 0.25f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoSoft", "Una Corda", "", 0.0f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoStrings", "Strings", "", 3.0f, 1.0f, 3.0f, false }, Famille::piano },
    { { "pianoUnison", "Unison", "", 0.15f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoStiff", "Stiff", "", 0.5f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoDecay", "String Decay", "", 0.5f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoTone", "String Tone", "", 0.5f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoBoard", "Soundboard", "", 0.0f, 0.0f, 1.0f, false }, Famille::piano },
    { { "pianoSize", "Board Size", "", 0.5f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoLid", "Lid", "", 0.8f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoMic", "Mic Distance", "", 0.35f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoPressSwell", "Press>Swell", "", 0.5f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoPressBright", "Press>Bright", "", 0.0f, 0.0f, 1.0f, true }, Famille::piano },
    { { "pianoModel", "Piano Model", "", 0.0f, 0.0f, 1.0f, false }, Famille::piano },
    { { "pianoPedalNoise", "Pedal Noise", "", 0.3f, 0.0f, 1.0f, false }, Famille::piano },
    { { "noiseMode", "Noise Filter", "", 0.0f, 0.0f, 2.0f, false }, Famille::objets },
    { { "buzz", "Buzz", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "buzzGap", "Buzz Gap", "", 0.35f, 0.0f, 1.0f, true }, Famille::objets },
    { { "buzzTone", "Buzz Tone", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "buzzKind", "Buzz Kind", "", 0.0f, 0.0f, 2.0f, false }, Famille::objets },
    { { "buzzNose", "Buzz Nose", "", 0.6f, 0.0f, 1.0f, true }, Famille::objets },
    { { "buzzNoseHz", "Nose Freq", "Hz", 1100.0f, 300.0f, 4000.0f, true }, Famille::objets },
    { { "sympTuning", "Symp Tuning", "", 0.0f, 0.0f, 10.0f, false }, Famille::objets },
    { { "sympRoot", "Symp Sa", "", 1.0f, 0.0f, 11.0f, false }, Famille::objets },
    { { "sympCount", "Symp Strings", "", 11.0f, 4.0f, 13.0f, false }, Famille::objets },
    { { "sympDecay", "Symp Decay", "s", 6.0f, 1.0f, 20.0f, true }, Famille::objets },
    { { "sympBuzz", "Symp Buzz", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "squeakType", "Squeak Type", "", 0.0f, 0.0f, 8.0f, false }, Famille::objets },
    { { "squeakSpeed", "Squeak Speed", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "outFilter", "Filter", "", 0.0f, 0.0f, 3.0f, false }, Famille::tous },
    { { "outCutoff", "Cutoff", "Hz", 20000.0f, 20.0f, 20000.0f, true }, Famille::tous },
    { { "outReso", "Resonance", "", 0.0f, 0.0f, 1.0f, true }, Famille::tous },
    { { "outLevel", "Level", "dB", 0.0f, -60.0f, 12.0f, true }, Famille::tous },
    { { "aOn", "A On", "", 1.0f, 0.0f, 1.0f, false }, Famille::objets },
    { { "aType", "A Type", "", 2.0f, 0.0f, 7.0f, false }, Famille::objets },
    { { "aDecay", "A Decay", "s", 1.5f, 0.02f, 20.0f, true }, Famille::objets },
    { { "aMaterial", "A Material", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "aTone", "A Tone", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
    { { "aHit", "A Hit", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
    { { "aShape", "A Shape", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "aTune", "A Tune", "st", 0.0f, -24.0f, 24.0f, true }, Famille::objets },
    { { "aFine", "A Fine", "ct", 0.0f, -100.0f, 100.0f, true }, Famille::objets },
    { { "aLevel", "A Level", "", 1.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bOn", "B On", "", 1.0f, 0.0f, 1.0f, false }, Famille::objets },
    { { "bType", "B Type", "", 5.0f, 0.0f, 7.0f, false }, Famille::objets },
    { { "bDecay", "B Decay", "s", 0.6f, 0.02f, 20.0f, true }, Famille::objets },
    { { "bMaterial", "B Material", "", 0.4f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bTone", "B Tone", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
    { { "bHit", "B Hit", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bShape", "B Shape", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bTune", "B Tune", "st", 0.0f, -24.0f, 24.0f, true }, Famille::objets },
    { { "bFine", "B Fine", "ct", 0.0f, -100.0f, 100.0f, true }, Famille::objets },
    { { "bLevel", "B Level", "", 0.6f, 0.0f, 1.0f, true }, Famille::objets },
    { { "pianoReso", "Resonance", "", 1.0f, 0.0f, 2.0f, true }, Famille::piano },
    { { "aIrreg", "A Irregularity", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bIrreg", "B Irregularity", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "windBreath", "Breath", "", 0.55f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windPress", "Press>Breath", "", 0.6f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windVel", "Breath Vel", "", 0.5f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windAttack", "Breath Attack", "s", 0.04f, 0.001f, 2.0f, true }, Famille::vent },
    { { "windRelease", "Breath Release", "s", 0.1f, 0.005f, 3.0f, true }, Famille::vent },
    { { "windJet", "Jet / Lips", "", 0.85f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windSlideJet", "Slide>Jet", "", 0.3f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windOffset", "Offset / Buzz", "", 0.15f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windKind", "Kind", "", 0.0f, 0.0f, 4.0f, false }, Famille::vent },
    { { "windMaterial", "Made Of", "", 0.5f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windBright", "Bright", "", 0.5f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windBell", "Blare", "", 0.5f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windMute", "Mute", "", 0.0f, 0.0f, 4.0f, false }, Famille::vent },
    { { "windTune", "Tune", "st", 0.0f, -24.0f, 24.0f, true }, Famille::vent },
    { { "windFine", "Fine", "ct", 0.0f, -100.0f, 100.0f, true }, Famille::vent },
    { { "windNoise", "Breath Noise", "", 0.15f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windNoiseColor", "Noise Color", "Hz", 3000.0f, 200.0f, 14000.0f, true }, Famille::vent },
    { { "windChiff", "Chiff", "", 0.3f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windFlutter", "Flutter", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windClick", "Clicks", "", 0.15f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windSlur", "Slur", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windScoop", "Scoop", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windFall", "Fall", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windGrit", "Grit", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
    { { "morph", "Morph A>B", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "touchShift", "Shift", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "shiftSource", "Shift Source", "", 0.0f, 0.0f, 1.0f, false }, Famille::objets },
    { { "shiftChance", "Shift Chance", "%", 0.6f, 0.0f, 1.0f, true }, Famille::objets },
    { { "windBend", "Bend", "", 0.5f, 0.0f, 1.0f, true }, Famille::vent },
    { { "gtrString", "String", "", 0.0f, 0.0f, 1.0f, false }, Famille::guitare },
    { { "gtrPluck", "Pluck", "", 0.0f, 0.0f, 3.0f, false }, Famille::guitare },
    { { "gtrPosition", "Pluck Position", "", 0.3f, 0.04f, 1.0f, true }, Famille::guitare },
    { { "gtrHard", "Hardness", "", 0.4f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrSnap", "Snap", "", 0.2f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrAngle", "Angle", "", 0.5f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrDecay", "String Decay", "", 0.8f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrDamp", "Damping", "", 0.4f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrStiff", "Stiffness", "", 0.35f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrBeat", "Beat", "", 0.4f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrDrift", "Drift", "", 0.2f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrFret", "Fret", "", 0.4f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrBuzz", "Fret Buzz", "", 0.0f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrMute", "Palm Mute", "", 0.0f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrRelease", "Finger Release", "", 0.3f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrSlide", "Slide Squeak", "", 0.4f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrBody", "Body", "", 0.0f, 0.0f, 3.0f, false }, Famille::guitare },
    { { "gtrSize", "Body Size", "", 0.5f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrAir", "Air", "", 0.5f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrTop", "Top", "", 0.5f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrSymp", "Sympathetic", "", 0.3f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrMix", "Body Mix", "", 0.6f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrSlidePos", "Slide>Position", "", 0.4f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrPressMute", "Press>Mute", "", 0.5f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrBend", "Fret Slide", "", 1.0f, 0.0f, 1.0f, true }, Famille::guitare },
    { { "gtrTune", "Tune", "st", 0.0f, -24.0f, 24.0f, true }, Famille::guitare },
    { { "gtrFine", "Fine", "ct", 0.0f, -100.0f, 100.0f, true }, Famille::guitare },
    { { "aStiff", "A Stiffness", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bStiff", "B Stiffness", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "aBeat", "A Beat", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bBeat", "B Beat", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bodyGrain", "Body Grain", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "epMagnet", "Pickup Magnet", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epThump", "Key Thump", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "saxHorn", "Sax Horn", "", 0.0f, 0.0f, 1.0f, true }, Famille::saxo },
    { { "aCapKey", "A Capture Key", "", 0.0f, 0.0f, 32.0f, false }, Famille::objets },
    { { "aCapCount", "A Capture Count", "", 32.0f, 1.0f, 32.0f, false }, Famille::objets },
    { { "aCapSize", "A Capture Size", "oct", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
    { { "aCapHarmonic", "A Capture Harmonic", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "aCapDouble", "A Capture Double", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "aCapFixed", "A Capture Fixed Pitch", "", 0.0f, 0.0f, 1.0f, false }, Famille::objets },
    { { "aCapHit", "A Capture Hit", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bCapKey", "B Capture Key", "", 0.0f, 0.0f, 32.0f, false }, Famille::objets },
    { { "bCapCount", "B Capture Count", "", 32.0f, 1.0f, 32.0f, false }, Famille::objets },
    { { "bCapSize", "B Capture Size", "oct", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
    { { "bCapHarmonic", "B Capture Harmonic", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bCapDouble", "B Capture Double", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "bCapFixed", "B Capture Fixed Pitch", "", 0.0f, 0.0f, 1.0f, false }, Famille::objets },
    { { "bCapHit", "B Capture Hit", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
    { { "windHiss", "Hiss", "", 1.0f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windBody", "Body", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windCrack", "Crack", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
    { { "windCrackMode", "Crack Mode", "", 0.0f, 0.0f, 1.0f, false }, Famille::vent },
    { { "epVelCurve", "Velocity Curve", "", 0.0f, -1.0f, 1.0f, false }, Famille::ePiano },
    { { "epVelMin", "Velocity Min", "", 0.0f, 0.0f, 1.0f, false }, Famille::ePiano },
    { { "epVelMax", "Velocity Max", "", 1.0f, 0.0f, 1.0f, false }, Famille::ePiano },
    { { "epBarTune", "Bar Tune", "ct", 0.0f, -25.0f, 25.0f, true }, Famille::ePiano },
    { { "epBarBloom", "Bar Bloom", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epBarColor", "Bar Color", "", 0.0f, 0.0f, 4.0f, false }, Famille::ePiano },
    { { "epBellLevel", "Bell Level", "", 1.0f, 0.0f, 3.0f, true }, Famille::ePiano },
    { { "epBellPitch", "Bell Pitch", "", 6.2669f, 5.0f, 8.0f, true }, Famille::ePiano },
    { { "epBellDecay", "Bell Decay", "", 1.0f, 0.25f, 4.0f, true }, Famille::ePiano },
    { { "epBellBright", "Bell Bright", "", 0.0f, -1.0f, 1.0f, true }, Famille::ePiano },
    { { "epBellType", "Bell Type", "", 0.0f, 0.0f, 4.0f, false }, Famille::ePiano },
    { { "epTineLevel", "Tine Level", "", 1.0f, 0.0f, 2.0f, true }, Famille::ePiano },
    { { "epMechLevel", "Mechanics Level", "", 1.0f, 0.0f, 2.0f, true }, Famille::ePiano },
    { { "epMechPress", "Key Press", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epMechTrack", "Mechanics Track", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
    { { "epMechTing", "Ting", "", 1.0f, 0.0f, 2.0f, true }, Famille::ePiano },
    { { "epPedalNoise", "Pedal Noise", "", 1.0f, 0.0f, 2.0f, true }, Famille::ePiano },
};

// Per-key columns: the electric piano's 39 and the acoustic piano's 13 (the last is the tune in cents).
constexpr int idsEP[39] = { 7, 55, 140, 8, 139, 137, 58, 47, 48, 219, 220, 1, 143, 9, 138, 59, 60, 56, 57,
                            3, 63, 54, 61, 62, 68, 69, 70, 71, 72, 240, 241, 242, 243, 244, 246, 247, 248, 249, 251 };
constexpr int idsPiano[13] = { 95, 96, 97, 99, 100, 102, 105, 106, 107, 108, 155, 1, -1 };
} // namespace

namespace Physique
{
bool TableCapturee::memeContenu (const TableCapturee& o) const noexcept
{
    if (count != o.count || hitCount != o.hitCount || std::memcmp (&root, &o.root, 4) != 0
        || std::memcmp (&ring, &o.ring, 4) != 0 || std::strncmp (name, o.name, sizeof (name)) != 0)
        return false;
    const size_t n = (size_t) std::clamp (count, 0, 32) * 4, h = (size_t) std::clamp (hitCount, 0, 3072) * 4;
    return std::memcmp (ratios, o.ratios, n) == 0 && std::memcmp (rings, o.rings, n) == 0
        && std::memcmp (levels, o.levels, n) == 0 && std::memcmp (hit, o.hit, h) == 0;
}

void RetouchesCapture::toutAZero() noexcept
{
    for (size_t i = 0; i < 32; ++i)
    {
        editLevel[i].store (0.0f);
        editRing[i].store (0.0f);
        editTune[i].store (0.0f);
        editMute[i].store (0);
    }
    version.fetch_add (1);
}

void PianoParNote::toutAZero() noexcept
{
    for (auto& v : valeurs)
        v.store (0.0f, std::memory_order_relaxed);
}

float PianoParNote::lire (int c, int note) const noexcept
{
    if (c < 0 || c >= colonnes || note < premiereTouche || note >= premiereTouche + touches)
        return 0.0f;
    const float v = valeurs[(size_t) (c * touches + note - premiereTouche)].load (std::memory_order_relaxed);
    return std::isfinite (v) ? v : 0.0f;
}

void PianoParNote::ecrire (int c, int note, float v) noexcept
{
    if (c < 0 || c >= colonnes || note < premiereTouche || note >= premiereTouche + touches)
        return;
    valeurs[(size_t) (c * touches + note - premiereTouche)].store (v, std::memory_order_relaxed);
}

bool PianoParNote::noteNeutre (int note) const noexcept
{
    if (note < premiereTouche || note >= premiereTouche + touches)
        return true;
    for (int c = 0; c < colonnes; ++c)
        if (lire (c, note) != 0.0f)
            return false;
    return true;
}

void PianoParNote::copierNote (int from, int to) noexcept
{
    if (to < premiereTouche || to >= premiereTouche + touches)
        return;
    const bool source = from >= premiereTouche && from < premiereTouche + touches;
    for (int c = 0; c < colonnes; ++c)
        ecrire (c, to, source ? valeurs[(size_t) (c * touches + from - premiereTouche)].load (std::memory_order_relaxed) : 0.0f);
}

bool PianoParNote::colonneActive (int c) const noexcept
{
    for (int k = 0; k < touches; ++k)
        if (lire (c, premiereTouche + k) != 0.0f)
            return true;
    return false;
}
} // namespace Physique

PhysiqueParams::PhysiqueParams() noexcept
{
    for (auto& c : captures)
        c.store (nullptr);
    remettreAuxDefauts();
}

PhysiqueParams::~PhysiqueParams() = default;

const ParamDesc& PhysiqueParams::desc (int i) noexcept
{
    return lignes[std::clamp (i, 0, nombre - 1)].param;
}

PhysiqueParams::Famille PhysiqueParams::famille (int i) noexcept
{
    return lignes[std::clamp (i, 0, nombre - 1)].famille;
}

ParamRef PhysiqueParams::ref (int i)
{
    const int k = std::clamp (i, 0, nombre - 1);
    const auto& d = desc (k);
    return { d, [this, k] { return get (k); }, [this, k] (float x) { set (k, x); },
             d.modulatable ? &mods[(size_t) k] : nullptr };
}

int PhysiqueParams::indexDe (const juce::String& id) noexcept
{
    for (int i = 0; i < nombre; ++i)
        if (id == lignes[i].param.id)
            return i;
    return -1;
}

const char* PhysiqueParams::nomCap (int i) noexcept
{
    static const char* const noms[7] = { "CapKey", "CapCount", "CapSize", "CapHarmonic", "CapDouble", "CapFixed", "CapHit" };
    return i >= 0 && i < 7 ? noms[i] : "";
}

int PhysiqueParams::idParNote (int column, bool ePiano) noexcept
{
    if (ePiano)
        return column >= 0 && column < 39 ? idsEP[column] : -1;
    return column >= 0 && column < 13 ? idsPiano[column] : -1;
}

void PhysiqueParams::set (int i, float x) noexcept
{
    if (i < 0 || i >= nombre)
        return;
    const ParamDesc& d = lignes[i].param;
    if (std::isnan (x))
        x = d.defaultValue;
    x = x < d.minimum ? d.minimum : (x > d.maximum ? d.maximum : x);
    valeurs[(size_t) i].exchange (x);
}

float PhysiqueParams::get (int i) const noexcept
{
    return i >= 0 && i < nombre ? valeurs[(size_t) i].load (std::memory_order_relaxed) : 0.0f;
}

void PhysiqueParams::remettreAuxDefauts() noexcept
{
    for (int i = 0; i < nombre; ++i)
    {
        valeurs[(size_t) i].exchange (lignes[i].param.defaultValue);
        mods[(size_t) i].reset();
    }
    for (auto& c : captures)
        c.store (nullptr, std::memory_order_release);
    retouches[0].toutAZero();
    retouches[1].toutAZero();
}

const Physique::TableCapturee* PhysiqueParams::archiver (const Physique::TableCapturee* table)
{
    if (table == nullptr)
        return nullptr;
    for (auto& a : archive)
        if (a.table.get() == table || a.table->memeContenu (*table))
        {
            a.retraite = 0;
            return a.table.get();
        }
    // `table` is not one of ours, so freeing cannot pull it away before it is copied.
    libererCaptures();
    auto copie = std::make_unique<Physique::TableCapturee> (*table);
    copie->numero = ++compteurTables;
    archive.push_back ({ std::move (copie), 0 });
    return archive.back().table.get();
}

void PhysiqueParams::libererCaptures()
{
    const uint64_t lu = lecture.load (std::memory_order_acquire);
    bool nouvelles = false;
    const uint64_t suivante = generation.load (std::memory_order_relaxed) + 1;
    archive.erase (std::remove_if (archive.begin(), archive.end(), [&] (Archivee& a)
    {
        for (const auto& c : captures)
            if (c.load (std::memory_order_relaxed) == a.table.get())
            {
                a.retraite = 0;
                return false;
            }
        if (a.retraite == 0)
        {
            // Unpublished since the last look: freed once a block that began after this
            // generation reports that no voice still reads anything taken before it.
            a.retraite = suivante;
            nouvelles = true;
            return false;
        }
        return a.retraite <= lu;
    }), archive.end());
    if (nouvelles)
        generation.store (suivante, std::memory_order_release);
}

void PhysiqueParams::ecrire (juce::XmlElement& e) const
{
    XmlLecture::AttributeWriter w (e);
    for (int i = 0; i < nombre; ++i)
    {
        const ParamDesc& d = lignes[i].param;
        w.setFloat (d.id, get (i));
        if (d.modulatable)
            saveModAmountsIfUsed (w, juce::String (d.id) + "Mod", mods[(size_t) i]);
    }
    ecrireCaptureObjet (e, "CaptureA", 0);
    ecrireCaptureObjet (e, "CaptureB", 1);
}

void PhysiqueParams::lire (const juce::XmlElement& e)
{
    lireValeurs (e);
    lireCaptures (e);
}

void PhysiqueParams::prendreValeurs (const PhysiqueParams& lues) noexcept
{
    for (int i = 0; i < nombre; ++i)
    {
        set (i, lues.get (i));
        mods[(size_t) i] = lues.mods[(size_t) i];
    }
}

void PhysiqueParams::lireCaptures (const juce::XmlElement& e)
{
    lireCaptureObjet (0, XmlLecture::firstChild (e, "CaptureA"));
    lireCaptureObjet (1, XmlLecture::firstChild (e, "CaptureB"));
}

void PhysiqueParams::lireValeurs (const juce::XmlElement& e)
{
    const XmlLecture::Index index (e);
    for (int i = 0; i < nombre; ++i)
    {
        const ParamDesc& d = lignes[i].param;
        const auto* texte = index.find (d.id);
        // set() turns a NaN into the default and an infinity into the end of the range.
        set (i, texte != nullptr ? (float) XmlLecture::leadingDouble (*texte) : d.defaultValue);
        if (d.modulatable)
            loadModAmounts (index, juce::String (d.id) + "Mod", mods[(size_t) i]);
        else
            mods[(size_t) i].reset();
    }
}

void PhysiqueParams::ecrireCaptureObjet (juce::XmlElement& parent, const juce::String& nom, int o) const
{
    if (o < 0 || o > 1)
        return;
    const auto* doux = captures[(size_t) o].load (std::memory_order_acquire);
    if (doux == nullptr || doux->count <= 0)
        return;
    CaptureXml::ecrireCapture (parent, nom, *doux, captures[(size_t) o + 2].load (std::memory_order_acquire), retouches[o]);
}

void PhysiqueParams::lireCaptureObjet (int o, const juce::XmlElement* e)
{
    if (o < 0 || o > 1)
        return;
    auto tampon = std::make_unique<Physique::TableCapturee>();
    bool ok = lireTable (e, *tampon);
    captures[(size_t) o].store (archiver (ok ? tampon.get() : nullptr), std::memory_order_release);
    ok = e != nullptr && lireTable (XmlLecture::firstChild (*e, "Hard"), *tampon);
    captures[(size_t) o + 2].store (archiver (ok ? tampon.get() : nullptr), std::memory_order_release);
    retouches[o].toutAZero();
    if (e != nullptr)
        CaptureXml::lireRetouches (*e, retouches[o]);
    libererCaptures();
}

void PhysiqueParams::ecrireTable (juce::XmlElement& e, const Physique::TableCapturee& table)
{
    CaptureXml::ecrireTable (e, table);
}

bool PhysiqueParams::lireTable (const juce::XmlElement* e, Physique::TableCapturee& table)
{
    return CaptureXml::lireTable (e, table);
}

int Physique::TableCapturee::partielCle (int capKey) const noexcept
{
    const int n = std::clamp (count, 0, 32);
    if (n == 0)
        return 0;
    if (capKey >= 1)
        return std::min (capKey, n) - 1;
    for (int j = 0; j < n; ++j)
        if (std::abs (ratios[j] - 1.0f) <= 1e-5f)
            return j;
    return 0;
}
