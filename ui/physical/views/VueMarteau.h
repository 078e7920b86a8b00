#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "THE HAMMER" of the acoustic piano: the string between its end blocks, the hammer where it
    strikes (the slide moves it toward the end), its felt sized and coloured by the hardness,
    and the levels of the first 16 partials that strike point and felt give. Paint only; clicks
    pass through; the owner sets `params` and repaints it. Thread: message. */
class VueMarteau : public juce::Component
{
public:
    VueMarteau();
    void paint (juce::Graphics&) override;

    /** The strike point as a share of the speaking length (1/5 to 1/20) for STRIKE s, the slide
        depth d and the current slide c. */
    static float rapport (float strike, float slideDepth, float slide) noexcept;
    /** "strikes at 1/8.7". */
    static juce::String entete (float rapport);
    /** The level in dB of partial n (1..16) for a strike point and the felt's hardness and velocity depth. */
    static float niveau (int n, float rapport, float hard, float vel) noexcept;
    /** The felt in words, from its hardness. */
    static const char* feutre (float hard) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
