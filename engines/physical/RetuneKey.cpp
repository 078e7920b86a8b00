/*
 * Decides whether an object's settings have moved far enough to need a new tuning. Each call
 * builds a key from the current settings, and one for the morph partner if there is one, and
 * compares them with the keys kept from the last accepted change. Returning true also stores the
 * new keys, so the caller must retune then, or the change is lost.
 */
#include "engines/physical/RetuneKey.h"
#include <cmath>

namespace Physique
{
namespace
{
// Switches, types and signatures must match exactly, while continuous values may differ by less
// than a tolerance. Frequency and the two decay times use a share of b's value, so b should be the
// stored key: at 440 Hz the limit is 0.044 Hz.
bool sameKey (const RetuneKey::Cle& a, const RetuneKey::Cle& b) noexcept
{
    const auto close = [] (float x, float y, float tol) { return std::abs (x - y) < tol; };
    return a.type == b.type && a.limite == b.limite && a.signature == b.signature && a.epBarColor == b.epBarColor
        && a.epBellDouble == b.epBellDouble
        && close (a.frequence, b.frequence, 1e-4f * std::abs (b.frequence))
        && close (a.decay, b.decay, 0.004f * std::abs (b.decay))
        && close (a.epBarDecay, b.epBarDecay, 0.004f * std::abs (b.epBarDecay))
        && close (a.tone, b.tone, 0.004f) && close (a.epBarTune, b.epBarTune, 0.01f)
        && close (a.epBellPitch, b.epBellPitch, 0.001f)
        && close (a.material, b.material, 0.002f) && close (a.frappe, b.frappe, 0.002f)
        && close (a.shape, b.shape, 0.002f) && close (a.epBar, b.epBar, 0.002f) && close (a.irreg, b.irreg, 0.002f)
        && close (a.stiff, b.stiff, 0.002f) && close (a.beat, b.beat, 0.002f)
        && close (a.epBarBloom, b.epBarBloom, 0.002f) && close (a.epBellLevel, b.epBellLevel, 0.002f)
        && close (a.epBellBright, b.epBellBright, 0.002f) && close (a.epBellDecay, b.epBellDecay, 0.002f)
        && close (a.epTineLevel, b.epTineLevel, 0.002f);
}
} // namespace

bool RetuneKey::moved (const ReglagesObjet& s, float frequence, float d, float frappe, bool limite, uint64_t signature,
                       const ReglagesObjet* partenaire, float fP, float dP, float partnerStrike, uint64_t signatureP,
                       float m) noexcept
{
    Cle k;
    k.type = s.type; k.frequence = frequence; k.decay = d; k.material = s.material; k.tone = s.tone; k.frappe = frappe;
    k.shape = s.shape; k.epBar = s.epBar; k.epBarDecay = s.epBarDecay; k.irreg = s.irreg; k.limite = limite;
    k.stiff = s.stiff; k.beat = s.beat; k.signature = signature;
    k.epBarTune = s.epBarTune; k.epBarBloom = s.epBarBloom; k.epBellLevel = s.epBellLevel; k.epBellBright = s.epBellBright;
    k.epBellDecay = s.epBellDecay; k.epBellPitch = s.epBellPitch; k.epBarColor = s.epBarColor; k.epBellDouble = s.epBellDouble;
    k.epTineLevel = s.epTineLevel;
    Cle kP;
    if (partenaire != nullptr)
    {
        const auto& q = *partenaire;
        kP.type = q.type; kP.frequence = fP; kP.decay = dP; kP.material = q.material; kP.tone = q.tone; kP.frappe = partnerStrike;
        kP.shape = q.shape; kP.irreg = q.irreg; kP.limite = limite; kP.signature = signatureP;
        // Held at 1 rather than read from the partner, so its own values for these do not cause a
        // retune.
        kP.epBar = 1; kP.epBarDecay = 1; kP.epBellLevel = 1; kP.epBellBright = 1; kP.epBellDecay = 1; kP.epTineLevel = 1;
    }

    bool retune;
    // With no morph now or at the last retune, the partner is ignored and its changes cost
    // nothing.
    if (m <= 0.0f && morphPrecedent <= 0.0f)
        retune = ! sameKey (k, cle);
    else
        retune = ! sameKey (k, cle) || (m > 0.0f) != (morphPrecedent > 0.0f) || std::abs (m - morphPrecedent) >= 0.002f
              || (m > 0.0f && ! sameKey (kP, clePartenaire));
    // The stored keys stay untouched here, so slow drift adds up: from 440 Hz, 440.03 is passed
    // over, but 440.06 is then measured against 440 and retunes.
    if (! retune)
        return false;
    cle = k;
    clePartenaire = kP;
    // Kept with the keys, so a morph that starts or ends is noticed even when it moves by less
    // than 0.002.
    morphPrecedent = m;
    return true;
}
} // namespace Physique
