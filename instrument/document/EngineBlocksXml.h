#pragma once
#include <juce_core/juce_core.h>
#include <vector>

class OndavellProcessor;
class StagedDocument;

/** The engine blocks of the whole-instrument document besides the synth layers and the FM engine:
    the physical layers' models (`PhysiqueCouches`), the DNA layer (`DNA`: ten play values, 22
    modulation groups, `dnaOn`) and the arpeggiator (`Arp`).
    Thread: the caller of createStateXml / applyStateXml. */
namespace EngineBlocksXml
{
/** The model index of a stored name: empty is none (-1), a name of the table its index (case
    matters), anything else 0 (objects). */
int modelFromName (const juce::String& name);

/** The seven physical engines' elements (`Physique` with `modelShown`, `PhysiqueEPiano` ...
    `PhysiqueGuitar`): PhysiqueEngine::ecrireTout, then `preset`. */
void writePhysicalEngines (juce::XmlElement& root, const OndavellProcessor& p);
/** Silences and empties every engine, reads each element present into its engine
    (PhysiqueEngine::lireTout and `preset`) and puts each engine without one back to its start
    sound; an older document's single `Physique` goes to the engine of its model. Returns the
    model the document shows (-1 for none), which layer 1 plays without `PhysiqueCouches`.
    Values `staged` read ahead from these very elements are taken instead of reading them. */
int readPhysicalEngines (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems,
                         const StagedDocument* staged = nullptr);
/** The elements of `root` that readPhysicalEngines may read into an engine (at most seven). */
std::vector<const juce::XmlElement*> physicalEngineElements (const juce::XmlElement& root);

void writePhysicalLayers (juce::XmlElement& root, const OndavellProcessor& p);
/** Reading step of the physical layer assignment: starts from {shownModel, none, none, none} and
    edited layer 0, or reads `l1`..`l4` and `edit` (held in 0..3) when the element exists; a later
    layer naming an earlier layer's model has none; each layer without a model takes the lowest
    model no other layer holds, whose engine is switched off when the document has no
    `PhysiqueCouches`. Sets layerPhysModel, physEditLayer and modelShown. */
void readPhysicalLayers (const juce::XmlElement& root, OndavellProcessor& p, int shownModel);

void writeDna (juce::XmlElement& root, const OndavellProcessor& p);
/** The ten play values (held in their ranges; absent or not finite: the default), the 22 groups,
    then `dnaOn` (the framework's boolean reading, off when absent). Only a processor that writes
    settings stores a changed switch in the settings file. */
void readDna (const juce::XmlElement& root, OndavellProcessor& p);
/** The ten play values to their defaults and the 22 modulation records cleared. */
void resetDnaValues (OndavellProcessor& p);
/** Sets the DNA switch; the application's own processor (writesSettings) also stores it in the
    settings file, only when the switch changed. */
void setDnaSwitch (OndavellProcessor& p, bool on);

void writeArp (juce::XmlElement& root, const OndavellProcessor& p);
/** Without `Arp`, the defaults; with it, the defaults overlaid by each attribute present, held in
    the ranges of the arp preset files. */
void readArp (const juce::XmlElement& root, OndavellProcessor& p);
} // namespace EngineBlocksXml
