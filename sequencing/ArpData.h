#pragma once
#include "core/modulation/ModAmounts.h"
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

    RelaxedValue<bool> enabled { false };   ///< the arpeggiator runs
    RelaxedValue<int> pattern { 0 };        ///< 0..6, ArpPattern
    RelaxedValue<int> octaves { 1 };        ///< 1..4
    RelaxedValue<bool> synced { true };     ///< steps follow the tempo (syncDiv) instead of rateHz
    RelaxedValue<int> syncDiv { 2 };        ///< 0..8, index into kSyncDivBeats
    RelaxedValue<float> rateHz { 4.0f };    ///< 0.05..20 free steps per second
    RelaxedValue<float> gate { 0.7f };      ///< 0.01..1 of the step
    RelaxedValue<bool> latch { false };     ///< released keys keep playing
    RelaxedValue<bool> notesSeqOn { false };///< the note sequence shapes every step
    RelaxedValue<int> direction { 0 };      ///< 0 forward, 1 backward, 2 ping-pong, 3 random
    RelaxedValue<bool> retrig { false };    ///< the first key after all were up restarts the clock
    RelaxedValue<float> swing { 0.0f };     ///< 0..1
    RelaxedValue<float> accentAmt { 0.5f }; ///< 0..1 share of the distance to velocity 127
    RelaxedValue<int> scaleIndex { 0 };     ///< 0..10, index into kArpScaleMasks
    RelaxedValue<int> modSeqSteps { 16 };   ///< 1..32 steps of the note sequence

    std::array<RelaxedValue<int>, numSteps> stepPitch;    ///< -24..24 semitones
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

    ArpData() noexcept;
    ArpData (const ArpData& o) noexcept { *this = o; }
    /** Copies every field, the modulation records field by field; takes no lock. */
    ArpData& operator= (const ArpData& o) noexcept;

    /** Step i back to pitch 0, on, no accent, no glide. */
    void resetStep (int i) noexcept;
};
