#pragma once

class PhysiqueParams;

namespace PhysiqueUI
{
/** The live value of parameter `index` as the views show it: its value plus the timbre, the
    pressure and the four LFO and four envelope outputs each times the parameter's depth for it,
    clamped to lo..hi. Pitch bend, velocity, mod wheel, key track and slews take no part.
    Thread: message (reads atomics written by the audio thread; may be one block old). */
float valeurVive (const PhysiqueParams& params, int index, float lo, float hi) noexcept;
/** The live value clamped to the row's own range; a row without a modulation record gives its
    plain value. Thread: message. */
float valeurViveDansPlage (const PhysiqueParams& params, int index) noexcept;
} // namespace PhysiqueUI
