#include "engines/fm/FmVoice.h"
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmTables.h"
#if __has_include("core/midi/MicrotonalTuning.h")
 #include "core/midi/MicrotonalTuning.h"
 #define FM_ACCORDAGE 1
#endif
#include <algorithm>
#include <cmath>

namespace
{
float clampTo (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
} // namespace

FmVoice::FmVoice (const ContexteFm* ctx) noexcept : contexte (ctx), modulation (ctx)
{
    // A voice that has never sounded starts its operators where a key-synced note does; without
    // key sync each later note goes on from the phases its voice stopped at.
    for (auto& p : operateurs.phases)
        p = FM::startPhase;
}

//==============================================================================
void FmVoice::moduler (int n, bool initial) noexcept
{
    if (contexte == nullptr)
        return;
    modulation.evaluate (*contexte, currentlyPlayingNote, n, initial, tauxEch);

    patch.read (modulation.valeurs());
}

double FmVoice::transposition() const noexcept
{
    return std::exp2 ((double) modulation.valeurs()[FmIdx::transpose] / 12.0);
}

float FmVoice::noteJouee() const noexcept
{
    // The voice's transpose moves the key itself: level and rate scaling follow the key sounded.
    const float t = std::nearbyint (modulation.valeurs()[FmIdx::transpose]);
    return clampTo ((float) currentlyPlayingNote.initialNote + t, 0.0f, 127.0f);
}

double FmVoice::frequenceNote() const noexcept
{
    const juce::MPENote& nt = currentlyPlayingNote;
    double f = 440.0 * std::exp2 (((double) nt.initialNote + nt.totalPitchbendInSemitones - 69.0) / 12.0);
#if FM_ACCORDAGE
    if (const MicrotonalTuning* t = accordage.load (std::memory_order_acquire))
        if (t->enabled)
            f *= std::exp2 ((double) t->centsFor (std::min ((int) nt.initialNote, 127)) / 1200.0);
#endif
    return f;
}

//==============================================================================
void FmVoice::noteStarted()
{
    floors.clear();
    sortie.clear();
    moduler (0, true);

    glide.start (frequenceNote() * transposition(), contexte != nullptr && contexte->mono && ! libre);

    const juce::MPENote& nt = currentlyPlayingNote;
    velocite = clampTo ((float) nt.noteOnVelocity.as14BitInt() / 16383.0f, 0.0f, 1.0f);
    note = noteJouee();

    FM::AmplitudeContext ca;
    ca.note = note;
    ca.velocite = velocite;
    for (int o = 0; o < 6; ++o)
    {
        if (libre)
        {
            // A free voice starts where its release would have left it: L4 scaled by the output
            // level as every stage's level is (a stage to level 0 then starts where it ends).
            enveloppes[o].niveau = FM::combinedLevel (patch.ops[o].l[3], FM::fixedAttenuation (patch.ops[o], ca));
            amplitudes[o] = 0.0f;
        }
        enveloppes[o].etape = 0;
        enveloppes[o].porte = true;
        enveloppes[o].depart = enveloppes[o].niveau;
        if (patch.oscSync)
            operateurs.phases[o] = FM::startPhase;
    }
    if (libre || patch.oscSync)
        operateurs.clearFeedback();

    pitch.start (patch.pegL[3]);
    restantFondu = 0;
    libre = false;
}

void FmVoice::noteStopped (bool allowTailOff)
{
    if (allowTailOff)
    {
        for (auto& e : enveloppes)
        {
            e.etape = 3;
            e.porte = false;
            e.depart = e.niveau;
        }
        pitch.release();
        return;
    }
    liberer();
    effacerNote();
}

void FmVoice::liberer() noexcept
{
    libre = true;
    restantFondu = 0;
    for (int o = 0; o < 6; ++o)
    {
        enveloppes[o].niveau = 0.0f;
        enveloppes[o].etape = 4;
        enveloppes[o].porte = false;
        amplitudes[o] = 0.0f;
    }
    operateurs.clearFeedback();
}

void FmVoice::effacerNote() noexcept
{
    clearCurrentNote();
    glide.forget();
}

void FmVoice::pressionEtTimbreEffectifs (float& p, float& t) const noexcept
{
    const juce::MPENote& nt = currentlyPlayingNote;
    p = (float) nt.pressure.as14BitInt() / 16383.0f;
    t = (float) nt.timbre.as14BitInt() / 16383.0f;
    floors.peek (p, t);
}

void FmVoice::retargetLegato (juce::MPENote nouvelle)
{
    float p, t;
    pressionEtTimbreEffectifs (p, t);
    floors.hold (p, t, tauxEch);

    currentlyPlayingNote = nouvelle;
    moduler (0, false);

    glide.start (frequenceNote() * transposition(), true);
}

void FmVoice::fondre (int echantillons) noexcept
{
    if (libre || restantFondu > 0)
        return;
    dureeFondu = restantFondu = std::max (echantillons, 1);
}

float FmVoice::niveauPorteuses() const noexcept
{
    float a = 0.0f;
    for (int o = 0; o < 6; ++o)
        if ((rendu.alg->porteuses >> o) & 1u)
            a = std::max (a, amplitudes[o]);
    return a;
}

float FmVoice::getCurrentAmplitude() const
{
    float a = 0.0f;
    for (float x : amplitudes)
        a = std::max (a, x);
    return a;
}

//==============================================================================
void FmVoice::renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (! isActive() || contexte == nullptr || numSamples <= 0 || buffer.getNumChannels() <= 0)
        return;

    const int morceau = sortieParVoix() ? 512 : numSamples;
    for (int fait = 0; fait < numSamples && isActive(); fait += morceau)
    {
        const int m = std::min (morceau, numSamples - fait);
        if (preparer (m))
            deposer (buffer, startSample + fait, m, nullptr, startSample + fait);
        terminer (false);
    }
}

void FmVoice::deposer (juce::AudioBuffer<float>& buffer, int start, int m, const float* mono, int absoluteStart) noexcept
{
    const int nc = buffer.getNumChannels();
    if (nc <= 0 || m <= 0)
        return;
    if (! sortieParVoix())
    {
        float* g = buffer.getWritePointer (0, start);
        float* d = nc > 1 ? buffer.getWritePointer (1, start) : nullptr;
        if (mono == nullptr)
            rendreEtapes (g, d, m, absoluteStart);
        else
        {
            juce::FloatVectorOperations::add (g, mono, m);
            if (d != nullptr)
                juce::FloatVectorOperations::add (d, mono, m);
        }
        return;
    }

    // The voice's own filter and level, on a piece of at most 512 samples rendered alone. Both
    // channels of a voice carry the same signal: it is filtered and levelled once.
    jassert (m <= FmVoiceOutput::taille);
    float* g = sortie.piece();
    if (mono == nullptr)
    {
        std::fill (g, g + m, 0.0f);
        rendreEtapes (g, nullptr, m, absoluteStart);
    }
    else
        std::copy (mono, mono + m, g);

    sortie.run (m, modulation.valeurs(), contexte->filtreParVoix, contexte->niveauParVoix, tauxEch);
    buffer.addFrom (0, start, g, m);
    if (nc > 1)
        buffer.addFrom (1, start, g, m);
}

void FmVoice::rendreVoix (juce::AudioBuffer<float>& buffer, int start, int n, int absoluteStart) noexcept
{
    const int nc = buffer.getNumChannels();
    if (nc <= 0 || n <= 0)
        return;
    rendre (buffer.getWritePointer (0, start), nc > 1 ? buffer.getWritePointer (1, start) : nullptr, n, absoluteStart);
}

void FmVoice::rendre (float* gauche, float* droite, int n, int absoluteStart) noexcept
{
    if (preparer (n))
        rendreEtapes (gauche, droite, n, absoluteStart);
    terminer (false);
}

void FmVoice::terminer (bool fin) noexcept
{
    if (fin && ! libre)
        liberer();
    if (libre)
        effacerNote();
}

bool FmVoice::preparer (int n) noexcept
{
    moduler (n, false);

    // Pressure and slide, with what is left of the legato floors.
    const juce::MPENote& nt = currentlyPlayingNote;
    float p = (float) nt.pressure.as14BitInt() / 16383.0f;
    float t = (float) nt.timbre.as14BitInt() / 16383.0f;
    floors.apply (p, t);
    floors.advance (n);

    const float* v = modulation.valeurs();
    glide.advance (n, v[FmIdx::glide], tauxEch);

    Rendu& r = rendu;
    r.F = frequenceNote() * transposition() * glide.factor();
    glide.played (r.F);

    const float a = v[FmIdx::slideAmt];
    const int dest = (int) std::nearbyint (v[FmIdx::slideDest]);
    float brillance = std::sqrt (std::max (v[FmIdx::pressBright], 0.0f)) * 40.0f * p;
    r.profVibrato = 0.6f * v[FmIdx::pressVib] * p;
    float fbSlide = 0.0f, volume = 1.0f;
    // Feedback follows the slide above its resting centre (where a keyboard without slide leaves
    // it): at rest a voice has the feedback its settings give it.
    const float slideRise = std::max (2.0f * t - 1.0f, 0.0f);
    switch (dest)
    {
        case 0: fbSlide = 7.0f * a * slideRise; break;
        case 1: brillance += std::sqrt (std::max (a, 0.0f)) * 40.0f * t; break;
        case 2: r.profVibrato += 0.6f * a * t; break;
        case 3: volume = 1.0f - a + a * t; break;
        default: break;
    }

    if (libre)
        return false;

    r.alg = &FM::algo (patch.algo);
    const float b = patch.feedback + fbSlide;
    // The feedback's depth, in cycles per unit of the fed-back operator's last sample at full
    // level: 0.18 radians a step, in even steps (1.26 at 7), as measured on the reference player;
    // pas() scales it by the operator's level.
    r.gRetour = b > 0.001f ? (0.18f / 6.28318530717958647692f) * std::min (b, 7.0f) : 0.0f;
    FM::lfoDelayRamp (patch.lfoDelay, r.D, r.fadeSeconds);
    r.pms = FM::pmsDemiTons (patch.lfoPms);
    r.pmd = clampTo (patch.lfoPmd, 0.0f, 99.0f);
    // The tremolo depth doubles every 17 steps up to its full depth at 99.
    const float amd = clampTo (patch.lfoAmd, 0.0f, 99.0f);
    r.amd = amd > 0.0f ? std::exp2 ((amd - 99.0f) / 17.0f) : 0.0f;
    r.noteVitesse = note;

    for (int o = 0; o < 6; ++o)
    {
        r.rapports[o] = FM::rapport (patch.ops[o]);
        r.detunesHz[o] = FM::detuneOffset (patch.ops[o]);
    }
    r.limite = 0.49 * (double) tauxEch;

    r.ca = {};
    r.ca.note = note;
    r.ca.velocite = velocite;
    r.ca.brillance = brillance;
    r.ca.volume = volume;

    // What holds for the whole render: each operator's fixed attenuation, and each envelope
    // stage's target and speed (computed again only when a stage changes).
    // Within the render an operator's amplitude depends only on its envelope level and the
    // step's amplitude modulation: while both stay as they were, the last amplitude stands.
    r.modAmplitudeVue = -1.0f;
    for (int o = 0; o < 6; ++o)
    {
        r.fixes[o] = FM::fixedAttenuation (patch.ops[o], r.ca);
        r.etapesVues[o] = -1;
        r.cibles[o] = r.vitesses[o] = 0.0f;
        r.niveauxVus[o] = -1.0f;
    }
    pitch.prepare();

    // The increments follow the pitch, recomputed only when it moves.
    r.FpCalcule = -1.0;

    // Algorithms whose feedback goes from an operator to itself, or through a chain, run operator
    // by operator (a chain's loop sample by sample); the others every operator of a sample before
    // the next sample. A feedback loop is chaotic at high feedback (through several operators, or
    // one fed back on itself from where its phase steps turn it to noise): its operators keep the
    // exact amplitude of the sample-by-sample step, so that its sound stays the same to the sample.
    const bool chaine = FM::boucleEnChaine (*r.alg);
    r.parOperateur = (r.alg->sourceRetour == r.alg->cibleRetour || chaine) && ! echantillonParEchantillon;
    r.exactes = 0x3Fu;
    if (r.parOperateur)
        r.exactes = chaine ? ((2u << r.alg->cibleRetour) - (1u << r.alg->sourceRetour))
                           : (r.alg->sourceRetour >= 0 ? 1u << r.alg->sourceRetour : 0u);
    return true;
}

bool FmVoice::pas (int i, int m, int absoluteStart, FM::PasOperateur* six) noexcept
{
    Rendu& r = rendu;
    const float dt = (float) m / tauxEch;
    float lfoV = contexte->lfo != nullptr ? contexte->lfoA (absoluteStart + i) : 0.0f;
    // Without vibrato, LFO or pitch envelope the exponent is zero and the pitch is F itself.
    const float exposant = pitch.step (dt, lfoV, r.D, r.fadeSeconds, r.profVibrato, r.pms, r.pmd, patch.pegR, patch.pegL);
    const double Fp = exposant == 0.0f ? r.F : r.F * std::exp2 ((double) exposant / 12.0);
    if (Fp != r.FpCalcule)
    {
        for (int o = 0; o < 6; ++o)
        {
            const double f = patch.ops[o].fixe ? r.rapports[o] : std::max (r.rapports[o] * (Fp + r.detunesHz[o]), 0.0);
            r.inc[o] = FM::increment (std::min (f, r.limite), (double) tauxEch);
        }
        r.FpCalcule = Fp;
    }
    r.ca.modAmplitude = r.amd * (lfoV + 1.0f) * 0.5f;
    const bool memeModulation = r.ca.modAmplitude == r.modAmplitudeVue;
    r.modAmplitudeVue = r.ca.modAmplitude;

    const FM::Algo& alg = *r.alg;
    bool silencieux = true, finis = true;
    // Over a step of a power of two samples (every full step) the product by 1/m is the quotient
    // itself, without waiting on a division.
    const bool mIsPowerOfTwo = (m & (m - 1)) == 0;
    const float inverseM = 1.0f / (float) m;
    for (int o = 0; o < 6; ++o)
    {
        auto& env = enveloppes[o];
        if (env.etape >= 0 && env.etape < 4)
        {
            if (env.etape != r.etapesVues[o])
            {
                const int rate = FM::stageRate (env, patch.ops[o], r.noteVitesse);
                const int k = std::clamp (env.etape, 0, 3);
                const float propre = FM::niveauEnCrans (clampTo (patch.ops[o].l[k], 0.0f, 99.0f));
                // The output level scales the stage's level (combinedLevel); a fall keeps the speed
                // it has toward the stage's own level, times fallFactor.
                r.cibles[o] = FM::combinedLevel (patch.ops[o].l[k], r.fixes[o]);
                // What velocity adds is added to the stage's target, up to full level: an
                // envelope starting at full does not hold there longer at a harder touch.
                const float fixe = r.fixes[o].niveau + r.fixes[o].clavier + r.fixes[o].vel;
                r.cibles[o] = std::min (r.cibles[o], 127.0f + fixe);
                r.riseFloors[o] = std::max (FM::attackJump + fixe, 0.0f);
                if (r.cibles[o] < env.niveau)
                    r.vitesses[o] = FM::fallSpeed (rate) * FM::fallFactor (r.fixes[o], propre)
                                    * FM::highLevelFallFactor (r.fixes[o], patch.ops[o].l[k])
                                    * (1.0f + FM::highFallSpeedup * std::min (propre * (1.0f / 40.0f), 1.0f))
                                    / (1.0f + FM::highFallSpeedup * std::min (r.cibles[o] * (1.0f / 40.0f), 1.0f));
                else
                    // A rise's time follows the operator's whole level, from where the stage
                    // started (at least the floor it jumps to) to its target.
                    r.vitesses[o] = FM::riseSpeed (rate)
                                    * FM::riseSpeedFactor (std::max (env.depart, r.riseFloors[o]) - fixe, r.cibles[o] - fixe);
                r.etapesVues[o] = env.etape;
            }
            // A sustain reached stays where it is (the step would set it to its target again).
            if (! (env.etape == 2 && env.niveau == r.cibles[o]))
                FM::advanceEnvelope (env, r.cibles[o], r.vitesses[o], dt, r.riseFloors[o]);
        }
    }
    // The six amplitudes in a loop of their own, so that their computations overlap.
    float nouvelles[6];
    for (int o = 0; o < 6; ++o)
    {
        const auto& env = enveloppes[o];
        const bool memeAmplitude = memeModulation && env.niveau == r.niveauxVus[o];
        r.niveauxVus[o] = env.niveau;
        nouvelles[o] = memeAmplitude ? amplitudes[o]
                                     : FM::fixedAmplitude (r.fixes[o], env, r.ca, ((alg.porteuses >> o) & 1) != 0,
                                                          ((r.exactes >> o) & 1u) != 0);
    }
    for (int o = 0; o < 6; ++o)
    {
        const auto& env = enveloppes[o];
        const bool porteuse = (alg.porteuses >> o) & 1;
        const float A = nouvelles[o];
        const float ecart = A - amplitudes[o];
        six[o] = { r.inc[o], amplitudes[o], mIsPowerOfTwo ? ecart * inverseM : ecart / (float) m };
        if (porteuse && restantFondu > 0)
        {
            // The fade out scales the carriers' ramp from the step's start to its end.
            const float f0 = (float) restantFondu / (float) dureeFondu;
            const float f1 = (float) std::max (restantFondu - m, 0) / (float) dureeFondu;
            six[o].amp = amplitudes[o] * f0;
            six[o].pente = (A * f1 - six[o].amp) / (float) m;
        }
        amplitudes[o] = A;
        if (porteuse)
        {
            if (A > 0.00001f) silencieux = false;   // 100 dB under a full carrier
            if (env.etape != 4) finis = false;
        }
    }
    // The fed-back operator's largest amplitude over the step sets its feedback gain: the depth
    // follows the operator's level on the 0..99 scale (99 less its attenuation in level steps,
    // 8 to a doubling), not its amplitude, so a quiet operator keeps much of its edge. From
    // level 79 at feedback 7 (92 at 6) the depth passes a radian, where a sample fed back alone
    // no longer settles: the operator alternates sample by sample over part of its cycle and
    // rasps, as the reference player's does.
    if (r.gRetour == 0.0f)
    {
        r.feedbackAmplitudeSeen = -1.0f;   // without feedback the gain is 0 whatever the amplitude
        r.feedbackGainStep = 0.0f;
    }
    else
    {
        const FM::PasOperateur& q = six[alg.sourceRetour];
        const float a = std::max ({ q.amp, q.amp + q.pente * (float) m, feedbackAmplitudeFloor });
        if (a != r.feedbackAmplitudeSeen)   // a held amplitude keeps its gain
        {
            r.feedbackAmplitudeSeen = a;
            const bool porteuse = ((alg.porteuses >> alg.sourceRetour) & 1u) != 0;
            const float plein = porteuse ? std::max (r.ca.volume, feedbackAmplitudeFloor) : FM::modulatorDepth;
            const float niveau = std::max (99.0f + 8.0f * std::log2 (a / plein), 0.0f);
            r.feedbackFactor = niveau * (1.0f / 99.0f) / a;
        }
        r.feedbackGainStep = r.gRetour * r.feedbackFactor;
    }
    if (restantFondu > 0)
    {
        restantFondu = std::max (restantFondu - m, 0);
        if (restantFondu == 0)
            return true;
    }
    return silencieux && (finis || ! enveloppes[0].porte);
}

void FmVoice::rendreEtapes (float* gauche, float* droite, int n, int absoluteStart) noexcept
{
    const FM::Algo& alg = *rendu.alg;

    // Operator by operator over up to 16 recorded steps, or sample by sample one step at a time.
    FM::PasOperateur pasEnregistres[pasParMorceau][6];
    int longueurs[pasParMorceau];
    float gains[pasParMorceau];
    int nPas = 0, debutMorceau = 0;

    for (int i = 0; i < n;)
    {
        const int m = std::min (16, n - i);
        const bool fin = pas (i, m, absoluteStart, pasEnregistres[nPas]);

        if (rendu.parOperateur)
        {
            gains[nPas] = rendu.feedbackGainStep;
            longueurs[nPas++] = m;
            if (fin || nPas == pasParMorceau || i + m >= n)
            {
                operateurs.renderByOperator (alg, pasEnregistres, longueurs, nPas, gains, gauche + debutMorceau,
                                             droite != nullptr ? droite + debutMorceau : nullptr);
                nPas = 0;
                debutMorceau = i + m;
            }
        }
        else
        {
            operateurs.renderSamples (alg, pasEnregistres[0], m, rendu.feedbackGainStep, gauche + i, droite != nullptr ? droite + i : nullptr);
        }

        if (fin)
        {
            liberer();
            break;
        }
        i += m;
    }
}
