#pragma once
#include "core/modulation/ModAmounts.h"
#include <functional>

/** One row of a parameter table, the same for every engine and effect: the stored id (the XML
    attribute name, never changed), the label a knob shows, the unit its value is in ("s", "ms",
    "Hz", "dB", "st", "%", ":1" or empty), the default, the range with its taper (skew 1 is linear,
    below 1 gives the low end more travel), the step (0 continuous, 1 whole numbers) and whether
    the parameter has a modulation record. Constant data. Thread: any. */
struct ParamDesc
{
    const char* id = "";
    const char* label = "";
    const char* unit = "";
    float defaultValue = 0.0f;
    float minimum = 0.0f;
    float maximum = 1.0f;
    bool modulatable = false;
    float step = 0.0f;
    float skew = 1.0f;

    /** True when values are stored as whole numbers. */
    constexpr bool wholeNumbers() const noexcept { return step >= 1.0f; }
    /** Width of the range (the reach of a full modulation depth). */
    constexpr float span() const noexcept { return maximum - minimum; }
};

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
};
