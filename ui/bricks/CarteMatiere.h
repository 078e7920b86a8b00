#pragma once
#include "ui/bricks/Matieres.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "engines/physical/PhysiqueParams.h"

namespace Matieres
{
/** The "MADE OF" map of a struck object: Material across (hard →), Tone up (bright ↑), the
    named materials of the object's family as labelled points. A click on a name writes
    Material, Tone and Decay; a drag from an empty spot writes Material and Tone. For a CAPTURE
    object it shows the recording's partials on a log-frequency axis and a click selects one.
    Reads everything from `params` at each paint. Thread: message. */
class CarteMatiere : public juce::Component, public juce::SettableTooltipClient
{
public:
    CarteMatiere();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** Sets Material and Tone from a position, repaints and calls surChange. */
    void suivre (juce::Point<float> p);
    /** The named material whose dot or label is under p, or null. */
    const Point* pointSous (juce::Point<float> p) const;
    /** The partial whose line is within 9 px of x (ties: the lower index), or -1. */
    int partialAt (float x) const;

    std::function<void()> surChange;
    PhysiqueParams* params = nullptr;
    int premier = 135;
    bool glisse = false;
    int partielChoisi = -1;
    std::function<void()> surPartiel;

private:
    struct LabelBox
    {
        juce::Rectangle<float> boite;
        juce::Justification justification;
    };
    int type() const noexcept;
    const Physique::TableCapturee* table() const noexcept;
    const Physique::RetouchesCapture* retouches() const noexcept;
    int keyPartial() const noexcept;
    float partialX (int j) const noexcept;
    juce::Point<float> centre (const Point& p) const noexcept;
    LabelBox etiquette (const Point& p, float textWidth) const noexcept;
    void ecrire (int decalage, float valeur);
    void paintMaterials (juce::Graphics&);
    void paintCapture (juce::Graphics&);
};
} // namespace Matieres
