/*
 * Renders active brass voices in groups of up to four, one voice per lane of a four-float vector.
 * The synth cuts each sub-block into pieces of at most 32 samples; a piece goes through accorder,
 * startBlock, the tube loop, shapeOutput, the output stages and endBlock, in that order. The two
 * side-by-side functions gather blocks and filter states into lanes, run the one-voice arithmetic
 * on whole vectors, then scatter the results back to each voice. What passes from one step to the
 * next lives in the TubeBlock, and what lasts between pieces lives in the Vent.
 */
#include "engines/physical/BrassVoicesSideBySide.h"
#include "engines/physical/BrassTubeStep.h"
#include "engines/physical/PhysiqueVoice.h"
#include <algorithm>
#include <cstring>

namespace Physique
{
namespace
{
/** Every field of `wide` (a struct of v4 fields) from four structs of floats, lane l from ones[l]. */
template <typename Wide, typename One>
void fillLanes (Wide& wide, const One* const* ones) noexcept
{
    // The copies below treat a One as a plain array of floats and a Wide as the same array of v4,
    // so both need the same fields in the same order with no padding. This stops a build where the
    // sizes drift apart.
    static_assert (sizeof (Wide) == 4 * sizeof (One) && sizeof (One) % sizeof (float) == 0);
    constexpr int fields = (int) (sizeof (One) / sizeof (float));
    float source[4][fields];
    v4 cible[fields];
    for (int l = 0; l < 4; ++l)
        std::memcpy (source[l], ones[l], sizeof (One));
    for (int f = 0; f < fields; ++f)
        cible[f] = v4 { source[0][f], source[1][f], source[2][f], source[3][f] };
    std::memcpy (&wide, cible, sizeof (Wide));
}

/** Lane l of every field of `wide` into ones[l], for the first `count` lanes. */
template <typename Wide, typename One>
void readLanes (const Wide& wide, One* const* ones, int count) noexcept
{
    constexpr int fields = (int) (sizeof (One) / sizeof (float));
    v4 source[fields];
    float cible[fields];
    std::memcpy (source, &wide, sizeof (Wide));
    // Entries of ones from count on are left untouched, so lanes that only repeat lane 0 cannot
    // overwrite anything.
    for (int l = 0; l < count; ++l)
    {
        for (int f = 0; f < fields; ++f)
            cible[f] = source[f][l];
        std::memcpy (ones[l], cible, sizeof (One));
    }
}

/** Samples [0, n) of four arrays (each readable to the next multiple of four) side by side:
    out[i] holds sample i of sources[0] ... sources[3]; out runs to the multiple of four. */
void colonnes (v4* out, const float* const* sources, int n) noexcept
{
    // Works on four samples at a time: each load takes four samples of one source, and the
    // transposition turns them into four vectors of one sample each. With n = 6 it reads samples 0
    // to 7, hence the need for readable room past n.
    for (int i = 0; i < n; i += 4)
    {
        v4 a, b, c, d;
        std::memcpy (&a, sources[0] + i, sizeof (v4));
        std::memcpy (&b, sources[1] + i, sizeof (v4));
        std::memcpy (&c, sources[2] + i, sizeof (v4));
        std::memcpy (&d, sources[3] + i, sizeof (v4));
        transposer (a, b, c, d);
        out[i] = a; out[i + 1] = b; out[i + 2] = c; out[i + 3] = d;
    }
}

/** The inverse of colonnes: lane l of in[i] into cibles[l][i], up to the multiple of four past n
    (each target is that long; a lane without a voice writes to a spare array). */
void lignes (float* const* cibles, const v4* in, int n) noexcept
{
    for (int i = 0; i < n; i += 4)
    {
        v4 a = in[i], b = in[i + 1], c = in[i + 2], d = in[i + 3];
        transposer (a, b, c, d);
        std::memcpy (cibles[0] + i, &a, sizeof (v4));
        std::memcpy (cibles[1] + i, &b, sizeof (v4));
        std::memcpy (cibles[2] + i, &c, sizeof (v4));
        std::memcpy (cibles[3] + i, &d, sizeof (v4));
    }
}

/** Zeroes out[n, multiple of four past n). */
void padToFour (v4* out, int n) noexcept
{
    // lignes reads whole groups of four, so without this it would copy uninitialised vectors into
    // the blocks. For n = 6 it zeroes entries 6 and 7; for n = 8 it does nothing.
    for (int i = n; (i & 3) != 0; ++i)
        out[i] = v4 {};
}
} // namespace

void brassLoopsSideBySide (Vent* const* models, Vent::TubeBlock* const* blocks, int count) noexcept
{
    using BrassOps::v4i;
    // Lane 0 is read whatever count is, so blocks[0] and models[0] must exist. The length comes
    // from blocks[0] alone and must not exceed 32, the size of the local arrays.
    count = std::clamp (count, 1, 4);
    const int n = blocks[0]->n;
    BrassInputs<v4> k;
    BrassState<v4> e;
    v4i chiff {};
    alignas (16) v4 turb[32], slow[32];
    float* ligne[4];
    v4i masque, ecriture, decalage;
    v4 longueur, pas, c0, c1, c2, c3;
    // Stays true only while every lane's tube length is fixed for the block; one moving lane makes
    // the loop recompute the reading weights of all four.
    bool fixe = true;
    // Lanes past count repeat lane 0's values; their results are left unread.
    BrassInputs<float> kf[4];
    BrassState<float> ef[4];
    const BrassInputs<float>* kp[4];
    const BrassState<float>* ep[4];
    const float* turbSources[4];
    const float* slowSources[4];
    for (int l = 0; l < 4; ++l)
    {
        const int s = l < count ? l : 0;
        const Vent::TubeBlock& b = *blocks[s];
        // True just for the lanes that hold a voice. The others point at lane 0's scalars through
        // kp and ep, so their own kf and ef are never filled or read.
        if (s == l)
        {
            kf[l].fill (*models[l], b);
            ef[l].charger (b);
        }
        kp[l] = &kf[s];
        ep[l] = &ef[s];
        chiff[l] = b.chiff;
        turbSources[l] = b.tirage.turb;
        slowSources[l] = b.tirage.lent;
        ligne[l] = b.lTube;
        masque[l] = b.mT;
        ecriture[l] = b.wT;
        longueur[l] = b.lT;
        pas[l] = b.pasTube;
        decalage[l] = b.lectureTube.i;
        c0[l] = b.lectureTube.c0;
        c1[l] = b.lectureTube.c1;
        c2[l] = b.lectureTube.c2;
        c3[l] = b.lectureTube.c3;
        fixe = fixe && b.fixe;
    }
    fillLanes (k, kp);
    fillLanes (e, ep);
    colonnes (turb, turbSources, n);
    colonnes (slow, slowSources, n);

    alignas (16) v4 Ps[32], chs[32], qs[32], xs[32], ds[32], sfs[32];
    const v4 one { 1.0f, 1.0f, 1.0f, 1.0f };
    for (int i = 0; i < n; ++i)
    {
        if (! fixe)
        {
            // LectureLagrange::regler lane by lane; a lane whose length holds still steps by 0
            // and gets the weights it had.
            longueur += pas;
            // The length is held between 1 and mask - 4. Below 1 the newest tap would run ahead of
            // the last sample written; the upper bound keeps the oldest tap from wrapping onto new
            // samples. A mask of 1023 gives a ceiling of 1019.
            const v4 ceiling = __builtin_convertvector (masque - 4, v4);
            const v4 r = BrassOps::choisir (longueur >= one, BrassOps::choisir (longueur <= ceiling, longueur, ceiling), one);
            decalage = __builtin_convertvector (r, v4i);
            // The fractional part of the length, from 0 up to but not including 1, sets the four
            // cubic weights. At d = 0, c1 is 1 and the others are 0, so one sample is read
            // exactly. At d = 0.5, c1 is 0.5625, c2 is -0.5625, and c0 and c3 are -0.0625; the sum
            // below subtracts c2, so the weights add up to 1.
            const v4 d = r - __builtin_convertvector (decalage, v4);
            const v4 dm1 = d - 1.0f, dm2 = d - 2.0f, dp1 = d + 1.0f;
            c0 = -d * dm1 * dm2 * (1.0f / 6.0f);
            c1 = dp1 * dm1 * dm2 * 0.5f;
            c2 = dp1 * d * dm2 * 0.5f;
            c3 = dp1 * d * dm1 * (1.0f / 6.0f);
        }
        // LectureLagrange::lire lane by lane: each lane's four taps, oldest first, are one load
        // where they do not wrap round the line.
        const v4i debut = (ecriture - (decalage + 2)) & masque;
        v4 prises[4];
        for (int l = 0; l < 4; ++l)
        {
            const float* const lg = ligne[l];
            const int m = masque[l], p = debut[l];
            // Four consecutive floats fit when p + 3 does not pass the mask. With a mask of 1023,
            // p = 1020 is the last start that loads in one go; p = 1021 takes its fourth tap from
            // index 0.
            if (p <= m - 3)
                std::memcpy (&prises[l], lg + p, sizeof (v4));
            else
                prises[l] = v4 { lg[p], lg[(p + 1) & m], lg[(p + 2) & m], lg[(p + 3) & m] };
        }
        // Before this each vector holds one lane's four taps; after it each holds one tap across
        // the four lanes, which the weighted sum needs.
        transposer (prises[0], prises[1], prises[2], prises[3]);
        const v4 tubeRead = c0 * prises[3] + c1 * prises[2] - c2 * prises[1] + c3 * prises[0];
        brassStep (k, e, chiff, one, tubeRead, turb[i], slow[i], Ps[i], chs[i], qs[i], xs[i], ds[i]);
        // Taken from the state after the step, so it belongs to the same sample as the other
        // outputs.
        sfs[i] = e.sf;
        // The index moves before the store, so this sample lands in the slot after the last one,
        // and the next read sees it as the newest. Reading must come before this, or the delay
        // would be one sample off.
        ecriture = (ecriture + 1) & masque;
        for (int l = 0; l < count; ++l)
            ligne[l][ecriture[l]] = qs[i][l];
    }

    for (v4* a : { Ps, chs, qs, xs, ds, sfs })
        padToFour (a, n);
    float* cibles[6][4];
    BrassState<float>* laneStates[4];
    // Lanes without a voice all write here. lignes needs four valid targets, and what ends up in
    // this array is not used.
    alignas (16) float spare[32];
    for (int l = 0; l < 4; ++l)
    {
        Vent::TubeBlock& b = *blocks[l < count ? l : 0];
        float* const c[6] = { b.Ps, b.chs, b.qs, b.xs, b.ds, b.sfs };
        for (int a = 0; a < 6; ++a)
            cibles[a][l] = l < count ? c[a] : spare;
        laneStates[l] = &ef[l];
    }
    lignes (cibles[0], Ps, n);
    lignes (cibles[1], chs, n);
    lignes (cibles[2], qs, n);
    lignes (cibles[3], xs, n);
    lignes (cibles[4], ds, n);
    lignes (cibles[5], sfs, n);
    // The float states come back through the scalar copies, then rendre hands them to each block.
    // chiff and the write index are integers kept outside BrassState, so they are stored
    // separately.
    readLanes (e, laneStates, count);
    for (int l = 0; l < count; ++l)
    {
        Vent::TubeBlock& b = *blocks[l];
        ef[l].rendre (b);
        b.chiff = chiff[l];
        b.wT = ecriture[l];
    }
}
namespace
{
/** What the output stages read and carry over a block (every field a T, so that four voices'
    values pack lane by lane): the grit's noise band, the DC blocker, the kind's two equalisers,
    the breath noise's band, the output filter and the output gain. */
template <typename T>
struct OutputStages
{
    // Each field must stay a T, since fillLanes and readLanes move the whole struct as an array of
    // floats. Coefficients and states sit together, but storeStages writes back just the states.
    T grain, gb0, ga1, ga2, gx1, gx2, gy1, gy2;
    T coefDC, dx1, dy1;
    T e1b0, e1b1, e1b2, e1a1, e1a2, e1x1, e1x2, e1y1, e1y2;
    T e2b0, e2b1, e2b2, e2a1, e2a2, e2x1, e2x2, e2y1, e2y2;
    T sb0, sa1, sa2, sx1, sx2, sy1, sy2, niveau;
    T fa1, fa2, fa3, fic1, fic2, gain;
};

OutputStages<float> readStages (Vent& v) noexcept
{
    OutputStages<float> t;
    const PeakBandPass& g = v.grit.noiseBand();
    t.grain = v.grit.amount(); t.gb0 = g.b0; t.ga1 = g.a1; t.ga2 = g.a2; t.gx1 = g.x1; t.gx2 = g.x2; t.gy1 = g.y1; t.gy2 = g.y2;
    t.coefDC = v.coefDC; t.dx1 = v.sortieDC.x1; t.dy1 = v.sortieDC.y1;
    const Biquad& e1 = v.equalisers.kindFilter (0);
    const Biquad& e2 = v.equalisers.kindFilter (1);
    t.e1b0 = e1.b0; t.e1b1 = e1.b1; t.e1b2 = e1.b2; t.e1a1 = e1.a1; t.e1a2 = e1.a2; t.e1x1 = e1.x1; t.e1x2 = e1.x2; t.e1y1 = e1.y1; t.e1y2 = e1.y2;
    t.e2b0 = e2.b0; t.e2b1 = e2.b1; t.e2b2 = e2.b2; t.e2a1 = e2.a1; t.e2a2 = e2.a2; t.e2x1 = e2.x1; t.e2x2 = e2.x2; t.e2y1 = e2.y1; t.e2y2 = e2.y2;
    const PeakBandPass& s = v.souffleBruit.band();
    t.sb0 = s.b0; t.sa1 = s.a1; t.sa2 = s.a2; t.sx1 = s.x1; t.sx2 = s.x2; t.sy1 = s.y1; t.sy2 = s.y2; t.niveau = v.souffleBruit.level();
    t.fa1 = v.filtreSortie.a1; t.fa2 = v.filtreSortie.a2; t.fa3 = v.filtreSortie.a3; t.fic1 = v.filtreSortie.ic1eq; t.fic2 = v.filtreSortie.ic2eq;
    t.gain = v.gainSortie;
    return t;
}

/** The states of t back into v (the grit's band only where the grit runs). */
void storeStages (Vent& v, const OutputStages<float>& t, bool avecGrain) noexcept
{
    // When another lane has grit, this lane's copy of the band still advances on silent draws.
    // Storing it would change the state of a voice whose grit did not run.
    if (avecGrain)
    {
        PeakBandPass& g = v.grit.noiseBand();
        g.x1 = t.gx1; g.x2 = t.gx2; g.y1 = t.gy1; g.y2 = t.gy2;
    }
    v.sortieDC.x1 = t.dx1; v.sortieDC.y1 = t.dy1;
    Biquad& e1 = v.equalisers.kindFilter (0);
    Biquad& e2 = v.equalisers.kindFilter (1);
    e1.x1 = t.e1x1; e1.x2 = t.e1x2; e1.y1 = t.e1y1; e1.y2 = t.e1y2;
    e2.x1 = t.e2x1; e2.x2 = t.e2x2; e2.y1 = t.e2y1; e2.y2 = t.e2y2;
    PeakBandPass& s = v.souffleBruit.band();
    s.x1 = t.sx1; s.x2 = t.sx2; s.y1 = t.sy1; s.y2 = t.sy2;
    v.filtreSortie.ic1eq = t.fic1; v.filtreSortie.ic2eq = t.fic2;
}

v4 absoluteValue (v4 x) noexcept
{
    // Clearing the sign bit gives the magnitude without a branch: -0.5 becomes 0.5, and a NaN
    // stays a NaN, which the runaway test relies on.
    return (v4) ((BrassOps::v4i) x & BrassOps::v4i { 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff });
}
} // namespace

void outputsSideBySide (Vent* const* models, Vent::TubeBlock* const* blocks, int count) noexcept
{
    using BrassOps::v4i;
    count = std::clamp (count, 1, 4);
    const int n = blocks[0]->n;
    OutputStages<v4> t;
    alignas (16) v4 xs[32], Ps[32], breaths[32], chs[32], breathDraws[32], gritDraws[32];
    // Stands in for the grit draws of lanes without grit, so that colonnes has 32 readable floats
    // for each lane.
    alignas (16) static constexpr float noGrit[32] {};
    v4i avecGrain {}, bypassed {};
    bool grit = false, filtre = false;
    OutputStages<float> u[4];
    const OutputStages<float>* up[4];
    const float* sources[6][4];
    for (int l = 0; l < 4; ++l)
    {
        const int s = l < count ? l : 0;
        const Vent::TubeBlock& b = *blocks[s];
        if (s == l)
            u[l] = readStages (*models[l]);
        up[l] = &u[s];
        const bool g = b.avecGrain && l < count;
        // choisir picks by mask, so a true lane is -1, all bits set, and a false one is 0.
        avecGrain[l] = g ? -1 : 0;
        bypassed[l] = models[s]->filtreContourne ? -1 : 0;
        grit = grit || g;
        filtre = filtre || ! models[s]->filtreContourne;
        const float* const c[6] = { b.xs, b.Ps, b.chs, b.sfs, b.tirage.souffle, g ? b.tirage.grain : noGrit };
        for (int a = 0; a < 6; ++a)
            sources[a][l] = c[a];
    }
    fillLanes (t, up);
    colonnes (xs, sources[0], n);
    colonnes (Ps, sources[1], n);
    colonnes (chs, sources[2], n);
    colonnes (breaths, sources[3], n);
    colonnes (breathDraws, sources[4], n);
    colonnes (gritDraws, sources[5], n);
    for (int i = 0; i < n; ++i)
        breaths[i] = chs[i] + breaths[i];

    // Each stage as its one-voice form writes it (WindGrit::addNoise, the DC blocker,
    // Biquad::process, PeakBandPass::process, BreathNoise::next, PasseBasSVF::traiter).
    v4 pic {}, entree {};
    v4i emballe {};
    for (int i = 0; i < n; ++i)
    {
        v4 x = xs[i];
        // One test per sample for the group: the band is worked out if any lane has grit, and
        // choisir then leaves the other lanes' samples as they were.
        if (grit)
        {
            const v4 y = t.gb0 * (gritDraws[i] - t.gx2) - t.ga1 * t.gy1 - t.ga2 * t.gy2;
            // The older sample must take the newer one's value before that is overwritten. The
            // same order holds for each filter's history below.
            t.gx2 = t.gx1; t.gx1 = gritDraws[i];
            t.gy2 = t.gy1; t.gy1 = y;
            // The noise is scaled by the signal's own magnitude, so it vanishes where the signal
            // crosses zero. With x = 0.5, y = 0.2 and grain = 1 the result is 0.5 + 0.2 * 0.6 *
            // 0.5 = 0.56.
            x = BrassOps::choisir (avecGrain, x + y * 0.6f * t.grain * absoluteValue (x), x);
        }
        // A steady input cancels in x minus its previous value, leaving just the fed-back output,
        // scaled by coefDC at each sample.
        const v4 dc = x - t.dx1 + t.coefDC * t.dy1;
        t.dx1 = x;
        t.dy1 = dc;
        // The level follows Ps but keeps a floor: 0.15 of the signal at Ps = 0, all of it at Ps =
        // 1.
        x = dc * (0.85f * Ps[i] + 0.15f);
        const v4 y1 = t.e1b0 * x + t.e1b1 * t.e1x1 + t.e1b2 * t.e1x2 - t.e1a1 * t.e1y1 - t.e1a2 * t.e1y2;
        t.e1x2 = t.e1x1; t.e1x1 = x;
        t.e1y2 = t.e1y1; t.e1y1 = y1;
        const v4 y2 = t.e2b0 * y1 + t.e2b1 * t.e2x1 + t.e2b2 * t.e2x2 - t.e2a1 * t.e2y1 - t.e2a2 * t.e2y2;
        t.e2x2 = t.e2x1; t.e2x1 = y1;
        t.e2y2 = t.e2y1; t.e2y1 = y2;
        const v4 bandOut = t.sb0 * (breathDraws[i] - t.sx2) - t.sa1 * t.sy1 - t.sa2 * t.sy2;
        t.sx2 = t.sx1; t.sx1 = breathDraws[i];
        t.sy2 = t.sy1; t.sy1 = bandOut;
        // The breath noise joins after the two equalisers, so they do not colour it, but ahead of
        // the output filter and the gain, which do act on it.
        x = y2 + bandOut * breaths[i] * t.niveau;
        if (filtre)
        {
            const v4 s3 = x - t.fic2;
            const v4 s1 = t.fa1 * t.fic1 + t.fa2 * s3;
            const v4 s2 = t.fic2 + t.fa2 * t.fic1 + t.fa3 * s3;
            // s1 and s2 are the values at the middle of the step; twice each less the old state
            // gives the state for the next sample. Both must be computed from the old states
            // first.
            t.fic1 = 2.0f * s1 - t.fic1;
            t.fic2 = 2.0f * s2 - t.fic2;
            // After the loop this holds the last sample before the filter, which becomes
            // entreeFiltre for the voices that bypass it.
            entree = x;
            x = BrassOps::choisir (bypassed, x, s2);
        }
        else
            entree = x;
        const v4 sortie = x * t.gain;
        xs[i] = sortie;
        const v4 a = absoluteValue (sortie);
        pic = BrassOps::choisir (a > pic, a, pic);
        // Written as "not at most 8" so that a NaN, which fails any comparison, is flagged along
        // with values such as 8.5. Once set, a lane's flag stays set for the block.
        emballe |= ~(a <= 8.0f);
    }

    padToFour (xs, n);
    float* cibles[4];
    OutputStages<float>* laneStages[4];
    alignas (16) float spare[32];
    for (int l = 0; l < 4; ++l)
    {
        cibles[l] = l < count ? blocks[l]->xs : spare;
        laneStages[l] = &u[l];
    }
    // The shaped samples replace the input in each block's own xs. That is possible because the
    // inputs were copied into lanes before the loop.
    lignes (cibles, xs, n);
    readLanes (t, laneStages, count);
    for (int l = 0; l < count; ++l)
    {
        Vent::TubeBlock& b = *blocks[l];
        storeStages (*models[l], u[l], b.avecGrain);
        b.pic = pic[l];
        b.emballe = emballe[l] != 0;
        b.entreeFiltre = models[l]->filtreContourne ? entree[l] : 0.0f;
    }
}
} // namespace Physique

//==============================================================================
void PhysiqueSynth::renderNextSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    const juce::ScopedLock sl (voicesLock);
    PhysiqueVoice* groupe[4];
    int activeCount = 0;
    // Nothing to render or no channel to write to goes to the base class, as does the switch being
    // off.
    bool together = sideBySide && numSamples > 0 && buffer.getNumChannels() > 0;
    for (auto* v : voices)
    {
        if (! v->isActive())
            continue;
        ++activeCount;
        // Every voice of the engine plays one model: a voice that cannot join (a voice fading
        // out after being taken) sends the whole sub-block voice by voice.
        together = together && ! isStealFading (v) && static_cast<PhysiqueVoice*> (v)->brassSideBySide();
    }
    // A single active voice has nothing to share lanes with, so the base class renders it.
    if (! together || activeCount < 2)
    {
        MonoLegatoSynth::renderNextSubBlock (buffer, startSample, numSamples);
        return;
    }

    float* g = buffer.getWritePointer (0, startSample);
    float* d = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1, startSample) : nullptr;
    // One block per lane, filled again for each piece and each group, so nothing here carries over
    // from one piece to the next.
    Physique::Vent::TubeBlock tubeBlocks[4];
    const auto renderGroup = [&] (int nombre)
    {
        Physique::Vent* modeles[4];
        for (int m = 0; m < nombre; ++m)
            modeles[m] = &groupe[m]->startBrass (numSamples);
        // The voices' blocks of at most 32 samples, each voice's tube loop beside the others';
        // each adds its samples in voice order, as voice after voice would.
        for (int pos = 0; pos < numSamples;)
        {
            // The side-by-side functions hold 32 samples at most. A sub-block of 70 samples is cut
            // into 32, 32 and 6.
            const int k = std::min (32, numSamples - pos);
            Physique::Vent* sideVoices[4];
            Physique::Vent::TubeBlock* sideBlocks[4];
            int sideCount = 0;
            bool rendered[4] {};
            for (int m = 0; m < nombre; ++m)
            {
                Physique::Vent& v = *modeles[m];
                const Physique::ReglagesVent& r = groupe[m]->brassSettings();
                v.accorder (r);
                // Tested after accorder. A voice skipped here has no valid block for this piece,
                // and rendered keeps the later passes away from it.
                if (v.bore.empty())
                    continue;
                rendered[m] = true;
                v.startBlock (r, tubeBlocks[m], k);
                // A fluttering block runs its own loop at once, because brassLoopsSideBySide takes
                // none. The rest are packed without gaps: if voice 1 of three flutters, voices 0
                // and 2 take lanes 0 and 1.
                if (tubeBlocks[m].avecFlutter)
                    v.tubeLoop (tubeBlocks[m]);
                else
                {
                    sideVoices[sideCount] = &v;
                    sideBlocks[sideCount++] = &tubeBlocks[m];
                }
            }
            if (sideCount == 1)
                sideVoices[0]->tubeLoop (*sideBlocks[0]);
            else if (sideCount > 1)
                Physique::brassLoopsSideBySide (sideVoices, sideBlocks, sideCount);
            // The lanes are chosen afresh for the output stages, so a voice that ran its tube loop
            // alone can still join here. shapeOutput comes before the choice and before either
            // form of the output loop.
            sideCount = 0;
            for (int m = 0; m < nombre; ++m)
                if (rendered[m])
                {
                    modeles[m]->shapeOutput (tubeBlocks[m]);
                    if (modeles[m]->outputSideBySide (tubeBlocks[m]))
                    {
                        sideVoices[sideCount] = modeles[m];
                        sideBlocks[sideCount++] = &tubeBlocks[m];
                    }
                    else
                        modeles[m]->outputLoop (tubeBlocks[m]);
                }
            if (sideCount == 1)
                sideVoices[0]->outputLoop (*sideBlocks[0]);
            else if (sideCount > 1)
                Physique::outputsSideBySide (sideVoices, sideBlocks, sideCount);
            // A separate last pass, since floating-point sums depend on their order: adding voices
            // as they finish would change the rounding of the mix.
            for (int m = 0; m < nombre; ++m)
                if (rendered[m])
                    modeles[m]->endBlock (tubeBlocks[m], g + pos, d != nullptr ? d + pos : nullptr);
            pos += k;
        }
        for (int m = 0; m < nombre; ++m)
            groupe[m]->finishBrass();
        ++sideBySideGroups;
    };

    int nombre = 0;
    for (auto* v : voices)
    {
        if (! v->isActive())
            continue;
        groupe[nombre++] = static_cast<PhysiqueVoice*> (v);
        // Six active voices make a group of four and one of two; five leave a group of one, which
        // the lambda renders with the one-voice loops.
        if (nombre == 4)
        {
            renderGroup (nombre);
            nombre = 0;
        }
    }
    if (nombre > 0)
        renderGroup (nombre);
}
