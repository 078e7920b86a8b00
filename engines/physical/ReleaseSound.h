#pragma once
#include "engines/physical/Objet.h"
#include "engines/physical/Pickup.h"
#include "engines/physical/Reglages.h"
#include <cmath>
#include <vector>

namespace Physique
{
/** The electric piano's release sound: at a key's release a copy of object A (object C) is struck
    softly, its first 30 ms rendered ahead into a buffer, and played under an attack-decay envelope
    at the level the output had (its power followed while the setting is on). Thread: audio
    (inside its body); allocate and preparer on the message thread. */
class ReleaseSound
{
public:
    void allocate() { objectC.allouer(); }
    /** The buffer of 30 ms at the sample rate. Thread: message. */
    void preparer (float sampleRate) { rendered.assign ((size_t) std::max (1, (int) (0.03f * sampleRate)), 0.0f); }
    /** Silence: not playing, the object C cleared, no power followed. */
    void reset() noexcept
    {
        actif = false;
        position = 0;
        puissance = 0;
        objectC.effacerSignal();
        objectC.invaliderCle();
        objectC.hit.stop();
    }

    /** While it plays, object C follows object A's settings (frequency fA, strike position hitA). */
    void accorder (const Reglages& r, float fA, float sr, float hitA) noexcept
    {
        if (actif)
            objectC.accorder (r.A, fA, sr, hitA, r.release, false, nullptr, 0, 0, 0);
    }

    /** The key is released: strikes object C and renders its start when the setting and the
        output's power ask for it (object A at fA, its timbre, the pickup, A's gain). */
    void demarrer (const Reglages& r, float fA, float timbre, float gainA, float sr) noexcept;

    bool playing() const noexcept { return actif; }
    void stop() noexcept { actif = false; }

    /** One sample: follows the output's power (coef), then adds the release sound to L and R
        while it plays. The envelope's attack aRel, decay ddRel and curve pwRel are the block's. */
    __attribute__ ((always_inline)) void addTo (float& L, float& R, const Reglages& r, const FormeMicro& fm, float gainA, float aRel, float ddRel,
                float pwRel, float coef, float sr) noexcept
    {
        puissance += ((L * L + R * R) * 0.5f - puissance) * coef;
        if (! actif)
            return;
        const float t = (float) position / sr;
        float sm;
        if (position < (int) rendered.size())
            sm = rendered[(size_t) position];
        else
        {
            float previous = 0, magnet = 0;
            sm = objectC.traiter (0.0f, 0.0f);
            if (r.pickupBark > 0.001f)
                sm = micro (sm, previous, magnet, r, fm, false, 0, 0, 0, 0, 0);
            sm *= gainA;
        }
        const float env = (1.0f - std::exp (-t / aRel)) * std::exp (-std::pow (t / ddRel, pwRel));
        L += sm * gain * env;
        R += sm * gain * env;
        ++position;
        if (t > r.epRelAttack + ddRel * std::pow (9.21f, 1.0f / pwRel))
            actif = false;
    }

    Objet objectC;   ///< object C, the copy of object A struck at the release

private:
    std::vector<float> rendered;   ///< the first 30 ms of object C, rendered at the release
    bool actif = false;
    int position = 0;
    float gain = 0, puissance = 0;
};
} // namespace Physique
