#include "ui/kit/DeviceTransform.h"
#include <cstring>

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

    static bool wholePixels (juce::Graphics& g)
    {
        using Regions = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>;
        auto* r = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
        if (r == nullptr)
            return false;
        auto& state = *(r->*(&RendererState::stack));
        return state.clip == nullptr || dynamic_cast<const Regions::RectangleListRegion*> (state.clip.get()) != nullptr;
    }
};
} // namespace

bool deviceTransform (juce::Graphics& g, juce::AffineTransform& out) { return RendererState::read (g, out); }

bool uniformDeviceTransform (juce::Graphics& g, juce::AffineTransform& out)
{
    return deviceTransform (g, out) && out.mat01 == 0.0f && out.mat10 == 0.0f && out.mat00 == out.mat11 && out.mat00 > 0.0f;
}

juce::Image imageWholeUnder (juce::Graphics& g, juce::Rectangle<int> area) { return RendererState::imageUnder (g, area); }

bool clipOfWholePixels (juce::Graphics& g) { return RendererState::wholePixels (g); }

bool samePixels (const juce::Image::BitmapData& data, const juce::Image& image)
{
    const juce::Image::BitmapData other (image, juce::Image::BitmapData::readOnly);
    const auto bytes = (size_t) (data.width * data.pixelStride);
    for (int y = 0; y < data.height; ++y)
        if (std::memcmp (data.getLinePointer (y), other.getLinePointer (y), bytes) != 0)
            return false;
    return true;
}

void copyPixels (const juce::Image::BitmapData& from, const juce::Image::BitmapData& to)
{
    const auto bytes = (size_t) (from.width * from.pixelStride);
    for (int y = 0; y < from.height; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), bytes);
}
