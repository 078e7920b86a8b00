#pragma once
#include <cstdint>

struct SF2Zone;

/** A SoundFont modulator as a bank stores it: a source (controller, direction, polarity and
    curve in one word), the generator it moves, its amount in that generator's units, a second
    source that scales the amount, and the output's transform. Thread: any (plain value). */
struct SF2Modulator
{
    uint16_t source = 0, destination = 0;
    int16_t amount = 0;
    uint16_t amountSource = 0, transform = 0;

    /** The same modulator: the same sources and destination (a later one replaces or adds to it). */
    bool sameAs (const SF2Modulator& o) const noexcept
    {
        return source == o.source && destination == o.destination && amountSource == o.amountSource;
    }
};

/** The modulators a zone plays, at most `capacity` (a bank's further ones are dropped), with the
    set every zone starts from: note-on velocity to the cutoff (-2400 cents along a falling line,
    its amount switched on by velocities below the middle: the modulator banks name when they take
    it away, as FluidR3_GM's and TimGM6mb's zones do, so at velocity 64 and above the cutoff stays
    where the zone puts it, as fluidsynth plays them) and the mod wheel to the vibrato LFO's pitch
    (50 cents). The format's other defaults are played by the layer itself and are not listed:
    velocity to level by its velocity curve; channel pressure, which on an MPE controller is each
    note's own pressure, by the layer's pressure to level (a bank's own pressure modulators still
    play); volume, expression, pan and bend by its own controls; reverb and chorus by the effects.
    Thread: any (plain value). */
struct SF2ModulatorList
{
    static constexpr int capacity = 8;
    SF2Modulator items[capacity] {};
    int32_t count = 0;

    /** The list every zone starts from. */
    static SF2ModulatorList defaults() noexcept;

    /** The format's default note-on velocity to level: 960 centibels along the falling concave
        curve, in whose place the layer plays its own velocity curve. */
    static constexpr SF2Modulator velocityToLevel { 0x0502, 48, 960, 0, 0 };

    /** The share of the layer's velocity fall the zone plays: a modulator with the sources and
        destination of `velocityToLevel` puts its amount in place of the default's 960 centibels
        (an instrument's takes the default's place, a preset's adds to it), so 1 when the zone
        names none, 0 when it takes it away, 700/960 for 700 centibels. */
    float velocityFallShare() const noexcept;

    /** True when a modulator with an amount moves generator `destination`. */
    bool moves (uint16_t destination) const noexcept
    {
        for (int i = 0; i < count; ++i)
            if (items[i].destination == destination && items[i].amount != 0) return true;
        return false;
    }

    /** Puts `m` in place of the same modulator, or appends it. */
    void replace (const SF2Modulator& m) noexcept;
    /** Adds `m`'s amount to the same modulator's, or appends it. */
    void add (const SF2Modulator& m) noexcept;

    /** A source word's value for a note: controller 0..127 read through its direction, polarity and
        curve; `velocity` and `key` 0..127, the mod wheel and pressure 0..1. */
    static float sourceValue (uint16_t source, int velocity, int key, float wheel, float pressure) noexcept;

    /** The note's values written into a copy of the zone as it starts: every modulator whose
        sources are the velocity, the key or none adds its amount to its generator (cutoff,
        resonance, level, pan, tuning, the LFOs' and the envelope's reaches), except velocity to
        level in the default's place, which scales the layer's fall (`velocityFallShare`). The mod wheel's and
        pressure's modulators to the vibrato's pitch become the zone's `wheelToVibrato` and
        `pressureToVibrato`, which the voice follows as they move. Modulators from other
        controllers are left to the layer. */
    void applyAtNoteStart (SF2Zone& z, int velocity, int key) const noexcept;
};
