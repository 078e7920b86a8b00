#pragma once
#include "core/modulation/ModAmounts.h"
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>

/** Indices of the FM engine's parameters (descriptor order). */
namespace FmIdx
{
enum : int
{
    enabled = 0, levelDb, algo, feedback, transpose, oscSync, lfoWave, lfoSpeed, lfoDelay, lfoPmd,
    lfoAmd, lfoSync, lfoPms, pegR1, pegR2, pegR3, pegR4, pegL1, pegL2, pegL3, pegL4,
    pressBright, pressVib, slideAmt, slideDest, playMode, glide, bend, filterType, cutoff, reso,
    premierOp // 31: first per-operator parameter
};

/** Rows of one operator's block of 22 parameters. */
enum Ligne : int
{
    On = 0, Fixed, Coarse, Fine, Detune, Level, Vel, R1, R2, R3, R4, L1, L2, L3, L4,
    Bp, Ld, Rd, Lc, Rc, Rs, Ams, lignesParOp
};

/** Index of row `ligne` of operator `op` (1..6). */
constexpr int op (int operateur, int ligne) noexcept { return premierOp + 22 * (operateur - 1) + ligne; }
} // namespace FmIdx

/** Every setting of the six-operator FM engine: 163 float values, each with a modulation record.
    Values are atomics written by the message thread and read by the audio thread without locks.
    Thread: any (each call notes its own). */
class FmParams
{
public:
    static constexpr int nombre = 163;

    /** One parameter's descriptor. */
    struct Desc
    {
        juce::String id;         ///< identifier and XML attribute name
        juce::String nom;        ///< display name
        const char* unite = "";  ///< unit text
        float defaut = 0.0f, min = 0.0f, max = 1.0f;
        bool modulable = false;  ///< has a modulation record that is saved, loaded and evaluated
        bool entier = false;     ///< values are rounded to whole numbers when stored
    };

    FmParams() noexcept;

    /** Descriptor i (clamped into 0..162); builds the table on first use. Thread: any. */
    static const Desc& desc (int i);

    /** Index of the parameter whose id is `id`, or -1. Thread: any (linear search). */
    static int indexDe (const juce::String& id);

    /** Stores x clamped to the descriptor's range (rounded, halves to even, when whole-numbered).
        A value that is not a number stores the default; infinities land on the bounds. An index
        outside 0..162 is ignored. Thread: any. */
    void set (int i, float x) noexcept;

    /** Current value of parameter i (0 for an index outside 0..162). Thread: any. */
    float get (int i) const noexcept;

    /** Every value to its default (stored as is) and every modulation record emptied. Thread: message. */
    void resetToDefaults() noexcept;

    /** Display name of slide destination i (0..3): "FEEDBACK", "BRIGHT", "VIBRATO", "VOLUME". Thread: any. */
    static juce::String nomSlide (int i);

    std::array<std::atomic<float>, nombre> valeurs;
    std::array<ModAmounts, nombre> mods;

    JUCE_DECLARE_NON_COPYABLE (FmParams)
};
