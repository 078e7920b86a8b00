#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "THE PICKUP": how the tine's displacement becomes the pickup's output for the current kind,
    bark, voicing, hollow and magnet, live modulation included; with the bark at 0, the bare
    tine's diagonal. Paint only; clicks pass through; the owner sets `params` and repaints it.
    Thread: message. */
class VueMicro : public juce::Component
{
public:
    VueMicro();
    void paint (juce::Graphics&) override;

    /** The pickup's settings as the view reads them (hollow already times 0.9). */
    struct Reglages
    {
        float bark = 0.0f, voicing = 0.0f, magnet = 0.0f, hollow = 0.0f;
        bool reed = false;
    };
    /** The drawn output for a displacement x in -0.5..0.5: twice the transfer, clamped to -1..1. */
    static float sortie (float x, const Reglages& r) noexcept;
    /** The footer sentence. */
    static const char* pied (const Reglages& r) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
