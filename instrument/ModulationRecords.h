#pragma once
#include "core/modulation/ModEnvData.h"
#include "core/modulation/ModLfoData.h"
#include "core/modulation/RoutingMatrix.h"
#include <array>

class OndavellProcessor;

/** The settings of one processor's global modulation: its four envelopes, its four LFOs and the
    routing matrix, which the road's global modulation runs once per block. A view of the
    processor's own members (same names), for the pages and tools that edit them; it holds
    references, so the processor outlives it. Thread: message. */
struct ModulationRecords
{
    /** The records of `processor`. Not explicit: a modulation page takes the processor where it
        takes its records. */
    ModulationRecords (OndavellProcessor& processor) noexcept;

    std::array<ModEnvData, 4>& modEnvs;
    std::array<ModLfoData, 4>& modLfos;
    RoutingMatrix& routeSlots;
};
