#include "engines/physical/Piano.h"
#include "engines/physical/PianoModeGroups.h"
#include "engines/physical/Glisse.h"
#include "engines/physical/PianoNotes.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.283185307179586f;
constexpr float pi = 3.141592653589793f;

float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
float borne01 (float x) noexcept { return borne (x, 0.0f, 1.0f); }

using namespace PianoNotes;

uint32_t cleNote (float note) noexcept { return (uint32_t) (int) note * 0x9E3779B1u; }
uint32_t clePartiel (int k) noexcept { return 0x4823032Du + (uint32_t) k * 0xC2B2AE3Du; }
} // namespace

void Piano::preparer (float sampleRate) noexcept
{
    tauxEchantillon = sampleRate > 0.0f ? sampleRate : 48000.0f;
    periode = 1.0f / tauxEchantillon;
    pasGonfle = 1.0f - std::exp (-32.0f / (0.08f * tauxEchantillon));
    caisse.prepare (tauxEchantillon);
    couper();
}

void Piano::couper() noexcept
{
    contact = false;
    crete = 0;
    silenceRelache = silence = 0;
    std::fill (etatRe, etatRe + maxModes, 0.0f);
    std::fill (etatIm, etatIm + maxModes, 0.0f);
    relache = true;
    etouffoirBaisse = false;
    rapportGlisse = 1;
    gonfle = 0;
    passeBas[0] = passeBas[1] = 0;
    lisseForce1 = 0;
    lacher1Reste = delaiLacher2 = lacher2Reste = attenteLacher = 0;
    lisseLacher = lisseLacher2[0] = lisseLacher2[1] = 0;
    for (auto* b : { &lacher1, &lacher2, &choc1, &choc2, &choc3 })
        b->effacer();
    nbModes = nbModes4 = 0;
    enveloppeChoc[0] = enveloppeChoc[1] = 0;
    frequenceEffective = temps = phaseVibrato = 0;
    cacheFrequence = -1;
    caisse.clear();
    std::fill (mort, mort + maxModes, false);
    std::fill (paquet.re, paquet.re + maxModes, 0.0f);
    std::fill (paquet.im, paquet.im + maxModes, 0.0f);
    nbVivants = nbVivants4 = 0;
    tasse = false;
}

void Piano::frapper (const ReglagesPiano& r, int key, float f, float v, float p, float t, bool mono) noexcept
{
    const float rate = tauxEchantillon;
    const float k = (float) key;
    float fp = 0;
    if (mono && silence <= (int) (0.3f * rate) && (! relache || silenceRelache <= (int) (0.05f * rate)))
        fp = frequenceEffective;

    bool garder = false;
    chuteEtouffoir = 0.08f;
    delaiLacher2 = 0;
    if (relache)
    {
        if (v < 0.025f)
        {
            couper();
            return;
        }
    }
    else
    {
        const bool audible = crete > 0.0001f;
        if (v < 0.025f)
        {
            if (audible)
            {
                relache = false;
                etouffoirBaisse = false;
            }
            else
                couper();
            return;
        }
        garder = audible;
    }
    relache = false;
    etouffoirBaisse = false;

    reglerGlisse (fp, f, r.glide, 0.5f, rate, rapportGlisse, pasGlisse);

    frequence = f;
    note = k;
    pression = p;
    temps = 0;
    phaseVibrato = 0;
    longueur = parNote (LONGUEUR, k);
    masse = parNote (MASSE, k) * 0.001f;
    masseMarteau = parNote (MARTEAU, k) * 0.001f;

    const float h = borne01 (r.pianoHard) - 0.5f;
    const bool mesure = r.pianoModel == 1;
    exposantFeutre = parNote (mesure ? STW_EXPOSANT : EXPOSANT, k) + 0.5f * h;
    raideurFeutre = parNote (mesure ? STW_FEUTRE : FEUTRE, k) * std::pow (30.0f, h) / std::pow (0.001f, exposantFeutre);

    nbCordes = std::clamp (r.cordes, 1, 3);
    if (key < 46)
        nbCordes = std::min (nbCordes, 2);

    unaCorda = borne01 (r.unaCorda);
    gainCorde[0] = gainCorde[1] = gainCorde[2] = 1.0f;
    if (unaCorda > 0.0f)
    {
        raideurFeutre *= 1.0f - 0.8f * unaCorda;
        if (nbCordes >= 2)
            gainCorde[nbCordes - 1] = 1.0f - 0.88f * unaCorda;
    }

    niveau = parNote (NIVEAU, k);
    if (key >= 21 && key <= 108)
        niveau *= std::pow (10.0f, HARMONISATION[(r.pianoBoard == 1 ? 88 : 0) + key - 21] / 20.0f);

    const float pos = r.pianoStrike + (1.0f - r.pianoStrike) * t * r.pianoSlideStrike;
    pointFrappe = 0.2f * std::pow (4.0f, -borne01 (pos));

    vitesseMarteau = 4.5f * std::pow (40.0f, borne01 (r.pianoVel) * (v - 1.0f));
    positionMarteau = 0;
    echantillonsContact = 0;
    contact = true;

    const float nf = key <= 83 ? borne01 ((k - 48.0f) / 36.0f) : 1.0f - 0.75f * borne01 ((k - 84.0f) / 24.0f);
    gainChoc = 0.075f * r.pianoThump * r.gain * niveau * (0.6f + 0.7f * nf) * std::pow (std::max (v, 0.1f), -0.35f);
    lisseForce1 = lisseForce2 = 0;
    coefLisseForce = 1.0f - std::exp (-deuxPi * 110.0f / rate);

    const float b = borne01 ((60.0f - k) / 39.0f);
    enveloppeChoc[0] = 0.35f * r.pianoThump * std::pow (v, 1.5f) * (1.0f + 2.5f * b);
    enveloppeChoc[1] = 0.12f * r.pianoThump * v * (1.0f + 3.0f * b);
    declinChoc[0] = std::exp (-1.0f / (0.006f * rate));
    declinChoc[1] = std::exp (-1.0f / (0.03f * rate));
    coefLisseChoc = 1.0f - std::exp (-deuxPi * 3500.0f / rate);
    lisseChoc[0] = lisseChoc[1] = 0;
    choc1.regler (1300.0f * std::exp2 ((k - 60.0f) / 48.0f), 1.3f, rate);
    choc2.regler (520.0f, 1.5f, rate);
    choc3.regler (110.0f, 1.0f, rate);

    excitationCaisse = key < 78 ? 0.02f : 0.02f * (1.0f - 0.9f * std::min (1.0f, (k - 78.0f) / 16.0f));
    nonLineaire = 1.5f * borne01 ((72.0f - k) / 48.0f) / std::max (r.gain, 0.05f);
    nlPrecedent = nlSortie = 0;
    poleNl = 1.0f - deuxPi * 150.0f / rate;
    accentForce = 8.0f * borne01 ((70.0f - k) / 45.0f);
    forcePrecedente = 0;
    dispersion = key <= 59 ? 0.004f * std::exp2 (-(k - 21.0f) / 20.0f) : 0.0f;
    avecDispersion = dispersion > 0.0f;

    // A strike sets every mode moving again.
    disperser();
    std::fill (mort, mort + maxModes, false);
    if (! garder)
    {
        std::fill (etatRe, etatRe + maxModes, 0.0f);
        std::fill (etatIm, etatIm + maxModes, 0.0f);
    }
    cacheFrequence = -1;
    accorder (r, true);
    silenceRelache = silence = 0;
}

float Piano::accorder (const ReglagesPiano& r, bool debut) noexcept
{
    const float rate = tauxEchantillon;
    if (rapportGlisse != 1.0f)
    {
        float l = std::log2 (rapportGlisse);
        l = l > 0.0f ? std::max (0.0f, l - pasGlisse) : std::min (0.0f, l + pasGlisse);
        rapportGlisse = std::exp2 (l);
    }
    float f = rapportGlisse * frequence;
    const float sB = 2.0f * borne01 (r.pianoStiff);
    const int modele = r.pianoModel == 1 ? 1 : 0;
    f *= memoEtirement (etirement (note, modele) * sB / 1200.0f, [] (float c) noexcept { return std::exp2 (c); });
    if (r.accordNote != 0.0f)
        f *= std::exp2 (r.accordNote / 1200.0f);
    if (! debut)
        temps += 32.0f / rate;
    if (r.vibDepth > 0.05f)
    {
        const float fondu = borne01 ((temps - r.vibDelay) / 0.3f);
        const float rho = r.vibRate < 0.1f ? 0.1f : std::min (20.0f, r.vibRate);
        phaseVibrato += rho * deuxPi * 32.0f / rate;
        if (phaseVibrato > deuxPi)
            phaseVibrato -= deuxPi;
        f *= std::exp2 (std::sin (phaseVibrato) * r.vibDepth * fondu / 1200.0f);
    }
    const float fe = f < 20.0f ? 20.0f : std::min (f, 0.3f * rate);
    frequenceEffective = fe;

    const float x = borne01 (r.pianoPressSwell) * borne01 (pression);
    const float a = debut ? 1.0f : pasGonfle;
    gonfle += (x - gonfle) * a;
    gainGonfle = 1.0f + 1.5f * gonfle;
    const float sw = 1.0f - 0.97f * gonfle;

    float w = 0;
    if (etouffoirBaisse)
    {
        if (! debut)
            etouffoir = std::min (1.0f, etouffoir + 32.0f / (chuteEtouffoir * rate));
        w = etouffoir * 6.9078f / (2.5f * memoEtouffoir (borne01 (r.pianoDamper), [] (float d) noexcept { return std::pow (0.02f, d); }));
        if (r.pedaleForte > 0.0f)
        {
            const float o = 1.0f - std::min (1.0f, r.pedaleForte);
            w *= o * o;
        }
    }
    else
        etouffoir = 0;

    const float Lv = parNote (modele == 1 ? STW_LENTES : LENTES, note);
    const int S = nbCordes;

    const bool structure = debut || partielsParCorde == 0 || r.pianoUnison != cacheUnisson || r.pianoStiff != cacheRaideur
                           || modele != cacheModele;
    const bool retune = structure || cacheFrequence < 0.0f || std::abs (fe - cacheFrequence) > 0.0001f * fe;
    const bool redecay = retune || sw != cacheGonfle || w != cacheEtouffoir || r.pianoDecay != cacheDecay || r.pianoTone != cacheTone;
    if (redecay)
    {
        cacheGonfle = sw;
        cacheEtouffoir = w;
        cacheDecay = r.pianoDecay;
        cacheTone = r.pianoTone;
    }
    // Only the decays moving (the damper falling, the swell): the packed modes take their new
    // rotations in place.
    const bool enPlace = redecay && ! retune && tasse;
    if (redecay && ! enPlace)
        disperser();
    if (retune)
    {
        cacheFrequence = fe;
        cacheUnisson = r.pianoUnison;
        cacheRaideur = r.pianoStiff;
        cacheModele = modele;
        amortiPret = false;
        const float B = parNote (INHARM, note) * sB;
        if (structure)
            partiels (r, B, Lv, debut);
        accorderPartiels (fe / std::sqrt (1.0f + B));
    }
    if (redecay)
    {
        amortir (r, sw, w, modele);
        if (enPlace)
            for (int j = 0; j < nbVivants; ++j)
            {
                paquet.rc[j] = rotCos[ordre[j]];
                paquet.rs[j] = rotSin[ordre[j]];
            }
        else
            rassembler();
    }

    // Placement, level and the pressure low-pass follow every call, retuned or not.
    const float pa = (note - 64.0f) * borne01 (r.width) / 44.0f;
    const float theta = pa < -1.0f ? 0.0f : (std::min (1.0f, pa) + 1.0f) * pi / 4.0f;
    panG = 1.41421356f * memoCos (theta, [] (float t) noexcept { return std::cos (t); });
    panD = 1.41421356f * memoSin (theta, [] (float t) noexcept { return std::sin (t); });

    static constexpr float G1[3] = { 1.65f, 1.9f, 1.95f }, G2[3] = { 1.0f, 1.6f, 2.05f };
    gainSortie = r.gain * 0.048f * niveau / G1[S - 1];
    if (modele == 1 || Lv < 1.0f)
    {
        const float sa[3] = { 1.0f, 1.0f + 0.6f * Lv, 1.0f + 1.05f * Lv };
        gainSortie *= G2[S - 1] / sa[S - 1];
    }
    if (unaCorda > 0.0f)
        gainSortie *= 1.0f - 0.3f * unaCorda;

    const float hp = borne01 (r.pianoPressBright) * (1.0f - borne01 (pression));
    if (hp < 0.001f)
        coefPasseBas = 1.0f;
    else
    {
        const float fc = 20000.0f * std::pow (std::max (600.0f, 3.0f * fe) / 20000.0f, hp);
        coefPasseBas = 1.0f - std::exp (-deuxPi * std::min (0.45f * rate, fc) / rate);
    }
    return fe;
}

void Piano::partiels (const ReglagesPiano& r, float B, float Lv, bool debut) noexcept
{
    const int S = nbCordes;
    const float f1 = cacheFrequence / std::sqrt (1.0f + B);
    const float fmax = std::min (16000.0f, 0.45f * tauxEchantillon);
    if (debut || partielsParCorde == 0)
    {
        const int pmax = maxModes / S;
        int K = 0;
        for (int m = 1; m <= pmax; ++m)
        {
            const float fm = (float) m * f1 * std::sqrt (1.0f + B * (float) (m * m));
            if (! (fm < fmax))
                break;
            K = m;
        }
        const int ancien = nbModes;
        partielsParCorde = std::max (1, K);
        nbModes = S * partielsParCorde;
        nbModes4 = (nbModes + 3) & ~3;
        for (int i = nbModes; i < std::max (nbModes4, ancien); ++i)
        {
            etatRe[i] = etatIm[i] = formeMarteau[i] = gainForce[i] = gainChevalet[i] = pulsation[i] = 0;
            sortieGCos[i] = sortieDCos[i] = sortieGSin[i] = sortieDSin[i] = rotCos[i] = rotSin[i] = 0;
            cosPas[i] = sinPas[i] = 0;
        }
    }
    // What a partial keeps while only the played frequency moves: its ratio to f1, its shape at
    // the striking point, its force on the bridge, its output colour, dispersion and decay deviation.
    const int P = partielsParCorde;
    const float niveaux[3] = { 1.0f, 0.6f * Lv, 0.45f * Lv };
    const uint32_t kn = cleNote (note);
    for (int s = 0; s < S; ++s)
    {
        const float det = std::exp2 (borne01 (r.pianoUnison) * 4.0f * HARMONISATION[176 + s] / 1200.0f);
        const uint32_t st = (uint32_t) s * 0x85EBCA77u + 0xC1CF3FC3u;
        const uint32_t sd = (uint32_t) s * 0x85EBCA77u + 0x6B41C904u;
        for (int kk = 0; kk < P; ++kk)
        {
            const int m = kk + 1, i = s * P + kk;
            const uint32_t pk = clePartiel (kk);
            const float jit = (s == 0 && kk == 0) ? 1.0f : std::exp2 (0.35f * U (st ^ pk ^ kn) / 1200.0f);
            rapport[i] = (float) m * std::sqrt (1.0f + B * (float) (m * m)) * det * jit;
            forme[i] = std::sin ((float) m * pi * pointFrappe);
            chevalet[i] = ((m & 1) ? 1.0f : -1.0f) * (float) m * pi * 700.0f / longueur * niveaux[s];
            couleurG[i] = U (pk ^ kn ^ 0x97D620B6u);
            couleurD[i] = U (pk ^ kn ^ 0x6DDD01A9u);
            formeDispersion[i] = avecDispersion ? std::pow ((float) m / (float) P, 1.5f) * dispersion : 0.0f;
            ecartDecay[i] = std::exp (0.22f * U (sd ^ pk ^ kn));
        }
    }
}

void Piano::accorderPartiels (float f1) noexcept
{
    const float fmax = std::min (16000.0f, 0.45f * tauxEchantillon);
    const float T = periode;
    const int P = partielsParCorde;
    for (int s = 0; s < nbCordes; ++s)
        for (int kk = 0; kk < P; ++kk)
        {
            const int i = s * P + kk;
            const float fk = f1 * rapport[i];
            if (fk >= fmax)
            {
                etatRe[i] = etatIm[i] = formeMarteau[i] = gainForce[i] = gainChevalet[i] = pulsation[i] = 0;
                sortieGCos[i] = sortieDCos[i] = sortieGSin[i] = sortieDSin[i] = 0;
                continue;
            }
            const float wk = deuxPi * fk;
            pulsation[i] = wk;
            cosPas[i] = std::cos (wk * T);
            sinPas[i] = std::sin (wk * T);
            formeMarteau[i] = forme[i];
            gainForce[i] = forme[i] * T / (0.5f * masse * wk) * gainCorde[s];
            gainChevalet[i] = chevalet[i];
            const float hf = 0.6f * std::min (1.0f, fk / 1500.0f);
            const float gG = chevalet[i] * (1.0f + hf * couleurG[i]), gD = chevalet[i] * (1.0f + hf * couleurD[i]);
            if (avecDispersion)
            {
                const float theta = formeDispersion[i] * wk;
                const float c = std::cos (theta), sn = std::sin (theta);
                sortieGCos[i] = gG * c;
                sortieDCos[i] = gD * c;
                sortieGSin[i] = gG * sn;
                sortieDSin[i] = gD * sn;
            }
            else
            {
                sortieGCos[i] = gG;
                sortieDCos[i] = gD;
                sortieGSin[i] = sortieDSin[i] = 0.0f;
            }
        }
}

void Piano::amortir (const ReglagesPiano& r, float sw, float w, int modele) noexcept
{
    const float T = periode;
    const int S = nbCordes, P = partielsParCorde;
    // While only the damper moves, each mode's two parts of its decay are those of the last call.
    const bool reprise = amortiPret && sw == amortiSw && r.pianoDecay == amortiDecay && r.pianoTone == amortiTone
                         && modele == amortiModele;
    amortiPret = true;
    amortiSw = sw;
    amortiDecay = r.pianoDecay;
    amortiTone = r.pianoTone;
    amortiModele = modele;
    const float Tn = parNote (modele == 1 ? STW_TENUE : TENUE, note);
    const float q = r.pianoDecay < 0.0f ? 0.25f : std::exp2 (2.0f * (2.0f * std::min (1.0f, r.pianoDecay) - 1.0f));
    const float e = 2.0f * borne01 (r.pianoTone);
    const float z = std::exp2 (e);
    const float bB = std::exp2 (2.0f * (1.0f - e));
    const float tre = note >= 80.0f ? 1.0f - 0.6f * std::min (1.0f, (note - 80.0f) / 28.0f) : 1.0f;
    const float bas = note <= 57.0f ? 1.0f + 1.5f * std::min (1.0f, (57.0f - note) / 36.0f) : 1.0f;
    float hf = z * 4500.0f * tre * bas;
    if (unaCorda > 0.0f)
        hf *= 1.0f - 0.35f * unaCorda;
    const float R = parNote (modele == 1 ? STW_RYTHME : RYTHME, note);
    const float rho[3] = { 1.0f, R, (R + 1.0f) * 0.5f };
    const float lin = borne01 ((note - 45.0f) / 15.0f) * 0.00025f * bB;
    const float base = 6.9078f / (Tn * q);
    const float invHf2 = 6.9078f / (hf * hf);
    float f1s[3] {};
    for (int s = 0; s < S; ++s)
        f1s[s] = pulsation[s * P] / deuxPi;
    const auto rotation = [&] (int i) noexcept
    {
        if (pulsation[i] == 0.0f)
        {
            rotCos[i] = rotSin[i] = 0;
            return;
        }
        if (! reprise)
        {
            const int s = i / P;
            const float fk = pulsation[i] / deuxPi;
            amortiCorde[i] = ecartDecay[i] * ((fk - f1s[s]) * lin + rho[s] * base + (fk * fk - f1s[s] * f1s[s]) * invHf2) * sw;
            amortiEtouffoir[i] = 0.12f + 0.88f * std::min (1.0f, fk / 2000.0f);
        }
        const float sigma = amortiCorde[i] + amortiEtouffoir[i] * w;
        const float rr = std::exp (-sigma * T);
        rotCos[i] = rr * cosPas[i];
        rotSin[i] = rr * sinPas[i];
    };
    // The modes still sounding (in their packed order while packed); a dropped one keeps its last.
    if (tasse)
        for (int j = 0; j < nbVivants; ++j)
            rotation (ordre[j]);
    else
        for (int i = 0; i < nbModes; ++i)
            if (! mort[i])
                rotation (i);
    float somme = 0;
    for (int i = 0; i < nbModes; ++i)
        somme += formeMarteau[i] * rotSin[i] * gainForce[i];
    admittance = somme / (float) (S * S);
}

float Piano::getRotation (int i) const noexcept
{
    return std::sqrt (rotCos[i] * rotCos[i] + rotSin[i] * rotSin[i]);
}


template <bool dispersion>
void Piano::cordesBloc (const float* Fe, int n, bool force, v4* aL, v4* aR) noexcept
{
    auto& q = paquet;
    const Groupes p { q.re, q.im, q.gf, q.rc, q.rs, q.gc, q.dc, q.gs, q.ds };
    const int groupes = nbVivants4 / 4;
    // The hammer's samples keep the unfused steps: its contact is solved against the strings'
    // state to a threshold, where another rounding would move the attack more than rounding.
    const bool seize = voies == Voies::plusLarges || voies == Voies::seizeFusionnees;
    const bool fusion = seize || voies == Voies::huitFusionnees;
    if (avecAvx512 && seize && ! force)
        groupesBlocSeizeFma<dispersion, false> (p, groupes, Fe, n, aL, aR);
    else if (avecFma && fusion && ! force)
        groupesBlocFma<dispersion, false> (p, groupes, Fe, n, aL, aR);
    else if (avecAvx && voies != Voies::quatre)
        (force ? groupesBlocAvx<dispersion, true> : groupesBlocAvx<dispersion, false>) (p, groupes, Fe, n, aL, aR);
    else
    {
        for (int j = 0; j < n; ++j)
            aL[j] = aR[j] = v4 {};
        (force ? groupesBloc<dispersion, true> : groupesBloc<dispersion, false>) (p, groupes, Fe, n, aL, aR);
    }
}

void Piano::rendreBloc (const ReglagesPiano&, float* gauche, float* droite, int n, float* caseLeft, float* caseRight) noexcept
{
    n = std::clamp (n, 0, 32);
    const int S = nbCordes;
    const float T = periode, rate = tauxEchantillon;
    const float invS = 1.0f / (float) S;
    const int limiteContact = (int) (0.03f * rate);
    const float gainTotal = gainSortie * gainGonfle;
    float pic = 0;
    const int N4 = nbVivants4;
    // With the hammer away for the whole block the strings' forces are known beforehand (only
    // the accent of the last force), so the modes run the block group by group.
    const bool libres = ! contact;
    // What stays at rest for the whole block when it starts at rest: the smoothed hammer force
    // (zero stays zero without the hammer) and the key-up noises (only a release starts them).
    const bool forceAuRepos = libres && lisseForce1 == 0.0f && lisseForce2 == 0.0f;
    const bool lacherAuRepos = attenteLacher == 0 && lacher1Reste == 0 && lacher2Reste == 0 && delaiLacher2 == 0;
    // The knock's envelopes only fall until the next strike.
    const bool chocAuRepos = ! (enveloppeChoc[0] > 1.0e-7f || enveloppeChoc[1] > 1.0e-7f);
    alignas (16) v4 blocL[32], blocR[32];
    alignas (16) float sommesL[32], sommesR[32];
    // The knock's three filters and the key-up noises' two, side by side for the block.
    PasseBande* const filtresChoc[3] = { &choc1, &choc2, &choc3 };
    PasseBande* const filtresLacher[2] = { &lacher1, &lacher2 };
    PasseBandes chocs, lachers;
    if (! chocAuRepos)
        chocs.charger (filtresChoc, 3);
    if (! lacherAuRepos)
        lachers.charger (filtresLacher, 2);
    if (libres)
    {
        float forces[32] {};
        bool force = false;
        if (forcePrecedente != 0.0f)
            for (int j = 0; j < n; ++j)
            {
                const float Fs = 0.0f;
                forces[j] = Fs + (Fs - forcePrecedente) * accentForce;
                forcePrecedente = Fs;
                force = force || forces[j] != 0.0f;
            }
        if (avecDispersion)
            cordesBloc<true> (forces, n, force, blocL, blocR);
        else
            cordesBloc<false> (forces, n, force, blocL, blocR);
        // Each sample's four lanes summed in lane order, four samples side by side.
        int j = 0;
        for (; j + 4 <= n; j += 4)
            for (auto [bloc, somme] : { std::pair { blocL, sommesL }, std::pair { blocR, sommesR } })
            {
                v4 c0 = bloc[j], c1 = bloc[j + 1], c2 = bloc[j + 2], c3 = bloc[j + 3];
                transposer (c0, c1, c2, c3);
                const v4 s = (c0 + c1 + c2 + c3) * gainTotal;
                __builtin_memcpy (somme + j, &s, sizeof (v4));
            }
        for (; j < n; ++j)
        {
            sommesL[j] = (blocL[j][0] + blocL[j][1] + blocL[j][2] + blocL[j][3]) * gainTotal;
            sommesR[j] = (blocR[j][0] + blocR[j][1] + blocR[j][2] + blocR[j][3]) * gainTotal;
        }
    }
    // The output stage's and the noises' states, held in locals for the block (written back
    // after it) so that the sample loops keep them in registers.
    alignas (16) float tampon[2][32], excitation[32], bruits[32];
    float nlS = nlSortie, nlP = nlPrecedent, bas0 = passeBas[0], bas1 = passeBas[1];
    float force1 = lisseForce1, force2 = lisseForce2, enveloppe0 = enveloppeChoc[0], enveloppe1 = enveloppeChoc[1];
    float choc0 = lisseChoc[0], choc1s = lisseChoc[1], lacher1s = lisseLacher, lacher2a = lisseLacher2[0], lacher2b = lisseLacher2[1];
    int attente = attenteLacher, reste1 = lacher1Reste, reste2 = lacher2Reste, delai2 = delaiLacher2;
    uint32_t graine = alea;
    // A sample's strings' output through the nonlinearity and the low-pass, into tampon.
    const auto sortie = [&] (float L, float R, int j) noexcept __attribute__ ((always_inline))
    {
        if (nonLineaire > 0.0f)
        {
            const float m = 0.5f * (L + R);
            const float e = nonLineaire * m * m;
            nlS = e - nlP + poleNl * nlS;
            nlP = e;
            L += nlS;
            R += nlS;
        }
        bas0 += coefPasseBas * (L - bas0);
        bas1 += coefPasseBas * (R - bas1);
        tampon[0][j] = bas0;
        tampon[1][j] = bas1;
    };
    // A sample's smoothed hammer force, knock and key-up noises (Fs: the force on each string),
    // into excitation and bruits. The three flags (a bool, or std::bool_constant where the
    // block's loop is built for one case) say which of them move.
    const auto bruitsDe = [&] (float Fs, int j, auto force, auto choc, auto lacher) noexcept __attribute__ ((always_inline))
    {
        if (force)
        {
            force1 += ((float) S * Fs - force1) * coefLisseForce;
            force2 += (force1 - force2) * coefLisseForce;
        }
        float extra = gainChoc * force2;

        if (choc && (enveloppe0 > 1.0e-7f || enveloppe1 > 1.0e-7f))
        {
            const v4 c = chocs (bruitSuivant (graine));
            choc0 += (c[0] + 0.6f * c[1] - choc0) * coefLisseChoc;
            choc1s += (choc0 - choc1s) * coefLisseChoc;
            extra += enveloppe0 * choc1s + 0.4f * enveloppe1 * c[2];
            enveloppe0 *= declinChoc[0];
            enveloppe1 *= declinChoc[1];
        }

        float rel = 0;
        if (lacher)
        {
            if (attente > 0)
                --attente;
            else
            {
                float amp = 0;
                bool joue = false;
                if (reste1 > 0)
                {
                    const float y = (float) reste1 / (float) lacher1Duree;
                    amp += 0.3f * y * y * std::min (1.0f, (float) (lacher1Duree - reste1) / (0.003f * rate));
                    --reste1;
                    joue = true;
                }
                if (reste2 > 0)
                {
                    const float y = (float) reste2 / (float) lacher2Duree;
                    amp += 0.45f * y * y * std::min (1.0f, (float) (lacher2Duree - reste2) / (0.002f * rate));
                    --reste2;
                    joue = true;
                }
                if (joue)
                {
                    const v4 l = lachers (bruitSuivant (graine));
                    lacher1s += (l[0] - lacher1s) * coefLisseLacher1;
                    lacher2a += (0.06f * l[1] - lacher2a) * coefLisseLacher2;
                    lacher2b += (lacher2a - lacher2b) * coefLisseLacher2;
                    rel = amp * niveauLacher * (lacher1s + lacher2b);
                }
            }
            if (delai2 > 0 && --delai2 == 0)
                reste2 = lacher2Duree;
        }

        excitation[j] = (0.3f * rel + extra) * excitationCaisse;
        bruits[j] = extra + rel;
    };
    if (libres)
    {
        if (forceAuRepos && chocAuRepos && lacherAuRepos)
        {
            for (int j = 0; j < n; ++j)
                sortie (sommesL[j], sommesR[j], j);
            // Nothing moves in the noises: every sample of the block takes the same values.
            const float extra = gainChoc * force2, rel = 0;
            const float e = (0.3f * rel + extra) * excitationCaisse, b = extra + rel;
            std::fill (excitation, excitation + n, e);
            std::fill (bruits, bruits + n, b);
        }
        else
        {
            // One loop built for each case of what moves; the output stage runs in it, its
            // states apart from the noises', so the processor works on both at once.
            const auto boucle = [&] (auto force, auto choc, auto lacher) noexcept
            {
                for (int j = 0; j < n; ++j)
                {
                    sortie (sommesL[j], sommesR[j], j);
                    bruitsDe (0.0f, j, force, choc, lacher);
                }
            };
            const auto selonLacher = [&] (auto force, auto choc) noexcept
            {
                if (lacherAuRepos)
                    boucle (force, choc, std::false_type {});
                else
                    boucle (force, choc, std::true_type {});
            };
            const auto selonChoc = [&] (auto force) noexcept
            {
                if (chocAuRepos)
                    selonLacher (force, std::false_type {});
                else
                    selonLacher (force, std::true_type {});
            };
            if (forceAuRepos)
                selonChoc (std::false_type {});
            else
                selonChoc (std::true_type {});
        }
    }
    else
        for (int j = 0; j < n; ++j)
        {
            float F = 0, Fs = 0;
            if (contact)
            {
                v4 acc {};
                const v4* fm = reinterpret_cast<const v4*> (paquet.fm);
                const v4* re = reinterpret_cast<const v4*> (paquet.re);
                const v4* im = reinterpret_cast<const v4*> (paquet.im);
                const v4* rc = reinterpret_cast<const v4*> (paquet.rc);
                const v4* rs = reinterpret_cast<const v4*> (paquet.rs);
                for (int i = 0; i < N4 / 4; ++i)
                    acc += fm[i] * (re[i] * rs[i] + im[i] * rc[i]);
                const float u = invS * (acc[0] + acc[1] + acc[2] + acc[3]);
                const float d0 = vitesseMarteau * T + positionMarteau - u;
                if (d0 > 0.0f)
                {
                    const float K = raideurFeutre, p = exposantFeutre;
                    const float c = T * T / masseMarteau + admittance;
                    float lo = 0, hi = d0 / c;
                    F = std::min (0.5f * hi, K * std::pow (d0, p));
                    for (int it = 0; it < 12; ++it)
                    {
                        const float d = std::max (0.0f, d0 - c * F);
                        const float dp1 = std::pow (d, p - 1.0f);
                        const float g = F - K * dp1 * d;
                        if (g > 0.0f)
                            hi = F;
                        else
                            lo = F;
                        float Fn = F - g / (1.0f + K * p * dp1 * c);
                        if (! (Fn > lo && Fn < hi))
                            Fn = 0.5f * (lo + hi);
                        const bool fini = std::abs (Fn - F) < (F + 1.0f) * 1.0e-6f;
                        F = Fn;
                        if (fini)
                            break;
                    }
                }
                vitesseMarteau -= F / masseMarteau * T;
                positionMarteau += T * vitesseMarteau;
                const bool finTemps = echantillonsContact >= limiteContact;
                ++echantillonsContact;
                if (finTemps || (vitesseMarteau < 0.0f && positionMarteau - (admittance * F + u) < -0.002f))
                    contact = false;
                Fs = F * invS;
            }
            v4 aL {}, aR {};
            const float Fe = Fs + (Fs - forcePrecedente) * accentForce;
            forcePrecedente = Fs;
            if (avecDispersion)
                cordesBloc<true> (&Fe, 1, Fe != 0.0f, &aL, &aR);
            else
                cordesBloc<false> (&Fe, 1, Fe != 0.0f, &aL, &aR);
            sortie ((aL[0] + aL[1] + aL[2] + aL[3]) * gainTotal, (aR[0] + aR[1] + aR[2] + aR[3]) * gainTotal, j);
            bruitsDe (Fs, j, ! forceAuRepos, ! chocAuRepos, ! lacherAuRepos);
        }

    nlSortie = nlS;
    nlPrecedent = nlP;
    passeBas[0] = bas0;
    passeBas[1] = bas1;
    lisseForce1 = force1;
    lisseForce2 = force2;
    enveloppeChoc[0] = enveloppe0;
    enveloppeChoc[1] = enveloppe1;
    lisseChoc[0] = choc0;
    lisseChoc[1] = choc1s;
    lisseLacher = lacher1s;
    lisseLacher2[0] = lacher2a;
    lisseLacher2[1] = lacher2b;
    attenteLacher = attente;
    lacher1Reste = reste1;
    lacher2Reste = reste2;
    delaiLacher2 = delai2;
    alea = graine;

    if (! chocAuRepos)
        chocs.ranger (filtresChoc, 3);
    if (! lacherAuRepos)
        lachers.ranger (filtresLacher, 2);

    float corps[32] {};
    if (caseLeft == nullptr)
        caisse.run (excitation, corps, n);
    {
        // Four samples side by side, each lane keeping the largest of its samples as one sample
        // at a time would (a NaN is passed over alike); the lanes' largest is the block's.
        typedef int i4 __attribute__ ((vector_size (16)));
        const auto charger4 = [] (const float* x) noexcept { v4 v; __builtin_memcpy (&v, x, sizeof (v)); return v; };
        const auto absolu = [] (v4 x) noexcept { return (v4) ((i4) x & 0x7fffffff); };
        v4 pic4 {};
        int j = 0;
        for (; j + 4 <= n; j += 4)
        {
            const v4 commun = charger4 (bruits + j) + charger4 (corps + j);
            const v4 t0 = charger4 (tampon[0] + j) + commun, t1 = charger4 (tampon[1] + j) + commun;
            __builtin_memcpy (tampon[0] + j, &t0, sizeof (v4));
            __builtin_memcpy (tampon[1] + j, &t1, sizeof (v4));
            const v4 a0 = absolu (t0), a1 = absolu (t1);
            const v4 m = a0 < a1 ? a1 : a0;
            pic4 = pic4 < m ? m : pic4;
        }
        for (int l = 0; l < 4; ++l)
            pic = std::max (pic, pic4[l]);
        for (; j < n; ++j)
        {
            const float commun = bruits[j] + corps[j];
            tampon[0][j] = tampon[0][j] + commun;
            tampon[1][j] = tampon[1][j] + commun;
            pic = std::max (pic, std::max (std::abs (tampon[0][j]), std::abs (tampon[1][j])));
        }
    }

    if (! std::isfinite (pic) || pic > 8.0f)
    {
        contact = false;
        passeBas[0] = passeBas[1] = 0;
        std::fill (etatRe, etatRe + maxModes, 0.0f);
        std::fill (etatIm, etatIm + maxModes, 0.0f);
        std::fill (paquet.re, paquet.re + maxModes, 0.0f);
        std::fill (paquet.im, paquet.im + maxModes, 0.0f);
        pic = 0;
    }
    else
    {
        // y[j] += g x[j], four samples a vector.
        const auto ajouter = [n] (float* y, const float* x, float g) noexcept
        {
            int j = 0;
            for (; j + 4 <= n; j += 4)
            {
                v4 a, b;
                __builtin_memcpy (&a, y + j, sizeof (v4));
                __builtin_memcpy (&b, x + j, sizeof (v4));
                a += g * b;
                __builtin_memcpy (y + j, &a, sizeof (v4));
            }
            for (; j < n; ++j)
                y[j] += g * x[j];
        };
        if (droite != nullptr)
        {
            ajouter (gauche, tampon[0], panG);
            ajouter (droite, tampon[1], panD);
        }
        else
            for (int j = 0; j < n; ++j)
                gauche[j] += 0.5f * (panG * tampon[0][j] + panD * tampon[1][j]);
        if (caseLeft != nullptr && droite != nullptr && caseRight != nullptr)
        {
            ajouter (caseLeft, excitation, panG);
            ajouter (caseRight, excitation, panD);
        }
        else if (caseLeft != nullptr)
            ajouter (caseLeft, excitation, 0.5f * (panG + panD));
    }
    crete = pic;
    if (! contact && forcePrecedente == 0.0f && seuilMode > 0.0f)
    {
        eteindreModes();
        eteindreCaisse();
    }
    // A released key counts as silent once its output is below -80 dB (the case sounds elsewhere
    // in the engine): 50 ms of that ends its voice.
    if (pic < 1.0e-4f && relache && lacher1Reste == 0 && lacher2Reste == 0 && delaiLacher2 == 0 && attenteLacher == 0)
        silenceRelache += n;
    else
        silenceRelache = 0;
    if (pic < 2.0e-6f && ! contact)
        silence += n;
    else
        silence = 0;
}

void Piano::disperser() noexcept
{
    if (! tasse)
        return;
    for (int j = 0; j < nbVivants; ++j)
    {
        etatRe[ordre[j]] = paquet.re[j];
        etatIm[ordre[j]] = paquet.im[j];
    }
    tasse = false;
}

void Piano::rassembler() noexcept
{
    disperser();
    auto& p = paquet;
    int j = 0;
    for (int i = 0; i < nbModes; ++i)
    {
        if (mort[i])
            continue;
        ordre[j] = i;
        p.re[j] = etatRe[i];
        p.im[j] = etatIm[i];
        p.gf[j] = gainForce[i];
        p.rc[j] = rotCos[i];
        p.rs[j] = rotSin[i];
        p.gc[j] = sortieGCos[i];
        p.dc[j] = sortieDCos[i];
        p.gs[j] = sortieGSin[i];
        p.ds[j] = sortieDSin[i];
        p.fm[j] = formeMarteau[i];
        p.poids[j] = std::max (std::abs (p.gc[j]) + std::abs (p.gs[j]), std::abs (p.dc[j]) + std::abs (p.ds[j]));
        ++j;
    }
    nbVivants = j;
    nbVivants4 = (j + 3) & ~3;
    for (; j < nbVivants4; ++j)
        p.re[j] = p.im[j] = p.gf[j] = p.rc[j] = p.rs[j] = p.gc[j] = p.dc[j] = p.gs[j] = p.ds[j] = p.fm[j] = p.poids[j] = 0.0f;
    tasse = true;
}

void Piano::eteindreModes() noexcept
{
    // A mode with no force on it only decays, so once its share of the output (at the loudest the
    // pressure swell allows) is below the floor it stays there: it is dropped for the note.
    if (! tasse)
        return;
    const float gainMax = gainSortie * 2.5f;
    if (! (gainMax > 0.0f))
        return;
    const float s = seuilMode / gainMax, s2 = s * s;
    auto& p = paquet;
    // Most blocks drop nothing: find the first mode below the floor a vector at a time.
    const int premier = (avecAvx ? premierSousPlancherAvx : premierSousPlancher<v4>) (p.re, p.im, p.poids, nbVivants, s2);
    int k = premier;
    for (int j = premier; j < nbVivants; ++j)
    {
        const float a = (p.re[j] * p.re[j] + p.im[j] * p.im[j]) * p.poids[j] * p.poids[j];
        if (a < s2)
        {
            mort[ordre[j]] = true;
            etatRe[ordre[j]] = etatIm[ordre[j]] = 0.0f;
            continue;
        }
        if (k != j)
        {
            ordre[k] = ordre[j];
            p.re[k] = p.re[j]; p.im[k] = p.im[j]; p.gf[k] = p.gf[j]; p.rc[k] = p.rc[j]; p.rs[k] = p.rs[j];
            p.gc[k] = p.gc[j]; p.dc[k] = p.dc[j]; p.gs[k] = p.gs[j]; p.ds[k] = p.ds[j]; p.fm[k] = p.fm[j];
            p.poids[k] = p.poids[j];
        }
        ++k;
    }
    if (k == nbVivants)
        return;
    nbVivants = k;
    const int n4 = (k + 3) & ~3;
    for (int j = k; j < std::max (n4, nbVivants4); ++j)
        p.re[j] = p.im[j] = p.gf[j] = p.rc[j] = p.rs[j] = p.gc[j] = p.dc[j] = p.gs[j] = p.ds[j] = p.fm[j] = p.poids[j] = 0.0f;
    nbVivants4 = n4;
}

void Piano::eteindreCaisse() noexcept
{
    // The smoothed hammer force feeding the knock and the case runs on after the hammer has left:
    // far below the floor it stops, and so do the case resonances once nothing feeds them.
    if (std::abs (gainChoc) * (std::abs (lisseForce1) + std::abs (lisseForce2)) < 0.01f * seuilMode)
        lisseForce1 = lisseForce2 = 0;
    if (caisse.resting() || lisseForce2 != 0.0f || enveloppeChoc[0] > 1.0e-7f || enveloppeChoc[1] > 1.0e-7f || attenteLacher > 0
        || lacher1Reste > 0 || lacher2Reste > 0 || delaiLacher2 > 0)
        return;
    // The case rings longest of all, and only between 28 and 120 Hz, where hearing needs some
    // 30 dB more than in the middle: it stops 40 dB above the mode floor (-80 dB at the default).
    if (caisse.level() < 100.0f * seuilMode)
        caisse.rest();
}

void Piano::relacher (const ReglagesPiano& r, float rv) noexcept
{
    const float rate = tauxEchantillon;
    const float k = note;
    relache = true;
    bool etouffe = etouffoirBaisse;
    if (k <= 91.5f)
    {
        etouffoirBaisse = true;
        etouffe = true;
    }
    const float v = rv > 0.0f ? std::min (1.0f, rv) : 0.5f;
    const float d = v - 0.5f;
    chuteEtouffoir = 0.08f * std::exp2 ((v < 0.5f ? -5.8f : -3.0f) * d);
    niveauLacher = std::exp2 (2.0f * d) * r.pianoKeyOff * niveau * (0.3f + 0.7f * borne01 ((57.0f - k) / 6.0f)) * (etouffe ? 1.0f : 0.3f);
    delaiLacher2 = lacher2Reste = 0;
    if (r.pedaleForte > 0.0f)
        niveauLacher *= 0.35f + 0.65f * (1.0f - std::min (1.0f, r.pedaleForte));
    if (niveauLacher > 0.0f)
    {
        const float g = std::exp2 (-d);
        lacher1Duree = lacher1Reste = std::max (1, (int) (0.2f * g * rate));
        lacher1.regler (50.0f, 1.6f, rate);
        coefLisseLacher1 = 1.0f - std::exp (-deuxPi * 120.0f / rate);
        coefLisseLacher2 = 1.0f - std::exp (-deuxPi * 900.0f / rate);
        attenteLacher = (int) (0.025f * rate);
        lacher2.regler (380.0f, 1.0f, rate);
        delaiLacher2 = (int) (0.22f * g * rate);
        lacher2Duree = std::max (1, (int) (0.04f * rate));
    }
}

void Piano::glisser (const ReglagesPiano& r, float f) noexcept
{
    reglerGlisse (frequenceEffective, f, r.glide, 0.5f, tauxEchantillon, rapportGlisse, pasGlisse);
    frequence = f;
    relache = false;
    etouffoirBaisse = false;
}
} // namespace Physique
