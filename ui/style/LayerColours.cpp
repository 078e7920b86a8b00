/*
 * Looks up a layer's shade in the current style's row of kLayerColours, with both indices clamped
 * to the table.
 */
#include "ui/style/LayerColours.h"
#include "ui/style/Styles.h"

juce::Colour layerColour (int layer)
{
    const auto style = (size_t) juce::jlimit (0, 2, Styles::indexCourant());
    return juce::Colour (kLayerColours[style][(size_t) juce::jlimit (0, 3, layer)]);
}
