#pragma once
#include "core/modulation/ModEnvData.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

/** One global modulation envelope drawn as an attack-hold-decay-release outline, edited in place:
    four round handles move the stage ends (the decay's end also sets the sustain level) and three
    diamonds bend the attack, decay and release curves. Thread: message. */
class EnvelopeGraph : public juce::Component
{
public:
    /** Handle indices: 1..4 the ends of attack, hold, decay and release; 10..12 the curves. */
    enum { none = -1, attackCurve = 10, decayCurve = 11, releaseCurve = 12 };

    explicit EnvelopeGraph (ModEnvData* record = nullptr) : data (record) {}

    /** Recomputes the outline corners and the diamonds for the plot area; nothing without a record. */
    void computePoints (const juce::Rectangle<float>& area);
    /** The handle at p (diamonds first, within 9 px; then the stage ends, within 11 px), or -1. */
    int hitTest (juce::Point<float> p) const;
    /** The plot area: the component less 6 px on every side, never negative. */
    juce::Rectangle<float> plotArea() const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** Applies one drag step with the mouse at m (component coordinates); what mouseDrag does. */
    void dragTo (juce::Point<float> m);

    ModEnvData* data = nullptr;
    /** Called after every drag step, the record already changed. */
    std::function<void()> onChange;
    std::array<juce::Point<float>, 5> points {};
    std::array<juce::Point<float>, 3> curveHandles {};
    int dragIndex = none;
    int hoverIndex = none;
    juce::Point<float> lastMouse;

private:
    float totalSeconds() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeGraph)
};
