#pragma once
#include "engines/physical/ReglagesObjet.h"
#include <cstdint>

namespace Physique
{
/** What an object was last tuned for (its settings, its partner's and the morph between them),
    and whether new settings moved beyond the small tolerances that call for a retune. Fixed
    storage. Thread: audio (one owner). */
class RetuneKey
{
public:
    struct Cle
    {
        int type = -1;
        float frequence = 0, decay = 0, material = 0, tone = 0, frappe = 0, shape = 0, epBar = 0, epBarDecay = 0, irreg = 0;
        bool limite = false;
        float stiff = 0, beat = 0;
        uint64_t signature = 0;
        float epBarTune = 0, epBarBloom = 0, epBellLevel = 0, epBellBright = 0, epBellDecay = 0, epBellPitch = 0;
        int epBarColor = 0;
        bool epBellDouble = false;
        float epTineLevel = 0;
    };

    /** True when `s` at `frequence` (decay `decay`, hit `frappe`, capture signature
        `signature`), its partner and the morph 0..1 `morph` call for a retune; the key then
        remembers them. The partner counts only while the morph is on. */
    bool moved (const ReglagesObjet& s, float frequence, float decay, float frappe, bool limite, uint64_t signature,
                const ReglagesObjet* partenaire, float frequencePartenaire, float partnerDecay, float frappePartenaire,
                uint64_t signaturePartenaire, float morph) noexcept;

    /** Forces the next check to call for a retune. */
    void forget() noexcept { cle.type = -1; }

private:
    Cle cle, clePartenaire;
    float morphPrecedent = 0.0f;
};
} // namespace Physique
