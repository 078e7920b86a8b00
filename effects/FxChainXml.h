#pragma once
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "core/xml/XmlAttributes.h"
#include <juce_core/juce_core.h>

class FxSlotChain;
struct FxSlotParams;

/** The XML form of effect slots and chains: one `Slot` element per slot, its attributes `i`,
    `type` ... `utMute` in a fixed order, the beat-slot values, the saved beat-slot state and the
    Zav AV's `ProEq` child (bsSaveXml / bsLoadXml), then the slot's 26 modulation groups.

    Two forms share the slot codec and differ only in the order and conditions of the groups they
    write:
    - `chainFile`: the `MasterFxChain` element of chain files, engine presets and engine states:
      mixMod; rcToneMod, rcWidthMod, rcGainMod, extraMod, rcFollowMod when in use; knobMod0-3;
      bsMod0-15 when in use.
    - `state`: the sampler layer, the per-preset snapshots and the whole-instrument document:
      mixMod; knobMod0-3; bsMod0-15 when in use; rcToneMod, rcWidthMod, rcGainMod always;
      extraMod, rcFollowMod when in use.
    Both read the same way: an absent attribute takes the value of a fresh slot, `type` is kept as
    read (the audio side plays an unknown type as an empty slot), integer modes and
    `delaySyncDiv` are held in the ranges of FxSlotParams::visitScalars, and a number that is not
    finite reads as the attribute's default.

    Readers report what they could not load as lines added to `problems` (may be null).
    Thread: the caller's (message thread, or a preview renderer's own thread); atomic stores, no
    lock; the Shaper's live state is taken on the calling thread. */
namespace FxChainXml
{
enum class Form { chainFile, state };

/** Appends a `Slot` element for slot `index` of `params` to `parent` and returns it. */
juce::XmlElement* writeSlot (juce::XmlElement& parent, int index, const FxSlotParams& params, Form form);

/** Appends eight `Slot` elements, slots 0..7 of `chain`, to `parent`. */
void writeSlots (juce::XmlElement& parent, const FxSlotChain& chain, Form form);

/** The same elements as text, children of the element open in `out` (the same bytes as the
    framework's text of the elements above). */
void writeSlot (XmlLecture::TextWriter& out, int index, const FxSlotParams& params, Form form);
void writeSlots (XmlLecture::TextWriter& out, const FxSlotChain& chain, Form form);

/** Reads one slot element into `params`: the attributes, bsLoadXml and the 26 groups. Does not
    look at `i` and does not reset the runtime state. */
void readSlotParams (const XmlLecture::Index& slot, FxSlotParams& params, juce::StringArray* problems);

/** Reads one element into the slot its `i` names (0..7) and asks that slot's runtime state to
    reset; returns the slot index, or -1 for an element skipped (no `i`, or out of range). */
int readSlot (const juce::XmlElement& slot, FxSlotChain& chain, juce::StringArray* problems);

/** The older sampler-layer form of a slot: as readSlot, except that the compressor, limiter,
    width and filter settings (`compThresh` ... `filtMode`) and the 26 modulation records keep the
    slot's current values whatever the element says. */
int readOlderSlot (const juce::XmlElement& slot, FxSlotChain& chain, juce::StringArray* problems);

/** Reads every child element of `parent` with readSlot (whatever its tag), then reloads the
    chain's built effects (impulse responses) at `sampleRate`. */
void readSlots (const juce::XmlElement& parent, FxSlotChain& chain, double sampleRate, int blockSize,
                juce::StringArray* problems);
} // namespace FxChainXml

/** Adds to a `Slot` element the part that belongs to the beat-slot effects and the Zav AV: the
    `ProEq` child of a type-37 slot, bs0..bs(N-1) of a type 23..36 slot (N from the kind's table)
    and, for a Shaper (type 35), `bsState`: the live effect's state when it gives one, else the
    stored block; nothing when both are empty. */
void bsSaveXml (juce::XmlElement* slot, const FxSlotParams& params);

/** Reads them back; the slot's `type` must already hold the type read from the element. A
    type-37 slot's EQ is reset then read from the `ProEq` child (bands clamped as the Zav AV's
    fields say); absent bs values take the kind's defaults; `bsState` replaces the stored block
    (empty when absent or undecodable) and `bsStateGeneration` moves on for every slot. */
void bsLoadXml (const juce::XmlElement* slot, FxSlotParams& params);
void bsLoadXml (const XmlLecture::Index& slot, FxSlotParams& params, juce::StringArray* problems);
