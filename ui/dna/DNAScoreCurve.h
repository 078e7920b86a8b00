#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

/** The DNA tab's calibration plot: the best score after each generation, a dashed line at the
    starting score and the summary of the gain. Only paints; the tab copies the scores in.
    Thread: message. */
class DNAScoreCurve : public juce::Component
{
public:
    DNAScoreCurve();
    void paint (juce::Graphics&) override;

    /** Best score per generation, oldest first. */
    std::vector<float> scores;
};
