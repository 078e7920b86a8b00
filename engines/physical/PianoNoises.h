#pragma once
#include "engines/physical/PasseBande.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cstdint>

namespace Physique
{
/** The acoustic piano's noises beside its strings: the hammer's knock (three band-passed noises
    under two falling envelopes, with the hammer's force smoothed into the case) and the key-up
    noises of a release (the damper's felt on the strings, then the key's return), all drawn
    from one generator. A plain value inside the piano; allocates nothing. Thread: audio. */
class PianoNoises
{
public:
    void prepare (float rate) noexcept { sampleRate = rate; }
    /** Silence: the envelopes, countdowns and filters cleared (the generator runs on). */
    void clear() noexcept;
    /** The knock of key `key` struck at velocity v (0..1): thump 0..1, gain the piano's output
        gain, niveau the key's level. */
    void strike (int key, float v, float thump, float gain, float niveau) noexcept;
    /** A new strike stops the key's return from sounding. */
    void cancelReturn() noexcept { delaiLacher2 = 0; }
    /** The key-up noises at `level` (0: none); d the release velocity less 0.5. */
    void release (float level, float d) noexcept;

    /** The smoothed hammer force is zero (and stays so while the hammer is away). */
    bool forceResting() const noexcept { return lisseForce1 == 0.0f && lisseForce2 == 0.0f; }
    /** The knock's envelopes have fallen out (they only fall until the next strike). */
    bool knockResting() const noexcept { return ! (enveloppeChoc[0] > 1.0e-7f || enveloppeChoc[1] > 1.0e-7f); }
    /** No key-up noise sounds or waits (only a release starts them). */
    bool keyUpResting() const noexcept { return attenteLacher == 0 && lacher1Reste == 0 && lacher2Reste == 0 && delaiLacher2 == 0; }
    /** What every sample of a block adds while nothing moves in the noises. */
    float restingKnock() const noexcept { return gainChoc * lisseForce2; }
    /** Stops the smoothed force once its knock is far below `floor`; true when nothing feeds
        the case any more. */
    bool settle (float floor) noexcept
    {
        if (std::abs (gainChoc) * (std::abs (lisseForce1) + std::abs (lisseForce2)) < 0.01f * floor)
            lisseForce1 = lisseForce2 = 0;
        return lisseForce2 == 0.0f && knockResting() && keyUpResting();
    }
    float keyUpLevel() const noexcept { return niveauLacher; }

    /** The noises' states over one block, held in locals so that the sample loop keeps them in
        registers; end() writes them back. */
    class Block
    {
    public:
        /** The knock's and the key-up's filters are taken along when they move. */
        Block (PianoNoises& b, bool knock, bool keyUp) noexcept
            : n (b), force1 (b.lisseForce1), force2 (b.lisseForce2), envelope0 (b.enveloppeChoc[0]), envelope1 (b.enveloppeChoc[1]),
              knock0 (b.lisseChoc[0]), knock1s (b.lisseChoc[1]), keyUp1s (b.lisseLacher), keyUp2a (b.lisseLacher2[0]),
              keyUp2b (b.lisseLacher2[1]), attente (b.attenteLacher), remaining1 (b.lacher1Reste), remaining2 (b.lacher2Reste),
              delay2 (b.delaiLacher2), graine (b.alea), withKnock (knock), withKeyUp (keyUp)
        {
            const Filtres f (b);
            if (withKnock)
                knockFilters.load (f.choc, 3);
            if (withKeyUp)
                keyUpFilters.load (f.lacher, 2);
        }

        /** One sample (Fs: the hammer's force on each of S strings): the knock with the smoothed
            force into `extra`, the key-up noises into `rel`. The three flags (a bool, or
            std::bool_constant where the block's loop is built for one case) say which move. */
        template <typename Force, typename Knock, typename KeyUp>
        __attribute__ ((always_inline)) void step (float Fs, int S, Force force, Knock knocking, KeyUp keyingUp, float& extra, float& rel) noexcept
        {
            if (force)
            {
                force1 += ((float) S * Fs - force1) * n.coefLisseForce;
                force2 += (force1 - force2) * n.coefLisseForce;
            }
            extra = n.gainChoc * force2;

            if (knocking && (envelope0 > 1.0e-7f || envelope1 > 1.0e-7f))
            {
                const v4 c = knockFilters.process (suivant (graine));
                knock0 += (c[0] + 0.6f * c[1] - knock0) * n.coefLisseChoc;
                knock1s += (knock0 - knock1s) * n.coefLisseChoc;
                extra += envelope0 * knock1s + 0.4f * envelope1 * c[2];
                envelope0 *= n.declinChoc[0];
                envelope1 *= n.declinChoc[1];
            }

            rel = 0;
            if (keyingUp)
            {
                if (attente > 0)
                    --attente;
                else
                {
                    float amp = 0;
                    bool playing = false;
                    if (remaining1 > 0)
                    {
                        const float y = (float) remaining1 / (float) n.lacher1Duree;
                        amp += 0.3f * y * y * std::min (1.0f, (float) (n.lacher1Duree - remaining1) / (0.003f * n.sampleRate));
                        --remaining1;
                        playing = true;
                    }
                    if (remaining2 > 0)
                    {
                        const float y = (float) remaining2 / (float) n.lacher2Duree;
                        amp += 0.45f * y * y * std::min (1.0f, (float) (n.lacher2Duree - remaining2) / (0.002f * n.sampleRate));
                        --remaining2;
                        playing = true;
                    }
                    if (playing)
                    {
                        const v4 l = keyUpFilters.process (suivant (graine));
                        keyUp1s += (l[0] - keyUp1s) * n.coefLisseLacher1;
                        keyUp2a += (0.06f * l[1] - keyUp2a) * n.coefLisseLacher2;
                        keyUp2b += (keyUp2a - keyUp2b) * n.coefLisseLacher2;
                        rel = amp * n.niveauLacher * (keyUp1s + keyUp2b);
                    }
                }
                if (delay2 > 0 && --delay2 == 0)
                    remaining2 = n.lacher2Duree;
            }
        }

        /** Writes the block's states back. */
        void end() noexcept
        {
            n.lisseForce1 = force1;
            n.lisseForce2 = force2;
            n.enveloppeChoc[0] = envelope0;
            n.enveloppeChoc[1] = envelope1;
            n.lisseChoc[0] = knock0;
            n.lisseChoc[1] = knock1s;
            n.lisseLacher = keyUp1s;
            n.lisseLacher2[0] = keyUp2a;
            n.lisseLacher2[1] = keyUp2b;
            n.attenteLacher = attente;
            n.lacher1Reste = remaining1;
            n.lacher2Reste = remaining2;
            n.delaiLacher2 = delay2;
            n.alea = graine;
            const Filtres f (n);
            if (withKnock)
                knockFilters.store (f.choc, 3);
            if (withKeyUp)
                keyUpFilters.store (f.lacher, 2);
        }

    private:
        PianoNoises& n;
        float force1, force2, envelope0, envelope1;
        float knock0, knock1s, keyUp1s, keyUp2a, keyUp2b;
        int attente, remaining1, remaining2, delay2;
        uint32_t graine;
        const bool withKnock, withKeyUp;
        PeakBandPassLanes knockFilters, keyUpFilters;
    };

private:
    /** The knock's three filters and the key-up noises' two, as the block takes them along. */
    struct Filtres
    {
        explicit Filtres (PianoNoises& b) noexcept : choc { &b.choc1, &b.choc2, &b.choc3 }, lacher { &b.lacher1, &b.lacher2 } {}
        PasseBande* const choc[3];
        PasseBande* const lacher[2];
    };

    /** The generator: the next value (-1..1) of the sequence held in alea. */
    static float suivant (uint32_t& alea) noexcept
    {
        alea = alea * 1664525u + 1013904223u;
        return (float) (int32_t) alea * 4.656612873077393e-10f;
    }

    float sampleRate = 48000.0f;
    float lisseForce1 = 0, lisseForce2 = 0, coefLisseForce = 0;
    float gainChoc = 0;
    PasseBande lacher1, lacher2, choc1, choc2, choc3;
    float enveloppeChoc[2] {}, declinChoc[2] {};
    float lisseChoc[2] {}, coefLisseChoc = 0;
    int lacher1Reste = 0, lacher1Duree = 1, delaiLacher2 = 0, lacher2Reste = 0, lacher2Duree = 1;
    float lisseLacher = 0, coefLisseLacher1 = 0;
    float lisseLacher2[2] {}, coefLisseLacher2 = 0;
    int attenteLacher = 0;
    float niveauLacher = 0;
    uint32_t alea = 0x5EED1234u;
};
} // namespace Physique
