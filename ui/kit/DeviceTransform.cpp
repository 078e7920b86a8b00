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

    static juce::Image imageUnder (juce::Graphics& g, juce::Rectangle<int> area)
    {
        using Regions = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>;
        auto* r = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
        if (r == nullptr)
            return {};
        auto& state = *(r->*(&RendererState::stack));
        auto* list = dynamic_cast<const Regions::RectangleListRegion*> (state.clip.get());
        if (list == nullptr || ! list->clip.containsRectangle (area) || ! state.image.getBounds().contains (area))
            return {};
        return state.image;
    }

    static juce::Rectangle<int> clipBounds (juce::Graphics& g)
    {
        auto* r = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
        if (r == nullptr)
            return {};
        auto& state = *(r->*(&RendererState::stack));
        return state.clip != nullptr ? state.clip->getClipBounds() : juce::Rectangle<int>();
    }
};
} // namespace

bool deviceTransform (juce::Graphics& g, juce::AffineTransform& out) { return RendererState::read (g, out); }

bool uniformDeviceTransform (juce::Graphics& g, juce::AffineTransform& out)
{
    return deviceTransform (g, out) && out.mat01 == 0.0f && out.mat10 == 0.0f && out.mat00 == out.mat11 && out.mat00 > 0.0f;
}

juce::Image imageWholeUnder (juce::Graphics& g, juce::Rectangle<int> area) { return RendererState::imageUnder (g, area); }

juce::Rectangle<int> deviceClipBounds (juce::Graphics& g) { return RendererState::clipBounds (g); }
