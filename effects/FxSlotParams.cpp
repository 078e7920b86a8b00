/*
 * Fills, resets and copies a slot's settings by running the header's visitors, so a scalar or
 * modulation record listed there is covered without being named here. The impulse file, beat-slot
 * state and Zav AV settings are outside those lists and are handled one by one. Scalars are stored
 * one at a time, so a concurrent reader may see a slot partly reset or copied.
 */
#include "effects/FxSlotParams.h"
#include <type_traits>
#include <vector>

// Relaxed order is enough because no other thread can reach the object while it is being
// constructed.
FxSlotParams::FxSlotParams()
{
    // The records, the Zav AV's bands and the strings start at their defaults; only the scalars
    // take theirs from the table (136 slots are built at start: no record is reset twice).
    visitScalars (*this, [] (const char*, auto& field, auto def, auto, auto) { field.store (def, std::memory_order_relaxed); });
}

// The scalar table includes bsStateGeneration, so that count returns to 0 as well.
void FxSlotParams::resetToDefaults()
{
    visitScalars (*this, [] (const char*, auto& field, auto def, auto, auto) { field.store (def); });
    visitModRecords (*this, [] (const char*, ModAmounts& m) { m.reset(); });
    irFile = {};
    bsState.reset();
    proEq.remettre();
}

void FxSlotParams::copyFrom (const FxSlotParams& other)
{
    if (&other == this)
        return;
    // Walk both records in the same order; the visitor sees the other's field through a pointer table.
    std::vector<const void*> src;
    visitScalars (other, [&src] (const char*, const auto& f, auto, auto, auto) { src.push_back (&f); });
    size_t i = 0;
    visitScalars (*this, [&src, &i] (const char*, auto& f, auto, auto, auto) {
        using A = std::remove_reference_t<decltype (f)>;
        // The cast holds only because both walks run the same visitor in the same order: entry 0
        // is type, 1 enabled, 2 mix, so src[i] has the visited field's own type.
        f.store (static_cast<const A*> (src[i++])->load());
    });
    std::vector<const ModAmounts*> mods;
    visitModRecords (other, [&mods] (const char*, const ModAmounts& m) { mods.push_back (&m); });
    i = 0;
    visitModRecords (*this, [&mods, &i] (const char*, ModAmounts& m) { m = *mods[i++]; });
    irFile = other.irFile;
    if (other.bsState.getSize() > 0)   // an empty block's copy would memcpy from null
        bsState = other.bsState;
    else
        bsState.reset();
    proEq.copierDe (other.proEq);
}


// Converts to a base class without copying: the reference sees later changes and lasts only as
// long as the slot.
template <typename Part>
const Part& slotPart (const FxSlotParams& params) noexcept
{
    return params;
}

// The template's body is in this file alone, so a family needs its instantiation here before other
// files can link to it.
template const FxReverbParams& slotPart<FxReverbParams> (const FxSlotParams&) noexcept;
template const FxDelayParams& slotPart<FxDelayParams> (const FxSlotParams&) noexcept;
template const FxModulationParams& slotPart<FxModulationParams> (const FxSlotParams&) noexcept;
template const FxPitchParams& slotPart<FxPitchParams> (const FxSlotParams&) noexcept;
template const FxImpulseParams& slotPart<FxImpulseParams> (const FxSlotParams&) noexcept;
template const FxDynamicsParams& slotPart<FxDynamicsParams> (const FxSlotParams&) noexcept;
template const FxWidthParams& slotPart<FxWidthParams> (const FxSlotParams&) noexcept;
template const FxFilterParams& slotPart<FxFilterParams> (const FxSlotParams&) noexcept;
template const FxCloudSeedParams& slotPart<FxCloudSeedParams> (const FxSlotParams&) noexcept;
template const FxDriveParams& slotPart<FxDriveParams> (const FxSlotParams&) noexcept;
template const FxMultibandParams& slotPart<FxMultibandParams> (const FxSlotParams&) noexcept;
template const FxEqParams& slotPart<FxEqParams> (const FxSlotParams&) noexcept;
template const FxRetroColorParams& slotPart<FxRetroColorParams> (const FxSlotParams&) noexcept;
template const FxUtilityParams& slotPart<FxUtilityParams> (const FxSlotParams&) noexcept;
template const FxBeatSlotParams& slotPart<FxBeatSlotParams> (const FxSlotParams&) noexcept;
template const FxSlotModRecords& slotPart<FxSlotModRecords> (const FxSlotParams&) noexcept;
template const FxZavAvParams& slotPart<FxZavAvParams> (const FxSlotParams&) noexcept;
