#pragma once
#include "engines/physical/BowedString.h"
#include "engines/physical/CaptureHit.h"
#include "engines/physical/GuideOnde.h"
#include "engines/physical/ModalDesign.h"
#include "engines/physical/ObjectIrregularity.h"
#include "engines/physical/ReglagesObjet.h"
#include "engines/physical/ResonatorBank.h"
#include "engines/physical/RetuneKey.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Physique
{
/** One struck, bowed or noise-excited object: a bank of up to 32 damped complex resonators or a
    waveguide, retuned before every sub-block only when its key settings moved beyond small
    tolerances, and morphing towards a partner's settings. Thread: audio (one owner), except
    allouer() on the message thread. */
class Objet
{
public:
    Objet() noexcept;

    /** Allocates the five 8192-sample lines; an object without them plays only modal types.
        Thread: message. */
    void allouer();
    bool alloue() const noexcept { return archet.isAllocated(); }

    void accorder (const ReglagesObjet& s, float frequence, float sampleRate, float frappe, float decayLimite, bool limite,
                   const ReglagesObjet* partenaire, float frequencePartenaire, float frappePartenaire, float morph) noexcept;

    /** One sample of a bowed object. */
    float traiterArchet (float maillet, float bruit, float vitesse, float force) noexcept;

    /** One unbowed sample: the modal step, or the guide for a STRING or TUBE not forced modal. */
    inline __attribute__ ((always_inline)) float traiter (float maillet, float bruit) noexcept
    {
        if (typeCourant < 0)
            return 0.0f;
        if ((typeCourant == STRING || typeCourant == TUBE) && ! modalForce)
        {
            if (! guide.alloue())
                return 0.0f;
            guide.lignesPropres = false;
            return guide.traiter (maillet * gainGuideMaillet + bruit * gainGuideBruit);
        }
        return resonators.step (maillet, bruit);
    }

    /** m unbowed samples (m at most 32): out[i] = traiter (maillet[i], bruit[i]), the bank or the
        guide run over the block. */
    inline void traiterBloc (const float* maillet, const float* bruit, float* out, int m) noexcept
    {
        if (typeCourant < 0)
        {
            std::fill (out, out + m, 0.0f);
            return;
        }
        if ((typeCourant == STRING || typeCourant == TUBE) && ! modalForce)
        {
            if (! guide.alloue())
            {
                std::fill (out, out + m, 0.0f);
                return;
            }
            guide.lignesPropres = guide.lignesPropres && m <= 0;
            float x[32];
            for (int i = 0; i < m; ++i)
                x[i] = maillet[i] * gainGuideMaillet + bruit[i] * gainGuideBruit;
            guide.traiterBloc (x, out, m);
            return;
        }
        resonators.stepBlock (maillet, bruit, out, m);
    }

    /** Clears the modal state, the lines and every loop state (not the coefficients). */
    void effacerSignal() noexcept;
    /** Forces the next accorder to retune. */
    void invaliderCle() noexcept { retune.forget(); }
    /** Redraws the irregularity's per-note random values and forces a retune. */
    void tirerAleas() noexcept;

    ResonatorBank resonators;   ///< the modal types' resonators (and a STRING or TUBE forced modal)
    GuideOnde guide;
    BowedString archet;
    float perteChangement = 0.0f;
    bool frotte = false;
    ModalDesign design;   ///< the modes worked out from the settings, into `resonators`
    CaptureHit hit;   ///< a CAPTURE object's recorded hit
    int typeCourant = -1;
    float gainGuideMaillet = 1.0f, gainGuideBruit = 1.0f;
    RetuneKey retune;
    ObjectIrregularity irregularity;
    bool modalForce = false;
    float echelleArchet = 0.5f;

private:
    void accorderGuide (const ReglagesObjet& s, float f0, float sr, float p, float d) noexcept;
};
} // namespace Physique
