#pragma once
#include <atomic>
#include <cstdint>

/** A number that moves whenever the instrument's state may have changed: bumped by the places
    that write it (parameter writes, the editor's gestures and key presses, incoming MIDI, finished
    background jobs), read by whoever would otherwise have to compare whole states to learn that
    nothing changed (the edit history). It says "maybe changed", never what: a reader that sees
    it still takes its own look. One counter for the whole program.
    Thread: any (a relaxed atomic: no lock, no allocation, safe on the audio thread). */
namespace EditCounter
{
inline std::atomic<std::uint32_t>& cell() noexcept
{
    static std::atomic<std::uint32_t> n { 0 };
    return n;
}

/** Something may have changed the state. */
inline void bump() noexcept { cell().fetch_add (1, std::memory_order_relaxed); }

/** The current count; compare two reads for equality only (it wraps). */
inline std::uint32_t value() noexcept { return cell().load (std::memory_order_relaxed); }
} // namespace EditCounter
