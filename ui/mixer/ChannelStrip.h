#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include "core/params/ParamDesc.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/kit/SceneKey.h"
#include "ui/mixer/StripMeters.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/style/SingleLooks.h"
#include <atomic>
#include <functional>

class LUFSMeter;

/** One strip of the mixer: colour band and title, pan, the S, M, D and group buttons, a fader
    with its dB readout, two segmented meters with their scale and readouts, a tag and an EDIT
    button. The strip paints every control itself; two invisible modulatable sliders over the
    fader and the pan carry the modulation records, the macro ids and the help keys. The owner
    fills the members; a value left unbound (a row without a read) removes its control.
    Thread: message. */
class ChannelStrip : public juce::Component, public juce::TooltipClient, private PollTicker::Client
{
public:
    ChannelStrip();
    ~ChannelStrip() override;

    /** What the control under the mouse does (the strip draws its controls itself). */
    juce::String getTooltip() override;

    juce::String title, shortName;
    juce::Colour colour;
    /** The strip's values as rows; an empty row (no read) means the strip has no such control.
        Switches read 0 or 1; the group reads 0, 1 or 2. */
    ParamRef volume, pan, muted, solo, active, group;
    /** The page's meter mode (true: left and right peaks; false: peak and loudness); null reads false. */
    const bool* meterModeLR = nullptr;
    LUFSMeter* meter = nullptr;
    /** A level trim to show (read only: "trim +6.0 dB" when not 0); null shows none. */
    const std::atomic<float>* trimDb = nullptr;
    std::function<void()> onEdit, onRename, onFaderGrab;
    std::function<void (float)> onFaderDrag;

    /** Binds the fader and the pan slider through their rows, under the macro ids `id` + "_vol"
        and `id` + "_pan". Call after setting `volume` and `pan`. */
    void brancherModulation (const juce::String& id);

    /** Part of the page's gang selection (Ctrl-click; Command on a Mac). */
    bool selected = false;

    /** The fader's volume read as dB text: "-inf" below 0.0001, else "+0.0 dB", "-6.0 dB". */
    static juce::String volumeText (float volume);
    /** The pan text: empty within ±0.02, else "35L", "100R". */
    static juce::String panText (float pan);
    /** The trim text: empty at 0, else "trim +6.0 dB". */
    static juce::String trimText (float db);
    /** A meter reading: "-inf" at or below -60, else "+1.5", "-6.0". */
    static juce::String levelText (float db);

    /** Reads the meter once as the poll does; repaints and returns true when something shown changed. */
    bool tick();

    /** Whether the strip's meter poll runs (only while the strip is on screen). */
    bool ticking() const noexcept { return PollTicker::isJoined (*this); }
    /** How many times the strip has asked to be repainted by its poll. */
    int timerRepaints() const noexcept { return repaintsAsked; }

    ModulatableSlider fader, panKnob;
    /** The meters, their readings and their drawing; `meters.area` is where they stand. */
    StripMeters meters;
    juce::Rectangle<int> soloRect, muteRect, activeRect, groupRect, faderRect, panRect, editRect, titleRect;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    bool frameTick() override { return tick(); }
    static bool has (const ParamRef& r) noexcept { return (bool) r.read; }
    static bool on (const ParamRef& r) noexcept { return has (r) && r.read() >= 0.5f; }
    bool dim() const noexcept;
    float faderValueAt (int y) const noexcept;
    void publishProps();
    void paintButtons (juce::Graphics&);
    void paintFader (juce::Graphics&);
    /** Everything but the meters' moving parts: kept as a picture between meter frames. */
    void paintStill (juce::Graphics&);
    /** Reads all that paintStill shows; true when it changed since the picture was made. */
    bool stillChanged();
    bool leftRight() const noexcept { return meterModeLR != nullptr && *meterModeLR; }

    LookFantome look;
    float grabValue = 0.0f;
    /** What the last paint showed, so that a tick repaints only on a change. */
    juce::String shownKey;
    int repaintsAsked = 0;
    DevicePicture still;
    SceneKey stillKey;
    /** The meter poll, while the strip shows; declared last, so it leaves before the rest goes. */
    PollWhileShowing showingPoll { *this, *this, PollTicker::liveMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelStrip)
};
