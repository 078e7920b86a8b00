#pragma once
#include "ui/midi/Lanes.h"
#include "ui/midi/TrackHeader.h"

namespace Seq
{
/** The arrangement view: the column of track headers beside the clip lanes, relaying their
    events to the page. Thread: message. */
class Arrangement : public juce::Component
{
public:
    Arrangement (Song&, Engine&);

    static constexpr int headerWidth = 170;

    std::function<void (int)> onTrackSelected;
    std::function<void (int, int)> onOpenClip;
    std::function<void()> onChange;

    Lanes lanes;
    juce::Component headerColumn;
    juce::OwnedArray<TrackHeader> headers;

    /** A header asks for height h for its track's lane: limited, fit mode off, view clamped. */
    void setHeaderHeight (int track, int h);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void placeHeaders();
};
} // namespace Seq
