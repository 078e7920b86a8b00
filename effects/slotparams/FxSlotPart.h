#pragma once

struct FxSlotParams;

/** One family of a slot's settings (a record under effects/slotparams/) as part of the whole
    record. An effect type includes the families it reads and not FxSlotParams.h; the families
    are defined once, in FxSlotParams.cpp, so an unknown family fails to link.
    Thread: any (no lookup, no allocation). */
template <typename Part>
const Part& slotPart (const FxSlotParams& params) noexcept;
