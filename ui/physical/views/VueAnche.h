#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "AIR THROUGH THE REED": the air flow through the sax reed against the pressure on it, for the
    opening that STIFF and BITE (and the slide through SLIDE > BITE) give now, a marker at the
    pressure the breath gives now, and the reed in words. Reads everything at each paint and
    keeps nothing. Paint only; clicks pass through. Thread: message. */
class VueAnche : public juce::Component
{
public:
    VueAnche();
    void paint (juce::Graphics&) override;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
