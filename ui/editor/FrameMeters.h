#pragma once
#include "ui/kit/OpaqueCover.h"
#include <functional>
#include <memory>

class CpuLoadMeter;
class MasterVuMeter;
class MPEVisualiser;
class OndavellProcessor;
class PerfPanel;

/** The frame's meters: the master level and the CPU load in the top row, the MPE monitor over the
    keyboard (folded or not), and the CPU profile the CPU meter's click shows over the content.
    Thread: message. */
class FrameMeters
{
public:
    explicit FrameMeters (OndavellProcessor&);
    ~FrameMeters();

    /** Called when the frame must lay out again: the profile shown or hidden, the monitor folded. */
    std::function<void()> relayout;

    /** Adds the meters, the profile and its backing (hidden), then the MPE monitor, to `content`. */
    void addTo (juce::Component& content);
    /** Shows or hides the CPU profile over the content (the CPU meter's click, "perf"). */
    void showPerfPanel (bool show);
    /** The CPU meter, then the master meter (`meterWidth` wide at most), off the right of `top`. */
    void placeInTopRow (juce::Rectangle<int>& top, int meterWidth);
    /** The MPE monitor off the bottom of `area`. */
    void placeMonitor (juce::Rectangle<int>& area);
    /** The profile, while shown, centred over a canvas of `width` x `height` and in front of it. */
    void placeProfile (int width, int height);

private:
    std::unique_ptr<MasterVuMeter> masterMeter;
    std::unique_ptr<CpuLoadMeter> cpuMeter;
    std::unique_ptr<MPEVisualiser> mpeMonitor;
    /** The CPU profile over the content, shown and hidden by the CPU meter. */
    std::unique_ptr<PerfPanel> perfPanel;
    /** Leaves the page under the CPU profile's card out of the paint. */
    CardBacking perfPanelBacking;
    bool mpeFolded = false;

    JUCE_DECLARE_NON_COPYABLE (FrameMeters)
};
