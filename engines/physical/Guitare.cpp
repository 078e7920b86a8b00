/*
 * Models a plucked string as two slightly detuned loops fed by a smoothed step, with contact
 * noise, a slide squeak and a release fade added. demarrer, lier and relacher set the note's
 * state; accorder, whose constants count 32 samples per call, turns it into pitch, losses and pan;
 * rendreBloc then adds samples to the output. accorder must run before pincer on a new note,
 * because the pluck position is measured on the pitch it leaves in frequenceJouee. demarre tells
 * the loops whether they have a previous tuning to move from.
 */
#include "engines/physical/Guitare.h"
#include "engines/physical/PaireLocale.h"
#include "engines/physical/Glisse.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
// The four tables are indexed by gtrPluck in the order finger, nail, pick, thumb. These contact
// times hold at hardness 0.5 and velocity 0.5, where both exponents in pincer are zero.
const float GTR_TCHUTE_MS[4] = { 0.03f, 0.015f, 0.006f, 0.09f };
const float GTR_CONTACT_HZ[4] = { 1200.0f, 3500.0f, 4500.0f, 700.0f };
const float GTR_CONTACT_MS[4] = { 20.0f, 6.0f, 3.0f, 25.0f };
const float GTR_CONTACT[4] = { 3.0f, 2.5f, 1.5f, 2.0f };

namespace
{
constexpr float pi = 3.14159265358979323846f;
constexpr float deuxPi = 6.28318530717958647692f;
// A value that is not a number fails the first test and gives 0, which std::clamp would let
// through.
float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }

/** Damping base and scale, and the output factor, of the string kinds. */
constexpr float AMORTI_BASE[2] = { 0.08f, 0.25f };
constexpr float AMORTI_ECHELLE[2] = { 0.8f, 1.0f };
constexpr float FACTEUR_SORTIE[2] = { 1.0f, 0.6f };

/** A pluck's amplitude at velocity `v` (0..1): full amplitude at velocity 1, 30 dB under it at
    velocity 0. (The pluck's brightness follows velocity as well, through its contact time.) */
float pluckLevel (float v) noexcept { return std::pow (10.0f, -1.5f * (1.0f - v)); }

/** The taps and weights of a third-order Lagrange read at a delay held for a whole block. */
struct Lecture
{
    int i;
    float a, b, c, d;
};

// The negated test sends a delay that is not a number to 1, and the upper limit keeps the last tap
// inside the line. A whole delay gives weights 0, 1, 0, 0; a fraction of 0.5 gives -0.0625,
// 0.5625, 0.5625, -0.0625, which sum to 1.
inline Lecture lecture (float retard, int masque) noexcept
{
    const float haut = (float) (masque - 4);
    const float r = ! (retard >= 1.0f) ? 1.0f : (retard > haut ? haut : retard);
    const int i = (int) r;
    const float d = r - (float) i;
    const float dm1 = d - 1.0f, dm2 = d - 2.0f, dp1 = d + 1.0f;
    return { i, -d * dm1 * dm2 * (1.0f / 6.0f), dp1 * dm1 * dm2 * 0.5f, -(dp1 * d * dm2 * 0.5f), dp1 * d * dm1 * (1.0f / 6.0f) };
}

inline float lire (const float* ligne, int masque, int ecriture, const Lecture& l) noexcept
{
    return l.a * ligne[(ecriture - (l.i - 1)) & masque] + l.b * ligne[(ecriture - l.i) & masque]
           + l.c * ligne[(ecriture - (l.i + 1)) & masque] + l.d * ligne[(ecriture - (l.i + 2)) & masque];
}

// A power of two, so that length - 1 serves as the index mask.
int longueurLigne (int minimum) noexcept
{
    int L = 16;
    while (L < minimum)
        L *= 2;
    return L;
}
} // namespace

const char* nomCordeGtr (int kind) noexcept
{
    static const char* const noms[2] = { "NYLON", "STEEL" };
    return noms[std::clamp (kind, 0, 1)];
}

const char* nomAttaqueGtr (int kind) noexcept
{
    static const char* const noms[4] = { "FINGER", "NAIL", "PICK", "THUMB" };
    return noms[std::clamp (kind, 0, 3)];
}

//==============================================================================
void Guitare::preparer (double fe)
{
    tauxEch = fe > 0.0 ? (float) fe : 44100.0f;
    // Room for one period at 20 Hz plus margin for the read taps: 44100 Hz needs 2229 samples and
    // gets 4096.
    const int L = longueurLigne ((int) (tauxEch / 20.0f) + 24);
    boucleA.preparer (L, tauxEch);
    boucleB.preparer (L, tauxEch);
    excitation.assign ((size_t) L, 0.0f);
    masqueExcitation = L - 1;
    ecritureExcitation = 0;
    coefDoigt = 1.0f - std::exp (-3141.59277f / tauxEch);
    coefSansContinu = 1.0f - 2.0f * 3.14159265f * 7.0f / tauxEch;   // a 7 Hz corner
    grince.prepare (tauxEch);
    effacerEtats();
    frequenceJouee = dernierJouee = 0.0f;
    relache = true;
    demarre = false;
    rapportGlisse = 1.0f;
    // 1e9 seconds stands for no limit on the decay, and a negative pressionPincee for no pluck
    // yet, which switches the pressure mute off in accorder.
    tenueMax = 1e9f;
    pressionPincee = -1.0f;
}

// Clears what sounds, not the note: pitch, glide, tenueMax and the flags stay, so callers that end
// a note reset those themselves.
void Guitare::effacerEtats() noexcept
{
    boucleA.effacer();
    boucleB.effacer();
    std::fill (excitation.begin(), excitation.end(), 0.0f);
    ecritureExcitation = 0;
    cible = 0.0f;
    std::fill (lissage, lissage + 4, 0.0f);
    excitationPrec = doigt1 = doigt2 = 0.0f;
    continuEntree = continuSortie = 0.0f;
    bruitContact.clearState();
    grince.clear();
    contactCompteur = 0;
    crete = 0.0f;
    silence = 0;
    tempsVibrato = phaseVibrato = 0.0f;
    derive = 0.0f;
    releaseFade.reset();
}

void Guitare::pincer (const ReglagesGuitare& r, float amp) noexcept
{
    const int k = std::clamp (r.gtrPluck, 0, 3);
    const float fe = tauxEch;
    // A harder or faster pluck has a shorter contact and is brighter: a finger at hardness 1 and
    // velocity 1 gives 0.03 x 0.5 x 0.66, about 0.01 ms.
    const float t = std::max (std::exp2 (1.0f - 2.0f * clamp01 (r.gtrHard)) * GTR_TCHUTE_MS[k] * std::exp2 (-1.2f * (velocite - 0.5f)),
                              0.004f);
    coefContact = 1.0f - std::exp (-1.0f / (t * 0.001f * fe));
    coefClaque = 1.0f - std::exp (-1.0f / (0.000012f * fe));

    const float p = r.gtrPosition + (timbre - 0.5f) * r.gtrSlidePos;
    // q is the pluck point as a fraction of the period, from 0.02 to 0.5. With p = 0.25 at 110 Hz
    // and 44100 Hz, q = 0.125 and the comb delay is about 50 samples.
    const float q = p < 0.04f ? 0.02f : 0.5f * std::min (p, 1.0f);
    const float f = frequenceJouee > 1.0f ? frequenceJouee : frequence;
    retardPosition = std::max (q * fe / std::max (f, 20.0f), 1.5f);
    claque = r.gtrSnap < 0.0f ? 0.0f : 0.6f * std::min (r.gtrSnap, 1.0f);

    // The angle shares the pluck between the loops: at 0 only loop A is driven, at 1 only loop B.
    const float theta = clamp01 (r.gtrAngle) * pi * 0.5f;
    cosAngle = std::cos (theta);
    sinAngle = std::sin (theta);

    // Successive plucks step in opposite directions, so the held level stays bounded: plucks of
    // 0.8, 0.5 and 0.5 leave 0.8, 0.3 and -0.2.
    if (cible > 0.0f)
        cible -= amp;
    else
        cible += amp;
    amplitude = amp;
    derive = velocite * velocite;

    const float fc = std::min ((0.8f + 0.4f * clamp01 (r.gtrHard)) * GTR_CONTACT_HZ[k], 0.45f * fe);
    bruitContact.design (fc, (k == 1 || k == 2) ? 1.0f : 0.7f, fe);
    const int longueur = (int) (0.001f * GTR_CONTACT_MS[k] * fe);
    // At least 8 samples, which also keeps the envelope's division in rendreBloc away from zero.
    contactCompteur = contactLongueur = longueur <= 8 ? 8 : longueur;
    contactNiveau = amp * GTR_CONTACT[k];
}

void Guitare::accorder (const ReglagesGuitare& r) noexcept
{
    const float fe = tauxEch;
    // Fret slide: a bend moves from fret to fret, crossing over the middle quarter of each semitone.
    float e = frequence;
    if (frequenceDoigtee > 1.0f && r.gtrBend > 0.001f)
    {
        // u is the bend in semitones from the fingered note. At full gtrBend, 2.3 sounds as 2, 2.5
        // as 2.5 and 2.7 as 3; a smaller gtrBend mixes this with the continuous bend.
        const float u = 12.0f * std::log2 (std::max (frequence, 1.0f) / frequenceDoigtee);
        const float b = std::floor (u);
        const float w = clamp01 (4.0f * (u - b - 0.5f) + 0.5f);
        const float s = w * w * (3.0f - 2.0f * w);
        e = frequenceDoigtee * std::exp2 ((u + (b + s - u) * std::min (r.gtrBend, 1.0f)) / 12.0f);
    }
    avancerGlisse (rapportGlisse, pasGlisse);
    e *= std::exp2 ((r.gtrTune + 0.01f * r.gtrFine) / 12.0f) * rapportGlisse;

    // Taken before vibrato and drift are applied, so neither makes the string squeak. On the first
    // step of a fresh string demarre is false, and the jump from the previous note does not count
    // as a slide.
    if (dernierJouee > 1.0f && demarre)
        grince.follow (e, dernierJouee, fe);
    dernierJouee = e;

    if (r.vibDepth > 0.0f)
    {
        phaseVibrato += deuxPi * r.vibRate * 32.0f / fe;
        if (phaseVibrato > deuxPi)
            phaseVibrato -= deuxPi;
        // Vibrato fades in over 0.3 s once vibDelay has passed; vibDepth is in cents.
        const float fondu = clamp01 ((tempsVibrato - r.vibDelay) / 0.3f);
        e *= std::exp2 (std::sin (phaseVibrato) * r.vibDepth * fondu / 1200.0f);
    }

    // A pluck at velocity 1 starts up to 18 cents sharp and settles as derive decays below.
    const float F = e * std::exp2 (clamp01 (r.gtrDrift) * 18.0f * derive / 1200.0f);
    frequenceJouee = F;

    // Decay times and brightness.
    const int corde = std::clamp (r.gtrString, 0, 1);
    const float fr = clamp01 (r.gtrFret);
    // gtrDecay spans 0.3 to 30 s, the time at 110 Hz. Higher notes die sooner: at 440 Hz the
    // factor is about 0.66.
    const float T0 = r.gtrDecay < 0.0f ? 0.3f : 0.3f * std::pow (100.0f, std::min (r.gtrDecay, 1.0f));
    float T = T0 * std::pow (110.0f / std::max (F, 20.0f), 0.3f) * (1.0f - 0.3f * fr);
    const float echelle = AMORTI_ECHELLE[corde];
    float br = echelle * std::pow (AMORTI_BASE[corde] / echelle, clamp01 (r.gtrDamp)) * (1.0f - 0.5f * fr);

    // Palm mute, by the player's setting and by pressure gained since the pluck.
    const float g = pressionPincee >= 0.0f ? std::max (pression - pressionPincee, 0.0f) / std::max (1.0f - pressionPincee, 0.15f) : 0.0f;
    // Only pressure gained since the pluck mutes, scaled by the range that was left: plucked at
    // 0.2 and now at 0.6 gives 0.4 / 0.8 = 0.5.
    const float m = clamp01 (g * r.gtrPressMute + r.gtrMute);
    if (m > 0.0f)
    {
        // A geometric blend towards 0.12 s: T = 3 s and m = 0.5 give 0.6 s.
        T = std::pow (T, 1.0f - m) * std::pow (0.12f, m);
        br *= 1.0f - 0.8f * m;
    }
    // The release limit can only shorten the decay, and the string is darkened only when it does.
    const float Tm = std::min (tenueMax, T);
    if (tenueMax < T)
        br *= 0.5f;

    const float J = clamp01 (r.gtrBeat);
    // At full gtrBeat the loops lie 6 cents apart, a beat of about 0.38 Hz at 110 Hz.
    const float fA = F * std::exp2 (3.0f * J / 1200.0f), fB = F * std::exp2 (-3.0f * J / 1200.0f);
    // Loop A dies in at most 0.6 of loop B's time, so a fast early decay is followed by a slower
    // tail.
    const float TlA = (1.0f - 0.2f * fr) * 0.6f * Tm;
    boucleA.dessinerPerte (fA, TlA, br * TlA, fe);
    boucleB.dessinerPerte (fB, Tm, br * Tm, fe);

    // The drift falls by 60 dB over loop A's decay time, however many steps that takes.
    derive *= std::pow (10.0f, -3.0f * (32.0f / fe) / std::max (TlA, 0.05f));

    const float raideur = 0.0004f * clamp01 (r.gtrStiff) * clamp01 (r.gtrStiff);
    boucleA.suivrePerte (demarre, r.gtrBuzz > 0.0f);
    boucleB.suivrePerte (demarre, r.gtrBuzz > 0.0f);
    boucleA.accorder (fA, (1.0f + 0.3f * J) * raideur, fe);
    boucleB.accorder (fB, raideur, fe);
    boucleA.suivreLongueur (demarre);
    boucleB.suivreLongueur (demarre);
    // Set only after the follow calls above have read it, so that they can tell the first tuning
    // of a cleared string from a later one.
    demarre = true;

    // Pan: low notes lean left, high notes right.
    const float a = clamp01 (12.0f * std::log2 (std::max (F, 20.0f) / 196.0f) * 0.5f * r.width / 24.0f + 0.5f) * pi * 0.5f;
    // Cosine and sine keep the total power constant. At width 1, 196 Hz sits in the centre and two
    // octaves above it is fully right.
    gainGauche = std::cos (a);
    gainDroite = std::sin (a);

    // The squeak's band-pass follows the slide rate; it is designed only while the squeak sounds.
    grince.design (grince.level (r.gtrSlide, frequenceJouee), fe);
    tempsVibrato += 32.0f / fe;
}

PHYSIQUE_AVX2_OU_SIMPLE void Guitare::rendreBloc (const ReglagesGuitare& r, float* left, float* right, int n) noexcept
{
    const float fe = tauxEch;
    const float bz = clamp01 (r.gtrBuzz);
    // The buzz thresholds scale with the pluck, so soft and loud notes buzz alike; the floor keeps
    // them above zero when one loop gets no drive.
    const float seuilA = std::max (0.5f * (1.05f - bz) * amplitude * cosAngle, 0.00001f);
    const float seuilB = std::max (0.5f * (1.05f - bz) * amplitude * sinAngle, 0.00001f);
    const float o = grince.level (r.gtrSlide, frequenceJouee);
    const float pasGrince = grince.step (fe);
    const float sortie = r.gain * FACTEUR_SORTIE[std::clamp (r.gtrString, 0, 1)];
    const float buzz = 0.85f * bz;
    const float inverseDoigt = 2.0f / coefDoigt;
    float crete_ = 0.0f, bas = 0.0f, haut = 0.0f;
    // Read once per call: a fade started by watch at the end of a call is heard from the next one.
    const bool fondant = releaseFade.fade < 1.0f;
    const float pasFondu = releaseFade.pas (fe);
    // Delays held over the block are read with weights worked out once.
    const Lecture lE = lecture (retardPosition, masqueExcitation);
    // Both loops' delays held over the block (as they are between glides) keep their weights.
    const bool glisse = boucleA.pasLongueur != 0.0f || boucleB.pasLongueur != 0.0f;
    float* const ex = excitation.data();
    // The states one sample hands the next, held in locals over the call (written back below):
    // the lines and the output could otherwise point at them.
    PaireLocale boucles (boucleA, boucleB);
    PaireLocale::Poids poids = boucles.poids();
    const Quatre seuils = { seuilA, seuilB, 0.0f, 0.0f };
    const Quatre angles = { cosAngle, sinAngle, 0.0f, 0.0f };
    float l0 = lissage[0], l1 = lissage[1], l2 = lissage[2], l3 = lissage[3];
    float d1 = doigt1, d2 = doigt2, precedente = excitationPrec, entree = continuEntree, sortieDC = continuSortie;
    float rampe = releaseFade.fade;
    int ecritureEx = ecritureExcitation;

    for (int i = 0; i < n; ++i)
    {
        // Two smoothed copies of the same step: l1 follows at the contact's speed, l3 almost at
        // once. claque mixes in the sharper one.
        l0 += (cible - l0) * coefContact;
        l1 += (l0 - l1) * coefContact;
        l2 += (cible - l2) * coefClaque;
        l3 += (l2 - l3) * coefClaque;
        const float e = l1 + (l3 - l1) * claque;

        // Read before the new sample is written, so the taps reach only stored samples, the newest
        // being at ecritureEx.
        const float c = lire (ex, masqueExcitation, ecritureEx, lE);
        ecritureEx = (ecritureEx + 1) & masqueExcitation;
        ex[ecritureEx] = e;

        d1 += ((e - precedente) - d1) * coefDoigt;
        d2 += (d1 - d2) * coefDoigt;
        precedente = e;

        // The read weights are worked out again for each sample only while a loop's length is
        // moving.
        if (glisse)
        {
            boucles.longueur += boucles.pasLongueur;
            poids = boucles.poids();
        }

        // The comb cancels a constant level once its delay has passed, so the held step does not
        // keep driving the loops.
        const float x = e - c;
        const Quatre z = boucles.passer (poids, x * angles, seuils, buzz);
        float s = 0.6f * (z[0] + 0.55f * z[1]);

        if (contactCompteur > 0)
        {
            const float k = (float) contactCompteur / (float) contactLongueur;
            const float u = aleaSigne (alea);
            // k falls from 1 towards 0. The noise starts at zero, reaches its full envelope when k
            // is 5/6, then dies away with k squared.
            s += bruitContact.process (u) * std::min (6.0f * (1.0f - k), 1.0f) * contactNiveau * k * k;
            --contactCompteur;
        }
        // The filtered change of the step goes straight to the output without passing through the
        // loops.
        s += d2 * inverseDoigt;

        if (o > 0.000001f)
        {
            const float u = aleaSigne (alea);
            s += grince.next (pasGrince, u, o);
        }

        // The held pluck level and the loops' losses leave an offset: a first-order high-pass
        // takes it out before the body, far below the lowest string.
        const float sansContinu = s - entree + coefSansContinu * sortieDC;
        entree = s;
        sortieDC = sansContinu;
        const float brut = sortie * sansContinu;
        // The extremes are those of the signal before the fade, so the ramp itself does not
        // influence what watch sees.
        bas = i == 0 ? brut : std::min (bas, brut);
        haut = i == 0 ? brut : std::max (haut, brut);
        float fade = 1.0f;   // (a ramp at 1 gives exactly 1)
        if (fondant)
        {
            fade = rampe * rampe * (3.0f - 2.0f * rampe);
            rampe = std::max (rampe - pasFondu, 0.0f);
        }
        const float out = brut * fade;
        left[i] += gainGauche * out;
        if (right != nullptr)
            right[i] += gainDroite * out;
        // The string's own level (faded out once a released string is quiet) decides when it has
        // fallen silent, not the blocker's slow tail.
        crete_ = std::max (crete_, std::abs (sortie * s * fade));
    }

    // Each local state must be written back, or the next call would restart from old values and
    // click.
    boucles.rendre (boucleA, boucleB);
    lissage[0] = l0; lissage[1] = l1; lissage[2] = l2; lissage[3] = l3;
    doigt1 = d1; doigt2 = d2; excitationPrec = precedente;
    continuEntree = entree; continuSortie = sortieDC;
    releaseFade.fade = rampe;
    ecritureExcitation = ecritureEx;

    crete = std::max (0.95f * crete, crete_);
    // silence counts samples over successive quiet calls; one louder call starts it again. At
    // 44100 Hz the jump below sets 2206, just past the 2205 of gardeSilenceFixe.
    if (crete_ < 0.00001f)
        silence += std::max (n, 0);
    else
        silence = 0;
    // A released string faded out gives exact zeros from now on: it counts as long silent at once,
    // so that its voice ends here rather than after 50 ms more of them.
    if (relache && releaseFade.fade <= 0.0f)
        silence = std::max (silence, (int) (0.05f * fe) + 1);
    releaseFade.watch (relache, bas, haut, n, tauxEch);
    if (! std::isfinite (crete) || ! std::isfinite (crete_))
    {
        // A blow-up resets the model in place; this call's samples are already added.
        effacerEtats();
        relache = true;
        demarre = false;
        rapportGlisse = 1.0f;
        frequenceJouee = dernierJouee = 0.0f;
        tenueMax = 1e9f;
        pressionPincee = -1.0f;
    }
}

//==============================================================================
void Guitare::demarrer (const ReglagesGuitare& r, float f, float fd, float p, float t, float v, float rapport, float pas) noexcept
{
    // Asked before the fields below change, because it concerns the previous note.
    const bool garde = sonne();
    frequenceDoigtee = fd;
    relache = false;
    releaseFade.reset();
    frequence = f;
    pression = p;
    pressionPincee = p;
    timbre = t;
    velocite = v;
    rapportGlisse = rapport;
    pasGlisse = pas;
    tempsVibrato = phaseVibrato = 0.0f;
    tenueMax = 1e9f;
    if (garde)
    {
        // A string still sounding is damped, not cleared, so its ringing carries into the new
        // note; demarre is left as it was, and the loops move from their old tuning.
        boucleA.amortir (0.35f);
        boucleB.amortir (0.35f);
    }
    else
    {
        boucleA.effacer();
        boucleB.effacer();
        demarre = false;
    }
    // pressionPincee already equals the pressure here, so the new note starts without any pressure
    // mute.
    accorder (r);
    pincer (r, pluckLevel (v));
    silence = 0;
}

void Guitare::relacher (const ReglagesGuitare& r) noexcept
{
    relache = true;
    const float h = clamp01 (r.gtrRelease);
    // The limit runs from 0.05 s at 0 through about 0.19 s at 0.5 towards 10 s; from 0.999 up the
    // string rings on as if held. It takes effect at the next accorder.
    tenueMax = h >= 0.999f ? 1e9f : 0.05f * std::pow (200.0f, h * h);
}

// The string keeps vibrating: the loops are not cleared, and velocity and pressionPincee stay
// those of the first pluck. With a glide under 5 ms the new note gets a light pluck at a quarter
// of the level; a longer glide gets none.
void Guitare::lier (const ReglagesGuitare& r, float f, float fd, float rapport, float pas) noexcept
{
    frequenceDoigtee = fd;
    rapportGlisse = rapport;
    pasGlisse = pas;
    frequence = f;
    relache = false;
    releaseFade.reset();
    tenueMax = 1e9f;
    if (r.glide < 5.0f)
        pincer (r, 0.25f * pluckLevel (velocite));
}

// Ends the sound at once, with no fade, and leaves the model ready for a fresh demarrer.
void Guitare::couper() noexcept
{
    effacerEtats();
    rapportGlisse = 1.0f;
    tenueMax = 1e9f;
    pressionPincee = -1.0f;
    relache = true;
    demarre = false;
}
} // namespace Physique
