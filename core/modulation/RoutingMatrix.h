#pragma once
#include "core/realtime/Handover.h"
#include <array>
#include <atomic>

/** The 16 routes of the routing matrix: each takes one block-level source (controllers, MPE
    averages, macros), scales it, slews it and adds it to one destination.
    Thread: the routing page and preset application write the route fields on the message thread
    while audio runs (every field is a relaxed atomic); evaluate() runs on the audio thread and is
    the only user of the slew states. */
class RoutingMatrix
{
public:
    static constexpr int numRoutes = 16;
    static constexpr int numSources = 14;  ///< 0 "None" .. 13 "Macro 5"
    static constexpr int numDests = 17;    ///< 0 "None" .. 16 "LFO 4: Depth"

    /** Source indices. */
    enum Source { srcNone = 0, srcModWheel, srcExpression, srcBreath, srcPressure, srcVelocity,
                  srcPitchBend, srcTimbre, srcCustomCC, srcMacro1, srcMacro2, srcMacro3, srcMacro4, srcMacro5 };

    /** Destination indices: 1..6 sampler (summed, not delivered), 7..12 synth, 13..16 LFO depth. */
    enum Dest { dstNone = 0, dstSynthCutoff = 7, dstSynthReso, dstSynthGain, dstSynthEnvAmt, dstSynthTune,
                dstSynthFine, dstLfo1Depth, dstLfo4Depth = 16 };

    struct Route
    {
        std::atomic<bool> active { false };   ///< slot in use (claimed by compare-exchange)
        std::atomic<bool> enabled { true };
        std::atomic<int> source { 0 };
        std::atomic<int> dest { 0 };
        std::atomic<float> amount { 0.5f };   ///< for sources 1..8
        std::atomic<int> customCC { 0 };
        std::atomic<float> rangeMin { 0.0f }; ///< for macro sources 9..13
        std::atomic<float> rangeMax { 1.0f };
        std::atomic<float> slewRise { 0.0f }; ///< ms; 0.001 or less means none
        std::atomic<float> slewFall { 0.0f };
        float slewState = 0.0f;               ///< audio thread only, not saved
        /** Odd while a writer changes the route; a block in which evaluate() saw it odd or
            changed repeats the route's previous contribution, so it never adds a half-written
            slot (nor two edits mixed). */
        std::atomic<unsigned> edits { 0 };
        int lastDest = 0;                     ///< audio thread only: the previous block's
        float lastValue = 0.0f;               ///< destination and contribution (0: none)

        /** Stores one field as an edit of the route. Thread: message. */
        template <typename T, typename V>
        void set (std::atomic<T>& field, V value) noexcept
        {
            edits.fetch_add (1, std::memory_order_relaxed);
            std::atomic_thread_fence (std::memory_order_release);
            field.store ((T) value, std::memory_order_relaxed);
            edits.fetch_add (1, std::memory_order_release);
        }

        /** Starts a new route in a claimed slot: `enabled` false, then source, destination and
            amount with the initial customCC, range and slews, then `enabled` true, so a reused
            slot keeps nothing of its last use. Thread: message. */
        void start (int source, int dest, float amount) noexcept;
        /** Copies the settings (not the slew state). Thread: message. */
        void copySettingsFrom (const Route& o) noexcept;
        /** Back to an unused slot with the initial settings (the slew state stays). Thread: message. */
        void clear() noexcept;
        /** The same, keeping the `enabled` switch as it is. Thread: message. */
        void clearKeepingSwitch() noexcept;
    };

    /** The labels the routing page shows (empty for an index out of range). Thread: any. */
    static const char* sourceName (int source) noexcept;
    static const char* destName (int dest) noexcept;

    /** Claims the first unused slot for the routing page; -1 when all 16 are in use. Thread: message. */
    int claimSlot() noexcept;

    /** Evaluates the routes for one block of n samples at rate r: `sources` holds numSources
        values; `sums` receives numDests sums (cleared first). Thread: audio. */
    void evaluate (const float* sources, int n, double r, float* sums) noexcept;

    /** Asks the audio thread to set every route's slew state to 0 at its next evaluate.
        Thread: any. */
    void requestSlewReset() noexcept { slewReset.request(); }

    /** Route i, 0..15. Thread: any (fields are atomics; slewState is the audio thread's). */
    Route& operator[] (int i) noexcept { return routes[(size_t) i]; }
    const Route& operator[] (int i) const noexcept { return routes[(size_t) i]; }

private:
    std::array<Route, numRoutes> routes;
    AudioRequest slewReset;
};
