#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <functional>

namespace Seq
{
/** The strip left of a track's lane: number, name, "Your keys play it" on the track the keys
    record into, the mute button, and the bottom edge that drags the lane's height. What it
    draws is kept as a picture while the track, its name and the size stay as they were.
    Thread: message. */
class TrackHeader : public juce::Component
{
public:
    TrackHeader (Song&, Engine&, int index);

    std::function<void()> onSelect;
    std::function<void()> onChange;
    std::function<void (int)> onHeightDrag;

    Song& song;
    Engine& engine;
    const int index;
    int dragStartHeight = 0;
    juce::TextButton muteButton { "M" };

    /** Sets the mute button from the track's flag without notification. */
    void refresh();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void paintStill (juce::Graphics&, bool active);

    static constexpr int edge = 5;
    DevicePicture picture;
    SceneKey key;
};
} // namespace Seq
