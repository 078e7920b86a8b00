#pragma once
#include "ui/fm/FmDessins.h"
#include <array>
#include <functional>

namespace FmUI
{
/** A draggable four-rate, four-level envelope: handles 0 (start), 1-3 and 5 (end); up and down
    move a level, left and right a rate (wider = slower). In pitch mode the scale is linear with a
    centre line at level 50 and the curve is not filled. Reads and writes the engine's parameters
    at the given indices. Thread: message. */
class VueEnveloppe : public juce::Component, public juce::SettableTooltipClient
{
public:
    VueEnveloppe() = default;

    /** The plot inside the view. */
    juce::Rectangle<float> zoneTrace() const noexcept;
    /** The envelope's shape in the plot, from the current values. */
    FormeEnv forme() const;
    /** The handle within 14 px of the point (the nearest; an earlier one on a tie), or -1. */
    int pointSous (juce::Point<float>) const;
    /** A drag of handle `dragged` from `downPosition` to `p`: stores the level (and the rate). */
    void glisser (juce::Point<float> p);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::array<int, 4> rateIds {};
    std::array<int, 4> levelIds {};
    bool carrier = true;
    std::function<void()> onChange;
    FmParams* params = nullptr;
    bool pitchMode = false;
    int hovered = -1;
    int dragged = -1;
    juce::Point<float> downPosition;
    float downLevel = 0.0f, downRate = 0.0f;

private:
    int levelIndex (int handle) const noexcept;
    int indiceRate (int handle) const noexcept;
};
} // namespace FmUI
