/*
 * Describes each beat-slot effect in constant tables and builds the objects that play them. A
 * slot's kind selects a row of the table, whose parameter positions are the indices used for slot
 * values, knobs and setParam alike. Most effects run behind a thin adapter that shifts those
 * indices to the wrapped class's own numbers, while the equaliser writes band fields and redesigns
 * its filters later. Value texts and the response curve come from private objects kept here
 * between calls, so they never disturb an effect that is playing.
 */
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/ShaperFx.h"
#include "effects/beatslots/SubBassFx.h"
#include "effects/beatslots/qel/EffectSynthAutoPan.h"
#include "effects/beatslots/qel/EffectSynthCompressor.h"
#include "effects/beatslots/qel/EffectSynthDelay.h"
#include "effects/beatslots/qel/EffectSynthEqualizer.h"
#include "effects/beatslots/qel/EffectSynthFilter.h"
#include "effects/beatslots/qel/EffectSynthHalfTime.h"
#include "effects/beatslots/qel/EffectSynthLimiter.h"
#include "effects/beatslots/qel/EffectSynthOverdrive.h"
#include "effects/beatslots/qel/EffectSynthRetroColor.h"
#include "effects/beatslots/qel/EffectSynthReverb.h"
#include "effects/beatslots/qel/ModulatedLines.h"
#include <array>
#include <cmath>

namespace BeatSlotsFx
{
// The order of entries is a contract: info() and knobParam() refer to them by position, and
// applyDefaults() stores entry j in the slot's value j. Moving TIME, STEP or SYNC here would break
// the swap in knobParam().
const ParamSpec kDelayParams[12] = { { "TIME", 0, 0.0f }, { "STEP", 0, 0.0f }, { "SYNC", 2, 1.0f },
    { "FEEDBACK", 0, 0.35f }, { "PING", 2, 0.0f }, { "FILTER", 2, 1.0f }, { "LOW CUT", 0, 0.0f },
    { "HI CUT", 0, 1.0f }, { "DRY/WET", 0, 0.5f }, { "PAN", 0, 0.5f }, { "MONO", 2, 0.0f }, { "LEVEL", 0, 0.5f } };
const ParamSpec kReverbParams[8] = { { "PRE DELAY", 0, 0.0f }, { "SIZE", 0, 0.5f }, { "HI DAMP", 0, 0.3f },
    { "LOW CUT", 0, 0.0f }, { "EARLY REF", 0, 0.0f }, { "DIR/EFF", 0, 0.5f }, { "LEVEL", 0, 0.5f }, { "MONO", 2, 0.0f } };
const ParamSpec kAutoPanParams[5] = { { "RATE", 7, 0.571f }, { "SHAPE", 3, 0.0f }, { "DEPTH", 0, 1.0f },
    { "MIX", 0, 1.0f }, { "LEVEL", 0, 0.5f } };
const ParamSpec kChorusParams[5] = { { "TIME", 0, 0.5f }, { "RATE", 0, 0.5f }, { "DEPTH", 0, 0.5f },
    { "DIR/EFF", 0, 0.5f }, { "LEVEL", 0, 0.5f } };
// The compressor's threshold starts at its output level (-3.4 dB), so its automatic make-up gain
// starts at unity: a lower threshold adds its whole distance to the level to every transient the
// 40-sample detector has not yet measured, and a -3 dBFS recording then clips.
const ParamSpec kCompressorParams[7] = { { "THRESHOLD", 0, 0.94395032f }, { "LOOKAHEAD", 0, 0.1565692f },
    { "ATTACK", 0, 0.04326516f }, { "RELEASE", 0, 0.4246515f }, { "LEVEL", 0, 0.38790065f }, { "KNEE", 0, 1.0f },
    { "RATIO", 0, 1.0f } };
const ParamSpec kFilterParams[5] = { { "TYPE", 3, 0.0f }, { "FREQ", 0, 0.5f }, { "Q", 0, 0.5f },
    { "DRY/WET", 0, 0.5f }, { "LEVEL", 0, 0.5f } };
const ParamSpec kFlangerParams[6] = { { "TIME", 0, 0.5f }, { "RATE", 0, 0.5f }, { "DEPTH", 0, 0.5f },
    { "FEEDBACK", 0, 0.0f }, { "DIR/EFF", 0, 0.5f }, { "LEVEL", 0, 0.5f } };
// LOOP has five positions, so its default 0.25 is 1 / 4, position 1 counted from 0.
const ParamSpec kHalfTimeParams[6] = { { "SPEED", 3, 0.0f }, { "LOOP", 5, 0.25f }, { "SMOOTH", 0, 0.5f },
    { "SPLIT", 3, 0.0f }, { "MIX", 0, 1.0f }, { "LEVEL", 0, 0.5f } };
const ParamSpec kLimiterParams[6] = { { "THRESHOLD", 0, 0.0f }, { "LOOKAHEAD", 0, 0.5f }, { "ATTACK", 0, 0.0f },
    { "RELEASE", 0, 0.0f }, { "LEVEL", 0, 0.5f }, { "STEREO", 2, 0.0f } };
const ParamSpec kOverdriveParams[15] = { { "OVERDRIVE", 0, 0.5f }, { "TYPE", 3, 0.0f }, { "ON", 2, 1.0f },
    { "BIT RES ON", 2, 0.0f }, { "BIT RES", 0, 0.0f }, { "SAMPLING", 0, 0.0f }, { "DRY/WET", 0, 1.0f },
    { "LEVEL", 0, 0.5f }, { "FILTER", 2, 0.0f }, { "FREQ", 0, 0.4815352f }, { "Q", 0, 0.707f }, { "GAIN", 0, 0.5f },
    { "SWEEP RATE", 7, 0.33333334f }, { "SWEEP SHAPE", 3, 0.0f }, { "SWEEP DEPTH", 0, 0.0f } };
const ParamSpec kRetroColorParams[16] = { { "DRIVE", 0, 0.3f }, { "WOBBLE", 0, 0.3f }, { "RATE", 0, 0.5f },
    { "NOISE", 0, 0.2f }, { "CRUSH", 0, 0.0f }, { "MIX", 0, 1.0f }, { "LEVEL", 0, 0.5f }, { "LOW CUT", 0, 0.0f },
    { "LOW 24DB", 2, 0.0f }, { "HIGH CUT", 0, 1.0f }, { "HIGH 24DB", 2, 0.0f }, { "TONE", 0, 0.5f },
    { "TONE MODE", 2, 0.0f }, { "WIDTH", 0, 0.5f }, { "OUT", 0, 0.5f }, { "FOLLOW", 0, 0.0f } };
// By the scale in EqFx::displayFor the default bands sit at 100 Hz, 500 Hz and 2 kHz, and a gain
// of 0.5 is 0 dB, so the equaliser starts flat.
const ParamSpec kEqParams[9] = { { "LOW FREQ", 0, 0.2407676f }, { "LOW Q", 0, 0.707f }, { "LOW GAIN", 0, 0.5f },
    { "MID FREQ", 0, 0.4815352f }, { "MID Q", 0, 0.707f }, { "MID GAIN", 0, 0.5f }, { "HIGH FREQ", 0, 0.6889311f },
    { "HIGH Q", 0, 0.707f }, { "HIGH GAIN", 0, 0.5f } };
const ParamSpec kShaperParams[3] = { { "DEPTH", 0, 1.0f }, { "MIX", 0, 1.0f }, { "LEVEL", 0, 0.5f } };
// MODE has four positions, so 0.6666667 is 2 / 3, position 2 counted from 0.
const ParamSpec kSubBassParams[7] = { { "MODE", 4, 0.6666667f }, { "AMOUNT", 0, 0.5f }, { "FREQ", 0, 0.4466f },
    { "CHARACTER", 0, 0.5f }, { "OUTPUT", 0, 0.5f }, { "LISTEN", 2, 0.0f }, { "MIX", 0, 1.0f } };

const Info& info (int kind) noexcept
{
    // The row number is the kind, so rows must stay in the order of the enum, and each count must
    // match the length of its list. In the Delay row, for example, mix parameter 8 is DRY/WET and
    // the knobs show TIME, FEEDBACK, LOW CUT and HI CUT. Row 0 has a null list, so check its count
    // of 0 before reading parameters.
    static const Info table[15] = {
        { "", 0, -1, { -1, -1, -1, -1 }, nullptr },
        { "BS Delay", 12, 8, { 0, 3, 6, 7 }, kDelayParams },
        { "BS Reverb", 8, 5, { 1, 2, 0, 3 }, kReverbParams },
        { "BS AutoPan", 5, 3, { 0, 1, 2, 4 }, kAutoPanParams },
        { "BS Chorus", 5, 3, { 0, 1, 2, 4 }, kChorusParams },
        { "BS Compressor", 7, -1, { 0, 6, 2, 3 }, kCompressorParams },
        { "BS Filter", 5, 3, { 0, 1, 2, 4 }, kFilterParams },
        { "BS Flanger", 6, 4, { 0, 1, 2, 3 }, kFlangerParams },
        { "BS HalfTime", 6, 4, { 0, 1, 2, 3 }, kHalfTimeParams },
        { "BS Limiter", 6, -1, { 0, 3, 2, 4 }, kLimiterParams },
        { "BS Overdrive", 15, 6, { 0, 1, 7, -1 }, kOverdriveParams },
        { "BS RetroColor", 16, 5, { 0, 1, 3, 4 }, kRetroColorParams },
        { "BS EQ", 9, -1, { 2, 5, 3, 8 }, kEqParams },
        { "BS Shaper", 3, 1, { 0, 2, -1, -1 }, kShaperParams },
        { "Sub Bass", 7, 6, { 1, 2, 3, 0 }, kSubBassParams },
    };
    return table[(kind >= 1 && kind <= 14) ? kind : 0];
}

int knobParam (int kind, int knob, const float* values) noexcept
{
    if (knob < 0 || knob > 3) return -1;
    const int p = info (kind).knobParams[knob];
    // Only the knob whose entry is TIME is redirected: with SYNC at 1 it returns 1 (STEP). Without
    // values the sync state is unknown and the table's entry stands.
    if (kind == Delay && p == 0 && values != nullptr && values[2] >= 0.5f)
        return 1;
    return p;
}

namespace
{
/** Latin-1 text of a display buffer, trimmed. */
juce::String fromLatin1 (const char* text)
{
    juce::String s;
    // The cast to unsigned char keeps bytes above 127 as characters 128 to 255 where char is
    // signed. The length test ends the loop even when the buffer holds no terminator.
    for (int i = 0; i < qel::kTextBytes && text[i] != 0; ++i)
        s += juce::String::charToString ((juce::juce_wchar) (unsigned char) text[i]);
    return s.trim();
}

/** Shared by the adapters over a `qel` effect: the owned effect and its float rate. */
class WrappedBase : public Effect
{
public:
    explicit WrappedBase (qel::EzmarPluginClass* e) : effect (e) {}
    // This object is the sole owner of the effect it was given; being non-copyable, it can't lead
    // to a second delete.
    ~WrappedBase() override { delete effect; }

    void setSampleRate (double rate) override
    {
        sampleRate = (float) rate;
        effect->setSampleRate (sampleRate);
    }
    void process (float* left, float* right, int n, double bpm, double position) override
    {
        // The wrapped effect gets two channel pointers even for mono, where both name the same
        // buffer. Input and output are the same array, so the result replaces the input.
        float* channels[2] = { left, right != nullptr ? right : left };
        effect->processReplacing (channels, channels, n, bpm, position, 1.0f, sampleRate);
    }

protected:
    juce::String textOf (int number, float value)
    {
        // The text describes the effect's current value, so the value has to be set first, and it
        // stays set afterwards. Calling this on a playing effect would change its sound.
        effect->SetParameterEx (number, value);
        char text[qel::kTextBytes] = {};
        effect->getParameterDisplay (number, text);
        // Ends the text inside the buffer even if the effect filled it completely.
        text[qel::kTextBytes - 1] = 0;
        return fromLatin1 (text);
    }

    qel::EzmarPluginClass* effect;
    float sampleRate = 44100.0f;

    JUCE_DECLARE_NON_COPYABLE (WrappedBase)
};

/** Kinds 1..11: parameter i of the kind is the class's number N + i. */
template <typename X, int N, Kind K>
class Wrapped final : public WrappedBase
{
public:
    Wrapped() : WrappedBase (new X()) {}
    Kind kind() const override { return K; }
    // Delay is built with N = 176, for instance, so its FEEDBACK at index 3 reaches the effect as
    // number 179.
    void setParam (int index, float value) override { effect->SetParameterEx (N + index, value); }
    juce::String displayFor (int index, float value) override { return textOf (N + index, value); }
};

/** Kind 12: writes the equaliser's band fields and redesigns before the next block. */
class EqFx final : public WrappedBase
{
public:
    EqFx() : WrappedBase (new qel::EffectSynthEqualizer()) {}
    Kind kind() const override { return Eq; }

    void setParam (int i, float v) override
    {
        if (i < 0 || i > 8) return;
        auto& e = eq();
        // The nine values are three bands of frequency, Q and gain. Index 5 is band 1 with
        // remainder 2, its gain, and a value of 0.75 is stored as 0.5 on the scale of -1 to 1.
        const int b = i / 3;
        if (i % 3 == 0) e.bandFreq[b] = v;
        else if (i % 3 == 1) e.bandQ[b] = v;
        else e.bandGain[b] = 2.0f * v - 1.0f;
        // The filters are left alone here, so several changes between two blocks cost a single
        // redesign in process().
        dirty = true;
    }
    void process (float* left, float* right, int n, double bpm, double position) override
    {
        if (dirty)
        {
            eq().UpdateValues();
            dirty = false;
        }
        WrappedBase::process (left, right, n, bpm, position);
    }
    juce::String displayFor (int i, float v) override
    {
        // Q runs from 0.2 to 5 in the middle band and from 0.2 to 1.4 in the outer two, evenly in
        // ratio.
        if (i % 3 == 1)
            return "Q " + juce::String (0.2 * std::pow ((i >= 3 && i <= 5) ? 25.0 : 7.0, (double) v), 2);
        // The gain spans -20 to 20 dB, so 0.75 reads 10.0 dB.
        if (i % 3 == 2)
            return juce::String ((2.0 * v - 1.0) * 20.0, 1) + " dB";
        // Frequency runs from 20 Hz to 16 kHz, evenly in ratio: 0.5 gives about 566 Hz.
        const double h = 20.0 * std::pow (800.0, (double) v);
        if (h >= 1000.0)
            return juce::String (h / 1000.0, 2) + " kHz";
        return juce::String ((int) std::nearbyint (h)) + " Hz";
    }

    /** Designs now (for the response curve of a private object). */
    void design() { eq().UpdateValues(); dirty = false; }
    // The cast holds because the constructor always creates this very class.
    qel::EffectSynthEqualizer& eq() noexcept { return *static_cast<qel::EffectSynthEqualizer*> (effect); }

private:
    // Starts true so that the first block designs the filters even if no parameter was set.
    bool dirty = true;
};
} // namespace

std::unique_ptr<Effect> make (int kind)
{
    // The number in each Wrapped type is the wrapped class's number for parameter 0, and must
    // agree with the order of that kind's list.
    switch (kind)
    {
        case Delay: return std::make_unique<Wrapped<qel::EffectSynthDelay, 176, Delay>>();
        case Reverb: return std::make_unique<Wrapped<qel::EffectSynthReverb, 192, Reverb>>();
        case AutoPan: return std::make_unique<Wrapped<qel::EffectSynthAutoPan, 192, AutoPan>>();
        case Chorus: return std::make_unique<Wrapped<qel::EffectSynthChorus, 144, Chorus>>();
        case Compressor: return std::make_unique<Wrapped<qel::EffectSynthCompressor, 232, Compressor>>();
        case Filter: return std::make_unique<Wrapped<qel::EffectSynthFilter, 512, Filter>>();
        case Flanger: return std::make_unique<Wrapped<qel::EffectSynthFlanger, 160, Flanger>>();
        case HalfTime: return std::make_unique<Wrapped<qel::EffectSynthHalfTime, 176, HalfTime>>();
        case Limiter: return std::make_unique<Wrapped<qel::EffectSynthLimiter, 224, Limiter>>();
        case Overdrive: return std::make_unique<Wrapped<qel::EffectSynthOverdrive, 128, Overdrive>>();
        case RetroColor: return std::make_unique<Wrapped<qel::EffectSynthRetroColor, 176, RetroColor>>();
        case Eq: return std::make_unique<EqFx>();
        case Shaper: return std::make_unique<ShaperFx>();
        case SubBass: return std::make_unique<SubBassFx>();
        default: return nullptr;
    }
}

juce::String display (int kind, int param, float value, double chainRate)
{
    if (kind < 1 || kind > 14)
        return {};
    // Built one by one on demand and kept for later calls. Nothing locks the cache or the effects
    // in it, so all calls must come from one thread.
    static std::array<std::unique_ptr<Effect>, 15> cache;
    auto& e = cache[(size_t) kind];
    if (e == nullptr)
        e = make (kind);
    juce::String text;
    if (e != nullptr)
    {
        if (chainRate > 0.0)
            e->setSampleRate (chainRate);
        text = e->displayFor (param, value);
    }
    // An effect that leaves its text blank falls back to a percentage: 0.356 reads 36 %.
    if (text.isEmpty())
        text = juce::String ((int) std::nearbyint (value * 100.0f)) + " %";
    return text;
}

void eqResponse (const float* values, double sampleRate, const float* freqs, float* outDb, int count)
{
    static std::unique_ptr<EqFx> eq;
    if (eq == nullptr)
        eq = std::make_unique<EqFx>();
    eq->setSampleRate (sampleRate);
    for (int i = 0; i < 9; ++i)
        eq->setParam (i, values[i]);
    // No audio passes through this object, so the redesign that process() would do is asked for
    // here, after the rate and all nine values are in place.
    eq->design();
    const auto& sections = eq->eq().sections[0];
    for (int k = 0; k < count; ++k)
    {
        // The frequency in radians per sample: 1000 Hz at 48000 Hz is about 0.131. The sections
        // run in series, so their magnitudes multiply.
        const double w = 2.0 * juce::MathConstants<double>::pi * freqs[k] / sampleRate;
        double g = 1.0;
        for (const auto& s : sections)
            g *= s.magnitudeAt (w);
        // The floor keeps the logarithm finite where the response is zero; the curve then bottoms
        // out at -180 dB.
        outDb[k] = (float) (20.0 * std::log10 (std::max (g, 1.0e-9)));
    }
}

void applyDefaults (FxSlotParams& slot)
{
    const auto& in = info (kindOfType (slot.type.load()));
    // A type outside the family maps to the empty row, and leaving here keeps its null list from
    // being read.
    if (in.paramCount == 0)
        return;
    // Entries past the kind's parameters are not the kind's: they keep what they hold.
    for (int j = 0; j < in.paramCount; ++j)
        slot.bs[(size_t) j].store (in.params[j].defaultValue);
    // Delay starts at its DRY/WET default of 0.5, while the Compressor, with no mix parameter,
    // starts fully wet.
    slot.mix.store (in.mixParam >= 0 ? in.params[in.mixParam].defaultValue : 1.0f);
    slot.bsState.reset();
    // The number changes even if the state was already empty, so picking the same type again still
    // shows. Load and store are separate steps, which counts correctly with one writing thread.
    slot.bsStateGeneration.store (slot.bsStateGeneration.load() + 1);
}
} // namespace BeatSlotsFx
