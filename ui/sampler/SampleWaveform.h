#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

/** The waveform of the shown zone's sample, drawn from a peak cache built once per sample, with
    its loop region and crossfade. Dragging near a loop marker moves it and reports the new points
    through `onLoopChanged`. Thread: message. */
class SampleWaveform : public juce::Component
{
public:
    SampleWaveform();

    /** The loop markers were dragged to (start, end), in frames. */
    std::function<void (int, int)> onLoopChanged;

    juce::AudioBuffer<float> audio;
    int numFrames = 0;
    int loopStart = 0, loopEnd = 0, crossfade = 0;
    bool loopOn = false;
    std::vector<float> minPeaks, maxPeaks;

    /** Shows `source` (copied): the peaks are rebuilt only when it is another buffer than the
        one shown, so showing the same sample again costs nothing. */
    void show (const juce::AudioBuffer<float>& source);
    /** Rebuilds the peak cache from `audio` (one min/max pair per 1/1024 of the sample). */
    void rebuildPeaks();
    /** Empties the view. */
    void clear();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    int frameAt (int x) const;
    int xOf (int frame) const;
    int draggedMarker = 0;
    const float* shownSource = nullptr;   ///< identity of the buffer last shown (never read through)
    int shownFrames = -1;   ///< 0 none, 1 start, 2 end
};
