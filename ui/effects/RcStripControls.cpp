#include "ui/effects/RcStripControls.h"
#include "effects/FxSlotParams.h"

RcCutSlider::RcCutSlider (FxSlotParams& slot) : params (&slot) {}
RcCutSlider::~RcCutSlider() = default;
void RcCutSlider::mouseDown (const juce::MouseEvent&) {}
void RcCutSlider::mouseDrag (const juce::MouseEvent&) {}
void RcCutSlider::mouseDoubleClick (const juce::MouseEvent&) {}
void RcCutSlider::paint (juce::Graphics&) {}

RcModeButton::RcModeButton (std::atomic<int>& m, int k) : mode (&m), kind (k) {}
RcModeButton::~RcModeButton() = default;
void RcModeButton::mouseDown (const juce::MouseEvent&) {}
void RcModeButton::paint (juce::Graphics&) {}
