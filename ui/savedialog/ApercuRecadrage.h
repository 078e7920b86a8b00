#pragma once
#include "state/naming/ArtworkFraming.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** Frames a preset's artwork: shows the chosen 2.625 : 1 band of the picture behind a dark
    gradient; drag moves the picture, the wheel zooms about the band's centre, a double-click
    resets the framing. Without a picture it reads "NO IMAGE" and ignores gestures.
    Thread: message. */
class ApercuRecadrage : public juce::Component
{
public:
    ApercuRecadrage();
    ~ApercuRecadrage() override;

    /** Called after a drag, a wheel step or a reset by double-click. */
    std::function<void()> onChange;

    /** Reads a stored framing text (empty or malformed: the default), clamped for the picture. */
    void setRecadrage (const juce::String& text);
    /** Takes a picture (invalid for none) and clamps the framing for it. */
    void setPicture (const juce::Image& image);
    const juce::Image& getPicture() const noexcept { return picture; }
    const ArtworkFraming& getFraming() const noexcept { return framing; }
    /** The stored text of the framing shown now ("" at the default or without a picture). */
    juce::String getFramingText() const { return framing.toText (picture.isValid()); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image picture;
    ArtworkFraming framing;
    float x0 = 0.0f, y0 = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (ApercuRecadrage)
};
