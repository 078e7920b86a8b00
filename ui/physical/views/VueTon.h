#pragma once
#include "engines/physical/Caisse.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class PhysiqueParams;

namespace PhysiqueUI
{
/** The frequency response of a physical engine's tone stage (warm shelf, nasal band, air shelf,
    bridge peak), live modulation included, from 50 Hz to 20 kHz on ±14 dB. The sections are
    designed by the engine's own designer on a body stage of the view's own at 48 kHz, kept
    between paints and re-designed only when its inputs move. Paint only; clicks pass through.
    Before `params` is set it draws its frame alone. Thread: message. */
class VueTon : public juce::Component
{
public:
    VueTon();
    ~VueTon() override;
    void paint (juce::Graphics&) override;

    /** Designs the stage for these live inputs when they differ from the last design; returns
        the stage. */
    const Physique::Caisse& concevoir (float bodySize, float warm, float nasal, float air, float bridge);
    /** The designed stage's response at f Hz, in dB (floored at -80). */
    static float reponseDb (const Physique::Caisse& stage, float hertz) noexcept;
    /** The x of f Hz in a plot pw px wide starting at 12 (50 Hz .. 20 kHz, logarithmic). */
    static float xDe (float hertz, float pw) noexcept;

    float airHz = 5000.0f;
    PhysiqueParams* params = nullptr;

private:
    std::unique_ptr<Physique::Caisse> stage;
    float entrees[6] { -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f };
    bool concu = false;
    juce::Path courbe;
};
} // namespace PhysiqueUI
