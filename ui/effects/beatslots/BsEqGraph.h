#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

struct FxSlotParams;

/** The response graph of the BS EQ (slot type 34): the equaliser's magnitude response over a
    logarithmic frequency axis (20 Hz to 16 kHz, +-24 dB) drawn from BeatSlotsFx::eqResponse, with
    the three band points LOW, MID and HIGH. A press grabs the nearest band (the lower one on equal
    distances); a drag moves its frequency and gain with the mouse, a Shift drag its Q only. Every
    drag step is stored atomically into the slot's `bs` and reported through onChange.
    Thread: message. */
class BsEqGraph : public juce::Component
{
public:
    BsEqGraph (FxSlotParams& slot, std::function<void()> onChange);
    ~BsEqGraph() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    /** x of a normalised band frequency and y of a normalised band gain, for a size. */
    static float xOfFrequency (float value, int width) noexcept { return value * (float) width; }
    static float yOfGain (float value, int height) noexcept;
    /** y of a response in dB (+24 at the top, -24 at the bottom). */
    static float yOfDb (float db, int height) noexcept { return (0.5f - db / 48.0f) * (float) height; }

    /** The band last grabbed (0 LOW, 1 MID, 2 HIGH), -1 before any press. */
    int grabbedBand() const noexcept { return dragBand; }

private:
    FxSlotParams* slot;
    std::function<void()> onChange;
    int dragBand = -1;
    int downX = 0, downY = 0;
    float startFreq = 0.0f, startQ = 0.0f, startGain = 0.0f;

    // Work storage of paint, sized in resized() so that a repaint allocates nothing.
    std::vector<float> freqs, dbs;
    juce::Path fill, curve;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BsEqGraph)
};
