#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "C4: ITS PARTIALS": the first 16 partials of middle C on a logarithmic axis, each where the
    string's stiffness puts it (a tick marks the exact harmonic), as tall as it rings, once per
    string spread by the unison detuning. Narrower than 300 px it keeps shorter texts. Paint
    only; clicks pass through; the owner sets `params` and repaints it. Thread: message. */
class VueCordes : public juce::Component
{
public:
    VueCordes();
    void paint (juce::Graphics&) override;

    /** The ratio of partial j to the fundamental for a stiffness s (0..1). */
    static float rapport (int j, float stiff) noexcept;
    /** How many cents partial 16 is sharp, to the nearest cent. */
    static int centsPartiel16 (float stiff) noexcept;
    /** The detuning of string k (0..2) in cents for a unison u. */
    static float desaccord (int k, float unison) noexcept;
    /** The ring time of partial j in seconds for a decay and a tone (0..1 each). */
    static float tenue (int j, float stiff, float decay, float tone) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
