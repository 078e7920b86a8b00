#pragma once
#include <juce_core/juce_core.h>
#include <array>

class FmParams;
struct ParamDesc;

/** The texts and numbers the FM page shows, computed from the engine's values without a display:
    signed numbers, key and curve names, knob value texts, the operator frequency readout, what an
    operator modulates, the algorithm diagram's grid, the keyboard level curve and the LFO
    picture. Every function is pure. Thread: any (the strings allocate). */
namespace FmUI
{
/** Rounds half away from zero (2.5 -> 3, -2.5 -> -3); the drags and typed values use it. */
int arrondiLoin (double x) noexcept;

/** "+3", "0", or the minus sign U+2212 followed by the digits ("−7"). */
juce::String signe (int v);

/** Name of a MIDI key with sharps, key 60 = "C4". */
juce::String nomTouche (int key);

/** Name of a break-key value: the key value + 21 (rounded), so 0 is "A0" and 39 is "C4". */
juce::String nomCle (float valeur);

/** The four keyboard-scaling curve names "-LIN", "-EXP", "+EXP", "+LIN"; i is rounded and clamped. */
juce::String nomCourbe (float i);

/** The hint under the SLIDE row for a slide destination value. */
juce::String aideSlide (float destination);

/** The value text of a knob (or slider row) showing the FM row `row` at `v`: the text every FM
    row carries. */
juce::String texteValeur (const ParamDesc& row, double v);

/** The operator frequency readout: the ratio or fixed frequency, and what it means. */
struct Lecture
{
    juce::String value, detail;
};
Lecture lecture (const FmParams& params, int op);

/** The operators that operator op + 1 modulates in algorithm `algo`: "OP 1 + OP 3"; empty for none
    and for op <= 0. */
juce::String cibles (int algo, int op);

/** Number of carriers of algorithm `algo` (clamped into 1..32). */
int porteuses (int algo) noexcept;

/** The algorithm diagram's grid: column and row of each operator (carriers on row 0). */
struct Plan
{
    std::array<float, 6> x {}, y {};
    int columns = 1, rows = 1;
};
Plan plan (int algorithm);

/** Level change in steps (positive = quieter) of key n for the keyboard scaling of operator op. */
float changementClavier (const FmParams& params, int op, float n);

/** The LFO picture's value at step j of 0..300 (its fade-in included), for a wave, speed and delay
    of the engine's ranges; `sh` carries the sample-and-hold value from step to step (start 0.3). */
float pointLfo (int j, int wave, float speed, float delay, float& sh) noexcept;
} // namespace FmUI
