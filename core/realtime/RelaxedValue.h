#pragma once
#include <atomic>

/** A setting that the message thread writes and the audio thread reads without a lock: a relaxed
    atomic that reads and assigns like the plain value it holds. A reader sees either the old or
    the new value of each field, never a torn one; fields are not ordered against each other.
    Thread: any. */
template <typename T>
struct RelaxedValue
{
    RelaxedValue (T v = T()) noexcept : value (v) {}
    RelaxedValue (const RelaxedValue& o) noexcept : value (o.get()) {}
    RelaxedValue& operator= (const RelaxedValue& o) noexcept { set (o.get()); return *this; }
    RelaxedValue& operator= (T v) noexcept { set (v); return *this; }

    operator T() const noexcept { return get(); }
    T get() const noexcept { return value.load (std::memory_order_relaxed); }
    void set (T v) noexcept { value.store (v, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};
