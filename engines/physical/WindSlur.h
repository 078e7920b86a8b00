#pragma once
#include "engines/physical/PeakBandPass.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Physique
{
/** The note connection of a blown tube: a slurred or re-tongued note dips the breath for a moment,
    a wide brass slur moves through the semitones on its way, and a wide flute slur drops the jet
    for a moment. A plain value inside the tube. Thread: audio (one owner). */
class WindSlur
{
public:
    /** No connection running (as prepared). */
    void clear() noexcept
    {
        restart();
        liaison = 0.0f;
    }
    /** A note start ends any connection still running. */
    void restart() noexcept
    {
        liaisonCompteur = jetBasCompteur = 0;
        glisseChromatique = false;
    }
    /** A re-tongued note (the tube keeps its contents): a short dip of the breath at rate sr. */
    void retongue (float sr) noexcept
    {
        liaisonCompteur = liaisonLongueur = (int) (0.025f * sr);
        liaisonProfondeur = 0.5f;
    }
    /** A legato move of B semitones taking `duree` ms with the slur amount L (0..1) at rate sr; a
        wide flute slur draws from `alea` whether the jet drops. */
    void slur (bool cuivre, float L, float B, float duree, float sr, uint32_t& alea) noexcept
    {
        if (L > 0.001f && B > 0.5f)
        {
            liaisonCompteur = liaisonLongueur = std::max (32, (int) (duree * 0.001f * sr));
            liaisonProfondeur = 0.45f * L * std::fmin (0.125f * B + 0.3f, 1.0f);
            glisseChromatique = cuivre && B >= 2.5f;
            if (! cuivre && B >= 5.0f && 0.6f * L > 0.5f * (aleaSigne (alea) + 1.0f))
                jetBasCompteur = (int) ((0.02f * L + 0.025f) * sr);
        }
        else
        {
            liaisonCompteur = 0;
            glisseChromatique = false;
        }
    }
    /** The glide's offset e (octaves) drawn towards the semitones during a chromatic slur. */
    float chromatic (float e) const noexcept
    {
        if (glisseChromatique && e != 0.0f)
        {
            const float s = std::round (12.0f * e) / 12.0f;
            e = s + 0.15f * (e - s);
        }
        return e;
    }
    /** One control step of 32 samples: the breath's dip (0 outside a connection). */
    float step() noexcept
    {
        liaison = 0.0f;
        if (liaisonCompteur > 0)
        {
            liaison = liaisonProfondeur * std::sin ((1.0f - (float) liaisonCompteur / (float) std::max (liaisonLongueur, 1)) * 3.14159265358979323846f);
            if (liaisonCompteur <= 32)
                glisseChromatique = false;
            liaisonCompteur -= 32;
        }
        return liaison;
    }
    /** One control step of the flute's jet: whether it is dropped. */
    bool lowJet() noexcept
    {
        if (jetBasCompteur <= 0)
            return false;
        jetBasCompteur -= 32;
        return true;
    }
    /** The breath's dip of the current control step. */
    float dip() const noexcept { return liaison; }
    /** Whether the glide moves through the semitones (read by tests). */
    bool chromatique() const noexcept { return glisseChromatique; }

private:
    int liaisonCompteur = 0, liaisonLongueur = 1, jetBasCompteur = 0;
    float liaisonProfondeur = 0.0f, liaison = 0.0f;
    bool glisseChromatique = false;
};
} // namespace Physique
