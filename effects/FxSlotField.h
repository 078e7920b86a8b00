#pragma once
#include <atomic>

struct FxSlotParams;
namespace ProEq { struct Parametres; }

/** One stored scalar of an effect slot named by its member, not by its text: a float, whole
    number or switch of `FxSlotParams`, or a float of the Zav AV's settings it holds. A knob row
    reaches its value through this, so turning a knob looks nothing up.
    Thread: any (the reads and writes are atomic loads and stores). */
class FxSlotField
{
public:
    using Real = std::atomic<float> FxSlotParams::*;
    using Whole = std::atomic<int> FxSlotParams::*;
    using Flag = std::atomic<bool> FxSlotParams::*;
    using ZavReal = std::atomic<float> ProEq::Parametres::*;

    constexpr FxSlotField() noexcept = default;
    constexpr FxSlotField (Real m) noexcept : real (m) {}
    constexpr FxSlotField (Whole m) noexcept : whole (m) {}
    constexpr FxSlotField (Flag m) noexcept : flag (m) {}
    constexpr FxSlotField (ZavReal m) noexcept : zavReal (m) {}

    /** False for the blank field of an unused knob. */
    bool isSet() const noexcept { return real != nullptr || whole != nullptr || flag != nullptr || zavReal != nullptr; }

    /** The value, as a double (0 for the blank field). */
    double read (const FxSlotParams&) const noexcept;

    /** Stores `value`; a whole-number field or a switch takes the nearest whole number. */
    void write (FxSlotParams&, double value) const noexcept;

    /** The field's stored name (its attribute in the slot's XML form), "" for the blank field.
        Walks the slot's fields: call it when binding, not per value. */
    const char* name() const noexcept;

    /** The field's default: the value a fresh slot holds. */
    double defaultValue() const noexcept;

    bool operator== (const FxSlotField& o) const noexcept
    {
        return real == o.real && whole == o.whole && flag == o.flag && zavReal == o.zavReal;
    }
    bool operator!= (const FxSlotField& o) const noexcept { return ! (*this == o); }

private:
    Real real = nullptr;
    Whole whole = nullptr;
    Flag flag = nullptr;
    ZavReal zavReal = nullptr;
};
