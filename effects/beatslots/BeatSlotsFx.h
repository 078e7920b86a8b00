#pragma once
#include <juce_core/juce_core.h>
#include <memory>

struct FxSlotParams;

/** The beat-slot effects: the "Slots" family of tempo-aware effects that slot types 23..36 hold.
    One interface (`Effect`), the kinds (type - 22), one constant description per kind (`Info`,
    with its parameter list), the factory, the value texts and what picking a beat-slot type does
    to a slot. Values crossing the interface are the slot's normalised floats 0..1; a parameter
    of n positions stores position k as k / (n - 1).
    Thread: the tables are constant (any thread); see each function. */
namespace BeatSlotsFx
{
enum Kind : int
{
    None = 0, Delay = 1, Reverb = 2, AutoPan = 3, Chorus = 4, Compressor = 5, Filter = 6, Flanger = 7,
    HalfTime = 8, Limiter = 9, Overdrive = 10, RetroColor = 11, Eq = 12, Shaper = 13, SubBass = 14
};

/** One parameter: its label, its positions (0 or 1: continuous and modulatable; n >= 2: n
    positions) and its normalised default. */
struct ParamSpec
{
    const char* name;
    int steps;
    float defaultValue;

    bool isContinuous() const noexcept { return steps <= 1; }
};

/** One kind: display name, parameter count, the parameter the slot's mix drives (-1: none, the
    chain mixes), the parameters on the slot row's four knobs (-1: hidden) and the list. */
struct Info
{
    const char* name;
    int paramCount;
    int mixParam;
    int knobParams[4];
    const ParamSpec* params;
};

extern const ParamSpec kDelayParams[12], kReverbParams[8], kAutoPanParams[5], kChorusParams[5],
    kCompressorParams[7], kFilterParams[5], kFlangerParams[6], kHalfTimeParams[6], kLimiterParams[6],
    kOverdriveParams[15], kRetroColorParams[16], kEqParams[9], kShaperParams[3], kSubBassParams[7];

/** The kind of a slot type: type - 22 for 23..36, otherwise None. Thread: any. */
constexpr Kind kindOfType (int type) noexcept { return (type >= 23 && type <= 36) ? (Kind) (type - 22) : None; }

/** The row of a kind; anything outside 1..14 gives the empty row 0. Thread: any. */
const Info& info (int kind) noexcept;

/** The parameter knob 0..3 drives for these values (the slot's `bs`), or -1: the knob's entry,
    except that a Delay knob on TIME drives STEP while SYNC is at least 0.5. Thread: any. */
int knobParam (int kind, int knob, const float* values) noexcept;

/** The abstract beat-slot effect, always owned through a unique pointer. */
class Effect
{
public:
    virtual ~Effect() = default;
    /** Constant of the class. Thread: any. */
    virtual Kind kind() const = 0;
    /** Thread: message, before the effect is published. */
    virtual void setSampleRate (double rate) = 0;
    /** Parameter `index` of the kind's list to a normalised value. Thread: audio. */
    virtual void setParam (int index, float value) = 0;
    /** In place; `right` null for a mono buffer; `position` is the song position of the first
        sample, in samples. Thread: audio. */
    virtual void process (float* left, float* right, int numSamples, double bpm, double position) = 0;
    /** At least one note started since the last block. Thread: audio. */
    virtual void noteOn() {}
    /** Every block, with the transport state. Thread: audio. */
    virtual void transport (bool playing) { juce::ignoreUnused (playing); }
    /** True when the effect keeps state beyond its parameters (`bsState`). */
    virtual bool hasState() const { return false; }
    /** Thread: message, before publishing. */
    virtual void setState (const juce::MemoryBlock& state) { juce::ignoreUnused (state); }
    /** Thread: message. */
    virtual juce::MemoryBlock getState() { return {}; }
    /** Message-thread upkeep, every 100 ms while the effect is the slot's (frees what the audio
        thread let go of, hands over waiting edits). Thread: message. */
    virtual void messageTick() {}
    /** Text of a value of parameter `index`; sets the parameter on this object, so it is only
        called on objects that process no audio. Thread: message. */
    virtual juce::String displayFor (int index, float value) = 0;
};

/** A new effect of the kind at its class's construction values and 44,100 Hz, every buffer
    allocated; null outside 1..14. Thread: message (allocates). */
std::unique_ptr<Effect> make (int kind);

/** The text of a value, from a private display-only effect per kind (built on first use); the
    value in percent when the kind has no text for it; empty outside 1..14. `chainRate` above 0
    gives the texts that depend on the rate (the BS Filter's frequency) at that rate; otherwise
    they are given at 48 kHz. Thread: message. */
juce::String display (int kind, int param, float value, double chainRate = 0.0);

/** The magnitude response in dB of the BS EQ set to the nine values, at `count` frequencies.
    Thread: message (one private equaliser; not reentrant). */
void eqResponse (const float* values, double sampleRate, const float* freqs, float* outDb, int count);

/** What picking a beat-slot type does to a slot whose `type` is already set: the kind's defaults
    into the first `paramCount` entries of `bs` (the others keep their values), `mix` from the
    mix parameter's default or 1, `bsState` emptied and `bsStateGeneration` raised. Nothing for another type. Thread: message (atomic stores). */
void applyDefaults (FxSlotParams& slot);
} // namespace BeatSlotsFx
