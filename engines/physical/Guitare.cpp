#include "engines/physical/Guitare.h"
#include "engines/physical/PaireLocale.h"
#include "engines/physical/Glisse.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
const float GTR_TCHUTE_MS[4] = { 0.03f, 0.015f, 0.006f, 0.09f };
const float GTR_CONTACT_HZ[4] = { 1200.0f, 3500.0f, 4500.0f, 700.0f };
const float GTR_CONTACT_MS[4] = { 20.0f, 6.0f, 3.0f, 25.0f };
const float GTR_CONTACT[4] = { 3.0f, 2.5f, 1.5f, 2.0f };

namespace
{
constexpr float pi = 3.14159265358979323846f;
constexpr float deuxPi = 6.28318530717958647692f;
float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }
float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

/** Damping base and scale, and the output factor, of the string kinds. */
constexpr float AMORTI_BASE[2] = { 0.08f, 0.25f };
constexpr float AMORTI_ECHELLE[2] = { 0.8f, 1.0f };
constexpr float FACTEUR_SORTIE[2] = { 1.0f, 0.6f };

/** Phase delay (samples) of one first-order allpass with coefficient a at w radians per sample. */
float retardPasseTout (float a, float w) noexcept
{
    return 1.0f - 2.0f * std::atan2 (a * std::sin (w), 1.0f + a * std::cos (w)) / w;
}

/** The one-pole loss of a loop at frequency f whose low and high partials die by 60 dB in Tl and
    Th seconds: the pole p and the gain that gives the fundamental its loop gain. */
void dessinerPerte (float f, float Tl, float Th, float fe, float& pole, float& gain) noexcept
{
    const float Gl = std::pow (10.0f, -3.0f / (std::max (Tl, 0.01f) * f));
    const float Gh = std::pow (10.0f, -3.0f / (std::max (Th, 0.005f) * f));
    const float q = std::min (Gh / Gl, 0.9999f);
    const float rho = q * q;
    float p = 0.0f;
    if (rho < 0.9999f)
    {
        const float wh = deuxPi * std::min (0.45f * fe, std::max (2.0f * f, 4000.0f)) / fe;
        const float c = 1.0f - rho * std::cos (wh);
        p = (c - std::sqrt (std::max (c * c - (1.0f - rho) * (1.0f - rho), 0.0f))) / (1.0f - rho);
    }
    p = borne (p, 0.0f, 0.95f);
    const float w1 = deuxPi * f / fe;
    const float H1 = (1.0f - p) / std::sqrt (1.0f - 2.0f * p * std::cos (w1) + p * p);
    pole = p;
    gain = (1.0f - p) * std::min (Gl / std::max (H1, 0.000001f), 0.99995f);
}

/** The taps and weights of a third-order Lagrange read at a delay held for a whole block. */
struct Lecture
{
    int i;
    float a, b, c, d;
};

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
void BoucleCorde::effacer() noexcept
{
    std::fill (ligne.begin(), ligne.end(), 0.0f);
    ecriture = 0;
    std::fill (dispX, dispX + 4, 0.0f);
    std::fill (dispY, dispY + 4, 0.0f);
    perteEtat = fretteX = fretteY = 0.0f;
}

void BoucleCorde::amortir (float k) noexcept
{
    for (auto& x : ligne)
        x *= k;
    for (int i = 0; i < 4; ++i)
    {
        dispX[i] *= k;
        dispY[i] *= k;
    }
    perteEtat *= k;
}

//==============================================================================
void Guitare::preparer (double fe)
{
    tauxEch = fe > 0.0 ? (float) fe : 44100.0f;
    const int L = longueurLigne ((int) (tauxEch / 20.0f) + 24);
    for (auto* b : { &boucleA, &boucleB })
    {
        b->ligne.assign ((size_t) L, 0.0f);
        b->masque = L - 1;
        b->ecriture = 0;
        b->coefFrette = 1.0f - 31.4159279f / tauxEch;
        b->derniereFrequence = 0.0f;
        b->derniereRaideur = -1.0f;
    }
    excitation.assign ((size_t) L, 0.0f);
    masqueExcitation = L - 1;
    ecritureExcitation = 0;
    coefDoigt = 1.0f - std::exp (-3141.59277f / tauxEch);
    coefSansContinu = 1.0f - 2.0f * 3.14159265f * 7.0f / tauxEch;   // a 7 Hz corner
    passeBasGrince.passeBas (std::min (7000.0f, 0.45f * tauxEch), 1.4f, tauxEch);
    effacerEtats();
    frequenceJouee = dernierJouee = 0.0f;
    relache = true;
    demarre = false;
    rapportGlisse = 1.0f;
    tenueMax = 1e9f;
    pressionPincee = -1.0f;
}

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
    bruitContact.effacer();
    bruitGrince.effacer();
    passeBasGrince.effacer();
    contactCompteur = 0;
    crete = 0.0f;
    silence = 0;
    tempsVibrato = phaseVibrato = 0.0f;
    vitesseGlisse = phaseGrince = 0.0f;
    derive = 0.0f;
    fondu = 1.0f;
    calme = 0;
}

void Guitare::pincer (const ReglagesGuitare& r, float amp) noexcept
{
    const int k = std::clamp (r.gtrPluck, 0, 3);
    const float fe = tauxEch;
    const float t = std::max (std::exp2 (1.0f - 2.0f * clamp01 (r.gtrHard)) * GTR_TCHUTE_MS[k] * std::exp2 (-1.2f * (velocite - 0.5f)),
                              0.004f);
    coefContact = 1.0f - std::exp (-1.0f / (t * 0.001f * fe));
    coefClaque = 1.0f - std::exp (-1.0f / (0.000012f * fe));

    const float p = r.gtrPosition + (timbre - 0.5f) * r.gtrSlidePos;
    const float q = p < 0.04f ? 0.02f : 0.5f * std::min (p, 1.0f);
    const float f = frequenceJouee > 1.0f ? frequenceJouee : frequence;
    retardPosition = std::max (q * fe / std::max (f, 20.0f), 1.5f);
    claque = r.gtrSnap < 0.0f ? 0.0f : 0.6f * std::min (r.gtrSnap, 1.0f);

    const float theta = clamp01 (r.gtrAngle) * pi * 0.5f;
    cosAngle = std::cos (theta);
    sinAngle = std::sin (theta);

    if (cible > 0.0f)
        cible -= amp;
    else
        cible += amp;
    amplitude = amp;
    derive = velocite * velocite;

    const float fc = std::min ((0.8f + 0.4f * clamp01 (r.gtrHard)) * GTR_CONTACT_HZ[k], 0.45f * fe);
    bruitContact.regler (fc, (k == 1 || k == 2) ? 1.0f : 0.7f, fe);
    const int longueur = (int) (0.001f * GTR_CONTACT_MS[k] * fe);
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
        const float u = 12.0f * std::log2 (std::max (frequence, 1.0f) / frequenceDoigtee);
        const float b = std::floor (u);
        const float w = clamp01 (4.0f * (u - b - 0.5f) + 0.5f);
        const float s = w * w * (3.0f - 2.0f * w);
        e = frequenceDoigtee * std::exp2 ((u + (b + s - u) * std::min (r.gtrBend, 1.0f)) / 12.0f);
    }
    avancerGlisse (rapportGlisse, pasGlisse);
    e *= std::exp2 ((r.gtrTune + 0.01f * r.gtrFine) / 12.0f) * rapportGlisse;

    if (dernierJouee > 1.0f && demarre)
        vitesseGlisse += 0.3f * (std::abs (std::log2 (e / dernierJouee)) / (32.0f / fe) - vitesseGlisse);
    dernierJouee = e;

    if (r.vibDepth > 0.0f)
    {
        phaseVibrato += deuxPi * r.vibRate * 32.0f / fe;
        if (phaseVibrato > deuxPi)
            phaseVibrato -= deuxPi;
        const float fondu = clamp01 ((tempsVibrato - r.vibDelay) / 0.3f);
        e *= std::exp2 (std::sin (phaseVibrato) * r.vibDepth * fondu / 1200.0f);
    }

    const float F = e * std::exp2 (clamp01 (r.gtrDrift) * 18.0f * derive / 1200.0f);
    frequenceJouee = F;

    // Decay times and brightness.
    const int corde = std::clamp (r.gtrString, 0, 1);
    const float fr = clamp01 (r.gtrFret);
    const float T0 = r.gtrDecay < 0.0f ? 0.3f : 0.3f * std::pow (100.0f, std::min (r.gtrDecay, 1.0f));
    float T = T0 * std::pow (110.0f / std::max (F, 20.0f), 0.3f) * (1.0f - 0.3f * fr);
    const float echelle = AMORTI_ECHELLE[corde];
    float br = echelle * std::pow (AMORTI_BASE[corde] / echelle, clamp01 (r.gtrDamp)) * (1.0f - 0.5f * fr);

    // Palm mute, by the player's setting and by pressure gained since the pluck.
    const float g = pressionPincee >= 0.0f ? std::max (pression - pressionPincee, 0.0f) / std::max (1.0f - pressionPincee, 0.15f) : 0.0f;
    const float m = clamp01 (g * r.gtrPressMute + r.gtrMute);
    if (m > 0.0f)
    {
        T = std::pow (T, 1.0f - m) * std::pow (0.12f, m);
        br *= 1.0f - 0.8f * m;
    }
    const float Tm = std::min (tenueMax, T);
    if (tenueMax < T)
        br *= 0.5f;

    const float J = clamp01 (r.gtrBeat);
    const float fA = F * std::exp2 (3.0f * J / 1200.0f), fB = F * std::exp2 (-3.0f * J / 1200.0f);
    const float TlA = (1.0f - 0.2f * fr) * 0.6f * Tm;
    dessinerPerte (fA, TlA, br * TlA, fe, boucleA.poleCible, boucleA.gainCible);
    dessinerPerte (fB, Tm, br * Tm, fe, boucleB.poleCible, boucleB.gainCible);

    derive *= std::pow (10.0f, -3.0f * (32.0f / fe) / std::max (TlA, 0.05f));

    const float raideur = 0.0004f * clamp01 (r.gtrStiff) * clamp01 (r.gtrStiff);
    for (auto* b : { &boucleA, &boucleB })
    {
        if (demarre)
        {
            b->pole += 0.25f * (b->poleCible - b->pole);
            b->gain += 0.25f * (b->gainCible - b->gain);
        }
        else
        {
            b->pole = b->poleCible;
            b->gain = b->gainCible;
        }
        b->frette = r.gtrBuzz > 0.0f;
    }
    accorderBoucle (boucleA, fA, (1.0f + 0.3f * J) * raideur);
    accorderBoucle (boucleB, fB, raideur);
    for (auto* b : { &boucleA, &boucleB })
    {
        if (demarre)
            b->pasLongueur = (b->longueurCible - b->longueur) / 32.0f;
        else
        {
            b->longueur = b->longueurCible;
            b->pasLongueur = 0.0f;
        }
    }
    demarre = true;

    // Pan: low notes lean left, high notes right.
    const float a = clamp01 (12.0f * std::log2 (std::max (F, 20.0f) / 196.0f) * 0.5f * r.width / 24.0f + 0.5f) * pi * 0.5f;
    gainGauche = std::cos (a);
    gainDroite = std::sin (a);

    // The squeak's band-pass follows the slide rate; it is designed only while the squeak sounds.
    if (niveauGrince (r) > 0.000001f)
        bruitGrince.regler (std::min (borne (1100.0f * vitesseGlisse, 150.0f, 6000.0f), 0.45f * fe), 2.0f, fe);
    tempsVibrato += 32.0f / fe;
}

void Guitare::accorderBoucle (BoucleCorde& b, float f, float B) noexcept
{
    const float fe = tauxEch;
    f = std::max (f, 1.0f);
    if (std::abs (f - b.derniereFrequence) > 0.002f * f || std::abs (B - b.derniereRaideur) > 1e-7f)
    {
        float a = 0.0f;
        if (B >= 1e-7f)
        {
            int n = (int) (5000.0f / f);
            n = n < 3 ? 2 : std::min (n, 24);
            const float w = deuxPi * f / fe;
            const float nn = (float) n;
            const float wn = std::min (w * nn * std::sqrt ((B * nn * nn + 1.0f) / (B + 1.0f)), 2.984513f);
            const float D = (1.0f - std::sqrt ((B + 1.0f) / (B * nn * nn + 1.0f))) * fe / f;
            float lo = -0.95f, hi = 0.0f;
            for (int k = 0; k < 28; ++k)
            {
                const float mid = 0.5f * (lo + hi);
                const float tw = retardPasseTout (mid, w);
                if (4.0f * (tw - retardPasseTout (mid, wn)) > D || 4.0f * tw > fe / f - 6.0f)
                    lo = mid;
                else
                    hi = mid;
            }
            a = hi;
        }
        b.coefDispersion = a;
        b.derniereFrequence = f;
        b.derniereRaideur = B;
    }
    const float w = deuxPi * f / fe;
    const float sw = std::sin (w), cw = std::cos (w);
    const float phiL = std::atan2 (b.pole * sw, 1.0f - b.pole * cw) / w;
    const float phiB = b.frette ? -((pi - w) * 0.5f - std::atan2 (b.coefFrette * sw, 1.0f - b.coefFrette * cw)) / w : 0.0f;
    b.longueurCible = std::max (fe / f - 1.0f - 4.0f * retardPasseTout (b.coefDispersion, w) - phiL - phiB, 1.5f);
}

float Guitare::niveauGrince (const ReglagesGuitare& r) const noexcept
{
    if (r.gtrSlide <= 0.0f || vitesseGlisse <= 0.0f)
        return 0.0f;
    const float N = 12.0f * std::log2 (std::max (frequenceJouee, 20.0f) / 440.0f) + 69.0f;
    return clamp01 ((60.0f - N) / 8.0f) * 0.05f * clamp01 (r.gtrSlide) * std::min (vitesseGlisse / 1.5f, 1.0f);
}

PHYSIQUE_AVX2_OU_SIMPLE void Guitare::rendreBloc (const ReglagesGuitare& r, float* left, float* right, int n) noexcept
{
    const float fe = tauxEch;
    const float bz = clamp01 (r.gtrBuzz);
    const float seuilA = std::max (0.5f * (1.05f - bz) * amplitude * cosAngle, 0.00001f);
    const float seuilB = std::max (0.5f * (1.05f - bz) * amplitude * sinAngle, 0.00001f);
    const float o = niveauGrince (r);
    const float pasGrince = borne (1100.0f * vitesseGlisse, 150.0f, 6000.0f) / fe;
    const float sortie = r.gain * FACTEUR_SORTIE[std::clamp (r.gtrString, 0, 1)];
    const float buzz = 0.85f * bz;
    const float inverseDoigt = 2.0f / coefDoigt;
    float crete_ = 0.0f, bas = 0.0f, haut = 0.0f;
    const bool fondant = fondu < 1.0f;
    const float pasFondu = fondant ? 1.0f / (std::max (dureeFondu, 0.001f) * fe) : 0.0f;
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
    float rampe = fondu;
    int ecritureEx = ecritureExcitation;

    for (int i = 0; i < n; ++i)
    {
        l0 += (cible - l0) * coefContact;
        l1 += (l0 - l1) * coefContact;
        l2 += (cible - l2) * coefClaque;
        l3 += (l2 - l3) * coefClaque;
        const float e = l1 + (l3 - l1) * claque;

        const float c = lire (ex, masqueExcitation, ecritureEx, lE);
        ecritureEx = (ecritureEx + 1) & masqueExcitation;
        ex[ecritureEx] = e;

        d1 += ((e - precedente) - d1) * coefDoigt;
        d2 += (d1 - d2) * coefDoigt;
        precedente = e;

        if (glisse)
        {
            boucles.longueur += boucles.pasLongueur;
            poids = boucles.poids();
        }

        const float x = e - c;
        const Quatre z = boucles.passer (poids, x * angles, seuils, buzz);
        float s = 0.6f * (z[0] + 0.55f * z[1]);

        if (contactCompteur > 0)
        {
            const float k = (float) contactCompteur / (float) contactLongueur;
            const float u = aleaSigne (alea);
            s += bruitContact.traiter (u) * std::min (6.0f * (1.0f - k), 1.0f) * contactNiveau * k * k;
            --contactCompteur;
        }
        s += d2 * inverseDoigt;

        if (o > 0.000001f)
        {
            phaseGrince += pasGrince;
            if (phaseGrince >= 1.0f)
                phaseGrince -= 1.0f;
            const float impulsion = phaseGrince < 0.15f ? 1.0f : -0.176f;
            const float u = aleaSigne (alea);
            s += passeBasGrince.traiter (bruitGrince.traiter (impulsion + 0.6f * u)) * o;
        }

        // The held pluck level and the loops' losses leave an offset: a first-order high-pass
        // takes it out before the body, far below the lowest string.
        const float sansContinu = s - entree + coefSansContinu * sortieDC;
        entree = s;
        sortieDC = sansContinu;
        const float brut = sortie * sansContinu;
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

    boucles.rendre (boucleA, boucleB);
    lissage[0] = l0; lissage[1] = l1; lissage[2] = l2; lissage[3] = l3;
    doigt1 = d1; doigt2 = d2; excitationPrec = precedente;
    continuEntree = entree; continuSortie = sortieDC;
    fondu = rampe;
    ecritureExcitation = ecritureEx;

    crete = std::max (0.95f * crete, crete_);
    if (crete_ < 0.00001f)
        silence += std::max (n, 0);
    else
        silence = 0;
    // A released string faded out gives exact zeros from now on: it counts as long silent at once,
    // so that its voice ends here rather than after 50 ms more of them.
    if (relache && fondu <= 0.0f)
        silence = std::max (silence, (int) (0.05f * fe) + 1);
    suivreCalme (bas, haut, n);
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

void Guitare::suivreCalme (float bas, float haut, int n) noexcept
{
    // The swing within one call (at most 32 samples) leaves out the offset, which moves by far
    // less over so few samples; it reads a low partial short (a third of its height at 82 Hz),
    // so the floor stays 85 dB down there.
    if (! relache || n <= 0 || ! (seuilCalme > 0.0f) || haut - bas >= 2.0f * seuilCalme)
    {
        calme = 0;
        return;
    }
    // 20 ms of quiet span more than a period of the lowest open string (82 Hz), so that every
    // partial has shown its swing at least once.
    calme += n;
    if (fondu >= 1.0f && calme > (int) (0.02f * tauxEch))
        fondu = 1.0f - 1.0e-7f;
}

//==============================================================================
void Guitare::demarrer (const ReglagesGuitare& r, float f, float fd, float p, float t, float v, float rapport, float pas) noexcept
{
    const bool garde = sonne();
    frequenceDoigtee = fd;
    relache = false;
    fondu = 1.0f;
    calme = 0;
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
        boucleA.amortir (0.35f);
        boucleB.amortir (0.35f);
    }
    else
    {
        boucleA.effacer();
        boucleB.effacer();
        demarre = false;
    }
    accorder (r);
    pincer (r, std::pow (10.0f, -1.5f * (1.0f - v)));
    silence = 0;
}

void Guitare::relacher (const ReglagesGuitare& r) noexcept
{
    relache = true;
    const float h = clamp01 (r.gtrRelease);
    tenueMax = h >= 0.999f ? 1e9f : 0.05f * std::pow (200.0f, h * h);
}

void Guitare::lier (const ReglagesGuitare& r, float f, float fd, float rapport, float pas) noexcept
{
    frequenceDoigtee = fd;
    rapportGlisse = rapport;
    pasGlisse = pas;
    frequence = f;
    relache = false;
    fondu = 1.0f;
    calme = 0;
    tenueMax = 1e9f;
    if (r.glide < 5.0f)
        pincer (r, 0.25f * std::pow (10.0f, -1.5f * (1.0f - velocite)));
}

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
