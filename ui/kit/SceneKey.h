#pragma once
#include <juce_graphics/juce_graphics.h>
#include "ui/style/Palette.h"
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

/** The values a kept picture is drawn from, read again at every paint, so that the picture is
    drawn again only when one of them changed. Texts count by their hash. The buffers are kept from
    paint to paint: reading allocates nothing once they have grown. Thread: message. */
class SceneKey
{
public:
    /** Starts reading the values of this paint. */
    void begin() noexcept { now.clear(); }

    template <typename Int>
    std::enable_if_t<std::is_integral_v<Int>, SceneKey&> add (Int v)
    {
        now.push_back ((juce::int64) v);
        return *this;
    }
    SceneKey& add (double v)
    {
        juce::int64 bits = 0;
        std::memcpy (&bits, &v, sizeof bits);
        return add (bits);
    }
    SceneKey& add (juce::Colour c) { return add (c.getARGB()); }
    SceneKey& add (const std::string& s) { return add (std::hash<std::string>() (s)); }
    SceneKey& add (const juce::String& s) { return add (s.hashCode64()); }
    SceneKey& add (juce::Rectangle<int> r) { return add (r.getX()).add (r.getY()).add (r.getWidth()).add (r.getHeight()); }
    /** The engine editors' palette (SynthUI), which a style changes under a kept picture. */
    SceneKey& addEditorPalette()
    {
        for (auto c : { SynthUI::PAGE, SynthUI::CARD, SynthUI::INSET, SynthUI::BORDER, SynthUI::TRACK, SynthUI::HANDLE,
                        SynthUI::ACCENT, SynthUI::ACCENT_DIM, SynthUI::TEXT_HI, SynthUI::TEXT_MID, SynthUI::TEXT_LO })
            add (c);
        return *this;
    }

    /** True when the values read since begin() differ from those of the last change, which
        they then become. */
    bool changed()
    {
        if (now == shown)
            return false;
        std::swap (now, shown);
        return true;
    }

private:
    std::vector<juce::int64> now, shown;
};
