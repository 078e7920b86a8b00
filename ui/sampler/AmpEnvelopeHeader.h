#pragma once
#include "ui/kit/SceneKey.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The header row of the sampler's amp envelope card: the title chip ("PLUGIN ENVELOPE" or
    "SF2 ENVELOPE"), the line saying which envelope the zones play, the editing hint while the
    zones play their own, the revert button and the legend of the dashed ghost. Each item is
    placed only when it fits what is left of the row; the header keeps where each went and draws
    them. It also draws the caption over the pressure knobs. Thread: message. */
class AmpEnvelopeHeader
{
public:
    /** What the row shows. */
    struct Content
    {
        juce::String title, detail;
        bool layerMode = true;    ///< the layer plays its own envelope
        bool ghostShown = false;  ///< the zone's envelope is drawn as the ghost
    };

    /** Places the items along a row `rowWidth` wide from x `left`, centred in a band `height` high
        at y `top`; `revert`, when visible, is placed too (and hidden when it does not fit). */
    void place (int left, int top, int rowWidth, int height, const Content& content, juce::Button& revert);

    /** The title chip, the detail line, the hint and the ghost's legend. */
    void paint (juce::Graphics& g, const Content& content) const;

    /** The caption over the pressure knobs in `area`; in the large form with its note. */
    static void paintPressureCaption (juce::Graphics& g, juce::Rectangle<int> area, bool large);

    /** The font of the detail line and the hint. */
    static juce::Font policeDetail() { return juce::Font (12.0f); }

    /** Adds the four areas to a picture's key. */
    void addTo (SceneKey& scene) const;

    juce::Rectangle<int> titleArea, detailArea, hintArea, ghostLegendArea;
};
