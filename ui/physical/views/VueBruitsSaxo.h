#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "THE THROAT": a quarter second of the sax tone's outline as two mirrored edges, swelled by the
    growl at its rate and roughened by the breath noise. The roughness comes from a generator
    seeded afresh at each paint, so it looks the same at every repaint. Paint only; clicks pass
    through. Thread: message. */
class VueBruitsSaxo : public juce::Component
{
public:
    VueBruitsSaxo();
    void paint (juce::Graphics&) override;

    /** The two edges for growl g at rate r Hz and noise n px in a view w x h: 201 points each,
        from the same seeded jitter at every call. */
    static void bords (float g, float r, float n, float w, float h, juce::Path& haut, juce::Path& bas);

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
