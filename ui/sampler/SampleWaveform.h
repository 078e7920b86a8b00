#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <functional>
#include <vector>

/** The waveform of the shown zone's sample as a peak outline (one min/max pair per pixel column,
    channel 0), with the sample's loop drawn over it: the loop region, the crossfade region and the
    two draggable markers, "L" for the loop start and "R" for the loop end. Dragging a marker moves
    that loop point and reports every step through `onLoopChanged`. The view keeps its own copy of
    the audio, so painting never touches the engine. Thread: message. */
class SampleWaveform : public juce::Component
{
public:
    SampleWaveform();

    /** A marker was dragged: the loop is now (start, end), in frames. */
    std::function<void (int, int)> onLoopChanged;
    /** Called with true when a loop marker is taken and with false when it is let go. */
    std::function<void (bool starts)> onLoopGesture;

    juce::AudioBuffer<float> audio;
    int numFrames = 0;
    int loopStart = 0, loopEnd = 0, crossfade = 0;
    bool loopOn = false;
    int dragMarker = -1;   ///< -1 none, 0 loop start, 1 loop end
    std::vector<float> minPeaks, maxPeaks;

    /** Shows `source` (copied): the peaks are rebuilt only when it is another buffer than the
        one shown, so showing the same sample again costs nothing. */
    void show (const juce::AudioBuffer<float>& source);
    /** Recomputes the peaks of `audio` for the current width. */
    void rebuildPeaks();
    /** Empties the view. */
    void clear();
    /** One loop marker: a line over the full height and a flag with its label at the top. */
    void drawMarker (juce::Graphics&, int x, juce::Colour, const char* label);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int xOf (int frame) const;
    /** The strip's whole drawing, kept as a picture while what it shows stays the same. */
    void paintStrip (juce::Graphics&);
    int peaksMade = 0;   ///< counts the rebuilds and clears of the peaks
    SceneKey scene;
    DevicePicture picture;
    const float* shownSource = nullptr;   ///< identity of the buffer last shown (never read through)
    int shownFrames = -1;
};
