/*
 * Turns a voice's evaluated parameter values into the settings records that its sound models read,
 * converting raw floats to switches, clamped indices and scale factors on the way. The fill method
 * checks the engine flags of the block record, runs the matching fillers, and ends with the body's
 * filler in every case. A record whose flag is clear is left untouched, so it still holds what an
 * earlier call wrote. The values are read by parameter id, so the array must cover every id used
 * here.
 */
#include "engines/physical/VoiceModelSettings.h"
#include "engines/physical/ContexteVoix.h"
#include "engines/physical/VoixEPiano.h"
#include <algorithm>
#include <cmath>

namespace
{
// A NaN fails the first comparison and comes out as lo, whereas std::clamp would hand it back
// unchanged.
float bounded (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
int arrondi (float x) noexcept { return (int) std::nearbyint (x); }
} // namespace

void VoiceModelSettings::fill (const float* valeurs, const ContexteVoix& contexte, float keyTuning) noexcept
{
    // The flags are tested independently, not as alternatives, so two flags set together fill two
    // records.
    if (contexte.piano)
        fillPianoSettings (valeurs, contexte, keyTuning);
    if (contexte.saxo)
        Physique::remplirReglagesSaxo (valeurs, reglagesSaxo);
    if (contexte.vent)
        fillWindSettings (valeurs, contexte.cuivre);
    if (contexte.guitare)
        fillGuitarSettings (valeurs);
    fillSettings (valeurs, contexte);
}

void VoiceModelSettings::fillGuitarSettings (const float* v) noexcept
{
    using namespace PhysIdx;
    auto& r = reglagesGuitare;
    r.gtrString = arrondi (v[gtrString]) > 0 ? 1 : 0;
    // Rounding comes before clamping, so the result is a whole index within range: 2.6 becomes 3,
    // and so does 7.
    r.gtrPluck = std::clamp (arrondi (v[gtrPluck]), 0, 3);
    r.gtrPosition = v[gtrPosition]; r.gtrHard = v[gtrHard]; r.gtrSnap = v[gtrSnap]; r.gtrAngle = v[gtrAngle];
    r.gtrDecay = v[gtrDecay]; r.gtrDamp = v[gtrDamp]; r.gtrStiff = v[gtrStiff]; r.gtrBeat = v[gtrBeat];
    r.gtrDrift = v[gtrDrift]; r.gtrFret = v[gtrFret]; r.gtrBuzz = v[gtrBuzz]; r.gtrMute = v[gtrMute];
    r.gtrRelease = v[gtrRelease]; r.gtrSlide = v[gtrSlide]; r.gtrSlidePos = v[gtrSlidePos]; r.gtrPressMute = v[gtrPressMute];
    r.gtrBend = v[gtrBend]; r.gtrTune = v[gtrTune]; r.gtrFine = v[gtrFine];
    r.glide = v[glide]; r.vibDepth = v[vibDepth]; r.vibRate = v[vibRate]; r.vibDelay = v[vibDelay];
    r.gain = v[gain]; r.width = v[width];
}

void VoiceModelSettings::fillPianoSettings (const float* v, const ContexteVoix& contexte, float keyTuning) noexcept
{
    using namespace PhysIdx;
    auto& r = reglagesPiano;
    r.pianoHard = v[pianoHard]; r.pianoVel = v[pianoVel]; r.pianoStrike = v[pianoStrike]; r.pianoSlideStrike = v[pianoSlideStrike];
    r.pianoThump = v[pianoThump]; r.pianoDamper = v[pianoDamper]; r.pianoKeyOff = v[pianoKeyOff];
    // The lower bound is 1, so the model never receives a string count of zero.
    r.cordes = std::clamp (arrondi (v[pianoStrings]), 1, 3);
    r.pianoModel = arrondi (v[pianoModel]) > 0 ? 1 : 0;
    r.pianoBoard = arrondi (v[pianoBoard]) > 0 ? 1 : 0;
    // Comes from the caller's argument, unlike the knob values around it, because it belongs to
    // the key and not to a parameter.
    r.accordNote = keyTuning;
    r.pedaleForte = contexte.pedaleForte;
    // The knob and the pedal add up, then saturate: 0.7 from the knob with 0.5 from the pedal
    // gives 1, not 1.2.
    r.unaCorda = bounded (v[pianoSoft] + contexte.pedaleDouce, 0.0f, 1.0f);
    r.pianoUnison = v[pianoUnison]; r.pianoStiff = v[pianoStiff]; r.pianoDecay = v[pianoDecay]; r.pianoTone = v[pianoTone];
    r.pianoPressSwell = v[pianoPressSwell]; r.pianoPressBright = v[pianoPressBright];
    r.glide = v[glide]; r.vibDepth = v[vibDepth]; r.vibRate = v[vibRate]; r.vibDelay = v[vibDelay];
    r.width = v[width]; r.gain = v[gain];
}

void VoiceModelSettings::fillSettings (const float* v, const ContexteVoix& contexte) noexcept
{
    using namespace PhysIdx;
    auto& r = reglages;
    // May be null; the objects then get null capture and retouch pointers.
    const PhysiqueParams* p = contexte.params;
    // Shared by objects A and B. Ten values are read by position from `premier` and seven from
    // `cap`, so those ids must stay consecutive and in this order in PhysIdx; irreg, stiff and
    // beat are passed as ids of their own.
    const auto fillObject = [&] (Physique::ReglagesObjet& o, int premier, int irreg, int stiff, int beat, int cap, int objectIndex)
    {
        o.on = v[premier] > 0.5f;
        o.type = std::clamp (arrondi (v[premier + 1]), 0, 7);
        o.decay = v[premier + 2]; o.material = v[premier + 3]; o.tone = v[premier + 4]; o.hit = v[premier + 5];
        o.shape = v[premier + 6]; o.tune = v[premier + 7]; o.fine = v[premier + 8]; o.level = v[premier + 9];
        o.irreg = v[irreg]; o.stiff = v[stiff]; o.beat = v[beat];
        // Object 0 reads slots 0 and 2, object 1 slots 1 and 3: the second slot is the object's
        // index plus 2. The acquire load makes visible whatever was written before a release store
        // of the same pointer.
        o.capture = p != nullptr ? p->captures[(size_t) objectIndex].load (std::memory_order_acquire) : nullptr;
        o.captureDure = p != nullptr ? p->captures[(size_t) objectIndex + 2].load (std::memory_order_acquire) : nullptr;
        // Points into the parameters instead of copying, so it is valid only as long as they live.
        o.retouches = p != nullptr ? &p->retouches[objectIndex] : nullptr;
        o.generationCapture = contexte.generationCaptures;
        o.capKey = std::clamp (arrondi (v[cap]), 0, 32);
        // At least 1, while the key above may be 0.
        o.capCount = std::clamp (arrondi (v[cap + 1]), 1, 32);
        o.capSize = v[cap + 2]; o.capHarmonic = v[cap + 3]; o.capDouble = v[cap + 4];
        o.capFixed = v[cap + 5] > 0.5f; o.capHit = v[cap + 6];
    };
    fillObject (r.A, aOn, aIrreg, aStiff, aBeat, aCapKey, 0);
    fillObject (r.B, bOn, bIrreg, bStiff, bBeat, bCapKey, 1);
    r.serie = v[serie] > 0.5f;
    r.balance = v[balance]; r.width = v[width]; r.release = v[release];
    // The electric piano's fixed output level is folded into the gain here: a knob at 0.73 gives
    // 0.73 * 0.18 = 0.1314. Other engines take the knob as it is.
    r.gain = contexte.ePiano ? v[gain] * VoixEPiano::niveauSortie : v[gain];
    r.malletLevel = v[malletLevel]; r.malletStiff = v[malletStiff]; r.malletNoise = v[malletNoise]; r.malletVel = v[malletVel];
    r.noiseLevel = v[noiseLevel]; r.noiseColor = v[noiseColor]; r.noiseMode = std::clamp (arrondi (v[noiseMode]), 0, 2);
    r.noiseAttack = v[noiseAttack]; r.noiseDecay = v[noiseDecay]; r.noiseSustain = v[noiseSustain]; r.noiseRelease = v[noiseRelease];
    r.pressNoise = v[pressNoise]; r.pressBright = v[pressBright]; r.timbreHit = v[timbreHit];
    r.bowLevel = v[bowLevel]; r.bowForce = v[bowForce]; r.bowSpeed = v[bowSpeed]; r.bowPress = v[bowPress];
    r.bowAttack = v[bowAttack]; r.bowRelease = v[bowRelease]; r.bowGrain = v[bowGrain]; r.bowAccent = v[bowAccent];
    r.bowStroke = v[bowStroke]; r.bowChange = v[bowChange];
    r.glide = v[glide]; r.vibDepth = v[vibDepth]; r.vibRate = v[vibRate]; r.vibDelay = v[vibDelay];
    r.touchFinger = v[touchFinger]; r.touchSqueak = v[touchSqueak]; r.squeakType = std::clamp (arrondi (v[squeakType]), 0, 8);
    r.squeakSpeed = v[squeakSpeed]; r.touchCreak = v[touchCreak]; r.touchShift = v[touchShift];
    r.shiftSource = v[shiftSource] > 0.5f; r.shiftChance = v[shiftChance];
    r.pickupBark = v[pickupBark]; r.pickupVoicing = v[pickupVoicing];
    r.epMagnet = v[epMagnet]; r.epThump = v[epThump];
    r.buzz = v[buzz]; r.buzzGap = v[buzzGap]; r.buzzTone = v[buzzTone]; r.buzzKind = std::clamp (arrondi (v[buzzKind]), 0, 2);
    r.buzzNose = v[buzzNose]; r.buzzNoseHz = v[buzzNoseHz];
    r.epRelAttack = v[epRelAttack]; r.epRelDecay = v[epRelDecay]; r.epRelCurve = v[epRelCurve]; r.epRelBell = v[epRelBell];
    r.morph = v[morph];
    bool morphModule = false;
    for (int j = 0; j < contexte.nbIndices; ++j)
        morphModule = morphModule || contexte.indices[j] == PhysIdx::morph;
    // Looks at the base value and the listed ids, not at the current value in v. With a base of 0
    // and morph in the list, the flag therefore stays on even while the value passes through 0.
    r.morphActif = contexte.base[PhysIdx::morph] > 0.0f || morphModule;

    if (contexte.ePiano)
    {
        r.epKeyOff = v[epKeyOff];
        // Exponential around the middle, two octaves each way: 0 gives 0.25, 0.5 gives 1, 0.75
        // gives 2 and 1 gives 4.
        r.forceMarteau = std::exp2 ((v[epForce] - 0.5f) * 4.0f);
        // Also exponential: 0 gives 250 and 0.5 about 1581. From 0.98 up the result is 0 instead
        // of a pitch, the same value the other engines get below.
        r.hauteurBruitMarteau = v[epNoisePitch] < 0.98f ? 250.0f * std::pow (40.0f, v[epNoisePitch]) : 0.0f;
        r.epNoiseDecay = v[epNoiseDecay]; r.epHollow = v[epHollow]; r.epMechLevel = v[epMechLevel]; r.epMechPress = v[epMechPress];
        r.epMechTrack = v[epMechTrack]; r.epMechTing = v[epMechTing]; r.epKind = v[epKind] > 0.5f;
        r.epDampTone = v[epDampTone]; r.epDampAttRel = v[epDampAttRel]; r.epDampBite = v[epDampBite]; r.epRelLevel = v[epRelLevel];
        r.A.epBar = v[epBar]; r.A.epBarDecay = v[epBarDecay]; r.A.epBarTune = v[epBarTune]; r.A.epBarBloom = v[epBarBloom];
        r.A.epBarColor = std::clamp (arrondi (v[epBarColor]), 0, 4); r.A.epBellLevel = v[epBellLevel];
        // Powers of four: 0.5 gives 2 and -0.5 gives 0.5. Zero would give 1 anyway; testing it
        // first spares the library call.
        r.A.epBellBright = v[epBellBright] == 0.0f ? 1.0f : std::exp2 (2.0f * v[epBellBright]);
        r.A.epBellDecay = v[epBellDecay];
        // A setting within 0.0005 of 6.2669 is stored as 0, so small float differences still
        // match: 6.2671 becomes 0, while 6.27 is kept.
        r.A.epBellPitch = std::abs (v[epBellPitch] - 6.2669f) <= 0.0005f ? 0.0f : v[epBellPitch];
        // Only a type that rounds to 2 sets the flag; 1 and 3 both leave it off.
        r.A.epBellDouble = arrondi (v[epBellType]) == 2; r.A.epTineLevel = v[epTineLevel];
    }
    else
    {
        // Every field set in the branch above gets a fixed value here, so nothing from an earlier
        // electric piano block lingers in the record. A field added there needs a value here too.
        // Several equal what the formulas above yield at rest, such as a force of 1 for a knob at
        // 0.5.
        r.epKeyOff = 0; r.forceMarteau = 1; r.hauteurBruitMarteau = 0; r.epNoiseDecay = 0.002f; r.epHollow = 0; r.epMechLevel = 1;
        r.epMechPress = 0; r.epMechTrack = 0; r.epMechTing = 1; r.epKind = false; r.epDampTone = 0.5f; r.epDampAttRel = 1;
        r.epDampBite = 0; r.epRelLevel = 0;
        r.A.epBar = 1; r.A.epBarDecay = 2; r.A.epBarTune = 0; r.A.epBarBloom = 0; r.A.epBarColor = 0; r.A.epBellLevel = 1;
        r.A.epBellBright = 1; r.A.epBellDecay = 1; r.A.epBellPitch = 0; r.A.epBellDouble = false; r.A.epTineLevel = 1;
    }
}

void VoiceModelSettings::fillWindSettings (const float* v, bool cuivre) noexcept
{
    using namespace PhysIdx;
    auto& r = reglagesVent;
    // Decides how the kind is read: the equalisers take the same index from the flute or the brass
    // half of their table.
    r.cuivre = cuivre;
    r.windKind = std::clamp (arrondi (v[windKind]), 0, 4);
    // Stored for flutes as well, but the equalisers ignore it unless the instrument is brass.
    r.windMute = std::clamp (arrondi (v[windMute]), 0, 4);
    r.windCrackMode = v[windCrackMode] > 0.5f ? 1 : 0;
    r.windBreath = v[windBreath]; r.windPress = v[windPress]; r.windVel = v[windVel]; r.windAttack = v[windAttack];
    r.windRelease = v[windRelease]; r.windJet = v[windJet]; r.windSlideJet = v[windSlideJet]; r.windOffset = v[windOffset];
    r.windMaterial = v[windMaterial]; r.windBright = v[windBright]; r.pressBright = v[pressBright]; r.windBell = v[windBell];
    // Tuning moves in whole steps but stays a float. std::round sends ties away from zero, so 2.5
    // gives 3 and -2.5 gives -3, unlike arrondi.
    r.windTune = std::round (v[windTune]); r.windFine = v[windFine]; r.windNoise = v[windNoise]; r.windNoiseColor = v[windNoiseColor];
    r.windChiff = v[windChiff]; r.windFlutter = v[windFlutter]; r.windClick = v[windClick]; r.windSlur = v[windSlur];
    r.windScoop = v[windScoop]; r.windFall = v[windFall]; r.windGrit = v[windGrit]; r.windBend = v[windBend];
    r.windHiss = v[windHiss]; r.windBody = v[windBody]; r.windCrack = v[windCrack];
    r.glide = v[glide]; r.vibDepth = v[vibDepth]; r.vibRate = v[vibRate]; r.vibDelay = v[vibDelay]; r.gain = v[gain];
    // The voice's own filter and level stages shape this model; its output low-pass stays open.
    r.coupure = 20000.0f;
    r.resonance = 0.0f;
}
