#pragma once
#include "instrument/physical/SaxPreview.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class PhysiqueParams;

namespace PhysiqueUI
{
/** The bore view of the SAX page: a tenor saxophone in outline, the cone that `saxCone` gives in
    words, and a band with the strengths of the first 16 partials of the sax model playing Bb3 with
    the settings of now. The partials come from the page's own preview (`SaxPreview`), rendered on
    a worker only when their signature changes and at most every 250 ms; paint only draws the
    last partials and hands the preview the settings of now. Paint only; clicks pass through.
    Thread: message. */
class VueSaxo : public juce::Component
{
public:
    VueSaxo();
    ~VueSaxo() override;
    void paint (juce::Graphics&) override;

    /** The band height K for a view h px high: round (0.3 h) + 18. */
    static int hauteurBande (int h) noexcept;
    /** The cone in words for a live `saxCone`. */
    static const char* texteCone (float cone) noexcept;
    /** The height of a partial's bar: 1.5 px at 36 dB or more below the strongest, `hMax` for it. */
    static float hauteurBarre (float magnitude, float strongest, float hMax) noexcept;

    PhysiqueParams* params = nullptr;
    /** The magnitudes of partials 1..16 of the last preview drawn. */
    SaxPreview::Partials partiels {};
    /** The milliseconds clock the preview's pacing reads (tests replace it). */
    std::function<juce::uint32()> horloge = [] { return juce::Time::getMillisecondCounter(); };
    SaxPreview apercu;
};
} // namespace PhysiqueUI
