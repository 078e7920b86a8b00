#include "ui/kit/DeviceTransform.h"

namespace
{
/** The software renderer keeps the transform in its state stack, reached here from a derived scope. */
struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
{
    static bool read (juce::Graphics& g, juce::AffineTransform& out)
    {
        auto* r = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
        if (r == nullptr)
            return false;
        out = (r->*(&RendererState::stack))->transform.getTransform();
        return true;
    }
};
} // namespace

bool deviceTransform (juce::Graphics& g, juce::AffineTransform& out) { return RendererState::read (g, out); }
