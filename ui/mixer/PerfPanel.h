#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include "instrument/LiveReadings.h"
#include "instrument/PerfProfile.h"
#include "ui/kit/OpaqueCover.h"
#include <functional>
#include <vector>

class OndavellProcessor;

/** The CPU profile: an overlay card listing where the audio thread spends its time (the rows of
    PerfProfile), each as ms and as a share of one block with a bar, most expensive first, under
    the total load. Refreshes every 166 ms while visible; rows that do not fit are left out. Its
    tree property `rows` holds the shown rows' names. Thread: message. */
class PerfPanel : public juce::Component, public OpaqueCard, private PollTicker::Client
{
public:
    explicit PerfPanel (OndavellProcessor&);
    ~PerfPanel() override;

    /** Called by the close button; the owner hides the panel. */
    std::function<void()> onClose;
    std::vector<PerfProfile::Row> rows;

    /** One refresh: reads the total load and rebuilds the rows, then shows them (see show). */
    void refresh();
    /** Shows these figures (the load clamped to 0..1), as a refresh that read them would: the
        paint draws only what was shown last, so two paints between refreshes are the same. */
    void show (float load, std::vector<PerfProfile::Row> shownRows);
    /** How many rows a panel of this height draws. */
    static int rowsFitting (int height) noexcept;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    /** The rounded card filled with the panel's background. */
    Card opaqueCard() const override { return { getLocalBounds().toFloat(), cornerRadius }; }

private:
    bool frameTick() override;

    static constexpr float cornerRadius = 10.0f;
    OndavellProcessor& processor;   ///< the profile's source
    LiveReadings readings;
    float shownLoad = 0.0f;
    juce::TextButton closeButton { "X" };
};
