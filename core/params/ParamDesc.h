#pragma once
#include "core/modulation/ModAmounts.h"
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>

namespace juce { class String; }

/** One row of a parameter table, the same for every engine and effect: the stored id (the XML
    attribute name, never changed), the label a knob shows, the unit its value is in ("s", "ms",
    "Hz", "dB", "st", "%", ":1" or empty), the default, the range with its taper (skew 1 is linear,
    below 1 gives the low end more travel), the step (0 continuous, 1 whole numbers), whether
    the parameter has a modulation record, and the unit and reach of a modulation depth. Constant data. Thread: any. */
struct ParamDesc
{
    const char* id = "";
    const char* label = "";
    const char* unit = "";
    double defaultValue = 0.0;
    double minimum = 0.0;
    double maximum = 1.0;
    bool modulatable = false;
    double step = 0.0;
    double skew = 1.0;
    /** Unit of a modulation depth where it differs from the value's ("oct" for a cutoff swept in
        octaves); null: the value's unit. */
    const char* modUnit = nullptr;
    /** Reach of a full depth either way; 0: the width of the range. */
    double modRange = 0.0;
    /** The init sound's value where it differs from the default; NaN: the default. */
    double initValue = std::numeric_limits<double>::quiet_NaN();
    /** What a file without the attribute reads where that differs from the default (the value
        files older than the parameter's default meant); NaN: the default. */
    double absentValue = std::numeric_limits<double>::quiet_NaN();
    /** The name the routing catalogue lists the parameter's modulation record under (for example
        "CUTOFF"); null: none of its own (a row shared by several layers is named by each). */
    const char* routingName = nullptr;
    /** The depth that fills the routing catalogue's bar; 0: the reach of a full depth. */
    double routingSpan = 0.0;
    /** The value text of a knob showing the row, where the row writes its own; null: the house
        formatter's text in the row's unit. */
    juce::String (*text) (const ParamDesc&, double value) = nullptr;
    /** An older attribute a file may hold in place of this one: a switch whose on meant
        `legacyOn`; null: none. */
    const char* legacyId = nullptr;
    double legacyOn = 0.0;
    /** The caption a page writes under the row's knob where it is not the label in capitals
        ("ATK" under "Amp Attack"); null: the label in capitals. */
    const char* caption = nullptr;
    /** What the knob's tooltip says where it says more than the label; null: the label. */
    const char* tooltip = nullptr;

    /** True when values are stored as whole numbers. */
    constexpr bool wholeNumbers() const noexcept { return step >= 1.0; }
    /** Width of the range. */
    constexpr double span() const noexcept { return maximum - minimum; }
    /** Reach of a full modulation depth either way. */
    constexpr double depthRange() const noexcept { return modRange > 0.0 ? modRange : span(); }
    /** Unit of a modulation depth. */
    constexpr const char* depthUnit() const noexcept { return modUnit != nullptr ? modUnit : unit; }
    /** The init sound's value. */
    constexpr double initOrDefault() const noexcept { return initValue == initValue ? initValue : defaultValue; }
    /** The value a file without the attribute reads. */
    constexpr double absentOrDefault() const noexcept { return absentValue == absentValue ? absentValue : defaultValue; }
    /** A whole number held to the range (a choice read from outside data). */
    constexpr int heldWhole (int v) const noexcept
    {
        return v < (int) minimum ? (int) minimum : (v > (int) maximum ? (int) maximum : v);
    }
    /** The value a file without the attribute reads, given whether it holds the older switch on. */
    constexpr double absentReading (bool legacySwitchOn) const noexcept
    {
        return legacyId != nullptr && legacySwitchOn ? legacyOn : absentOrDefault();
    }
    /** The depth that fills the routing catalogue's bar. */
    constexpr double routingBar() const noexcept { return routingSpan > 0.0 ? routingSpan : depthRange(); }

    /** This row with an init value, an absent value, a label, a value text of its own, or the
        routing catalogue's name and bar. */
    constexpr ParamDesc withLabel (const char* l) const noexcept { auto d = *this; d.label = l; return d; }
    constexpr ParamDesc withInit (double v) const noexcept { auto d = *this; d.initValue = v; return d; }
    constexpr ParamDesc withAbsent (double v) const noexcept { auto d = *this; d.absentValue = v; return d; }
    constexpr ParamDesc withText (juce::String (*f) (const ParamDesc&, double)) const noexcept
    {
        auto d = *this;
        d.text = f;
        return d;
    }
    /** This row with a page caption of its own, or a tooltip that says more than its label. */
    constexpr ParamDesc captioned (const char* c) const noexcept { auto d = *this; d.caption = c; return d; }
    constexpr ParamDesc explained (const char* t) const noexcept { auto d = *this; d.tooltip = t; return d; }
    /** This row seen over a part of its range, `lo`..`hi`: a control that gives the usual values
        its whole travel. The stored id, default, step, text and tooltip stay the row's; a stored
        value past the view shows at the view's end, and is not changed by being shown. */
    constexpr ParamDesc viewedOver (double lo, double hi) const noexcept
    {
        auto d = *this;
        d.minimum = lo > minimum ? lo : minimum;
        d.maximum = hi < maximum ? hi : maximum;
        return d;
    }
    /** This row with the taper that puts a knob's half turn at `mid`. */
    ParamDesc taperedAt (double mid) const { auto d = *this; d.skew = skewAt (minimum, maximum, mid); return d; }
    /** This row read from the older switch `id` when absent, on meaning `on`. */
    constexpr ParamDesc withLegacy (const char* id, double on) const noexcept
    {
        auto d = *this;
        d.legacyId = id;
        d.legacyOn = on;
        return d;
    }
    constexpr ParamDesc listedAs (const char* name, double bar = 0.0) const noexcept
    {
        auto d = *this;
        d.routingName = name;
        d.routingSpan = bar;
        return d;
    }

    /** A stored value without a knob: a switch (0 or 1) or a choice, a whole number from `lo` to
        `hi`, starting at `def`. */
    static constexpr ParamDesc setting (const char* id, double def, double lo = 0.0, double hi = 1.0) noexcept
    {
        ParamDesc d;
        d.id = id;
        d.defaultValue = def;
        d.minimum = lo;
        d.maximum = hi;
        d.step = 1.0;
        return d;
    }
    /** A stored real without a knob (a curve drawn elsewhere), from `lo` to `hi`, starting at `def`. */
    static constexpr ParamDesc stored (const char* id, double def, double lo, double hi) noexcept
    {
        auto d = setting (id, def, lo, hi);
        d.step = 0.0;
        return d;
    }

    /** The taper that puts a knob's half turn at `mid` on the range `lo`..`hi`. */
    static double skewAt (double lo, double hi, double mid) { return std::log (0.5) / std::log ((mid - lo) / (hi - lo)); }
};

/** Hands a codec's visitor a row's field as (stored id, field, value a file without it reads). */
template <typename Visitor, typename Field>
void visitRow (Visitor& v, const ParamDesc& d, Field& field)
{
    v (d.id, field, d.absentOrDefault());
}

/** A table row bound to one instance: how to read and write the value it describes and the
    modulation record that goes with it (null when the parameter is not modulatable). What an
    editor binds a control to. Thread: the reads and writes are those of the record's owner (the
    engines' values are atomics: any thread). */
struct ParamRef
{
    ParamDesc desc;
    std::function<float()> read;
    std::function<void (float)> write;
    ModAmounts* amounts = nullptr;

    /** A row over a plain atomic value and its record. */
    static ParamRef of (const ParamDesc& d, std::atomic<float>& value, ModAmounts* amounts)
    {
        return { d, [&value] { return value.load(); }, [&value] (float x) { value.store (x); }, amounts };
    }
};
