#pragma once
#include "core/params/ParamDesc.h"

class MacroManager;

/** The four macro values as parameter rows: each stored as the "value" of its "Macro" element,
    a fraction 0..1 starting at half travel, labelled "Macro 1" .. "Macro 4" (captioned
    "MACRO 1" .. "MACRO 4", the name a macro has until it is renamed), shown in whole percent
    ("50%"), with the tooltip every macro knob shows. No modulation record: a macro is a source.
    Thread: any. */
namespace MacroRows
{
/** The row of macro `macro` (clamped into 0..3). */
const ParamDesc& desc (int macro) noexcept;
/** The row bound to the manager's macro (clamped into 0..3): read from and written through the
    manager, so a write reaches the audio road's value and starts the mapped knobs' glide.
    Thread: message (the manager's). */
ParamRef ref (MacroManager&, int macro);
} // namespace MacroRows
