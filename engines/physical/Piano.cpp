#include "engines/physical/Piano.h"
#include "engines/physical/PianoModeGroups.h"
#include "engines/physical/PianoNotes.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Physique
{
namespace
{

float clampTo (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
float borne01 (float x) noexcept { return clampTo (x, 0.0f, 1.0f); }

using namespace PianoNotes;
} // namespace

void Piano::preparer (float sampleRate) noexcept
{
    tauxEchantillon = sampleRate > 0.0f ? sampleRate : 48000.0f;
    periode = 1.0f / tauxEchantillon;
    swell.prepare (tauxEchantillon);
    caisse.prepare (tauxEchantillon);
    noises.prepare (tauxEchantillon);
    couper();
}

void Piano::couper() noexcept
{
    hammer.lift();
    crete = 0;
    silenceRelache = silence = 0;
    relache = true;
    damper.lift();
    pitch.clear();
    swell.clear();
    output.clear();
    noises.clear();
    modes.nbModes = modes.nbModes4 = 0;
    frequenceEffective = 0;
    cacheFrequence = -1;
    caisse.clear();
    states.clear();
}

void Piano::frapper (const ReglagesPiano& r, int key, float f, float v, float p, float t, bool mono) noexcept
{
    const float rate = tauxEchantillon;
    const float k = (float) key;
    float fp = 0;
    if (mono && silence <= (int) (0.3f * rate) && (! relache || silenceRelache <= (int) (0.05f * rate)))
        fp = frequenceEffective;

    bool garder = false;
    damper.strike();
    noises.cancelReturn();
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
                damper.lift();
            }
            else
                couper();
            return;
        }
        garder = audible;
    }
    relache = false;
    damper.lift();

    pitch.strike (fp, f, r.glide, rate);

    frequence = f;
    cordes.note = k;
    pression = p;
    cordes.longueur = parNote (LONGUEUR, k);
    cordes.masse = parNote (MASSE, k) * 0.001f;

    int& nbCordes = cordes.nbCordes;
    nbCordes = std::clamp (r.cordes, 1, 3);
    if (key < 46)
        nbCordes = std::min (nbCordes, 2);

    const float unaCorda = cordes.unaCorda = borne01 (r.unaCorda);
    hammer.voice (k, r.pianoHard, r.pianoModel == 1, unaCorda);
    float* const gainCorde = cordes.gainCorde;
    gainCorde[0] = gainCorde[1] = gainCorde[2] = 1.0f;
    if (unaCorda > 0.0f && nbCordes >= 2)
        gainCorde[nbCordes - 1] = 1.0f - 0.88f * unaCorda;

    niveau = parNote (NIVEAU, k);
    if (key >= 21 && key <= 108)
        niveau *= std::pow (10.0f, HARMONISATION[(r.pianoBoard == 1 ? 88 : 0) + key - 21] / 20.0f);

    const float pos = r.pianoStrike + (1.0f - r.pianoStrike) * t * r.pianoSlideStrike;
    cordes.pointFrappe = 0.2f * std::pow (4.0f, -borne01 (pos));

    hammer.throwAt (4.5f * std::pow (40.0f, borne01 (r.pianoVel) * (v - 1.0f)));

    noises.strike (key, v, r.pianoThump, r.gain, niveau);

    excitationCaisse = key < 78 ? 0.02f : 0.02f * (1.0f - 0.9f * std::min (1.0f, (k - 78.0f) / 16.0f));
    output.strike (k, r.gain, rate);
    accent.strike (k);
    cordes.dispersion = key <= 59 ? 0.004f * std::exp2 (-(k - 21.0f) / 20.0f) : 0.0f;
    cordes.avecDispersion = cordes.dispersion > 0.0f;

    // A strike sets every mode moving again.
    states.revive (garder);
    cacheFrequence = -1;
    accorder (r, true);
    silenceRelache = silence = 0;
}

float Piano::accorder (const ReglagesPiano& r, bool debut) noexcept
{
    const float rate = tauxEchantillon;
    const float sB = 2.0f * borne01 (r.pianoStiff);
    const int modele = r.pianoModel == 1 ? 1 : 0;
    const float note = cordes.note;
    const float fe = pitch.next (r, frequence, note, modele, sB, debut, rate);
    frequenceEffective = fe;

    const float sw = swell.follow (r, pression, debut);

    const float w = damper.loss (r, debut, rate);

    const float Lv = parNote (modele == 1 ? STW_LENTES : LENTES, note);
    const int S = cordes.nbCordes;

    const bool structure = debut || modes.partielsParCorde == 0 || r.pianoUnison != cacheUnisson || r.pianoStiff != cacheRaideur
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
    const bool enPlace = redecay && ! retune && states.packed();
    if (redecay && ! enPlace)
        states.scatter();
    if (retune)
    {
        cacheFrequence = fe;
        cacheUnisson = r.pianoUnison;
        cacheRaideur = r.pianoStiff;
        cacheModele = modele;
        partials.retuned();
        const float B = parNote (INHARM, note) * sB;
        if (structure)
        {
            const int efface = partials.layOut (cordes, r.pianoUnison, fe, B, Lv, debut, rate, modes);
            states.clearModes (modes.nbModes, efface);
        }
        if (partials.tune (cordes, fe / std::sqrt (1.0f + B), rate, periode, modes))
            states.clearSilentModes (modes);
    }
    if (redecay)
    {
        partials.damp (cordes, r.pianoDecay, r.pianoTone, sw, w, modele, periode, states, modes);
        // Only the hammer's contact reads it: it is summed again when the hammer next pushes.
        admittanceUpToDate = false;
        if (enPlace)
            states.retakeRotations (modes);
        else
            states.gather (modes);
    }

    // Placement, level and the pressure low-pass follow every call, retuned or not.
    output.follow (r, note, modele, S, niveau, Lv, cordes.unaCorda, pression, fe, rate);
    return fe;
}

float Piano::getRotation (int i) const noexcept
{
    return std::sqrt (modes.rotCos[i] * modes.rotCos[i] + modes.rotSin[i] * modes.rotSin[i]);
}


template <bool dispersion>
void Piano::cordesBloc (const float* Fe, int n, bool force, v4* aL, v4* aR) noexcept
{
    auto& q = states.packet();
    const Groupes p { q.re, q.im, q.gf, q.rc, q.rs, q.gc, q.dc, q.gs, q.ds };
    const int groupes = states.live4() / 4;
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

void Piano::rendreBloc (const ReglagesPiano&, float* gauche, float* droite, int n) noexcept
{
    n = std::clamp (n, 0, 32);
    const int S = cordes.nbCordes;
    const float T = periode, rate = tauxEchantillon;
    const float invS = 1.0f / (float) S;
    const int limiteContact = (int) (0.03f * rate);
    const float gainTotal = output.level() * swell.gain();
    float pic = 0;
    const int N4 = states.live4();
    // With the hammer away for the whole block the strings' forces are known beforehand (only
    // the accent of the last force), so the modes run the block group by group.
    const bool libres = ! hammer.touching();
    // What stays at rest for the whole block when it starts at rest: the smoothed hammer force
    // (zero stays zero without the hammer) and the key-up noises (only a release starts them).
    const bool forceAuRepos = libres && noises.forceResting();
    const bool lacherAuRepos = noises.keyUpResting();
    // The knock's envelopes only fall until the next strike.
    const bool chocAuRepos = noises.knockResting();
    alignas (16) v4 blocL[32], blocR[32];
    alignas (16) float sommesL[32], sommesR[32];
    if (libres)
    {
        float forces[32] {};
        bool force = false;
        if (! accent.resting())
            for (int j = 0; j < n; ++j)
            {
                forces[j] = accent.next (0.0f);
                force = force || forces[j] != 0.0f;
            }
        if (cordes.avecDispersion)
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
    PianoOutputStage::Block etage (output);
    // The knock's three filters and the key-up noises' two go side by side for the block.
    PianoNoises::Block bloc (noises, ! chocAuRepos, ! lacherAuRepos);
    // A sample's strings' output through the nonlinearity and the low-pass, into tampon.
    const auto sortie = [&] (float L, float R, int j) noexcept __attribute__ ((always_inline))
    {
        etage.step (L, R, tampon[0][j], tampon[1][j]);
    };
    // A sample's smoothed hammer force, knock and key-up noises (Fs: the force on each string),
    // into excitation and bruits. The three flags (a bool, or std::bool_constant where the
    // block's loop is built for one case) say which of them move.
    const auto bruitsDe = [&] (float Fs, int j, auto force, auto choc, auto lacher) noexcept __attribute__ ((always_inline))
    {
        float extra, rel;
        bloc.step (Fs, S, force, choc, lacher, extra, rel);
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
            const float extra = noises.restingKnock(), rel = 0;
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
            float Fs = 0;
            if (hammer.touching())
            {
                v4 acc {};
                const auto& q = states.packet();
                const v4* fm = reinterpret_cast<const v4*> (q.fm);
                const v4* re = reinterpret_cast<const v4*> (q.re);
                const v4* im = reinterpret_cast<const v4*> (q.im);
                const v4* rc = reinterpret_cast<const v4*> (q.rc);
                const v4* rs = reinterpret_cast<const v4*> (q.rs);
                for (int i = 0; i < N4 / 4; ++i)
                    acc += fm[i] * (re[i] * rs[i] + im[i] * rc[i]);
                const float u = invS * (acc[0] + acc[1] + acc[2] + acc[3]);
                if (! admittanceUpToDate)
                {
                    admittance = PianoPartials::admittance (cordes, modes);
                    admittanceUpToDate = true;
                }
                Fs = hammer.push (u, T, admittance, limiteContact) * invS;
            }
            v4 aL {}, aR {};
            const float Fe = accent.next (Fs);
            if (cordes.avecDispersion)
                cordesBloc<true> (&Fe, 1, Fe != 0.0f, &aL, &aR);
            else
                cordesBloc<false> (&Fe, 1, Fe != 0.0f, &aL, &aR);
            sortie ((aL[0] + aL[1] + aL[2] + aL[3]) * gainTotal, (aR[0] + aR[1] + aR[2] + aR[3]) * gainTotal, j);
            bruitsDe (Fs, j, ! forceAuRepos, ! chocAuRepos, ! lacherAuRepos);
        }

    etage.end();
    bloc.end();

    float corps[32] {};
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
        hammer.lift();
        output.clear();
        states.silence();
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
            ajouter (gauche, tampon[0], output.left());
            ajouter (droite, tampon[1], output.right());
        }
        else
            for (int j = 0; j < n; ++j)
                gauche[j] += 0.5f * (output.left() * tampon[0][j] + output.right() * tampon[1][j]);
    }
    crete = pic;
    if (! hammer.touching() && accent.resting())
        restBelowFloor();
    // A released key counts as silent once its output is below -100 dB: 50 ms of that ends its
    // voice.
    if (pic < 1.0e-5f && relache && noises.keyUpResting())
        silenceRelache += n;
    else
        silenceRelache = 0;
    if (pic < 2.0e-6f && ! hammer.touching())
        silence += n;
    else
        silence = 0;
}

void Piano::relacher (const ReglagesPiano& r, float rv) noexcept
{
    const float k = cordes.note;
    relache = true;
    const float v = rv > 0.0f ? std::min (1.0f, rv) : 0.5f;
    const float d = v - 0.5f;
    const bool etouffe = damper.release (k, d);
    float niveauLacher = std::exp2 (2.0f * d) * r.pianoKeyOff * niveau * (0.3f + 0.7f * borne01 ((57.0f - k) / 6.0f)) * (etouffe ? 1.0f : 0.3f);
    if (r.pedaleForte > 0.0f)
        niveauLacher *= 0.35f + 0.65f * (1.0f - std::min (1.0f, r.pedaleForte));
    noises.release (niveauLacher, d);
}

void Piano::glisser (const ReglagesPiano& r, float f) noexcept
{
    pitch.glide (frequenceEffective, f, r.glide, tauxEchantillon);
    frequence = f;
    relache = false;
    damper.lift();
}

void Piano::restBelowFloor() noexcept
{
    if (! (restFloor > 0.0f))
        return;
    // A mode with no force on it only decays, so once its share of the output (at the loudest the
    // pressure swell allows) is below the floor it stays there: it is dropped for the note.
    const float gainMax = output.level() * 2.5f;
    if (states.packed() && gainMax > 0.0f)
    {
        const float s = restFloor / gainMax;
        states.dropBelow (s * s);
    }
    // The smoothed hammer force feeding the knock and the case runs on after the hammer has left:
    // far below the floor it stops, and so do the case resonances once nothing feeds them.
    const bool muets = noises.settle (restFloor);
    if (caisse.resting() || ! muets)
        return;
    // The case rings longest of all, and only between 28 and 120 Hz, where hearing needs some
    // 30 dB more than in the middle: it stops 40 dB above the mode floor (-80 dB at the default).
    if (caisse.level() < 100.0f * restFloor)
        caisse.rest();
}
} // namespace Physique
