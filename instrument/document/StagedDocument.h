#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include <utility>
#include <vector>

class PhysiqueParams;

/** What can be read from a whole-instrument document before it is applied, so that applying it
    (while the output is silent) has less to do: the values and modulation records of each
    physical engine element. Each part is kept with the element it was read from and is used only
    when that very element object is applied: the document must outlive this and stay unchanged.
    Thread: message (built and read there; allocates). */
class StagedDocument
{
public:
    explicit StagedDocument (const juce::XmlElement& root);
    ~StagedDocument();

    /** The values read from `element`, or null when it was not read ahead. */
    const PhysiqueParams* physicalValuesOf (const juce::XmlElement& element) const noexcept;

private:
    std::vector<std::pair<const juce::XmlElement*, std::unique_ptr<PhysiqueParams>>> physical;
};
