#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "THE STRIKE": the e-piano hammer's contact pulse on a 7 ms axis at the current hardness and at
    the softest and hardest strokes velocity allows, with the hammer click. Paint only; the owner
    sets `params` before the first paint and repaints it. Thread: message. */
class VueBaguette : public juce::Component
{
public:
    void paint (juce::Graphics&) override;

    /** The contact time of a hardness (clamped to 0..1): 6 ms x 0.025^x, in seconds. */
    static float contact (float durete) noexcept;
    /** The contact times: now, softest and hardest stroke, for a hardness and velocity depth. */
    struct Contacts
    {
        float now, soft, hard;
    };
    static Contacts contacts (float durete, float velocite) noexcept;
    /** "contact 0.95 ms · velocity 2.30 – 0.39 ms". */
    static juce::String texte (const Contacts& c);

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
