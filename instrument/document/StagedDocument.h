#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include <utility>
#include <vector>

class FxPrebuilt;
class PhysiqueParams;

/** What can be read from a whole-instrument document before it is applied, so that applying it
    (while the output is silent) has less to do: the values and modulation records of each
    physical engine element, and the effect objects its chains will need (FxPrebuilt), built for
    the processor's rate and block size. Each physical part is kept with the element it was read
    from and is used only when that very element object is applied: the document must outlive
    this and stay unchanged. The effect objects are taken by whichever chain's settings they fit.
    Thread: message (built and read there; allocates). */
class StagedDocument
{
public:
    /** Reads `root` ahead for a processor running at `sampleRate` with blocks of up to `maxBlock`
        samples (0 for a processor not prepared). */
    StagedDocument (const juce::XmlElement& root, double sampleRate, int maxBlock);
    ~StagedDocument();

    /** The values read from `element`, or null when it was not read ahead. */
    const PhysiqueParams* physicalValuesOf (const juce::XmlElement& element) const noexcept;

    /** The effect objects built ahead; the apply takes them (FxPrebuilt::Use). */
    FxPrebuilt* effects() const noexcept { return prebuilt.get(); }

private:
    std::vector<std::pair<const juce::XmlElement*, std::unique_ptr<PhysiqueParams>>> physical;
    std::unique_ptr<FxPrebuilt> prebuilt;
};
