#include "engines/physical/PhysiqueVoice.h"
#include "core/realtime/LiveSources.h"
#include "core/midi/MicrotonalTuning.h"
#include "engines/physical/FinDeVoix.h"
#include "engines/physical/Glisse.h"
#include "engines/physical/VoixEPiano.h"
#include <algorithm>
#include <cmath>

namespace
{
float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
int arrondi (float x) noexcept { return (int) std::nearbyint (x); }

bool parametreDeRelache (int i) noexcept
{
    using namespace PhysIdx;
    return i == release || i == noiseRelease || i == bowRelease || i == epKeyOff || i == saxRelease || i == pianoDamper
        || i == pianoKeyOff;
}

// How long a released model stays silent before its note ends (and no longer glides a mono note
// in from its pitch): the winds by their pitch, the guitar 50 ms.
template <typename ModeleVent>
int gardeSilence (const ModeleVent& m) noexcept { return Physique::gardeSilenceVent (m.tauxEch, m.frequenceJouee); }
int gardeSilence (const Physique::Guitare& m) noexcept { return Physique::gardeSilenceFixe (m.tauxEch); }
} // namespace

PhysiqueVoice::PhysiqueVoice (const ContexteVoix* ctx, int index) : contexte (ctx)
{
    corps.semer (ctx != nullptr ? ctx->modele : 0, index);
    if (ctx != nullptr)
        std::copy (ctx->base, ctx->base + PhysiqueParams::nombre, valeurs);
}

void PhysiqueVoice::allouerCorps() { corps.allouer(); }

void PhysiqueVoice::preparer (double sampleRate)
{
    tauxEch = sampleRate > 0.0 ? sampleRate : 44100.0;
    setCurrentSampleRate (tauxEch);
    corps.preparer ((float) tauxEch);
    if (pianoJoue())
        piano.preparer ((float) tauxEch);
    if (saxoJoue())
        saxo.preparer (tauxEch);
    if (ventJoue())
        vent.preparer (tauxEch);
    if (guitareJoue())
        guitare.preparer (tauxEch);
}

bool PhysiqueVoice::corpsJoue() const noexcept
{
    return contexte != nullptr && ! contexte->piano && ! contexte->saxo && ! contexte->vent && ! contexte->guitare
        && corps.objetA.alloue();
}

float PhysiqueVoice::etirementCents (float note) noexcept
{
    static const float notes[12] = { 21, 28, 33, 45, 60, 76, 81, 88, 93, 100, 105, 108 };
    static const float cents[12] = { -14, -9, -3, 0, 0, 0, 2, 5, 7.5f, 15, 26, 42 };
    if (note < 22.0f)
        return -14.0f;
    if (note > 108.0f)
        return 42.0f;
    for (int k = 0; k < 11; ++k)
        if (note <= notes[k + 1])
            return cents[k] + (note - notes[k]) * (cents[k + 1] - cents[k]) / (notes[k + 1] - notes[k]);
    return 42.0f;
}

float PhysiqueVoice::frequence() const noexcept
{
    const juce::MPENote& nt = currentlyPlayingNote;
    double f = 440.0 * std::exp2 (((double) nt.initialNote + nt.totalPitchbendInSemitones - 69.0) / 12.0);
    if (const MicrotonalTuning* t = accordage.load (std::memory_order_acquire))
        if (t->enabled.load (std::memory_order_relaxed))
            f *= std::exp2 ((double) t->centsFor (std::min ((int) nt.initialNote, 127)) / 1200.0);
    if (contexte != nullptr && contexte->ePiano && valeurs[PhysIdx::epStretch] > 0.001f)
        f *= std::exp2 ((double) valeurs[PhysIdx::epStretch] * etirementCents ((float) nt.initialNote) / 1200.0);
    return (float) f;
}

float PhysiqueVoice::velociteFrappe (float v) const noexcept
{
    if (contexte == nullptr || ! contexte->ePiano)
        return v;
    float c = contexte->base[PhysIdx::epVelCurve], lo = contexte->base[PhysIdx::epVelMin], hi = contexte->base[PhysIdx::epVelMax];
    const int note = currentlyPlayingNote.initialNote;
    if (contexte->parNote != nullptr)
    {
        const auto* t = contexte->parNote;
        if (const float d = t->lire (29, note); d != 0.0f) c = borne (c + d, -1.0f, 1.0f);
        if (const float d = t->lire (30, note); d != 0.0f) lo = borne (lo + d, 0.0f, 1.0f);
        if (const float d = t->lire (31, note); d != 0.0f) hi = borne (hi + d, 0.0f, 1.0f);
    }
    if (c == 0.0f && lo == 0.0f && hi == 1.0f)
        return v;
    float x = borne (v, 0.0f, 1.0f);
    if (c != 0.0f)
        x = std::pow (x, std::exp2 (-1.5f * c));
    return borne (lo + (hi - lo) * x, 0.0f, 1.0f);
}

void PhysiqueVoice::moduler (int samples, bool initial) noexcept
{
    if (contexte == nullptr)
        return;
    std::copy (contexte->base, contexte->base + PhysiqueParams::nombre, valeurs);
    const juce::MPENote& nt = currentlyPlayingNote;
    const PhysiqueParams* p = contexte->params;
    constexpr auto r = std::memory_order_relaxed;
    if (p != nullptr && contexte->nbIndices > 0)
    {
        const float pression = (float) nt.pressure.as14BitInt() / 16383.0f;
        if (! relachee)
            pressionCrete = initial ? pression
                                    : std::max (pression, pressionCrete * std::exp (-(float) samples / (0.3f * (float) std::max (tauxEch, 1.0))));
        ModSources s;
        s.timbre = (float) nt.timbre.as14BitInt() / 16383.0f;
        s.bend = ModSources::bendFrom14Bit (nt.pitchbend.as14BitInt());
        s.velocity = velociteFrappe ((float) nt.noteOnVelocity.as14BitInt() / 16383.0f);
        s.wheel = contexte->molette != nullptr ? contexte->molette->load (r) : 0.0f;
        s.setKey ((float) nt.initialNote);
        for (size_t k = 0; k < 4; ++k)
        {
            s.lfo[k] = LfoLiveSource::value[k].load (r);
            s.env[k] = EnvLiveSource::value[k].load (r);
        }
        for (int j = 0; j < contexte->nbIndices; ++j)
        {
            const int i = contexte->indices[j];
            const ModAmounts& m = p->mods[(size_t) i];
            s.pressure = parametreDeRelache (i) ? pressionCrete : pression;
            float somme = m.offset (s);
            if (! std::isfinite (somme))
                somme = 0.0f;
            somme = m.smooth (lissage[i], somme, samples, tauxEch, initial);
            lissage[i] = somme;
            const auto& d = PhysiqueParams::desc (i);
            valeurs[i] = borne (valeurs[i] + somme, d.minimum, d.maximum);
        }
    }
    if (contexte->ePiano && contexte->parNote != nullptr && nt.initialNote >= 21 && nt.initialNote <= 108)
        for (int c = 0; c < 39; ++c)
            if (const float d = contexte->parNote->lire (c, nt.initialNote); d != 0.0f)
            {
                const int i = PhysiqueParams::idParNote (c, true);
                const auto& desc = PhysiqueParams::desc (i);
                valeurs[i] = borne (valeurs[i] + d, desc.minimum, desc.maximum);
            }
    if (contexte->piano)
    {
        accordPiano = 0.0f;
        if (contexte->parNote != nullptr && nt.initialNote >= 21 && nt.initialNote <= 108)
        {
            for (int c = 0; c < 12; ++c)
                if (const float d = contexte->parNote->lire (c, nt.initialNote); d != 0.0f)
                {
                    const int i = PhysiqueParams::idParNote (c, false);
                    valeurs[i] = borne (valeurs[i] + d, 0.0f, i == PhysIdx::pianoReso ? 2.0f : 1.0f);
                }
            accordPiano = contexte->parNote->lire (12, nt.initialNote);
        }
        remplirReglagesPiano();
    }
    if (contexte->saxo)
        remplirReglagesSaxo();
    if (contexte->vent)
        remplirReglagesVent();
    if (contexte->guitare)
        remplirReglagesGuitare();
    remplirReglages();
}

void PhysiqueVoice::remplirReglagesSaxo() noexcept { Physique::remplirReglagesSaxo (valeurs, reglagesSaxo); }

void PhysiqueVoice::remplirReglagesGuitare() noexcept
{
    using namespace PhysIdx;
    const float* v = valeurs;
    auto& r = reglagesGuitare;
    r.gtrString = arrondi (v[gtrString]) > 0 ? 1 : 0;
    r.gtrPluck = std::clamp (arrondi (v[gtrPluck]), 0, 3);
    r.gtrPosition = v[gtrPosition]; r.gtrHard = v[gtrHard]; r.gtrSnap = v[gtrSnap]; r.gtrAngle = v[gtrAngle];
    r.gtrDecay = v[gtrDecay]; r.gtrDamp = v[gtrDamp]; r.gtrStiff = v[gtrStiff]; r.gtrBeat = v[gtrBeat];
    r.gtrDrift = v[gtrDrift]; r.gtrFret = v[gtrFret]; r.gtrBuzz = v[gtrBuzz]; r.gtrMute = v[gtrMute];
    r.gtrRelease = v[gtrRelease]; r.gtrSlide = v[gtrSlide]; r.gtrSlidePos = v[gtrSlidePos]; r.gtrPressMute = v[gtrPressMute];
    r.gtrBend = v[gtrBend]; r.gtrTune = v[gtrTune]; r.gtrFine = v[gtrFine];
    r.glide = v[glide]; r.vibDepth = v[vibDepth]; r.vibRate = v[vibRate]; r.vibDelay = v[vibDelay];
    r.gain = v[gain]; r.width = v[width];
}

void PhysiqueVoice::demarrerGuitare()
{
    const juce::MPENote& nt = currentlyPlayingNote;
    const float f = frequence();
    const float fp = hauteurPrecedente (guitare);
    float rapport = 1.0f, pas = 0.0f;
    Physique::reglerGlisse (fp, f, reglagesGuitare.glide, 1.0f, guitare.tauxEch, rapport, pas);
    guitare.demarrer (reglagesGuitare, f, frequenceDoigtee(), (float) nt.pressure.as14BitInt() / 16383.0f,
                      (float) nt.timbre.as14BitInt() / 16383.0f,
                      borne ((float) nt.noteOnVelocity.as14BitInt() / 16383.0f, 0.0f, 1.0f), rapport, pas);
}

void PhysiqueVoice::arreterGuitare (bool allowTailOff)
{
    if (allowTailOff)
        guitare.relacher (reglagesGuitare);
    else
    {
        guitare.couper();
        clearCurrentNote();
    }
}

void PhysiqueVoice::lierGuitare()
{
    const float f = frequence();
    float rapport = 1.0f, pas = 0.0f;
    Physique::reglerGlisse (guitare.frequenceJouee, f, reglagesGuitare.glide, 1.0f, guitare.tauxEch, rapport, pas);
    guitare.lier (reglagesGuitare, f, frequenceDoigtee(), rapport, pas);
}

template <typename Modele>
float PhysiqueVoice::hauteurPrecedente (const Modele& m) const noexcept
{
    if (contexte == nullptr || ! contexte->mono)
        return 0.0f;
    if (m.relache && m.silence > gardeSilence (m))
        return 0.0f;
    return m.frequenceJouee;
}

void PhysiqueVoice::remplirReglagesPiano() noexcept
{
    using namespace PhysIdx;
    const float* v = valeurs;
    auto& r = reglagesPiano;
    r.pianoHard = v[pianoHard]; r.pianoVel = v[pianoVel]; r.pianoStrike = v[pianoStrike]; r.pianoSlideStrike = v[pianoSlideStrike];
    r.pianoThump = v[pianoThump]; r.pianoDamper = v[pianoDamper]; r.pianoKeyOff = v[pianoKeyOff];
    r.cordes = std::clamp (arrondi (v[pianoStrings]), 1, 3);
    r.pianoModel = arrondi (v[pianoModel]) > 0 ? 1 : 0;
    r.pianoBoard = arrondi (v[pianoBoard]) > 0 ? 1 : 0;
    r.accordNote = accordPiano;
    r.pedaleForte = contexte->pedaleForte;
    r.unaCorda = borne (v[pianoSoft] + contexte->pedaleDouce, 0.0f, 1.0f);
    r.pianoUnison = v[pianoUnison]; r.pianoStiff = v[pianoStiff]; r.pianoDecay = v[pianoDecay]; r.pianoTone = v[pianoTone];
    r.pianoPressSwell = v[pianoPressSwell]; r.pianoPressBright = v[pianoPressBright];
    r.glide = v[glide]; r.vibDepth = v[vibDepth]; r.vibRate = v[vibRate]; r.vibDelay = v[vibDelay];
    r.width = v[width]; r.gain = v[gain];
}

void PhysiqueVoice::remplirReglages() noexcept
{
    using namespace PhysIdx;
    const float* v = valeurs;
    auto& r = reglages;
    const PhysiqueParams* p = contexte->params;
    const auto objet = [&] (Physique::ReglagesObjet& o, int premier, int irreg, int stiff, int beat, int cap, int objetIndex)
    {
        o.on = v[premier] > 0.5f;
        o.type = std::clamp (arrondi (v[premier + 1]), 0, 7);
        o.decay = v[premier + 2]; o.material = v[premier + 3]; o.tone = v[premier + 4]; o.hit = v[premier + 5];
        o.shape = v[premier + 6]; o.tune = v[premier + 7]; o.fine = v[premier + 8]; o.level = v[premier + 9];
        o.irreg = v[irreg]; o.stiff = v[stiff]; o.beat = v[beat];
        o.capture = p != nullptr ? p->captures[(size_t) objetIndex].load (std::memory_order_acquire) : nullptr;
        o.captureDure = p != nullptr ? p->captures[(size_t) objetIndex + 2].load (std::memory_order_acquire) : nullptr;
        o.retouches = p != nullptr ? &p->retouches[objetIndex] : nullptr;
        o.generationCapture = contexte->generationCaptures;
        o.capKey = std::clamp (arrondi (v[cap]), 0, 32);
        o.capCount = std::clamp (arrondi (v[cap + 1]), 1, 32);
        o.capSize = v[cap + 2]; o.capHarmonic = v[cap + 3]; o.capDouble = v[cap + 4];
        o.capFixed = v[cap + 5] > 0.5f; o.capHit = v[cap + 6];
    };
    objet (r.A, aOn, aIrreg, aStiff, aBeat, aCapKey, 0);
    objet (r.B, bOn, bIrreg, bStiff, bBeat, bCapKey, 1);
    r.serie = v[serie] > 0.5f;
    r.balance = v[balance]; r.width = v[width]; r.release = v[release];
    r.gain = contexte->ePiano ? v[gain] * VoixEPiano::niveauSortie : v[gain];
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
    for (int j = 0; j < contexte->nbIndices; ++j)
        morphModule = morphModule || contexte->indices[j] == PhysIdx::morph;
    r.morphActif = contexte->base[PhysIdx::morph] > 0.0f || morphModule;

    if (contexte->ePiano)
    {
        r.epKeyOff = v[epKeyOff];
        r.forceMarteau = std::exp2 ((v[epForce] - 0.5f) * 4.0f);
        r.hauteurBruitMarteau = v[epNoisePitch] < 0.98f ? 250.0f * std::pow (40.0f, v[epNoisePitch]) : 0.0f;
        r.epNoiseDecay = v[epNoiseDecay]; r.epHollow = v[epHollow]; r.epMechLevel = v[epMechLevel]; r.epMechPress = v[epMechPress];
        r.epMechTrack = v[epMechTrack]; r.epMechTing = v[epMechTing]; r.epKind = v[epKind] > 0.5f;
        r.epDampTone = v[epDampTone]; r.epDampAttRel = v[epDampAttRel]; r.epDampBite = v[epDampBite]; r.epRelLevel = v[epRelLevel];
        r.A.epBar = v[epBar]; r.A.epBarDecay = v[epBarDecay]; r.A.epBarTune = v[epBarTune]; r.A.epBarBloom = v[epBarBloom];
        r.A.epBarColor = std::clamp (arrondi (v[epBarColor]), 0, 4); r.A.epBellLevel = v[epBellLevel];
        r.A.epBellBright = v[epBellBright] == 0.0f ? 1.0f : std::exp2 (2.0f * v[epBellBright]);
        r.A.epBellDecay = v[epBellDecay];
        r.A.epBellPitch = std::abs (v[epBellPitch] - 6.2669f) <= 0.0005f ? 0.0f : v[epBellPitch];
        r.A.epBellDouble = arrondi (v[epBellType]) == 2; r.A.epTineLevel = v[epTineLevel];
    }
    else
    {
        r.epKeyOff = 0; r.forceMarteau = 1; r.hauteurBruitMarteau = 0; r.epNoiseDecay = 0.002f; r.epHollow = 0; r.epMechLevel = 1;
        r.epMechPress = 0; r.epMechTrack = 0; r.epMechTing = 1; r.epKind = false; r.epDampTone = 0.5f; r.epDampAttRel = 1;
        r.epDampBite = 0; r.epRelLevel = 0;
        r.A.epBar = 1; r.A.epBarDecay = 2; r.A.epBarTune = 0; r.A.epBarBloom = 0; r.A.epBarColor = 0; r.A.epBellLevel = 1;
        r.A.epBellBright = 1; r.A.epBellDecay = 1; r.A.epBellPitch = 0; r.A.epBellDouble = false; r.A.epTineLevel = 1;
    }
}

void PhysiqueVoice::pressionEtTimbre (float& p, float& t) noexcept
{
    p = (float) currentlyPlayingNote.pressure.as14BitInt() / 16383.0f;
    t = (float) currentlyPlayingNote.timbre.as14BitInt() / 16383.0f;
    if (plancherReste <= 0)
        return;
    const float f = (float) plancherReste / (float) plancherDuree;
    const float pNote = p, tNote = t;
    p = std::max (p, f * plancherPression);
    t = std::max (t, f * plancherTimbre);
    if (pNote >= f * plancherPression) plancherPression = 0.0f;
    if (tNote >= f * plancherTimbre) plancherTimbre = 0.0f;
}

template <typename Modele, typename Reglages>
void PhysiqueVoice::rendreParAppels (Modele& m, const Reglages& r, juce::AudioBuffer<float>& out, int start, int n) noexcept
{
    float* g = out.getWritePointer (0, start);
    float* d = out.getNumChannels() > 1 ? out.getWritePointer (1, start) : nullptr;
    for (int pos = 0; pos < n;)
    {
        const int k = std::min (32, n - pos);
        m.accorder (r);
        m.rendreBloc (r, g + pos, d != nullptr ? d + pos : nullptr, k);
        pos += k;
    }
}

template <typename Modele, typename Reglages>
void PhysiqueVoice::rendreModele (Modele& m, const Reglages& r, juce::AudioBuffer<float>& out, int start, int n) noexcept
{
    m.frequence = frequence();
    m.pression = pressionModele;
    m.timbre = timbreModele;
    rendreParAppels (m, r, out, start, n);
    terminerSiSilencieux (m.relache, m.silence, gardeSilence (m));
}

void PhysiqueVoice::terminerSiSilencieux (bool relache, int silence, int garde) noexcept
{
    if (relache && silence > garde)
        clearCurrentNote();
}

//==============================================================================
void PhysiqueVoice::noteStarted()
{
    plancherReste = 0;
    plancherPression = plancherTimbre = 0.0f;
    filtre.effacer();
    gainPrecedent = -1.0f;
    relachee = toucheLevee = false;
    pressionCrete = 0.0f;
    moduler (0, true);
    if (pianoJoue())
    {
        const juce::MPENote& nt = currentlyPlayingNote;
        piano.frapper (reglagesPiano, nt.initialNote, frequence(), borne ((float) nt.noteOnVelocity.as14BitInt() / 16383.0f, 0.0f, 1.0f),
                       (float) nt.pressure.as14BitInt() / 16383.0f, (float) nt.timbre.as14BitInt() / 16383.0f, contexte->mono);
        // A silent start (a velocity below the strike threshold on a silent piano) frees the voice.
        if (piano.relache && piano.crete <= 0.0f && piano.getNbModes() == 0)
            clearCurrentNote();
        return;
    }
    if (saxoJoue())
    {
        const juce::MPENote& nt = currentlyPlayingNote;
        const float f = frequence();
        const float fp = hauteurPrecedente (saxo);
        float rapport = 1.0f, pas = 0.0f;
        Physique::reglerGlisse (fp, f, std::max (reglagesSaxo.glide, 12.0f), -1.0f, saxo.tauxEch, rapport, pas);
        saxo.demarrer (reglagesSaxo, f, (float) nt.pressure.as14BitInt() / 16383.0f, (float) nt.timbre.as14BitInt() / 16383.0f,
                       (float) nt.noteOnVelocity.as14BitInt() / 16383.0f, rapport, pas);
        return;
    }
    if (ventJoue())
    {
        demarrerVent();
        return;
    }
    if (guitareJoue())
    {
        demarrerGuitare();
        return;
    }
    if (! corpsJoue())
    {
        // This model's sound is not built yet: the voice frees itself at once.
        clearCurrentNote();
        return;
    }
    const float v = (float) currentlyPlayingNote.noteOnVelocity.as14BitInt() / 16383.0f;
    const float vf = velociteFrappe (v);
    auto* geste = contexte->geste;
    corps.demarrer (reglages, frequence(), borne (vf, 0.0f, 1.0f), (float) currentlyPlayingNote.pressure.as14BitInt() / 16383.0f,
                    (float) currentlyPlayingNote.timbre.as14BitInt() / 16383.0f, contexte->mono, contexte->horloge,
                    geste != nullptr ? &geste->hauteur : nullptr, geste != nullptr ? &geste->instant : nullptr,
                    contexte->banqueFrettes, vf);
}

void PhysiqueVoice::noteStopped (bool allowTailOff)
{
    relachee = true;
    if (pianoJoue())
    {
        if (! allowTailOff)
        {
            piano.couper();
            clearCurrentNote();
            return;
        }
        piano.relacher (reglagesPiano, toucheLevee ? 0.5f : (float) currentlyPlayingNote.noteOffVelocity.as14BitInt() / 16383.0f);
        return;
    }
    if (saxoJoue())
    {
        if (allowTailOff)
            saxo.relache = true;
        else
        {
            saxo.couper();
            clearCurrentNote();
        }
        return;
    }
    if (ventJoue())
    {
        if (allowTailOff)
            vent.relacher (reglagesVent, contexte->craquement);
        else
        {
            vent.couper();
            clearCurrentNote();
        }
        return;
    }
    if (guitareJoue())
    {
        arreterGuitare (allowTailOff);
        return;
    }
    if (! allowTailOff || ! corpsJoue())
    {
        corps.reset();
        clearCurrentNote();
        return;
    }
    if (! toucheLevee)
        corps.toucheRemonte (reglages);
    corps.relacher (reglages);
}

void PhysiqueVoice::noteKeyStateChanged()
{
    if (currentlyPlayingNote.keyState == juce::MPENote::sustained && ! toucheLevee)
    {
        toucheLevee = true;
        if (corpsJoue())
            corps.toucheRemonte (reglages);
    }
}

void PhysiqueVoice::retargetLegato (juce::MPENote note)
{
    float p, t;
    pressionEtTimbre (p, t);
    plancherPression = p;
    plancherTimbre = t;
    plancherDuree = plancherReste = std::max (1, (int) (tauxEch * 150.0 / 1000.0));
    currentlyPlayingNote = note;
    toucheLevee = false;
    moduler (0, false);
    if (pianoJoue())
        piano.glisser (reglagesPiano, frequence());
    else if (saxoJoue())
    {
        const float f = frequence();
        float rapport = 1.0f, pas = 0.0f;
        Physique::reglerGlisse (saxo.frequenceJouee, f, std::max (reglagesSaxo.glide, 12.0f), -1.0f, saxo.tauxEch, rapport, pas);
        saxo.lier (reglagesSaxo, f, rapport, pas);
    }
    else if (ventJoue())
        vent.lier (reglagesVent, frequence(), frequenceDoigtee());
    else if (guitareJoue())
        lierGuitare();
    else if (corpsJoue())
    {
        auto* geste = contexte->geste;
        corps.legato (reglages, frequence(), contexte->horloge, geste != nullptr ? &geste->hauteur : nullptr,
                      geste != nullptr ? &geste->instant : nullptr, contexte->banqueFrettes);
    }
}

float PhysiqueVoice::getCurrentAmplitude() const
{
    if (pianoJoue())
        return piano.crete;
    if (ventJoue())
        return vent.crete;
    if (guitareJoue())
        return guitare.crete;
    return saxoJoue() ? saxo.crete : corps.niveau();
}

float PhysiqueVoice::frequenceDoigtee() const noexcept
{
    return frequence() * std::exp2 (-(float) currentlyPlayingNote.totalPitchbendInSemitones / 12.0f);
}

void PhysiqueVoice::remplirReglagesVent() noexcept
{
    using namespace PhysIdx;
    const float* v = valeurs;
    auto& r = reglagesVent;
    r.cuivre = contexte->cuivre;
    r.windKind = std::clamp (arrondi (v[windKind]), 0, 4);
    r.windMute = std::clamp (arrondi (v[windMute]), 0, 4);
    r.windCrackMode = v[windCrackMode] > 0.5f ? 1 : 0;
    r.windBreath = v[windBreath]; r.windPress = v[windPress]; r.windVel = v[windVel]; r.windAttack = v[windAttack];
    r.windRelease = v[windRelease]; r.windJet = v[windJet]; r.windSlideJet = v[windSlideJet]; r.windOffset = v[windOffset];
    r.windMaterial = v[windMaterial]; r.windBright = v[windBright]; r.pressBright = v[pressBright]; r.windBell = v[windBell];
    r.windTune = std::round (v[windTune]); r.windFine = v[windFine]; r.windNoise = v[windNoise]; r.windNoiseColor = v[windNoiseColor];
    r.windChiff = v[windChiff]; r.windFlutter = v[windFlutter]; r.windClick = v[windClick]; r.windSlur = v[windSlur];
    r.windScoop = v[windScoop]; r.windFall = v[windFall]; r.windGrit = v[windGrit]; r.windBend = v[windBend];
    r.windHiss = v[windHiss]; r.windBody = v[windBody]; r.windCrack = v[windCrack];
    r.glide = v[glide]; r.vibDepth = v[vibDepth]; r.vibRate = v[vibRate]; r.vibDelay = v[vibDelay]; r.gain = v[gain];
    // The voice's own filter and level stages shape this model; its output low-pass stays open.
    r.coupure = 20000.0f;
    r.resonance = 0.0f;
}

void PhysiqueVoice::demarrerVent() noexcept
{
    const juce::MPENote& nt = currentlyPlayingNote;
    vent.demarrer (reglagesVent, frequence(), frequenceDoigtee(), (float) nt.pressure.as14BitInt() / 16383.0f,
                   (float) nt.timbre.as14BitInt() / 16383.0f, (float) nt.noteOnVelocity.as14BitInt() / 16383.0f,
                   hauteurPrecedente (vent), contexte->craquement);
}

void PhysiqueVoice::rendrePiano (juce::AudioBuffer<float>& out, int start, int n, int absoluteStart) noexcept
{
    piano.frequence = frequence();
    piano.pression = pressionModele;
    float* g = out.getWritePointer (0, start);
    float* d = out.getNumChannels() > 1 ? out.getWritePointer (1, start) : nullptr;
    float* eG = nullptr;
    float* eD = nullptr;
    if (envoiCourant[0] != nullptr)
    {
        eG = envoiCourant[0];
        eD = envoiCourant[1];
    }
    else if (contexte->envoiG != nullptr)
    {
        eG = contexte->envoiG + absoluteStart;
        eD = contexte->envoiD != nullptr ? contexte->envoiD + absoluteStart : nullptr;
    }
    // The shared case's excitations of this block, from the voice's first sample.
    float* const* caisse = contexte->caisse;
    const auto decale = [absoluteStart] (float* p) noexcept { return p != nullptr ? p + absoluteStart : nullptr; };
    float* cG = decale (caisse[0]);
    float* cD = decale (caisse[1]);
    if (eG == nullptr)
    {
        for (int pos = 0; pos < n;)
        {
            const int k = std::min (32, n - pos);
            piano.accorder (reglagesPiano, false);
            piano.rendreBloc (reglagesPiano, g + pos, d != nullptr ? d + pos : nullptr, k, cG != nullptr ? cG + pos : nullptr,
                              cD != nullptr ? cD + pos : nullptr);
            pos += k;
        }
    }
    else
    {
        const float envoi = borne (valeurs[PhysIdx::pianoReso], 0.0f, 2.0f);
        for (int fait = 0; fait < n;)
        {
            const int c = std::min (512, n - fait);
            std::fill (tamponPiano[0], tamponPiano[0] + c, 0.0f);
            std::fill (tamponPiano[1], tamponPiano[1] + c, 0.0f);
            if (cG != nullptr)
            {
                std::fill (tamponCaisse[0], tamponCaisse[0] + c, 0.0f);
                std::fill (tamponCaisse[1], tamponCaisse[1] + c, 0.0f);
            }
            for (int pos = 0; pos < c;)
            {
                const int k = std::min (32, c - pos);
                piano.accorder (reglagesPiano, false);
                piano.rendreBloc (reglagesPiano, tamponPiano[0] + pos, d != nullptr ? tamponPiano[1] + pos : nullptr, k,
                                  cG != nullptr ? tamponCaisse[0] + pos : nullptr, cD != nullptr ? tamponCaisse[1] + pos : nullptr);
                pos += k;
            }
            // The case reaches the send as the strings do, by the voice's own send amount.
            for (int s = 0; s < 2 && cG != nullptr; ++s)
            {
                float* sec = s == 0 ? cG : cD;
                float* humide = decale (caisse[2 + s]);
                if (sec == nullptr)
                    continue;
                for (int j = 0; j < c; ++j)
                    sec[fait + j] += tamponCaisse[s][j];
                if (humide != nullptr)
                    for (int j = 0; j < c; ++j)
                        humide[fait + j] += envoi * tamponCaisse[s][j];
            }
            for (int j = 0; j < c; ++j)
            {
                g[fait + j] += tamponPiano[0][j];
                eG[fait + j] += envoi * tamponPiano[0][j];
            }
            if (d != nullptr)
                for (int j = 0; j < c; ++j)
                {
                    d[fait + j] += tamponPiano[1][j];
                    if (eD != nullptr)
                        eD[fait + j] += envoi * tamponPiano[1][j];
                }
            fait += c;
        }
    }
    const float sr = piano.tauxEchantillonPiano();
    if ((piano.relache && piano.silenceRelache > (int) (0.05f * sr)) || piano.silence > (int) (0.3f * sr))
        clearCurrentNote();
}

void PhysiqueVoice::rendreVoix (juce::AudioBuffer<float>& out, int start, int n, int absoluteStart) noexcept
{
    moduler (n, false);
    float p, t;
    pressionEtTimbre (p, t);
    if (plancherReste > 0)
        plancherReste = (plancherPression > 0.0f || plancherTimbre > 0.0f) ? std::max (plancherReste - n, 0) : 0;
    pressionModele = p;
    timbreModele = t;
    if (pianoJoue())
    {
        rendrePiano (out, start, n, absoluteStart);
        return;
    }
    if (saxoJoue())
    {
        rendreModele (saxo, reglagesSaxo, out, start, n);
        return;
    }
    if (ventJoue())
    {
        vent.frequenceDoigtee = frequenceDoigtee();
        rendreModele (vent, reglagesVent, out, start, n);
        return;
    }
    if (guitareJoue())
    {
        guitare.frequenceDoigtee = frequenceDoigtee();
        rendreModele (guitare, reglagesGuitare, out, start, n);
        return;
    }
    if (! corpsJoue())
        return;
    corps.frequence = frequence();
    corps.pression = p;
    corps.timbre = t;
    rendreParAppels (corps, reglages, out, start, n);
    terminerSiSilencieux (corps.estRelache(), corps.compteSilence(), Physique::gardeSilenceFixe (corps.tauxEchantillon()));
}

void PhysiqueVoice::renderNextBlock (juce::AudioBuffer<float>& out, int start, int n)
{
    if (! isActive() || contexte == nullptr || n <= 0 || out.getNumChannels() <= 0)
        return;
    if (! contexte->filtreParVoix && ! contexte->niveauParVoix)
    {
        rendreVoix (out, start, n, start);
        return;
    }
    const int nc = out.getNumChannels() > 1 ? 2 : 1;
    for (int fait = 0; fait < n && isActive();)
    {
        const int c = std::min (512, n - fait);
        std::fill (tamponMorceau[0], tamponMorceau[0] + c, 0.0f);
        std::fill (tamponMorceau[1], tamponMorceau[1] + c, 0.0f);
        const bool envoi = contexte->niveauParVoix && contexte->envoiG != nullptr;
        if (envoi)
        {
            std::fill (tamponEnvoi[0], tamponEnvoi[0] + c, 0.0f);
            std::fill (tamponEnvoi[1], tamponEnvoi[1] + c, 0.0f);
            envoiCourant[0] = tamponEnvoi[0];
            envoiCourant[1] = contexte->envoiD != nullptr ? tamponEnvoi[1] : nullptr;
        }
        float* canaux[2] = { tamponMorceau[0], tamponMorceau[1] };
        juce::AudioBuffer<float> morceau (canaux, nc, c);
        rendreVoix (morceau, 0, c, start + fait);
        envoiCourant[0] = envoiCourant[1] = nullptr;
        float* g = tamponMorceau[0];
        float* d = nc > 1 ? tamponMorceau[1] : nullptr;
        using namespace PhysIdx;
        if (contexte->filtreParVoix)
            filtre.traiter (g, d, c, arrondi (valeurs[outFilter]), valeurs[outCutoff], valeurs[outReso], (float) tauxEch);
        if (contexte->niveauParVoix)
        {
            const float L = valeurs[outLevel];
            const float cible = L > -59.9f ? std::pow (10.0f, L / 20.0f) : 0.0f;
            const float debut = gainPrecedent < 0.0f ? cible : gainPrecedent;
            gainPrecedent = cible;
            for (int j = 0; j < c; ++j)
            {
                const float gj = debut + (float) j * (cible - debut) / (float) c;
                g[j] *= gj;
                if (d != nullptr)
                    d[j] *= gj;
                if (envoi)
                {
                    contexte->envoiG[start + fait + j] += tamponEnvoi[0][j] * gj;
                    if (contexte->envoiD != nullptr)
                        contexte->envoiD[start + fait + j] += tamponEnvoi[1][j] * gj;
                }
            }
        }
        out.addFrom (0, start + fait, g, c);
        if (d != nullptr)
            out.addFrom (1, start + fait, d, c);
        fait += c;
    }
}
