#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

/** The values of the expressive sources for one evaluation of a ModAmounts record.
    Each place of evaluation (a voice, a layer's block, a global modulator) fills its own. */
struct ModSources
{
    float timbre = 0.0f;    ///< 0..1
    float pressure = 0.0f;  ///< 0..1
    float bend = 0.0f;      ///< -1..1
    float velocity = 0.0f;  ///< 0..1
    float wheel = 0.0f;     ///< 0..1
    float keyTrack = 0.0f;  ///< -1..1, (key - 60) / 60
    float key = 60.0f;      ///< 0..127, where the key curve is read
    std::array<float, 4> lfo {};  ///< -1..1
    std::array<float, 4> env {};  ///< 0..1

    /** Key track and key for a MIDI note number. */
    void setKey (float note) noexcept;
    /** Bend from a 14-bit MPE pitch-bend value (8192 is centre). */
    static float bendFrom14Bit (int value) noexcept;
};

/** The modulation record of one modulatable parameter: depths of every expressive source,
    a key curve, rise and fall slews, and the depths of the four global LFOs and envelopes.
    Depths are in the parameter's own units. Every field is an atomic: editors and codecs store
    single fields on the message thread while the audio thread reads the record once per block
    (relaxed loads; a block may see a curve that is partly old and partly new). Thread: any. */
struct ModAmounts
{
    std::atomic<float> cc74 { 0.0f };
    std::atomic<float> pressure { 0.0f };
    std::atomic<float> pitchbend { 0.0f };
    std::atomic<float> velocity { 0.0f };
    std::atomic<float> modWheel { 0.0f };
    std::atomic<float> keyTrack { 0.0f };
    std::atomic<float> keyFollow { 0.0f };
    std::array<std::atomic<uint8_t>, 128> keyCurve = defaultCurve (std::make_index_sequence<128>());
    std::atomic<float> slewRise { 0.0f };
    std::atomic<float> slewFall { 0.0f };
    std::array<std::atomic<float>, 4> lfo {};
    std::array<std::atomic<float>, 4> env {};

    /** Every depth 0 and the curve 127 - key, as reset() leaves them; built without atomic
        stores, as thousands of records are built at start and none is shared yet. */
    ModAmounts() noexcept = default;
    ModAmounts (const ModAmounts& o) noexcept { *this = o; }
    ModAmounts& operator= (const ModAmounts& o) noexcept;

    /** Every depth and both slews to 0, the key curve to 127 - key. */
    void reset() noexcept;

    /** Entry k of the key curve (relaxed load). */
    uint8_t curve (int k) const noexcept { return keyCurve[(std::size_t) k].load (std::memory_order_relaxed); }
    /** LFO and envelope depth i (relaxed load). */
    float lfoDepth (int i) const noexcept { return lfo[(std::size_t) i].load (std::memory_order_relaxed); }
    float envDepth (int i) const noexcept { return env[(std::size_t) i].load (std::memory_order_relaxed); }

    /** True when the curve is the default 127 - key. */
    bool hasDefaultKeyCurve() const noexcept;

    /** True when no depth is set (the record contributes nothing). */
    bool isZero() const noexcept;

    /** The modulation offset for a source set (key-curve term included when keyFollow != 0). */
    float offset (const ModSources& s) const noexcept;

    /** The offset without the key-curve term (mixer values, synth layer block sums). */
    float offsetWithoutKeyCurve (const ModSources& s) const noexcept;

    /** One block of rise/fall smoothing of state `s` towards `target`; returns the new state.
        With `restart`, or a non-positive rate or block length, the target is taken at once. */
    float smooth (float s, float target, int numSamples, double sampleRate, bool restart = false) const noexcept;

private:
    template <std::size_t... K>
    static std::array<std::atomic<uint8_t>, 128> defaultCurve (std::index_sequence<K...>) noexcept
    {
        return { { (uint8_t) (127 - K)... } };
    }
};
