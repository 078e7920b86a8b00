#pragma once
#include "core/modulation/ModAmounts.h"
#include "core/modulation/ModLfoData.h"
#include "core/params/NamedValueText.h"
#include "core/params/ParamDesc.h"
#include "core/realtime/RelaxedValue.h"
#include <array>
#include <cstddef>

/** Note orders of the arpeggiator (ArpData::pattern), shown by the ARP page's pattern buttons. */
inline constexpr std::array<const char*, 7> kArpPatternNames { "UP", "DOWN", "UP/DOWN", "DOWN/UP",
                                                               "AS PLAYED", "RANDOM", "CHORD" };
enum ArpPattern { arpUp = 0, arpDown, arpUpDown, arpDownUp, arpAsPlayed, arpRandom, arpChord };

/** Scales the emitted notes are snapped to (ArpData::scaleIndex): bit k set when the note k
    semitones above the root belongs to the scale; 4095 snaps nothing. */
inline constexpr std::array<int, 11> kArpScaleMasks { 4095, 2741, 1453, 2477, 2733, 1709, 1451, 1717, 661, 1193, 1257 };
inline constexpr std::array<const char*, 11> kArpScaleNames { "Chromatic", "Major", "Minor", "Harmonic Min",
                                                              "Melodic Min", "Dorian", "Phrygian", "Mixolydian",
                                                              "Penta Maj", "Penta Min", "Blues" };

/** The settings of the arpeggiator and of its 32-step note sequence. The processor owns one for
    its whole life; the field names are the XML attribute names of the state's "Arp" element and
    of arp preset files.

    Every field is a relaxed atomic (RelaxedValue) and the modulation records are atomics too: the
    ARP page, preset loads and the state reader write field after field on the message thread while
    the audio thread reads each field when it uses it, so a load may be seen half-applied for one
    block but no read is ever torn. Ranges are not enforced here: readers and the engine clamp.
    Thread: any. */
struct ArpData
{
    static constexpr int numSteps = 32;

    RelaxedValue<bool> enabled;     ///< the arpeggiator runs
    RelaxedValue<int> pattern;      ///< ArpPattern
    RelaxedValue<int> octaves;
    RelaxedValue<bool> synced;      ///< steps follow the tempo (syncDiv) instead of rateHz
    RelaxedValue<int> syncDiv;      ///< index into kSyncDivBeats
    RelaxedValue<float> rateHz;     ///< free steps per second
    RelaxedValue<float> gate;       ///< share of the step
    RelaxedValue<bool> latch;       ///< released keys keep playing
    RelaxedValue<bool> notesSeqOn;  ///< the note sequence shapes every step
    RelaxedValue<int> direction;    ///< 0 forward, 1 backward, 2 ping-pong, 3 random
    RelaxedValue<bool> retrig;      ///< the first key after all were up restarts the clock
    RelaxedValue<float> swing;
    RelaxedValue<float> accentAmt;  ///< share of the distance to velocity 127
    RelaxedValue<int> scaleIndex;   ///< index into kArpScaleMasks
    RelaxedValue<int> modSeqSteps;  ///< steps of the note sequence

    std::array<RelaxedValue<int>, numSteps> stepPitch;    ///< semitones (stepLists[stepPitchList])
    std::array<RelaxedValue<bool>, numSteps> stepOn;      ///< false: a rest
    std::array<RelaxedValue<bool>, numSteps> stepAccent;
    std::array<RelaxedValue<bool>, numSteps> stepGlide;   ///< tied into the next step

    ModAmounts swingMod, accentMod, rateMod, gateMod;     ///< gateMod is in percent of the gate

    /** The modulatable values (free rate in steps per second, gate, swing and accent as
        fractions), under the names they are stored with. The gate's modulation depth is in
        percent of the gate (a full depth reaches 100 either way), the others' in the value's units. */
    enum Value { rateValue, gateValue, swingValue, accentValue, numValues };
    static const std::array<ParamDesc, numValues> desc;
    /** Value `i` and its modulation record. Thread: any. */
    ParamRef ref (int i);

    /** The stored switches and choices, under their stored names: the on switch, the pattern
        (0..6), the octaves (1..4), the tempo sync switch and division (0..8, shown by its name),
        the latch, the note sequence switch, the direction (0..3), the retrigger switch, the scale
        (0..10) and the note sequence's length (1..32, the page's STEPS box). */
    enum Setting { enabledSetting, patternSetting, octavesSetting, syncedSetting, syncDivSetting, latchSetting,
                   notesSeqOnSetting, directionSetting, retrigSetting, scaleIndexSetting, modSeqStepsSetting, numSettings };
    static constexpr std::array<ParamDesc, numSettings> settings {
        ParamDesc::setting ("enabled", 0.0), ParamDesc::setting ("pattern", 0.0, 0.0, 6.0),
        ParamDesc::setting ("octaves", 1.0, 1.0, 4.0), ParamDesc::setting ("synced", 1.0),
        ParamDesc::setting ("syncDiv", 2.0, 0.0, (double) kSyncDivBeats.size() - 1.0).withText (namedValueText<kSyncDivNames>),
        ParamDesc::setting ("latch", 0.0),
        ParamDesc::setting ("notesSeqOn", 0.0), ParamDesc::setting ("direction", 0.0, 0.0, 3.0),
        ParamDesc::setting ("retrig", 0.0), ParamDesc::setting ("scaleIndex", 0.0, 0.0, (double) kArpScaleNames.size() - 1.0).withText (namedValueText<kArpScaleNames>),
        ParamDesc::setting ("modSeqSteps", 16.0, 1.0, (double) numSteps).withLabel ("Steps").explained ("How many steps the sequence has"),
    };
    /** The note sequence's four lists, one value a step, under their stored names: the pitch
        offset in semitones (-24..24, starting at 0), the trigger (off: a rest; starting on), the
        accent and the glide (starting off). */
    enum StepList { stepPitchList, stepOnList, stepAccentList, stepGlideList, numStepLists };
    static constexpr std::array<ParamDesc, numStepLists> stepLists {
        ParamDesc::setting ("stepPitch", 0.0, -24.0, 24.0), ParamDesc::setting ("stepOn", 1.0),
        ParamDesc::setting ("stepAccent", 0.0), ParamDesc::setting ("stepGlide", 0.0),
    };
    /** The step pitch's row. */
    static constexpr const ParamDesc& stepPitchRow = stepLists[stepPitchList];

    /** The lowest free rate a file may hold and the engine steps at, below the rate knob's range. */
    static constexpr double lowestStoredRateHz = 0.05;

    /** Hands `v` every stored scalar as (row, field), in the order the state's "Arp" element
        writes them: the settings and the four values. */
    template <typename Self, typename V>
    static void visitStored (Self& d, V&& v)
    {
        v (settings[enabledSetting], d.enabled);
        v (settings[patternSetting], d.pattern);
        v (settings[octavesSetting], d.octaves);
        v (settings[syncedSetting], d.synced);
        v (settings[syncDivSetting], d.syncDiv);
        v (desc[rateValue], d.rateHz);
        v (desc[gateValue], d.gate);
        v (settings[latchSetting], d.latch);
        v (settings[notesSeqOnSetting], d.notesSeqOn);
        v (settings[directionSetting], d.direction);
        v (settings[retrigSetting], d.retrig);
        v (desc[swingValue], d.swing);
        v (desc[accentValue], d.accentAmt);
        v (settings[scaleIndexSetting], d.scaleIndex);
        v (settings[modSeqStepsSetting], d.modSeqSteps);
    }

    /** Hands `v` each step list as (row, the numSteps fields), in the order files write them. */
    template <typename Self, typename V>
    static void visitStepLists (Self& d, V&& v)
    {
        v (stepLists[stepPitchList], d.stepPitch);
        v (stepLists[stepOnList], d.stepOn);
        v (stepLists[stepAccentList], d.stepAccent);
        v (stepLists[stepGlideList], d.stepGlide);
    }

    /** Every stored scalar at its row's default, every step reset. */
    ArpData() noexcept;
    ArpData (const ArpData& o) noexcept { *this = o; }
    /** Copies every field, the modulation records field by field; takes no lock. */
    ArpData& operator= (const ArpData& o) noexcept;

    /** Step i back to its lists' defaults: pitch 0, on, no accent, no glide. */
    void resetStep (int i) noexcept;
};
