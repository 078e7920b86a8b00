#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "THE BREATH": the breath envelope of one sax note (attack, held level, release) on a 0.8 s
    square-root time axis, the level full pressure would reach as a dashed line, and a dot at the
    breath now. Paint only; clicks pass through. Thread: message. */
class VueSouffle : public juce::Component
{
public:
    VueSouffle();
    void paint (juce::Graphics&) override;

    /** The x of time t (s) on a plot `wp` px wide starting at 12: 12 + wp * sqrt (t / 0.8). */
    static float xTemps (float t, float wp) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
