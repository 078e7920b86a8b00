#pragma once
#include <juce_core/juce_core.h>

class FxSlotChain;

/** Effect-chain preset files: one `.fxchain` file per preset, directly in the folder
    "FX Chains" of the product's documents folder; root `FxChainPreset` (`version` 1) holding the
    chain's `MasterFxChain` element as the chain codec writes it. A chain saved from any engine
    loads into any other chain.
    Thread: message (file I/O). */
namespace FxChainFiles
{
/** <documents>/Tactivane/FX Chains; not created. */
juce::File folder();

/** Every "*.fxchain" file directly in the folder, in natural order of their names (runs of digits
    by value, letters without regard to case); empty when the folder is missing. */
juce::Array<juce::File> list();

/** The preset file for a typed name: its legalFileName in the folder with ".fxchain" added; an
    empty File when nothing is left. */
juce::File fileForName (const juce::String& typed);

/** Writes the chain to `target` through a temporary file beside it (its folder created when
    missing), so a failed write leaves any old file whole. Fails with "Could not write " and the
    target's full path. */
juce::Result save (const FxSlotChain& chain, const juce::File& target);

/** Reads a preset file into the chain: false, the chain untouched, for a file that cannot be
    read or parsed or whose root is not `FxChainPreset` (any case). Otherwise every slot is first
    emptied (type 0, off), so slots the file lacks end empty, then the file's slots are read at
    the rate the chain runs at (44,100 Hz for a chain never prepared). */
bool load (FxSlotChain& chain, const juce::File& file, juce::String* error = nullptr);

/** The rate a chain's slots process at, 44,100 Hz when it was never prepared. */
double chainRate (const FxSlotChain& chain);
} // namespace FxChainFiles
