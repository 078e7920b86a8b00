#pragma once
#include <juce_core/juce_core.h>

class FxSlotChain;
struct FxSlotParams;

/** The renderer's options of the Zav AV equaliser (type 37). Thread: the render's main thread. */
namespace RenderZavAv
{
/** --zav-band SLOT:NAME=VALUE[,...]: adds the next band in use to master slot SLOT (1..8) with the
    `B` attribute names (forme, freq, gain, q, pente, canal, bypass, dyn, seuil, plage, attaque,
    relache), through the reader's clamps; missing names keep the band defaults. */
bool addBands (FxSlotChain& master, const juce::StringArray& options, juce::String& error);

/** For --fx-set: stores a `ProEq` global (sortie, echelle, analyseur, phase) through the reader's
    clamps. False when NAME is not one of them (the caller tries its own names). */
bool fixerGlobal (FxSlotParams& slot, const juce::String& name, double value);

/** Designs the linear-phase set of every enabled Zav AV slot of the chain for its current
    settings, so that the first rendered sample is already linear-phase. */
void waitForChain (FxSlotChain& chain);

/** One usage line per option. */
juce::String usage();
} // namespace RenderZavAv
