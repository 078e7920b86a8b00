#pragma once
#include "ui/modulation/ModulatableSlider.h"
#include <functional>

/** The LFO page's phase knob: a modulatable knob whose modulation menu adds "Snap to Grid", a
    switch the page reads to round the phase to the LFO's grid. Thread: message. */
class PhaseSlider : public ModulatableSlider
{
public:
    static constexpr int snapItem = 900;

    PhaseSlider();
    ~PhaseSlider() override = default;

    bool snapToGrid = false;
    /** Runs after "Snap to Grid" was switched. */
    std::function<void()> onSnapChanged;
};
