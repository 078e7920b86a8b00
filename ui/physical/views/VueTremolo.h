#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "TREMOLO": the gain of the left and the right channel over half a second for the current
    depth, rate (or tempo division, drawn at 120 BPM), shape and stereo phase, live modulation
    included, with a sentence of what is heard. Paint only; clicks pass through; the owner sets
    `params` and repaints it. Thread: message. */
class VueTremolo : public juce::Component
{
public:
    VueTremolo();
    void paint (juce::Graphics&) override;

    struct Reglages
    {
        float depth = 0.0f, rate = 4.8f, shape = 0.0f, stereo = 0.0f;
        bool synced = false;
        int division = 2;
    };
    /** The rate drawn: 2 / the division's beats when synced, else the rate clamped to 0.1..12 Hz. */
    static float vitesse (const Reglages& r) noexcept;
    /** The gain at time tau (s) of a channel whose phase leads by p0 cycles. */
    static float gain (const Reglages& r, float tau, float p0) noexcept;
    /** The footer sentence. */
    static juce::String pied (const Reglages& r);

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
