/*
 * Holds the palette globals with their starting values and works out from them whether the style
 * is light. Nothing is cached: isLight() reads DS::BG0 at each call and onStyle() asks it each
 * time, so a new background colour changes both at once.
 */
#include "ui/style/Palette.h"

namespace SynthUI
{
juce::Colour PAGE { 0xFF10101E }, CARD { 0xFF18182C }, INSET { 0xFF131322 }, BORDER { 0xFF2A2A44 },
    TRACK { 0xFF24243B }, HANDLE { 0xFF3D3D5F }, ACCENT { 0xFFE8922A }, ACCENT_DIM { 0xFF8A5A1E },
    TEXT_HI { 0xFFF1F5F9 }, TEXT_MID { 0xFF94A3B8 }, TEXT_LO { 0xFF5F6D7E };
} // namespace SynthUI

namespace DS
{
juce::Colour BG0 { 0xFF191919 }, BG1 { 0xFF222222 }, BG2 { 0xFF1C1C1C }, BORDER { 0xFF3A3A3A },
    BORDER2 { 0xFF4A4A4A }, ACCENT { 0xFFCC7700 }, ACCENT_DIM { 0xFF885500 }, TEXT_HI { 0xFFFFFFFF },
    TEXT_MID { 0xFFAAAAAA }, TEXT_LO { 0xFF555555 }, TAB_ON { 0xFF2A2A2A }, TAB_OFF { 0xFF1C1C1C };
} // namespace DS

juce::Colour PotardMorlix::Couleur::piste { 0xFF222329 };
juce::Colour PotardMorlix::Couleur::degradeHaut { 0xFF2E303D };
juce::Colour PotardMorlix::Couleur::degradeBas { 0xFF17181C };
juce::Colour PotardMorlix::Couleur::trait { 0xFF22242B };
juce::Colour PotardMorlix::Couleur::vif { 0xFFE4E3E8 };

namespace DS
{
bool isLight()
{
    return BG0.getPerceivedBrightness() >= 0.5f;
}

juce::Colour onStyle (juce::Colour dark)
{
    if (! isLight())
        return dark;
    // A dark colour with saturation 0.5 and brightness 0.2 comes out with saturation 0.05 and
    // brightness 0.8, so darker inputs become lighter ones and the order of shades is reversed.
    return juce::Colour::fromHSV (dark.getHue(), dark.getSaturation() * 0.1f, 1.0f - dark.getBrightness(), dark.getFloatAlpha());
}
} // namespace DS
