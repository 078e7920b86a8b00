#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/midi/NotesTenues.h"
#include <array>

struct LiveReadings;

/** What the front panel shows of the playing: the mark (its ring glows with the output level and
    its wave tilts with the bend), the ruler of held notes and the three gauges (pressure, bend,
    slide). It reads the processor's scope ring and MPE table when the panel polls and draws from
    what it read. Thread: message. */
class FrontPlayMeters
{
public:
    /** Reads the output level from the scope ring and eases the mark's level and tilt; true when
        the mark moved enough to be drawn again. */
    bool readLevel (const LiveReadings&);
    /** What a read of the held notes changed on the panel: the ruler, and each gauge (press,
        glide, timbre) whose shown value or state moved. */
    struct PlayedChanges
    {
        bool ruler = false;
        std::array<bool, 3> gauges {};
        bool any() const noexcept { return ruler || gauges[0] || gauges[1] || gauges[2]; }
    };
    /** Reads the held notes and expressions; says which parts are to be drawn again (nothing when
        what they show is as last read). */
    PlayedChanges readPlayed (const LiveReadings&);

    /** The mark in box "pr.icone". */
    void dessinerMarque (juce::Graphics&) const;
    /** The ruler of held notes in box "pr.regle". */
    void drawRuler (juce::Graphics&) const;
    /** The three gauges in boxes "pr.jauge1" to "pr.jauge3". */
    void dessinerJauges (juce::Graphics&) const;

    const NotesTenues& getPlayed() const noexcept { return played; }
    float getLevel() const noexcept { return niveau; }
    float getTilt() const noexcept { return inclinaison; }

private:
    NotesTenues played;
    juce::Array<float> hauteursPrecedentes;
    bool noteTenue = false;
    std::array<float, 3> jaugesLues {};
    std::array<float, 8192> scope {};
    float niveau = 0.0f, niveauDessine = -1.0f, inclinaison = 0.0f, inclinaisonDessinee = 0.0f;
};
