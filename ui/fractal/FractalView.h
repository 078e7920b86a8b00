#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include "instrument/LiveReadings.h"
#include "instrument/fractal/FractalState.h"
#include "ui/kit/Page.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/style/SmoothStretch.h"
#include <optional>

/** The FRACTAL tab: a full-page animation of the notes being played, in one of twelve scenes the
    player picks from the button row on top. Every 33 ms while it shows, it copies the processor's
    member-channel MPE table (without a lock) into its `FractalState` and repaints the scene below
    the button row; nothing flows back into the sound, a hidden view does no work and a view in a
    minimised window makes no frame. Its `--page` names are `fractal` and
    `fractal/0` ... `fractal/11` (that scene). Tree properties: `scene` (the scene's name) and
    `status` (the status line). Thread: message. */
class FractalView : public juce::Component, public Page, private PollTicker::Client
{
public:
    explicit FractalView (LiveReadings);
    ~FractalView() override;

    /** Views built from now on draw their random numbers from `seed` (from the time when empty). */
    static void setSeed (std::optional<juce::int64> seed);
    /** Views built from now on keep a stepped clock: they move only through `runFrames`, never
        with the wall clock (a batch run's repeatable pictures). */
    static void setSteppedClock (bool stepped);

    /** Runs n frames of 33 ms at once (each a tick), when the view shows; returns the frames run. */
    int runFrames (int n);
    /** True while the view's frames run on the program's poll (it shows, on the live clock). */
    bool isAnimating() const { return PollTicker::isJoined (*this); }
    /** One frame: snapshot, smoothing, the scene's update, then a repaint. */
    void tick();
    /** What a click on scene button k does. */
    void selectScene (int k);
    /** "Julia Set  |  notes 0   prs 0.00   timbre 0.50". */
    juce::String statusLine() const;

    /** Below the button row: what a frame repaints. */
    juce::Rectangle<int> sceneArea() const;
    static constexpr int buttonRowHeight = 30;

    FractalState& getState() noexcept { return state; }
    juce::TextButton& getSceneButton (int k) { return sceneButtons[(size_t) juce::jlimit (0, 11, k)]; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }

    juce::Component& getPageComponent() override { return *this; }
    void showSubPage (const juce::String& sub) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    bool frameTick() override;
    void publish();

    LiveReadings readings;
    FractalState state;
    SmoothStretch stretch;   // the per-pixel scenes' render image, stretched over the view
    std::array<juce::TextButton, FractalState::sceneCount> sceneButtons;
    juce::TextButton clearButton { "Effacer" };
    MemberNotes snapshot;
    /** The status line as last published (drawn without being built again). */
    juce::String status;
    const bool stepped;
    /** The animation, while the tab shows; a stepped clock moves through runFrames alone. */
    PollWhileShowing showingPoll { *this, *this, PollTicker::liveMs };
};
