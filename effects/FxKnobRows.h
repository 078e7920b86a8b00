#pragma once
#include "core/params/ParamDesc.h"
#include "effects/FxSlotField.h"
#include <juce_core/juce_core.h>

struct FxSlotParams;
struct ModAmounts;

/** The knob rows each effect type brings: the four knob positions, the MIX knob, the Guitar Amp's
    strip knobs and the extras, as constant data. The slot row (`FxSlotRowEditor::updateKnobsForType`)
    and the routing catalogue build their controls from these rows, so they are the one place where
    a type's captions, fields, ranges and bindings are written down; the texts of each `Text` kind
    are printed by the editor's `FxKnobText`. Thread: any (constant data, pure functions). */
namespace FxKnobRows
{
/** The value text of a knob (what the text box shows before the suffix). */
enum class Text : unsigned char
{
    smart,          ///< the kit's smart number text
    percent,        ///< nearest(v x 100) " %"; typed text / 100
    balance,        ///< "C", "25L", "50R"; typed text / 50, negated on an "L"
    bassMono,       ///< "OFF" below 45, else nearest(v) " Hz"
    whole,          ///< the value with no decimals
    syncDivs,       ///< "1/32" .. "2/1"
    filterModes,    ///< "LP", "HP", "BP"
    junoModes,      ///< "I", "II", "I+II"
    quickDelayModes,///< "NORMAL", "PING-PONG"
    skFilterModes,  ///< "LP", "BP", "HP", "BR"
    quickDistModes, ///< the twelve Quick Dist curves
    autoPanWaves,   ///< "Sine", "Tri", "Saw", "Rand"
    utilityChannels,///< "STEREO", "LEFT", "RIGHT", "SWAP"
    cloudSeedModes, ///< ReverbModes::kModes names, "CLOUD" outside 0..9
    ampVoices,      ///< "Normal", "Bright", "Hot"
    ampCabs,        ///< "Off", "Open", "Closed"
    beatSlot        ///< BeatSlotsFx::display of the kind's parameter, restated by ValueFormatter::restate
};

/** How knob position 1 is built: from its table entry, or by a knob of its own. */
enum class Role : unsigned char { plain, delayTime, rate, beatSlot };

/** One knob of the table: the slot field it drives and how it shows that field. A type that
    shows a field in its own way (its range, caption or taper) has a row of its own for it; the
    stored name, default and the clamp of the field stay in FxSlotParams::visitScalars. A blank
    caption leaves the position unused (hidden). */
struct Row
{
    Role role = Role::plain;
    const char* caption = nullptr;
    FxSlotField field;
    double min = 0.0, max = 1.0;
    double step = 0.0;            ///< 0: continuous
    double midPoint = 0.0;        ///< taper mid-point; only when hasMidPoint
    bool hasMidPoint = false;
    double doubleClick = 0.0;     ///< only when hasDoubleClick
    bool hasDoubleClick = false;
    const char* suffix = "";
    Text text = Text::smart;
    /** False where a special text has no text-to-value conversion (a typed number is raw). */
    bool parsesText = true;
    /** Modulation: a null name means no target (the knob still offers its macro menu). */
    const char* modName = nullptr;
    const char* modUnit = "";
    float modRange = 0.0f;
    /** The slot's modulation record the knob drives (knobMod0..3, mixMod, extraMod, ...). */
    ModAmounts FxSlotParams::* record = nullptr;
    const char* tooltip = nullptr;

    bool used() const noexcept { return caption != nullptr || role != Role::plain; }
    bool modulatable() const noexcept { return modName != nullptr; }
};

/** Per-type extras (bit set). */
enum Extra : unsigned
{
    syncToggle = 1u << 0,       ///< `syncButton`, knob 1 is the TIME or RATE knob
    irControls = 1u << 1,       ///< Load IR, IR name, IR preset list
    toneStrip = 1u << 2,        ///< the whole Retro Color strip
    utilityToggles = 1u << 3,   ///< phase L/R, MONO, MUTE
    editButton = 1u << 4,       ///< EDIT
    ampStrip = 1u << 5          ///< the strip's four knobs as the Guitar Amp's
};

/** Everything a type shows. */
struct Type
{
    Row knobs[4];
    Row mix;                   ///< caption null: no MIX knob (type 0)
    /** The strip knobs, in the strip's order TONE, WIDTH, GAIN, FOLLOW: the Retro Color's tone
        strip and the Guitar Amp's. */
    Row strip[4];
    /** Knob columns the row lays out for the type (the beat-slot types: their parameter knobs). */
    int knobCount = 0;
    unsigned extras = 0;
};

/** Ids 0..43; any other id gives the row of a type that shows only its MIX knob. */
const Type& type (int type) noexcept;

/** The row of an id outside 0..43 (the MIX knob alone). */
const Type& unknownType() noexcept;

/** The default MIX knob (caption "MIX", `mix`, 0..1 step 0.01, percent text, "Mix" +-1 on
    `mixMod`). */
const Row& defaultMix() noexcept;

/** The modulation record of `row` in `slot` (null when the row has none). */
ModAmounts* record (FxSlotParams& slot, const Row& row) noexcept;

/** The row of a table knob as every parameter is described: its field's stored name as id, its
    modulation name (else its caption) as label, its suffix as unit, its double-click value (else
    the field's default) as default, its range, step, taper and modulation depth. Thread: any. */
ParamDesc desc (const Row&);

/** A table knob bound to one slot: reads and writes its field (whole numbers for stepped knobs)
    and its modulation record (null when the knob has no modulation). Thread: message. */
ParamRef ref (FxSlotParams&, const Row&);

/** The row of parameter `param` of beat-slot kind `kind` on a knob: its name as id and label,
    its default, 0..1 continuous (step 0.001) or in its steps. Thread: any. */
ParamDesc beatSlotDesc (int kind, int param);
} // namespace FxKnobRows
