#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "STEREO" of the acoustic piano: where every third key sits between left and right for the
    current width, and how much the player's pressure raises the level now (the swell). Paint
    only; clicks pass through; the owner sets `params` and repaints it. Thread: message. */
class VueSortiePiano : public juce::Component
{
public:
    VueSortiePiano();
    void paint (juce::Graphics&) override;

    /** The pan of MIDI note n (-1..1) for a width w. */
    static float pan (int note, float width) noexcept;
    /** "swell now +8.0 dB (PRESS › SWELL)" for a swell depth and a pressure. */
    static juce::String texteGonfle (float swell, float pressure);

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
