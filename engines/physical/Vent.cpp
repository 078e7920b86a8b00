/*
 * Runs one blown voice, brass or flute, as a delay line fed back through a loss filter and a lip
 * or jet stage. A note opens with demarrer, moves legato with lier and ends with relacher, which
 * set pitch, glide and flags. accorder turns these and the settings into target lengths,
 * coefficients and a breath target; rendreBloc then renders at most 32 samples. Within a block the
 * loop runs on state copied into a TubeBlock, the output stages follow, and endBlock writes the
 * state back. Scoop steps are sized for 32 samples, so accorder belongs once before each such
 * block.
 */
#include "engines/physical/Vent.h"
#include "engines/physical/BrassTubeStep.h"
#include "engines/physical/Glisse.h"
#include "engines/physical/WindNoiseDraws.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float pi = 3.14159265358979323846f;
constexpr float deuxPi = 2.0f * pi;
// A NaN fails the first comparison and comes out as 0; borne returns its lower bound in the same
// way.
float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }
float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

/** The jet's cubic curve, clipped to +-1. */
float courbeJet (float z) noexcept { return borne (z * z * z - z, -1.0f, 1.0f); }

/** A DC blocker with pole `coef`. */
float bloquerDC (Vent::DC& e, float x, float coef) noexcept
{
    const float y = x - e.x1 + coef * e.y1;
    e.x1 = x;
    e.y1 = y;
    return y;
}
} // namespace

//==============================================================================
void Vent::preparer (double sampleRate)
{
    tauxEch = sampleRate > 0.0 ? (float) sampleRate : 44100.0f;
    // The constant is 2 pi times 20, which puts this blocker's corner near 20 Hz; the next one
    // sits near 3 Hz.
    coefDC = 1.0f - 125.663712f / tauxEch;
    coefDC3 = 1.0f - 18.849556f / tauxEch;
    bore.prepare (tauxEch);
    souffleBruit.prepare (tauxEch);
    grit.prepare (tauxEch);
    bell.prepare (tauxEch);
    tongue.prepare (tauxEch);
    craques.prepare (tauxEch);
    // The output filter is keyed on cutoff and resonance alone, so a new rate would go unnoticed;
    // it and the loss are both forced to design again.
    loss.forget();
    sortieConnue = false;
    effacerTout();
}

// Empties what circulates: the lines, the loss filter's state and both DC blockers. The lengths
// stay, so a caller that wants the next tuning to jump has to mark them itself.
void Vent::effacerLignes() noexcept
{
    bore.clear();
    perteEtat = 0.0f;
    boucleDC = sortieDC = {};
}

void Vent::effacerFiltres() noexcept
{
    levres.y1 = levres.y2 = 0.0f;
    equalisers.clear();
    souffleBruit.clear();
    keyClick.clear();
    grit.clear();
    filtreSortie.effacer();
}

// Returns the voice to rest as if no note had been played. The noise state `alea` is left running,
// so a cleared voice does not replay the same noise.
void Vent::effacerTout() noexcept
{
    effacerLignes();
    effacerFiltres();
    souffle = cibleSouffle = crete = 0.0f;
    tongue.clear();
    silence = 0;
    frequenceJouee = 0.0f;
    vibrato.restart();
    phaseFlutter = 0.0f;
    keyClick.stop();
    slur.clear();
    fall.clear();
    bell.clear();
    sortiePrec = 0.0f;
    bruitLent = 0.0f;
    craques.clear();
    rapportGlisse = 1.0f;
    relache = true;
    // A negative length means "not tuned yet": the next accorder adopts its targets at once
    // instead of ramping from a stale length.
    longueurTube = longueurJet = -1.0f;
    souffleBruit.forget();
    equalisers.forget();
}

//==============================================================================
void Vent::accorder (const ReglagesVent& r) noexcept
{
    const bool suivent = levresSuivent (r);
    const float sr = tauxEch;

    float e = 0.0f;
    // A ratio of exactly 1 marks no glide in progress. Otherwise e is the remaining offset in
    // octaves, which exp2 turns into a pitch factor.
    if (rapportGlisse != 1.0f)
        e = slur.chromatic (avancerGlisse (rapportGlisse, pasGlisse));
    const float accord = memoAccord ((r.windTune + 0.01f * r.windFine) / 12.0f, [] (float x) { return std::exp2 (x); });
    float Q = std::exp2 (e) * frequence * accord;
    // When the lips move apart from the tube, h is the tube's own pitch: windBend 0 keeps the
    // fingered pitch, 1 follows the played one. With 440 Hz fingered, 466 Hz played and a bend of
    // 0.5, the tube sits near 453 Hz. The vibrato and release fall act on Q alone, so here they
    // move the lips and not the tube.
    const float h = suivent ? std::pow (frequence / frequenceDoigtee, clamp01 (r.windBend)) * (r.glide >= 1.0f ? std::exp2 (e) : 1.0f)
                                  * accord * frequenceDoigtee
                            : Q;

    // A release fall: the pitch keeps its lowest point once the fall has run its course.
    if (relache && fall.falling())
        Q *= fall.step();

    slur.step();
    Q *= vibrato.step (r.vibDepth, r.vibRate, r.vibDelay, sr);

    const float haut = 0.3f * sr;
    const float U = Q >= 20.0f ? std::fmin (Q, haut) : 20.0f;
    const float V = suivent ? (h >= 20.0f ? std::fmin (h, haut) : 20.0f) : U;
    frequenceJouee = U;

    coefBruitLent = 1.0f - memoBruitLent (-deuxPi * std::fmin (0.45f * sr, U) / sr, [] (float x) { return std::exp (x); });
    // White noise through a one-pole of coefficient c keeps c / (2 - c) of its variance; this
    // factor restores the level, so the slow noise is equally strong at low and high pitches. For
    // c = 0.02 it is about 9.95.
    normeBruitLent = memoNormeLent (coefBruitLent, [] (float c) { return std::sqrt ((2.0f - c) / c); });

    float W = clamp01 (0.6f * r.windBright + 0.4f * r.windMaterial);
    // Pressure closes part of the gap to full brightness, so W cannot pass 1: 0.5 with pressBright
    // 1 and pressure 0.5 gives 0.75.
    W = W + (1.0f - W) * clamp01 (r.pressBright) * clamp01 (pression);

    const float dphi = loss.design (r.cuivre, W, V, sr);

    tuyauBouche = ! r.cuivre && r.windKind == 3;

    if (r.cuivre)
    {
        // The brass tube holds about two periods. The filter's phase delay comes off, and so does
        // one sample because the loop reads the line before writing the new value. At 48000 Hz and
        // 440 Hz that is 220.8 samples less dphi and 1.
        longueurCibleTube = std::fmax (2.0f * 1.0122039f * sr / V - dphi - 1.0f, 4.0f);
        const float j = clamp01 (r.windJet + (timbre - 0.5f) * r.windSlideJet);
        // Two straight pieces that meet at j = 0.4, where k is 0.52; the lips then resonate at
        // about 0.84 times the played pitch. A timbre of 0.5 leaves windJet as set.
        const float k = j <= 0.4f ? 0.44f + 0.08f * j / 0.4f : 0.52f + 0.04f * (j - 0.4f) / 0.6f;
        const float plafond = 0.4f * sr;
        float fl = borne (std::exp2 (0.6f * (k - 0.5f) - 0.2675f) * U, 20.0f, plafond);
        if (r.windCrack > 0.001f)
        {
            const float a = std::fmin (r.windCrack, 1.0f), p = clamp01 (pression);
            // Pressure cracks need a held key, a breath already up and a little time since the
            // vibrato restarted, so the attack itself does not set them off.
            const bool parPression = r.windCrackMode == 0 && ! relache && souffle > 0.05f && vibrato.time() > 0.08f;
            // The crack's offset is in semitones, and the result is bounded again because it can
            // push the lips out of range.
            fl = borne (fl * std::exp2 (craques.pas (a, p, parPression, sr) / 12.0f), 20.0f, plafond);
        }
        levres.tune (deuxPi * fl / sr);
        decalage = clamp01 (r.windOffset);
        hiss = clamp01 (r.windHiss);
        bell.set (r.windBell, r.windBody, U, sr);
        // Distance between lips and tube, reaching 1 at two semitones; startBlock turns it into
        // extra turbulence and noise.
        desaccord = suivent ? clamp01 (0.5f * std::abs (12.0f * std::log2 (U / V))) : 0.0f;
    }
    else
    {
        const float j = slur.lowJet() ? 0.05f : clamp01 (r.windJet - (timbre - 0.5f) * r.windSlideJet);
        const float ja = 0.75f * j + 0.25f;
        // From ja = 0.6 up, the period is stretched to offset the jet's pull on the pitch: 0.1
        // octave at 0.6, falling to nothing at 1. Below 0.6 there is no stretch.
        const float o = ja >= 0.6f ? 3.0f * (1.0f - ja) / 12.0f : 0.0f;
        const float P0 = std::exp2 (o) * sr / V;
        float L = P0;
        if (tuyauBouche)
            L = 0.52f * (sr / V) * std::exp2 (o + (ja >= 0.6f ? (375.0f * (1.0f - ja) - 53.0f) / 1200.0f : 0.0f));
        longueurCibleTube = std::fmax (L - dphi - 1.0f, 4.0f);
        // The jet's travel time is a share of the period, from 0.2375 at j = 0 to 0.5 at j = 1,
        // and never under one sample.
        longueurCibleJet = std::fmax (P0 * (0.35f * ja + 0.15f), 1.0f);
        decalage = 0.6f * clamp01 (r.windOffset);
        desaccord = 0.0f;
    }

    if (longueurTube < 0.0f)
    {
        longueurTube = longueurCibleTube;
        longueurJet = longueurCibleJet;
        if (suivent)
            derniereDoigtee = frequenceDoigtee;
    }
    else if (suivent)
    {
        // A fingering change beyond half a semitone resizes the line's contents and jumps to the
        // new length, so the wave survives and the block has no long ramp to sweep. Smaller moves
        // are left to the ramp.
        if (derniereDoigtee > 1.0f && std::abs (std::log2 (frequenceDoigtee / derniereDoigtee)) > 1.0f / 24.0f)
        {
            bore.stretch (longueurTube, longueurCibleTube);
            longueurTube = longueurCibleTube;
        }
        derniereDoigtee = frequenceDoigtee;
    }

    retourJet = 0.5f;

    if (relache)
        cibleSouffle = 0.0f;
    else
    {
        // Velocity can take off up to 40 % of the breath, and pressure then fills part of what is
        // left up to 1. With windVel 1, velocity 0.5 and breath 0.8, t is 0.64; pressure 0.5 at
        // windPress 1 lifts it to 0.82.
        float t = (1.0f - 0.4f * r.windVel * (1.0f - velocite)) * r.windBreath;
        t = t + (1.0f - t) * clamp01 (pression) * r.windPress;
        cibleSouffle = clamp01 (t);
    }

    souffleBruit.set (r.windNoise, r.windNoiseColor, r.cuivre, sr);
    flutter = clamp01 (r.windFlutter);
    grit.set (r.windGrit);
    equalisers.design (r, timbre, sr);

    if (! sortieConnue || r.coupure != cleCoupure || r.resonance != cleResonance)
    {
        filtreContourne = filtreSortie.regler (r.coupure, r.resonance, sr);
        cleCoupure = r.coupure;
        cleResonance = r.resonance;
        sortieConnue = true;
    }
    gainSortie = (r.cuivre ? 0.6f : 0.22f) * r.gain;
}

//==============================================================================
void Vent::rendreBloc (const ReglagesVent& r, float* left, float* right, int n) noexcept
{
    if (n <= 0 || bore.empty())
        return;
    TubeBlock b;
    // A longer n is cut to 32 and the rest of the buffers stays untouched, so the caller has to
    // split its block.
    startBlock (r, b, std::min (n, 32));
    tubeLoop (b);
    finishBlock (b, left, right);
}

void Vent::startBlock (const ReglagesVent& r, TubeBlock& b, int n) noexcept
{
    b.r = &r;
    b.n = n;
    const float sr = tauxEch;
    const float tr = relache && fall.falling() ? fall.releaseTime (r.windRelease) : r.windRelease;
    const float attaque = std::fmax (std::fmax (r.windAttack, 0.001f) * sr, 1.0f);
    const float relachement = std::fmax (std::fmax (tr, 0.005f) * sr, 1.0f);
    // exp (-6.9) is about 0.001, so the gap to the breath target shrinks to a thousandth in the
    // given time. An attack of 0.01 s at 48000 Hz is 480 samples, a factor of 0.9857 each.
    b.cA = memoAttaque (attaque, [] (float x) { return std::exp (-6.9f / x); });
    b.cR = memoRelache (relachement, [] (float x) { return std::exp (-6.9f / x); });
    b.c3 = tongue.lissage;
    b.declinLangue = tongue.pushDecay;
    b.pasFlutter = deuxPi * (r.cuivre ? 34.0f : 24.0f) / sr;
    b.ch0 = clamp01 (r.windChiff);
    b.bruitVent = 0.06f * clamp01 (r.windNoise);
    b.avecFlutter = flutter > 0.001f;
    b.avecGrain = grit.active();
    // Spreads the length change evenly over the block, which ends on the target; a jump would
    // click.
    b.pasTube = (longueurCibleTube - longueurTube) / (float) n;
    b.pasJet = (longueurCibleJet - longueurJet) / (float) n;
    b.pente = sr / (deuxPi * std::fmax (20.0f, frequenceJouee));
    b.melange = bell.melange();
    b.decalageJet = courbeJet (decalage);
    b.tau = r.cuivre ? 0.15f * desaccord : 0.02f;
    b.kn = 0.3f * std::fmax (desaccord, decalage) * std::fmax (desaccord, decalage) * normeBruitLent * hiss;
    const float gainBoucle = loss.gainBoucle;
    b.perte = loss.perte;
    b.gainEntree = r.cuivre ? 0.85f * gainBoucle : (tuyauBouche ? -gainBoucle : gainBoucle);

    b.lTube = bore.tube.data();
    b.lJet = bore.jet.data();
    b.mT = bore.masqueTube;
    b.mJ = bore.masqueJet;
    b.wT = bore.ecritureTube;
    b.wJ = bore.ecritureJet;
    b.lT = longueurTube;
    b.lJ = longueurJet;
    b.sf = souffle; b.lg = tongue.langue; b.lgL = tongue.langueLissee; b.phF = phaseFlutter; b.pe = perteEtat;
    b.ly1 = levres.y1; b.ly2 = levres.y2;
    b.bl = bruitLent; b.sp = sortiePrec;
    b.chiff = tongue.chiffCompteur;
    b.chiffLongueur = tongue.chiffLongueur;
    b.bDC = boucleDC;
    b.cloche = bell;
    b.cible = cibleSouffle;
    b.lia = slur.dip();
    b.souffleVibrato = vibrato.breath();
    // Lengths that hold still over the block (a steady pitch) are read with weights worked out once.
    b.fixe = b.pasTube == 0.0f && b.pasJet == 0.0f;
    b.lectureTube.regler (b.mT, b.lT);
    b.lectureJet.regler (b.mJ, b.lJ);
    // The draws advance this copy, and endBlock stores it back so that the next block continues
    // the sequence.
    b.etat = alea;

    // The block's noise draws, taken before the loop in the order it reads them.
    b.tirage.draw (b.etat, n, b.avecFlutter, r.cuivre, b.avecGrain, keyClick.remaining());
}

void Vent::tubeLoop (TubeBlock& b) noexcept
{
    // The tube's loop, sample by sample; the output stages, which feed nothing back, follow in
    // finishBlock. The running state lives in locals for the loop (the lines' stores cannot alias them).
    const ReglagesVent& r = *b.r;
    const int n = b.n;
    float* const lTube = b.lTube;
    const int mT = b.mT;
    int wT = b.wT;
    float lT = b.lT;
    LectureLagrange lectureTube = b.lectureTube;
    const bool fixe = b.fixe, avecFlutter = b.avecFlutter;
    const float pasTube = b.pasTube, pasFlutter = b.pasFlutter;
    const WindNoiseDraws& tirage = b.tirage;
    if (r.cuivre)
    {
        BrassInputs<float> k;
        k.fill (*this, b);
        BrassState<float> e;
        e.charger (b);
        int chiff = b.chiff;
        for (int i = 0; i < n; ++i)
        {
            float am = 1.0f;
            if (avecFlutter)
            {
                e.phF += (1.0f + 0.15f * tirage.flutter[i]) * pasFlutter;
                if (e.phF > deuxPi)
                    e.phF -= deuxPi;
                am = 1.0f - 0.5f * flutter * (1.0f + std::sin (e.phF));
            }
            lT += pasTube;
            if (! fixe)
                lectureTube.regler (mT, lT);
            float q;
            // The tube is read at the old write position, before q goes into the next slot.
            // Swapping the two would shorten the loop by a sample and sharpen the note.
            brassStep (k, e, chiff, am, lectureTube.lire (lTube, mT, wT), tirage.turb[i], tirage.lent[i],
                       b.Ps[i], b.chs[i], q, b.xs[i], b.ds[i]);
            wT = (wT + 1) & mT;
            lTube[wT] = q;
            b.qs[i] = q;
            b.sfs[i] = e.sf;
        }
        e.rendre (b);
        b.chiff = chiff;
        b.wT = wT;
        return;
    }
    float* const lJet = b.lJet;
    const int mJ = b.mJ;
    int wJ = b.wJ;
    float lJ = b.lJ;
    float sf = b.sf, lg = b.lg, lgL = b.lgL, phF = b.phF, pe = b.pe;
    int chiff = b.chiff;
    DC bDC = b.bDC;
    LectureLagrange lectureJet = b.lectureJet;
    const float pasJet = b.pasJet;
    const float cible = b.cible, cA = b.cA, cR = b.cR, declinLangue = b.declinLangue, c3 = b.c3, ch0 = b.ch0;
    const float lia = b.lia, souffleVibrato = b.souffleVibrato, tau = b.tau, bruitVent = b.bruitVent;
    const float perte = b.perte, gainEntree = b.gainEntree, decalageJet = b.decalageJet;
    const int chiffLongueur = b.chiffLongueur;
    for (int i = 0; i < n; ++i)
    {
        // The attack coefficient applies while the breath is below its target, the release one
        // otherwise.
        sf = cible + (sf - cible) * (cible > sf ? cA : cR);
        lg *= declinLangue;
        lgL += (lg - lgL) * c3;

        float am = 1.0f;
        if (avecFlutter)
        {
            phF += (1.0f + 0.15f * tirage.flutter[i]) * pasFlutter;
            if (phF > deuxPi)
                phF -= deuxPi;
            am = 1.0f - 0.5f * flutter * (1.0f + std::sin (phF));
        }
        float ch = 0.0f;
        if (chiff > 0)
        {
            // The chiff fades with the square of the time left: halfway through, rel is 0.5 and a
            // quarter remains. The division is reached only while the counter runs.
            const float rel = (float) chiff / (float) chiffLongueur;
            ch = (0.4f + 0.6f * lgL) * ch0 * rel * rel;
            --chiff;
        }
        const float P = borne ((1.0f - lia) * (am + souffleVibrato) * sf * (1.0f + 0.3f * lgL), 0.0f, 1.3f);
        const float turb = tirage.turb[i] * (tau + 0.5f * ch + bruitVent + 0.4f * lia);

        lT += pasTube;
        lJ += pasJet;
        if (! fixe)
        {
            lectureTube.regler (mT, lT);
            lectureJet.regler (mJ, lJ);
        }
        pe = perte * pe + (1.0f - perte) * lectureTube.lire (lTube, mT, wT);
        const float Pu = P < 1.0f ? P : 1.0f;
        float pm = P > 0.00001f ? 0.72f + 0.33f * Pu : 0.0f;
        // Without this ramp the jet would start at 0.72 on the faintest breath. At P = 0.01 it is
        // halved, to about 0.36.
        if (P < 0.02f)
            pm *= P / 0.02f;
        // The jet curve is offset and makes a constant component, which would build up in the loop
        // if it were not taken out here.
        const float yd = bloquerDC (bDC, gainEntree * pe, coefDC);
        pm *= 1.0f + turb;
        wJ = (wJ + 1) & mJ;
        lJet[wJ] = pm - 0.5f * yd;
        // Taking off the curve's value at rest makes a still jet give exactly zero, whatever the
        // offset.
        const float v = courbeJet (lectureJet.lire (lJet, mJ, wJ) + decalage) - decalageJet;
        // Bounds what enters the line, so a loop that grows too strong saturates instead of
        // running away.
        const float q = borne (retourJet * yd + v, -3.0f, 3.0f);
        wT = (wT + 1) & mT;
        lTube[wT] = q;
        b.xs[i] = q;
        b.Ps[i] = P;
        b.chs[i] = ch;
        b.sfs[i] = sf;
    }
    b.wT = wT; b.wJ = wJ;
    b.sf = sf; b.lg = lg; b.lgL = lgL; b.phF = phF; b.pe = pe;
    b.chiff = chiff;
    b.bDC = bDC;
}

void Vent::finishBlock (TubeBlock& b, float* left, float* right) noexcept
{
    // The bell and grit rework whole arrays, so they must be done before outputLoop reads xs and
    // overwrites it with the final samples.
    shapeOutput (b);
    outputLoop (b);
    endBlock (b, left, right);
}

void Vent::shapeOutput (TubeBlock& b) noexcept
{
    if (b.r->cuivre)
        b.cloche.run (b.xs, b.ds, b.qs, b.n);
    if (b.avecGrain)
        grit.shape (b.xs, b.n);
}

void Vent::outputLoop (TubeBlock& b) noexcept
{
    const ReglagesVent& r = *b.r;
    const int n = b.n;
    if (b.avecGrain)
        grit.addNoise (b.xs, b.tirage.grain, n);
    const bool sourdineActive = r.cuivre && r.windMute != 0;
    DC sDC = sortieDC;
    WindEqualisers eq = equalisers;
    KeyClick kc = keyClick;
    BreathNoise bS = souffleBruit;
    PasseBasSVF svf = filtreSortie;
    float entreeFiltre = 0.0f;
    float pic = 0.0f;
    bool emballe = false;
    const WindNoiseDraws& tirage = b.tirage;
    float* const xs = b.xs;
    for (int i = 0; i < n; ++i)
    {
        // The level follows the breath pressure, but 0.15 stays at zero pressure so that the tube
        // can still ring out.
        float x = bloquerDC (sDC, xs[i], coefDC) * (0.85f * b.Ps[i] + 0.15f);
        x = eq.traiter (x, sourdineActive);
        x += bS.next (tirage.souffle[i], b.chs[i] + b.sfs[i]);
        if (kc.remaining() > 0)
            x += kc.next (tirage.clic[i]);
        if (! filtreContourne)
            x = svf.traiter (x);
        else
            entreeFiltre = x;
        const float sortie = x * gainSortie;
        xs[i] = sortie;
        const float a = std::abs (sortie);
        pic = a > pic ? a : pic;
        // Written as a negated comparison so that a NaN counts as runaway too; the peak above
        // would miss it, since a > pic is false for NaN.
        emballe = emballe || ! (a <= 8.0f);
    }
    sortieDC = sDC;
    equalisers = eq;
    keyClick = kc;
    souffleBruit = bS;
    filtreSortie = svf;
    b.pic = pic;
    b.emballe = emballe;
    b.entreeFiltre = entreeFiltre;
}

void Vent::endBlock (TubeBlock& b, float* left, float* right) noexcept
{
    const int n = b.n;
    alea = b.etat;
    bore.ecritureTube = b.wT;
    bore.ecritureJet = b.wJ;
    souffle = b.sf; tongue.langue = b.lg; tongue.langueLissee = b.lgL; phaseFlutter = b.phF; perteEtat = b.pe;
    levres.y1 = b.ly1; levres.y2 = b.ly2;
    bruitLent = b.bl; sortiePrec = b.sp;
    tongue.chiffCompteur = b.chiff;
    boucleDC = b.bDC;
    bell = b.cloche;
    // The open output filter does not run: it is left as it would settle on the last sample, so a
    // cutoff closed mid-note takes over without a step.
    if (filtreContourne)
    {
        filtreSortie.ic1eq = 0.0f;
        filtreSortie.ic2eq = b.entreeFiltre;
    }

    float pic = b.pic;
    // Checked after the state is written back, so the clearing lands on the members and the bad
    // values do not return. The block is dropped, not mixed, and the breath survives if it is
    // finite, letting a held note build up again.
    if (b.emballe || ! std::isfinite (souffle) || ! std::isfinite (perteEtat))
    {
        effacerLignes();
        effacerFiltres();
        if (! std::isfinite (souffle))
            souffle = 0.0f;
        pic = 0.0f;
    }
    else
        for (int i = 0; i < n; ++i)
        {
            left[i] += b.xs[i];
            if (right != nullptr)
                right[i] += b.xs[i];
        }
    crete = pic;
    // Quiet samples count only once the key is up and the breath has died, so a slow attack is not
    // mistaken for the end of the note.
    if (crete < 0.0001f && relache && souffle < 0.001f)
        silence += n;
    else
        silence = 0;
    // Sets the exact target, so the rounding of the per-sample steps does not add up and a steady
    // pitch gives steps of exactly zero.
    longueurTube = longueurCibleTube;
    longueurJet = longueurCibleJet;
}

//==============================================================================
void Vent::demarrer (const ReglagesVent& r, float f, float fd, float p, float t, float v, float fp, int* craquement) noexcept
{
    frequenceDoigtee = fd;
    // Asked before relache, the breath and the lengths change below, so what it reads of them
    // still belongs to the previous note.
    const bool garde = garderaTube();
    relache = false;
    rapportGlisse = 1.0f;
    if (fp > 1.0f)
        reglerGlisse (fp, f, std::max (r.glide, 12.0f), -1.0f, tauxEch, rapportGlisse, pasGlisse);
    else if (r.windScoop > 0.001f)
    {
        const float s = std::fmin (r.windScoop, 1.0f);
        const float profondeur = s * (r.cuivre ? 2.0f : 0.7f);
        rapportGlisse = std::exp2 (-profondeur / 12.0f);
        // The rise in octaves for each 32-sample step. A full brass scoop starts 2 semitones low
        // (ratio 0.891) and takes 150 ms: 7200 samples at 48000 Hz, or 225 steps.
        pasGlisse = (profondeur / 12.0f) * 32.0f / ((100.0f * s + 50.0f) * 0.001f * tauxEch);
    }
    frequence = f;
    pression = p;
    timbre = t;
    velocite = clamp01 (v);
    slur.restart();
    fall.stop();
    vibrato.restart();

    tongue.start (velocite, r.windVel, garde, r.cuivre, tauxEch);
    if (garde)
        slur.retongue (tauxEch);
    bell.flare (velocite, r.windChiff);
    // A tube that is not kept starts empty and without breath, and the marked lengths make the
    // next accorder place it without a ramp.
    if (! garde)
    {
        souffle = 0.0f;
        effacerLignes();
        longueurTube = longueurJet = -1.0f;
    }
    keyClick.trigger (r.windClick, r.cuivre, r.windKind, 0.7f, tauxEch);
    silence = 0;

    if (craquement != nullptr && *craquement != 0)
    {
        // The flag is cleared even when no crack is launched, so it reaches one note at most.
        if (r.cuivre && r.windCrackMode == 1 && r.windCrack > 0.001f)
            craques.lancer (std::fmin (r.windCrack, 1.0f), tauxEch);
        *craquement = 0;
    }
}

void Vent::relacher (const ReglagesVent& r, int* craquement) noexcept
{
    // Nothing is cut here: accorder sees the flag and aims the breath at zero, and the tube dies
    // away with it.
    relache = true;
    fall.start (r.windFall, r.cuivre, tauxEch);
    // The draw is compared before the pointer is tested, so it is taken even when nobody receives
    // the flag.
    if (r.cuivre && r.windCrackMode == 1 && r.windCrack > 0.001f)
        if (std::fmin (r.windCrack, 1.0f) > craques.tirer() && craquement != nullptr)
            *craquement = 1;
}

// Moves to a new pitch without clearing the tube, restarting the vibrato or tonguing, so the sound
// carries over.
void Vent::lier (const ReglagesVent& r, float f, float fd) noexcept
{
    frequenceDoigtee = fd;
    // The glide leaves from the pitch last sounded, with its vibrato or unfinished glide, so the
    // pitch does not jump.
    const float fj = frequenceJouee;
    const bool glisse = f > 1.0f && fj > 1.0f;
    const float B = glisse ? std::abs (12.0f * std::log2 (f / fj)) : 0.0f;
    const float L = clamp01 (r.windSlur);
    // Wider intervals take longer, up to 180 before scaling by L: 7 semitones give 88, or 44 at L
    // = 0.5. The next line lets a longer glide setting win and keeps at least 12.
    const float w = L > 0.001f ? std::fmin (9.0f * B + 25.0f, 180.0f) * L : 0.0f;
    const float duree = std::max (std::max (w, r.glide), 12.0f);
    rapportGlisse = 1.0f;
    reglerGlisse (fj, f, duree, -1.0f, tauxEch, rapportGlisse, pasGlisse);
    frequence = f;
    relache = false;
    fall.stop();
    keyClick.trigger (r.windClick, r.cuivre, r.windKind, 0.5f, tauxEch);
    slur.slur (r.cuivre, L, B, duree, tauxEch, alea);
}
} // namespace Physique
