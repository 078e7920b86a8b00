#pragma once
#include "ui/bricks/Matieres.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class PhysiqueParams;

namespace Vents
{
/** The named tube materials of the flute (6) or brass (4) page, in drawing and hit-test order:
    `durete` is the `windMaterial` of the name, `brillance` (-1..1) its `windBright` * 2 - 1. */
const Matieres::Famille& matieres (bool brass) noexcept;

/** The tube material map of the wind pages: hardness across (`windMaterial`), brightness up
    (`windBright`), the named materials as dots with labels. A click on a name snaps both values
    to it; a click elsewhere sets them from the position and a drag that follows moves them; a
    drag begun on a name moves nothing. Holds no copy of the values. Thread: message. */
class CarteTube : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit CarteTube (bool brass);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The values (`windMaterial`, `windBright`) a position (mx, my) gives on a map w x h, each
        clamped to 0..1. */
    static juce::Point<float> valeurDepuis (float mx, float my, float w, float h) noexcept;
    /** The centre of a table row on a map w x h. */
    static juce::Point<float> centre (const Matieres::Point& row, float w, float h) noexcept;
    /** The 74 x 12 label box of a row, kept inside the map. */
    static juce::Rectangle<float> boiteEtiquette (const Matieres::Point& row, float w, float h) noexcept;
    /** The first row of the table whose dot lies under 9 px from (mx, my) or whose label box holds
        it; -1 when none. */
    static int ligneTouchee (bool brass, float mx, float my, float w, float h) noexcept;
    /** The row shown as chosen for these values: the nearest closer than 0.18 (brightness counting
        half), the earlier row on a tie; -1 when none. */
    static int ligneProche (bool brass, float windMaterial, float windBright) noexcept;

    std::function<void()> onChange;
    PhysiqueParams* params = nullptr;
    const bool brass;
    bool freeDrag = false;

private:
    void ecrire (float materiau, float brillance);
};
} // namespace Vents
