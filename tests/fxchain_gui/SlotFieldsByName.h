#pragma once
// The golden copy names fields and records by their stored names; these find them in a slot the
// way the state codecs do, independently of the knob table's own member pointers.
#include "effects/FxSlotParams.h"
#include <cmath>
#include <cstring>
#include <limits>

namespace knobgolden
{
/** The value of the field stored as `name` (the Zav AV's globals included); NaN when none is. */
inline double fieldValue (const FxSlotParams& p, const char* name)
{
    double out = std::numeric_limits<double>::quiet_NaN();
    FxSlotParams::visitScalars (p, [&] (const char* n, const auto& f, auto, auto, auto) {
        if (std::strcmp (n, name) == 0) out = (double) f.load();
    });
    ProEq::visiterGlobaux (p.proEq, [&] (const ProEq::Champ& c, const auto& f) {
        if (std::strcmp (c.nom, name) == 0) out = (double) f.load();
    });
    return out;
}

/** The stored prefix of a slot's modulation record, "" for one that is not the slot's. */
inline const char* recordName (const FxSlotParams& p, const ModAmounts* record)
{
    const char* out = "";
    FxSlotParams::visitModRecords (p, [&] (const char* n, const ModAmounts& m) {
        if (&m == record) out = n;
    });
    return out;
}
} // namespace knobgolden
