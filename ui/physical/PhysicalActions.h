#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class OndavellProcessor;
class PhysiqueEditor;

/** The batch run's actions on the PHYSICAL tab, each run at once on the tab as its controls
    would: physical-layer:N (edit physical layer N, counted from 1), physical-model:NAME (the
    edited layer plays model NAME, "objects" ... "guitar"), physical-save:NAME (prints
    "physical preset: FILE"), physical-load:FILE (prints "physical preset: NAME", or fails with
    "physical preset not read:" and the reason), physical-new and physical-set:ID=VALUE[,...]
    (the shown model's parameters by descriptor id, as the renderer's --physical-set, then the tab
    refreshes), capture:A|B:FILE and capture-hard:A|B:FILE (the object's SOFT or HARD recording,
    after the analysis; prints "capture A: NAME"; a refused file shows the "CAPTURE" alert and
    changes nothing) and capture-forget:A|B (empties the HARD recording). Thread: message. */
namespace PhysicalActions
{
const juce::StringArray& names();

/** Runs one action; printed lines go to out. False with an error text for bad arguments; true
    with an error text when the action was tried and failed. */
bool run (PhysiqueEditor&, OndavellProcessor&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace PhysicalActions
