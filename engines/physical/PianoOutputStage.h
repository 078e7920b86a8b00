#pragma once
#include "engines/physical/Memo.h"
#include "engines/physical/ReglagesPiano.h"

namespace Physique
{
/** The acoustic piano key's output stage: the strings' level, the low keys' soft nonlinearity
    (the square of the strings' sum, high-passed, added back), the pressure low-pass and the
    key's place across the stereo field. A plain value inside the piano; allocates nothing.
    Thread: audio. */
class PianoOutputStage
{
public:
    /** Clears the low-pass. */
    void clear() noexcept { passeBas[0] = passeBas[1] = 0; }
    /** A strike of key k (the piano's output gain `gain`): the nonlinearity's amount, cleared. */
    void strike (float k, float gain, float rate) noexcept;
    /** The level, the low-pass and the placement of the next sub-block: key `note` of model
        `modele` with S strings, its level `niveau` and slow-decay share Lv, under una corda
        `unaCorda` and pressure `pression`, sounding at fe Hz. */
    void follow (const ReglagesPiano& r, float note, int modele, int S, float niveau, float Lv, float unaCorda, float pression,
                 float fe, float rate) noexcept;

    float level() const noexcept { return gainSortie; }
    float left() const noexcept { return panG; }
    float right() const noexcept { return panD; }
    float lowPass() const noexcept { return coefPasseBas; }

    /** One block's run of the nonlinearity and the low-pass, their states held in its own
        values (written back by end) so that a sample loop keeps them in registers. */
    class Block
    {
    public:
        explicit Block (PianoOutputStage& s) noexcept
            : stage (s), nlS (s.nlSortie), nlP (s.nlPrecedent), bas0 (s.passeBas[0]), bas1 (s.passeBas[1]),
              nonLineaire (s.nonLineaire), poleNl (s.poleNl), coefPasseBas (s.coefPasseBas), lowPassOpen (s.coefPasseBas == 1.0f)
        {
        }
        /** One sample of the strings' output (L, R) into (outL, outR). */
        __attribute__ ((always_inline)) void step (float L, float R, float& outL, float& outR) noexcept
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
            // A coefficient of exactly 1 (the default brightness) scales nothing: the step is
            // the same without its product, one step shorter on the chain from sample to sample.
            if (lowPassOpen)
            {
                bas0 += L - bas0;
                bas1 += R - bas1;
            }
            else
            {
                bas0 += coefPasseBas * (L - bas0);
                bas1 += coefPasseBas * (R - bas1);
            }
            outL = bas0;
            outR = bas1;
        }
        void end() noexcept
        {
            stage.nlSortie = nlS;
            stage.nlPrecedent = nlP;
            stage.passeBas[0] = bas0;
            stage.passeBas[1] = bas1;
        }

    private:
        PianoOutputStage& stage;
        float nlS, nlP, bas0, bas1;
        const float nonLineaire, poleNl, coefPasseBas;
        const bool lowPassOpen;
    };

private:
    float panG = 1, panD = 1;
    float gainSortie = 0;
    float passeBas[2] {};
    float coefPasseBas = 1;
    float nonLineaire = 0, nlPrecedent = 0, nlSortie = 0, poleNl = 0;
    Memo cosMemo, sinMemo;
};
} // namespace Physique
