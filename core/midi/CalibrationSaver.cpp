/*
 * Collects marked attribute groups as bits and writes them in one settings update, dropping the
 * bits only when that write succeeds.
 */
#include "core/midi/CalibrationSaver.h"
#include "core/midi/InputCalibration.h"
#include "core/settings/PluginSettings.h"

void CalibrationSaver::mark (unsigned groups, juce::uint32 nowMs) noexcept
{
    pending |= groups;
    changedSinceAttempt = true;
    lastChangeMs = nowMs;
}

bool CalibrationSaver::isDue (juce::uint32 nowMs) const noexcept
{
    // Unsigned subtraction survives the counter's wrap: a change at 0xFFFFFF00 seen at 0x100 is
    // 512 ms old, hence due.
    return hasPending() && nowMs - lastChangeMs >= quietMs;
}

bool CalibrationSaver::flush()
{
    // With no new change the last outcome is repeated, so after a failed write this answers false
    // without touching the file.
    if (! hasPending())
        return ! lastFailed;
    const unsigned groups = pending;
    ++writes;
    // Cleared before the attempt, so after a failure `isDue` stays false until `mark` sets it
    // again.
    changedSinceAttempt = false;
    lastFailed = ! PluginSettings::modifier ([groups] (juce::XmlElement& r) { setAttributes (r, groups); });
    if (! lastFailed)
        pending = 0;
    return ! lastFailed;
}

void CalibrationSaver::setAttributes (juce::XmlElement& r, unsigned groups)
{
    if ((groups & start) != 0)
        r.setAttribute ("pressionDebut", (double) EntreePression::debut.load());
    if ((groups & level) != 0)
        r.setAttribute ("pressionNiveau", (double) EntreePression::niveau.load());
    if ((groups & curve) != 0)
    {
        r.setAttribute ("pressionCourbe", (double) EntreePression::courbe.load());
        r.setAttribute ("pressionMax", (double) EntreePression::maximum.load());
    }
    if ((groups & velocity) != 0)
    {
        r.setAttribute ("velociteCourbe", (double) EntreeVelocite::courbe.load());
        r.setAttribute ("velociteMin", (double) EntreeVelocite::mini.load());
        r.setAttribute ("velociteMax", (double) EntreeVelocite::maxi.load());
    }
}
