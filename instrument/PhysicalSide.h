#pragma once
#include <array>
#include <atomic>

class OndavellProcessor;
struct MoteursPhysiques;

/** What the physical pages reach of one processor: its seven physical-modelling engines, the
    model each physical layer plays, the layer being edited and the model shown. A view of the
    processor's own members (same names); it holds references, so the processor outlives it.
    Thread: message. */
struct PhysicalSide
{
    /** The physical side of `processor`. Not explicit: a physical page takes the processor where
        it takes its side. */
    PhysicalSide (OndavellProcessor& processor) noexcept;

    /** One engine per model (objects, epiano, sax, piano, flute, brass, guitar). */
    MoteursPhysiques& physiqueEngines;
    /** The model of each physical layer (-1: none). */
    std::array<std::atomic<int>, 4>& layerPhysModel;
    std::atomic<int>& physEditLayer;
    std::atomic<int>& modelShown;
};
