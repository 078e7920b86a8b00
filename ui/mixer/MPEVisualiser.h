#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include "core/midi/MPENoteState.h"
#include "instrument/LiveReadings.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <functional>

/** The foldable "MPE" card above the on-screen keyboard: ACTIVE and TOTAL counts in its 24-px
    header and, unfolded, one row per sounding member-channel note (channels 2-16, as many as fit)
    with its PITCH, PRESSURE and TIMBRE bars. Reads the processor's MPE table and note-on counter
    every 33 ms while showing, without a lock, and repaints only when what it shows changes. The
    fold is kept in the settings (`plie_mpe`). Tree properties: `active`, `total`, `rows` (the row
    labels shown). Thread: message. */
class MPEVisualiser : public juce::Component, private PollTicker::Client
{
public:
    explicit MPEVisualiser (LiveReadings);
    ~MPEVisualiser() override;

    /** True shows the header only. */
    bool folded = false;
    /** Called after every fold toggle; the owner lays itself out again. */
    std::function<void()> onFoldChanged;

    /** One 33 ms tick: reads the table and the counter, repaints on a change; true when it did. */
    bool tick();
    /** The rows that fit a height: rows r with 26 r + 54 <= h. */
    static int rowsFitting (int height) noexcept;
    /** "C#4  ch3": the note name (middle C is C4) and the channel. */
    static juce::String rowLabel (const MPENoteState&);
    /** The fill of a bar of `width` px from x: bipolar bars grow from the centre. */
    static juce::Rectangle<float> barFill (float x, float y, float width, float value, bool bipolar) noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;

    /** The next paint draws the card afresh. */
    void forgetPicture() noexcept { picture.forget(); }

private:
    bool frameTick() override { return tick(); }
    void drawBar (juce::Graphics&, int x, int y, int width, float value, float alpha, const juce::String& label,
                  bool bipolar) const;
    bool sameAsShown (const MemberNotes&, int total) const noexcept;
    /** The card as the last tick read it. */
    void paintCard (juce::Graphics&);
    /** Reads all that paintCard shows; true when it changed since the picture was made. */
    bool cardChanged();

    LiveReadings readings;
    MemberNotes shown;
    int shownTotal = -1;
    bool shownFolded = false;
    /** What paintCard draws, kept at the device's pixels, and what it was drawn from. */
    DevicePicture picture;
    SceneKey cardKey;
    /** In the ticker while the card shows; declared last, so it leaves before the rest goes. */
    PollWhileShowing showingPoll { *this, *this, PollTicker::liveMs };
};
