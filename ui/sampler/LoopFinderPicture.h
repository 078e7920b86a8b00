#pragma once
#include "engines/sampler/WaveformPeaks.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <juce_graphics/juce_graphics.h>

class LoopFinderView;
struct LoadedSample;

/** The loop finder's drawing: the header, the waveform overview with its four markers, the two
    sides of the loop seam, the quality bar and the info row, read from the window it belongs to.
    Holds the overview's peaks (built again after each change of the audio) and keeps the whole
    drawing as a picture while what it shows stays the same. Thread: message. */
class LoopFinderPicture
{
public:
    explicit LoopFinderPicture (const LoopFinderView& finderToDraw) : finder (finderToDraw) {}

    /** Draws the window over its whole area. */
    void paint (juce::Graphics&);
    /** Drops the peaks: the audio changed or another sample or layer is shown. */
    void forgetPeaks() { peaks.clear(); }

private:
    /** Reads into `scene` everything paintBody reads. */
    void readScene (const LoadedSample*);
    void paintBody (juce::Graphics&);
    void drawWaveform (juce::Graphics&, juce::Rectangle<int>);
    void drawSeam (juce::Graphics&, juce::Rectangle<int>);
    void drawQuality (juce::Graphics&, juce::Rectangle<int>);
    void drawInfo (juce::Graphics&, juce::Rectangle<int>);

    const LoopFinderView& finder;
    WaveformPeaks peaks;
    int peaksBuilt = 0;   ///< counts the builds of `peaks` (each follows a change of the audio)
    SceneKey scene;
    DevicePicture picture;

    JUCE_DECLARE_NON_COPYABLE (LoopFinderPicture)
};
