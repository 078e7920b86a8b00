#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "PLAYED > HIT": how the played velocity becomes the hammer's, set by the curve, the softest
    and the hardest blow, against the dashed diagonal of the velocity as played, with the hits of
    velocities 1 and 127. Paint only; clicks pass through; the owner sets `params` and repaints
    it. Thread: message. */
class VueVelocite : public juce::Component
{
public:
    VueVelocite();
    void paint (juce::Graphics&) override;

    /** The hit of a played velocity x in 0..1. */
    static float frappe (float x, float curve, float min, float max) noexcept;
    /** "1 > 23    127 > 127". */
    static juce::String legende (float curve, float min, float max);

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
