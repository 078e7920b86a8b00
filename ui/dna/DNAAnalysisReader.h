#pragma once
#include <juce_core/juce_core.h>
#include <memory>

class DNAPanel;
struct DNAInstrument;

/** Reads the selected zone's analysis file and its sample for the tab's INSPECTOR, on the tab's
    job runner; a zone whose two files did not change since they were read is not read again, and
    a result for a zone no longer asked for is dropped. Thread: message. */
class DNAAnalysisReader
{
public:
    explicit DNAAnalysisReader (DNAPanel& owner) : tab (owner) {}

    /** Shows zone `zone` of `instrument` in the inspector ("Select a zone." for none). */
    void montrer (const std::shared_ptr<const DNAInstrument>& instrument, int zone);

    /** Analysis files read since construction (what the tests count). */
    int analysisReads = 0;

private:
    void lire (const DNAInstrument& instrument, int zone);
    DNAPanel& tab;
    /** The files being read (their identities), empty when none. */
    juce::String requestedFilesKey;
};
