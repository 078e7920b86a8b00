/*
 * Renders one voice of the physical engine: a mallet, click, noise and bow excite two resonating
 * objects, whose outputs are weighted, panned, filtered and added to the caller's buffers together
 * with handling noises. demarrer, legato and relacher set the targets and counters of a note;
 * accorder turns them and the settings into pitches, gains and filter designs; rendreBloc then
 * plays samples from that state. accorder advances its clocks by 32 samples a call, so it has to
 * run at that pace, and before the first block, as the gains and panning are set there alone.
 */
#include "engines/physical/Corps.h"
#include "engines/physical/Glisse.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.28318530717958647692f;

float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }

} // namespace

Corps::Corps() noexcept = default;

void Corps::allouer()
{
    objetA.allouer();
    objetB.allouer();
    releaseSound.allocate();
}

// Gives each of the three objects its own repeatable seed from model, voice and object number. The
// products wrap as unsigned 32-bit values, and the final exclusive-or keeps model 0, voice 0,
// object 0 from getting a zero seed.
void Corps::semer (int modele, int voix) noexcept
{
    Objet* objets[3] = { &objetA, &objetB, &releaseSound.objectC };
    for (uint32_t o = 0; o < 3; ++o)
        objets[o]->irregularity.graine =
            ((uint32_t) modele * 0x01000193u + (uint32_t) voix * 0x9E3779B1u + o * 0x85EBCA6Bu) ^ 0x9E3779B9u;
}

void Corps::preparer (float sr)
{
    tauxEch = sr > 0.0f ? sr : 44100.0f;
    // Pole of the DC blocker, with its corner near 20 Hz: about 0.9972 at 44100 Hz.
    poleDC = 1.0f - deuxPi * 20.0f / tauxEch;
    releaseSound.preparer (tauxEch);
    coefPuissance = 1.0f - std::exp (-1.0f / (0.025f * tauxEch));
    reset();
}

void Corps::reset() noexcept
{
    mailletIndex = mailletLongueur = 0;
    mailletAmplitude = 0;
    clicReste = 0;
    bruit.reset();
    bow.reset();
    // A ratio, so its neutral value is 1 where the other states rest at 0. accorder skips the
    // glide step while it is exactly 1.
    glissement = 1;
    pasGlissement = derniereFrequence = niveauSuivi = temps = phaseVibrato = 0;
    finger.reset();
    crissement = frequencePrecedente = logFrequence = grincement = 0;
    handShift.reset();
    keyNoises.reset();
    relacheReste = 0;
    pickup.reset();
    releaseSound.reset();
    for (int c = 0; c < 2; ++c)
        dcEntree[c] = dcSortie[c] = brillance[c] = 0;
    silence = 0;
    relache = false;
    pression = pressionLisse = timbre = 0;
    for (auto* o : { &objetA, &objetB })
    {
        o->effacerSignal();
        o->invaliderCle();
        o->hit.stop();
    }
    for (auto* f : { &frisementA, &frisementB })
    {
        std::fill (f->ligne, f->ligne + 4096, 0.0f);
        f->exces = f->passeBande = f->passeBas = f->enveloppe = 0;
        for (int k = 0; k < 4; ++k)
            f->re[k] = f->im[k] = 0;
    }
}

//==============================================================================
void Corps::accorder (const Reglages& r) noexcept
{
    // The glide ratio moves towards 1 by a fixed number of octaves per call. The clamp at 0 makes
    // it land on exactly 1 instead of swinging past: from -0.1 octave with a step of 0.25, l
    // becomes 0.
    const float sr = tauxEch;
    if (glissement != 1.0f)
    {
        float l = std::log2 (glissement);
        l = l > 0.0f ? std::max (l - pasGlissement, 0.0f) : std::min (l + pasGlissement, 0.0f);
        glissement = std::exp2 (l);
    }
    float f = glissement * frequence;
    temps += 32.0f / sr;
    // Counts down the 25 ms set by relacher and may end below zero, hence the tests for > 0. At
    // 48000 Hz, 1200 samples stay positive for 37 calls.
    if (relacheReste > 0)
        relacheReste -= 32;

    if (r.vibDepth > 0.05f)
    {
        const float rampe = clamp01 ((temps - r.vibDelay) / 0.3f);
        const float vitesse = std::clamp (r.vibRate, 0.1f, 20.0f);
        phaseVibrato += deuxPi * vitesse * 32.0f / sr;
        if (phaseVibrato > deuxPi)
            phaseVibrato -= deuxPi;
        // The depth is in cents: 50 at the crest of the sine multiplies the pitch by about 1.029.
        // As f itself changes, the squeak speed measured below includes the vibrato.
        f *= std::exp2 (std::sin (phaseVibrato) * r.vibDepth * rampe / 1200.0f);
    }

    if (frequencePrecedente > 1.0f && f > 1.0f)
    {
        const float ancien = logFrequence;
        const float logFollow = memoLogFollow (sr, [] (float x) { return 1.0f - std::exp (-32.0f / (0.03f * x)); });
        logFrequence = ancien + (memoLog (f, [] (float x) { return std::log2 (x); }) - ancien) * logFollow;
        float cible = 0.0f;
        if (temps >= 0.06f)
        {
            // Speed of the smoothed pitch in octaves per second. The threshold runs from 0.3 to 6
            // as squeakSpeed goes from 0 to 1; at the lowest one, 1.8 octaves per second give (1.8
            // - 0.3) / 3 = 0.5. The first 60 ms of a note keep the target at 0.
            const float vitesse = std::abs (logFrequence - ancien) * sr / 32.0f;
            const float seuil = 0.3f * memoThreshold (clamp01 (r.squeakSpeed), [] (float x) { return std::pow (20.0f, x); });
            cible = clamp01 ((vitesse - seuil) / 3.0f);
        }
        crissement += (cible - crissement) * (cible > crissement ? 0.5f : 0.15f);
        if (crissement > 0.0001f)
            filtreCrissement.design (crissement * 2500.0f + 1800.0f, 3.0f, sr);
        if (r.squeakType != 0 && r.touchSqueak > 0.0f)
            crissementGlisse.accorder (r.squeakType, crissement, f, 12.0f * logFrequence, sr);
    }
    // The first call of a note seeds the smoothed pitch directly, so the leap from the previous
    // note does not count as a slide. It has to precede the update of frequencePrecedente below.
    if (frequencePrecedente <= 1.0f && f > 1.0f)
        logFrequence = memoLog (f, [] (float x) { return std::log2 (x); });

    handShift.tune (r.squeakType, f, sr);
    // Holds the pitch as sounded, glide and vibrato included, so that the next mono or legato note
    // starts its glide from there.
    frequencePrecedente = derniereFrequence = f;

    float rel = std::max (r.release, 0.02f);
    if (relache)
    {
        if (r.epMagnet > 0.0f)
            rel /= std::min (r.epMagnet, 1.0f) * pickup.amortissement() + 1.0f;
        // For the first 25 ms after release the damper shortens the decay by up to 2^3.4, about
        // 10.6 times: 0.5 s becomes about 0.047 s, with a floor of 0.01 s.
        if (relacheReste > 0 && r.epDampBite > 0.0f)
            rel = std::max (rel * std::exp2 (-3.4f * std::min (r.epDampBite, 1.0f)), 0.01f);
    }

    pickup.accorder (f, sr);
    filtreGrincement.design (650.0f, 2.5f, sr);

    const auto frequenceObjet = [&] (const ReglagesObjet& X)
    {
        float base = f;
        if (X.type == CAPTURE && X.capFixed)
        {
            // A capture of fixed pitch ignores the played note: it takes its key partial's
            // frequency, at least 1 Hz, or 440 Hz when there is no partial to read.
            base = 440.0f;
            if (X.capture != nullptr && X.capture->count > 0)
            {
                base = std::max (X.capture->ratios[X.capture->partielCle (X.capKey)] * X.capture->root, 1.0f);
            }
        }
        // tune counts semitones, fine cents and capSize octaves downwards, so a capture with tune
        // 12 and capSize 1 stays at its base pitch.
        return base * std::exp2 ((X.tune + X.fine / 100.0f) / 12.0f - (X.type == CAPTURE ? X.capSize : 0.0f));
    };
    const float fA = frequenceObjet (r.A), fB = frequenceObjet (r.B);
    frequenceA = fA;
    // The timbre closes part of the gap between the set hit position and 1: hit 0.2, timbre 0.5
    // and timbreHit 1 give 0.6.
    const float hitA = clamp01 (r.A.hit + (1.0f - r.A.hit) * timbre * r.timbreHit);
    const float hitB = clamp01 (r.B.hit + (1.0f - r.B.hit) * timbre * r.timbreHit);

    if (r.A.on)
    {
        // The settings are const, so the magnet's effect on the bar decay goes into a copy. The
        // factor moves from 1 to pickup.bassFactor() as epMagnet goes from 0 to 1.
        ReglagesObjet copie = r.A;
        if (r.epMagnet > 0.0f && r.A.type == TINE)
            copie.epBarDecay *= std::min (r.epMagnet, 1.0f) * (pickup.bassFactor() - 1.0f) + 1.0f;
        objetA.accorder (copie, fA, sr, hitA, rel, relache, &r.B, fB, hitB, r.morph);
        releaseSound.accorder (r, frequenceA, sr, hitA);
    }
    if (r.B.on)
        objetB.accorder (r.B, fB, sr, hitB, rel, relache, nullptr, 0, 0, 0);

    const float bal = clamp01 (r.balance);
    // Both objects are at full level in the centre, and each side fades only the opposite one:
    // balance 0.75 gives A 0.5 and B 1. An object that is off gets gain 0.
    gainA = std::min (1.0f, 2.0f * (1.0f - bal)) * (r.A.on ? r.A.level : 0.0f);
    gainB = std::min (1.0f, 2.0f * bal) * (r.B.on ? r.B.level : 0.0f);
    const float w = clamp01 (r.width) / 2.0f;
    // Keeps each object's left and right gains summing to 2 at any width, so the mono fold-down
    // does not change level. Full width gives A about 1.333 on the left and 0.667 on the right,
    // and B the reverse.
    const float norme = 1.0f / (1.0f - w / 2.0f);
    panoramique[0] = norme;
    panoramique[1] = (1.0f - w) * norme;
    panoramique[2] = (1.0f - w) * norme;
    panoramique[3] = norme;

    bruit.regler (r.noiseMode, r.noiseColor, sr);

    if (r.buzz > 0.0f)
    {
        frisementA.accorder (r.buzzKind, r.buzzTone, sr);
        frisementB.accorder (r.buzzKind, r.buzzTone, sr);
        // Periods are in samples. The cap of 4000 stays below the 4096 samples of `ligne`, and the
        // floor of 5 Hz keeps the divisor positive.
        frisementA.periode = std::min (4000.0f, sr / std::max (5.0f, f * std::exp2 ((r.A.tune + r.A.fine / 100.0f) / 12.0f)));
        frisementB.periode = std::min (4000.0f, sr / std::max (5.0f, f * std::exp2 ((r.B.tune + r.B.fine / 100.0f) / 12.0f)));
        if (r.buzzKind == 0)
        {
            frisementA.reglerNez (r.buzzNose, r.buzzNoseHz, sr);
            frisementB.reglerNez (r.buzzNose, r.buzzNoseHz, sr);
        }
    }
    const float b = r.buzz <= 0.0f ? 0.0f : clamp01 (r.buzz);
    const float k = r.buzzKind == 0 ? 0.2f : r.buzzKind == 1 ? 0.3f : 0.6f;
    // Maps the gap from 0..1 to 0.01..1 on an exponential curve, so 0.5 gives 0.1.
    // rendreEchantillons uses the same law for its own threshold G; a change to one belongs in
    // both.
    const float contactThreshold = r.buzzGap < 0.0f ? 0.01f : 0.01f * memoContact (std::min (r.buzzGap, 1.0f), [] (float x) { return std::pow (100.0f, x); });
    for (auto* o : { &objetA, &objetB })
    {
        o->guide.seuil = contactThreshold;
        o->guide.contact = b * 0.5f * k;
        o->guide.seuilAbsolu = r.buzzKind == 2;
        o->guide.tension = r.buzzKind == 0 ? b * 0.03f : 0.0f;
    }
}

// Adds n samples to the outputs by one of two paths. A stage that renderPlain does not play needs
// its condition in `sobre`, otherwise it falls silent whenever nothing else forces the full loop.
void Corps::rendreBloc (const Reglages& r, float* left, float* right, int n) noexcept
{
    // Most blocks play none of the optional exciters and stages: they run a loop built without
    // them. Every counter tested here only counts down inside a block.
    const bool sobre = ! (r.bowLevel > 0.001f) && ! (r.buzz > 0.0f) && (! r.A.on || r.A.type != CAPTURE)
                       && (! r.B.on || r.B.type != CAPTURE) && ! (r.pickupBark > 0.001f) && ! finger.playing()
                       && keyNoises.idle() && ! (r.touchSqueak > 0.0f) && ! handShift.playing() && ! (r.touchCreak > 0.0f) && ! (r.epThump > 0.0f)
                       && ! (r.epRelLevel > 0.0f);
    if (sobre)
        renderPlain (r, left, right, n);
    else
        rendreEchantillons<false> (r, left, right, n);
}

/** The pressure brightness's smoothing coefficient, worked out again only when its arguments move. */
void Corps::updateBrightness (float pressBright, float sr) noexcept
{
    if (pressBright != cleBrillance[0] || pressionLisse != cleBrillance[1] || sr != cleBrillance[2])
    {
        // Without the pressure brightness, or at full pressure, the corner is 20 kHz, limited to
        // 0.45 of the sample rate. At pressBright 1 and no pressure it falls to 20 * 1000^0.45,
        // about 448 Hz.
        const float fb = std::min (0.45f * sr, 20.0f * std::pow (1000.0f, 1.0f - 0.55f * clamp01 (pressBright) * (1.0f - std::min (pressionLisse, 1.0f))));
        coefBrillance = 1.0f - std::exp (-deuxPi * fb / sr);
        cleBrillance[0] = pressBright;
        cleBrillance[1] = pressionLisse;
        cleBrillance[2] = sr;
    }
}

/** The mallet's raised-cosine stroke and the filtered click, one sample on. */
inline float Corps::strikeSample() noexcept
{
    float e = 0.0f;
    if (mailletIndex < mailletLongueur)
    {
        // Over its whole length the raised cosine sums to mailletLongueur. The amplitude is set
        // with a factor 2 / mailletLongueur, so a shorter stroke is sharper but carries the same
        // total impulse.
        e = (1.0f - std::cos (deuxPi * (float) mailletIndex / (float) mailletLongueur)) * mailletAmplitude;
        ++mailletIndex;
    }
    if (clicReste > 0)
    {
        float u = aleaSigne (alea);
        if (clicFiltre)
            u = filtreClic.process (u);
        // q falls from 1 towards 0, so the click fades along a square curve. The random generator
        // is drawn from only while the click lasts.
        const float q = (float) clicReste / (float) clicLongueur;
        e += u * clicAmplitude * q * q;
        --clicReste;
    }
    return e;
}

template <bool sobre>
void Corps::rendreEchantillons (const Reglages& r, float* left, float* right, int n) noexcept
{
    const float sr = tauxEch;
    const float ps = 1.0f - std::exp (-1.0f / (0.006f * sr));
    // What a block does not use is not worked out (each value below is read only where the
    // condition that skips it holds): the noise's decay only from the attack or decay stage, its
    // release only from the release stage, the optional stages only outside the plain loop.
    const ObjectNoise::Step pasBruit = bruit.pas (r.noiseAttack, r.noiseDecay, r.noiseSustain, r.noiseRelease, sr);
    const bool serie = r.serie && r.A.on && r.B.on;
    const Bow::Block blocArchet = bow.bloc (r, n, sr);
    const float G = sobre ? 0.0f : r.buzzGap < 0.0f ? 0.01f : 0.01f * std::pow (100.0f, std::min (r.buzzGap, 1.0f));
    const BodyPickup::Block micros = pickup.bloc<sobre> (r, frequence, sr);
    updateBrightness (r.pressBright, sr);
    const bool bruitArchet = ! sobre && r.bowLevel > 0.001f;
    const float buzz = clamp01 (r.buzz);
    const float aRel = std::max (r.epRelAttack, 1e-5f), ddRel = std::max (r.epRelDecay, 1e-4f);
    const float pwRel = sobre ? 1.0f : std::exp2 (std::clamp (r.epRelCurve, -1.0f, 1.0f));

    // The states one sample hands the next are held in locals over the block: the output
    // pointers could point at the members, and each sample would store and reload them.
    float pressionBloc = pressionLisse, niveauBloc = niveauSuivi;
    float entreeDC[2] = { dcEntree[0], dcEntree[1] }, sortieDC[2] = { dcSortie[0], dcSortie[1] };
    float brillanceBloc[2] = { brillance[0], brillance[1] };
    int silenceBloc = silence;
    for (int i = 0; i < n; ++i)
    {
        // Pressure glides to its target with a 6 ms time constant, so controller steps do not
        // reach the noise or the bow as jumps.
        pressionBloc += (pression - pressionBloc) * ps;

        float e = strikeSample();

        // Pressure noise grows with the square of the pressure and stops at release. Below 1e-5 no
        // noise is asked for, the same limit that the calm test uses.
        const float a = bruit.suivant (pasBruit) * r.noiseLevel + (! relache ? r.pressNoise * pressionBloc * pressionBloc : 0.0f);
        const float z = a > 1e-5f ? bruit.bruit (a, r.noiseMode, alea) : 0.0f;

        float v = 0.0f;
        if (bruitArchet)
            v = bow.suivant (r, blocArchet, pressionBloc, relache, sr, alea, objetA.perteChangement);

        float outA = 0.0f, outB = 0.0f;
        if (r.A.on)
        {
            outA = bruitArchet ? objetA.traiterArchet (e, z, v, blocArchet.F) : objetA.traiter (e, z);
            if (! sobre && r.buzz > 0.0f)
                outA += frisementA.traiter (outA, buzz, G, r.buzzKind);
        }
        if (r.B.on)
        {
            // In series, B is driven by A's scaled output, buzz included, and receives neither
            // mallet nor noise directly.
            outB = serie ? objetB.traiter (outA * 0.15f, 0.0f) : objetB.traiter (e, z);
            if (! sobre && r.buzz > 0.0f)
                outB += frisementB.traiter (outB, buzz, G, r.buzzKind);
        }
        // The captured hits join after both objects have run, so in series the hit of A does not
        // excite B.
        for (int x = 0; ! sobre && x < 2; ++x)
        {
            Objet& ob = x == 0 ? objetA : objetB;
            const ReglagesObjet& rx = x == 0 ? r.A : r.B;
            if (rx.on && rx.type == CAPTURE && ob.hit.playing())
                ob.hit.addTo (x == 0 ? outA : outB, clamp01 (rx.capHit));
        }

        if (! sobre && r.pickupBark > 0.001f)
            pickup.traiter (outA, outB, r, micros);
        outA *= gainA;
        outB *= gainB;

        // E gathers the handling noises. It enters both sides equally, past the balance and the
        // panning but ahead of the DC blocker and the brightness filter.
        float E = 0.0f;
        const auto bp = [this] (PeakBandPass& f) { return f.process (aleaSigne (alea)); };
        if (! sobre && finger.playing())
            finger.addTo (E, alea, sr);
        if (! sobre)
            keyNoises.addTo (E, r.epMechLevel, alea, sr);
        if (! sobre && r.squeakType == 0)
        {
            if (r.touchSqueak > 0.0f && crissement > 0.0001f)
                E += bp (filtreCrissement) * r.touchSqueak * crissement * 0.4f;
        }
        else if (! sobre && r.touchSqueak > 0.0f)
            E += crissementGlisse.traiter (r.squeakType, crissement) * r.touchSqueak * K_CRI[r.squeakType];
        if (! sobre && handShift.playing())
            handShift.addTo (E, r.squeakType);
        if (! sobre && r.touchCreak > 0.0f && ! relache)
        {
            // A random draw per sample makes creaks arrive at an average rate: with touchCreak 1
            // and no bow, 4 per second at zero pressure and 44 at full pressure. Each one then
            // halves in about 460 samples.
            if (((v * 4.0f + pressionBloc) * 40.0f + 4.0f) * r.touchCreak / sr > alea01 (alea))
                grincement = r.touchCreak * (alea01 (alea) * 0.7f + 0.3f);
            if (grincement > 0.0001f)
            {
                E += filtreGrincement.process (aleaSigne (alea) * grincement) * 0.75f;
                grincement *= 0.9985f;
            }
        }

        float L = E + outA * panoramique[0] + outB * panoramique[2];
        float R = E + outA * panoramique[1] + outB * panoramique[3];
        float* cotes[2] = { &L, &R };
        for (int c = 0; c < 2; ++c)
        {
            const float x = *cotes[c];
            const float y = x - entreeDC[c] + poleDC * sortieDC[c];
            entreeDC[c] = x;
            sortieDC[c] = y;
            brillanceBloc[c] += coefBrillance * (y - brillanceBloc[c]);
            *cotes[c] = brillanceBloc[c];
        }
        if (! sobre && r.epThump > 0.0f && keyNoises.thumpDone())
            keyNoises.followPower (L, R, coefPuissance);
        L *= r.gain;
        R *= r.gain;

        if (! sobre && r.epRelLevel > 0.0f)
            releaseSound.addTo (L, R, r, micros.forme, gainA, aRel, ddRel, pwRel, coefPuissance, sr);
        else
            releaseSound.stop();

        // Output is added to what the buffers hold. With a single channel, the halved sum brings
        // an object back to its plain level, as its two panning gains add up to 2.
        if (right == nullptr)
            left[i] += 0.5f * (L + R);
        else
        {
            left[i] += L;
            right[i] += R;
        }
        niveauBloc = std::max (niveauBloc * 0.9995f, std::max (std::abs (L), std::abs (R)));
        // `silence` counts consecutive calm samples, and one louder sample restarts it. demarrer
        // reads it to decide whether the old note still sounds.
        const bool calme = a <= 1e-5f && std::max (std::abs (L), std::abs (R)) <= 0.0001f && mailletIndex >= mailletLongueur
                        && std::abs (v) <= 1e-6f && (sobre || (! finger.playing() && keyNoises.idle() && ! releaseSound.playing()));
        silenceBloc = calme ? silenceBloc + 1 : 0;
    }
    pressionLisse = pressionBloc;
    niveauSuivi = niveauBloc;
    for (int c = 0; c < 2; ++c)
    {
        dcEntree[c] = entreeDC[c];
        dcSortie[c] = sortieDC[c];
        brillance[c] = brillanceBloc[c];
    }
    silence = silenceBloc;
}

void Corps::renderPlain (const Reglages& r, float* left, float* right, int n) noexcept
{
    // The plain loop taken apart into passes over the block: the exciters, each object, then the
    // mix and its filters. No object hears another's output within a sample except B in series,
    // which takes A's after A's pass; every value is worked out as the one loop works it out, in
    // the same order, so the output is the same to the bit. Each pass keeps its own few running
    // states in registers, and their chains no longer wait on one another.
    constexpr int bloc = 32;
    const float sr = tauxEch;
    const float ps = 1.0f - std::exp (-1.0f / (0.006f * sr));
    const ObjectNoise::Step pasBruit = bruit.pas (r.noiseAttack, r.noiseDecay, r.noiseSustain, r.noiseRelease, sr);
    const bool serie = r.serie && r.A.on && r.B.on;
    bow.bloc (r, n, sr);   // only its accent's decay over the block
    updateBrightness (r.pressBright, sr);
    for (int debut = 0; debut < n; debut += bloc)
    {
        // The last pass may be shorter than 32 samples. Every running state goes back to the
        // members at the end of a pass, so the next one carries on from it.
        const int m = std::min (bloc, n - debut);

        // The exciters: the mallet, the click and the noise, in the order they draw.
        float malletIn[bloc], noiseIn[bloc];
        bool calm[bloc];
        float pressionBloc = pressionLisse;
        // A released note's tail: no mallet, click or noise, and the smoothed pressure settled
        // where one more step leaves it. Every exciter gives zero for the whole block.
        const bool atRest = relache && mailletIndex >= mailletLongueur && clicReste <= 0 && bruit.isAtRest()
                        && pressionBloc + (pression - pressionBloc) * ps == pressionBloc;
        for (int i = 0; atRest && i < m; ++i)
        {
            malletIn[i] = noiseIn[i] = 0.0f;
            calm[i] = true;
        }
        for (int i = 0; ! atRest && i < m; ++i)
        {
            pressionBloc += (pression - pressionBloc) * ps;
            const float e = strikeSample();
            const float a = bruit.suivant (pasBruit) * r.noiseLevel + (! relache ? r.pressNoise * pressionBloc * pressionBloc : 0.0f);
            malletIn[i] = e;
            noiseIn[i] = a > 1e-5f ? bruit.bruit (a, r.noiseMode, alea) : 0.0f;
            calm[i] = a <= 1e-5f && mailletIndex >= mailletLongueur;
        }

        // Zeroed because an object that is off writes nothing here, while the mix below reads both
        // arrays.
        float outputsA[bloc] {}, outputsB[bloc] {};
        if (r.A.on)
            objetA.traiterBloc (malletIn, noiseIn, outputsA, m);
        if (r.B.on)
        {
            if (serie)
            {
                float entrees[bloc], zeros[bloc] {};
                for (int i = 0; i < m; ++i)
                    entrees[i] = outputsA[i] * 0.15f;
                objetB.traiterBloc (entrees, zeros, outputsB, m);
            }
            else
                objetB.traiterBloc (malletIn, noiseIn, outputsB, m);
        }

        // The mix, its DC blocker and brightness, the gain and the level follower. The values the
        // loops read are held in locals: the output could point at the members.
        const float gA = gainA, gB = gainB, p0 = panoramique[0], p1 = panoramique[1], p2 = panoramique[2], p3 = panoramique[3];
        const float pole = poleDC, cb = coefBrillance, g = r.gain;
        float mixL[bloc], mixR[bloc];
        for (int i = 0; i < m; ++i)
        {
            const float outA = outputsA[i] * gA, outB = outputsB[i] * gB;
            // The leading 0.0f stands for the sample loop's empty E. It turns a negative zero into
            // a positive one, as there, so dropping it could break the bit-for-bit match.
            mixL[i] = 0.0f + outA * p0 + outB * p2;
            mixR[i] = 0.0f + outA * p1 + outB * p3;
        }
        float xL = dcEntree[0], xR = dcEntree[1], yL = dcSortie[0], yR = dcSortie[1], bL = brillance[0], bR = brillance[1];
        for (int i = 0; i < m; ++i)
        {
            const float nL = mixL[i] - xL + pole * yL, nR = mixR[i] - xR + pole * yR;
            xL = mixL[i];
            xR = mixR[i];
            yL = nL;
            yR = nR;
            bL += cb * (nL - bL);
            bR += cb * (nR - bR);
            // The gain is applied after the filter states are updated, so a gain change does not
            // disturb bL and bR.
            mixL[i] = bL * g;
            mixR[i] = bR * g;
        }
        dcEntree[0] = xL;
        dcEntree[1] = xR;
        dcSortie[0] = yL;
        dcSortie[1] = yR;
        brillance[0] = bL;
        brillance[1] = bR;
        float* gauche = left + debut;
        if (right == nullptr)
            for (int i = 0; i < m; ++i)
                gauche[i] += 0.5f * (mixL[i] + mixR[i]);
        else
        {
            float* droite = right + debut;
            for (int i = 0; i < m; ++i)
            {
                gauche[i] += mixL[i];
                droite[i] += mixR[i];
            }
        }
        float niveauBloc = niveauSuivi;
        int silenceBloc = silence;
        for (int i = 0; i < m; ++i)
        {
            const float crete = std::max (std::abs (mixL[i]), std::abs (mixR[i]));
            niveauBloc = std::max (niveauBloc * 0.9995f, crete);
            silenceBloc = calm[i] && crete <= 0.0001f ? silenceBloc + 1 : 0;
        }
        niveauSuivi = niveauBloc;
        silence = silenceBloc;
        releaseSound.stop();
        pressionLisse = pressionBloc;
    }
}

//==============================================================================
void Corps::demarrer (const Reglages& r, float f, float J, float pressionNote, float timbreNote, bool mono, double horloge,
                      float* gesteHauteur, double* gesteInstant, const BanqueFrettes* banque, float velociteBrute) noexcept
{
    // A glide origin is taken only in mono, and not when the old note was released and has been
    // calm for over 50 ms (2400 samples at 48000 Hz). The test needs the old relache and silence,
    // so it comes before both are cleared.
    const float sr = tauxEch;
    float F = 0.0f;
    if (mono && ! (relache && silence > (int) (0.05f * sr)))
        F = derniereFrequence;
    relache = false;
    reglerGlisse (F, f, r.glide, 0.5f, sr, glissement, pasGlissement);
    frequence = f;
    pression = pressionNote;
    timbre = timbreNote;
    // Restarts the vibrato delay and the 60 ms squeak gate. The zero in frequencePrecedente makes
    // the next accorder seed its smoothed pitch afresh.
    temps = phaseVibrato = crissement = frequencePrecedente = 0.0f;
    crissementGlisse.pasConnu = false;

    if (r.touchFinger > 0.0f)
        finger.poser ((0.7f * J + 0.3f) * r.touchFinger, sr);
    bow.demarrer (r, J, alea);

    // Velocity J shifts the stiffness around its setting, with no effect at J = 0.5. From h = 0 to
    // 1 the stroke shrinks from 6 ms to 0.15 ms, 288 to 7 samples at 48000 Hz, and the floor of 2
    // keeps the cosine usable.
    const float h = (J - 0.5f) * r.malletVel * 0.8f + r.malletStiff;
    mailletLongueur = std::max (2, (int) (0.006f * (h < 0.0f ? 1.0f : std::pow (0.025f, std::min (h, 1.0f))) * sr));
    mailletIndex = 0;
    mailletAmplitude = r.malletLevel * r.forceMarteau * (0.85f * J * J + 0.15f) * 2.0f / (float) mailletLongueur;

    pickup.placer (f, J, r.forceMarteau);

    // The click lasts at least twice as long as the mallet stroke, however short epNoiseDecay is.
    clicLongueur = clicReste = std::max ((int) (r.epNoiseDecay * sr), 2 * mailletLongueur);
    clicAmplitude = (0.8f * J + 0.2f) * r.malletNoise * 0.5f;
    clicFiltre = r.hauteurBruitMarteau > 1.0f;
    if (clicFiltre)
    {
        const float hb = std::min (r.hauteurBruitMarteau, 0.45f * sr);
        filtreClic.clearState();
        filtreClic.design (hb, 1.2f, sr);
        // A band-pass lets less of the noise through the lower it sits, so the level is raised by
        // the square root of that ratio: about 5.4 at 1000 Hz and 48000 Hz. The cap of 8 limits
        // the boost for low bands.
        clicAmplitude *= std::min (std::sqrt (0.5f * sr * 1.2f / hb), 8.0f);
    }

    keyNoises.start (r, f, J, alea, sr);
    bruit.demarrer();
    silence = 0;

    const bool frotte = r.A.type == STRING && r.bowLevel > 0.001f;
    const bool modal = r.morphActif && (r.A.type == STRING || r.A.type == TUBE);
    // A changed way of sounding makes A's old signal and design key unusable, so both are dropped.
    // Otherwise they are kept, and a repeated note strikes an object that may still ring.
    if (frotte != objetA.frotte || modal != objetA.modalForce)
    {
        objetA.frotte = frotte;
        objetA.modalForce = modal;
        objetA.effacerSignal();
        objetA.invaliderCle();
    }
    if (r.A.irreg > 0.0f)
        objetA.tirerAleas();
    if (r.B.irreg > 0.0f)
        objetB.tirerAleas();

    objetA.design.dureteCapture = objetB.design.dureteCapture = J;
    for (int x = 0; x < 2; ++x)
    {
        Objet& ob = x == 0 ? objetA : objetB;
        const ReglagesObjet& rx = x == 0 ? r.A : r.B;
        // The hit plays only for a capture that holds one and has an audible level; in the other
        // cases a hit left from the previous note is stopped. Velocity scales it from 0.405 at J =
        // 0 to 2.7 at J = 1.
        if (rx.type == CAPTURE && rx.capture != nullptr && rx.capture->hitCount >= 1 && rx.capHit > 0.001f)
            ob.hit.start (rx.capture, rx.generationCapture, (0.85f * J * J + 0.15f) * 2.7f);
        else
            ob.hit.stop();
    }
    mainDeplacee (r, f, horloge, gesteHauteur, gesteInstant, banque, velociteBrute);
}

void Corps::mainDeplacee (const Reglages& r, float f, double horloge, float* hauteur, double* instant,
                          const BanqueFrettes* banque, float velocite) noexcept
{
    handShift.follow (f, horloge, hauteur, instant, banque, velocite, r.touchShift, r.shiftChance, r.shiftSource, tauxEch);
}

// Starts the release without silencing anything: the objects fade through the shorter decay that
// accorder picks from `relache`. With epKeyOff set, the mallet is reused for a negative stroke of
// 8 ms down to 2 ms, replacing one still under way.
void Corps::relacher (const Reglages& r) noexcept
{
    const float sr = tauxEch;
    relache = true;
    bruit.relacher();
    relacheReste = (int) (0.025f * sr);
    if (r.epKeyOff > 0.0f)
    {
        mailletLongueur = std::max (2, (int) (sr * (r.epDampTone < 0.0f ? 0.008f : 0.008f - 0.006f * std::min (r.epDampTone, 1.0f))));
        mailletIndex = 0;
        // Reaches full strength at epDampAttRel 0.5. Higher notes get a stronger stroke, within
        // 0.5 to 1.5: 262 Hz gives 1, and 1048 Hz would give 2 but is held at 1.5.
        mailletAmplitude = std::min (2.0f * clamp01 (r.epDampAttRel), 1.0f) * (-0.6f * r.epKeyOff)
                         * std::clamp (std::sqrt (frequence / 262.0f), 0.5f, 1.5f) * 2.0f / (float) mailletLongueur;
    }
    // Uses A's pitch and gain as the latest accorder left them.
    releaseSound.demarrer (r, frequenceA, timbre, gainA, sr);
}

// Moves a sounding note to a new pitch without a mallet stroke, click or new timbre, and without
// restarting the vibrato clock. The finger level 0.72 is what demarrer's formula gives for J =
// 0.6, the fixed velocity passed to the hand shift below.
void Corps::legato (const Reglages& r, float f, double horloge, float* hauteur, double* instant, const BanqueFrettes* banque) noexcept
{
    const float sr = tauxEch;
    if (r.touchFinger > 0.0f)
        finger.poser (0.72f * r.touchFinger, sr);
    reglerGlisse (derniereFrequence, f, r.glide, 0.5f, sr, glissement, pasGlissement);
    frequence = f;
    relache = false;
    bruit.hold();
    if (r.glide < 1.0f)
        mainDeplacee (r, f, horloge, hauteur, instant, banque, 0.6f);
}

// Triggers the noise of the key coming up and leaves `relache` alone; ending the note is the work
// of relacher.
void Corps::toucheRemonte (const Reglages& r) noexcept
{
    keyNoises.keyUp (r, alea, tauxEch);
}
} // namespace Physique
