#pragma once
#include <juce_core/juce_core.h>

/** Gathers the calibration changes of one gesture and writes them to the settings file once.

    Each change marks the group of attributes it touches (a knob's handler writes only its own
    attributes); `flush` writes the marked groups from the current calibration values in one
    read-modify-write of the settings file. The owner calls `flush` when a drag ends, when
    `isDue` says the last change is 300 ms old, and when it closes. A failed write keeps its groups
    marked (the next write carries them) but is not retried until a new change comes.
    Thread: message. */
class CalibrationSaver
{
public:
    /** The attribute groups, as bits. */
    enum Group : unsigned
    {
        start = 1,      ///< pressionDebut
        level = 2,      ///< pressionNiveau
        curve = 4,      ///< pressionCourbe and pressionMax
        velocity = 8    ///< velociteCourbe, velociteMin and velociteMax
    };

    /** Time after the last change at which a pending write is due. */
    static constexpr juce::uint32 quietMs = 300;

    /** Records a change of these groups at time nowMs. */
    void mark (unsigned groups, juce::uint32 nowMs) noexcept;
    /** True when groups are marked, a change came since the last attempt, and it is quietMs old. */
    bool isDue (juce::uint32 nowMs) const noexcept;
    bool hasPending() const noexcept { return pending != 0 && changedSinceAttempt; }

    /** Writes the marked groups (nothing marked: no write). Returns false when the settings file
        could not be written; `failed()` then stays true until a later write succeeds. */
    bool flush();
    bool failed() const noexcept { return lastFailed; }
    /** Writes made so far (successful or not). */
    int writeCount() const noexcept { return writes; }

    /** Sets the attributes of these groups from the current calibration values. */
    static void setAttributes (juce::XmlElement& settings, unsigned groups);

private:
    unsigned pending = 0;
    bool changedSinceAttempt = false, lastFailed = false;
    juce::uint32 lastChangeMs = 0;
    int writes = 0;
};
