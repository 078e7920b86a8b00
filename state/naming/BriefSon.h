#pragma once
#include "state/naming/RedacteurHorsLigne.h"
#include <array>

/** The two descriptions of a sound being saved: the plain-text brief sent to the outside naming
    assistant, and the record of measured values the offline writer rolls texts from. Both read
    what the save dialog's fields hold and a fresh copy of the whole-instrument state; nothing is
    kept between calls. Thread: message (any thread works: no shared state). */
namespace BriefSon
{
/** What the save dialog's fields hold when a brief or a record is asked for. */
struct DialogFields
{
    juce::String style;                          ///< the STYLE field
    juce::String name;                           ///< the name field
    juce::StringArray types;                     ///< ticked TYPE tags, in chip order
    std::array<juce::StringArray, 3> families;   ///< ticked GENRES, STYLES, CHARACTERISTICS tags, in chip order
    juce::StringArray takenNames;                ///< names already used by other presets
};

/** What one walk over a state finds: sample names (at most every one, in scan order), the names
    of enabled effects, and the MPE dimensions some parameter is moved by. */
struct StateScan
{
    juce::StringArray sampleNames, effectNames;
    bool pressure = false, glide = false, timbre = false;
};

/** Walks every element of `state`, depth first. */
StateScan scan (const juce::XmlElement& state);

/** The brief, lines joined with a line feed; `state` may be null. */
juce::String brief (const DialogFields& fields, const juce::XmlElement* state);

/** The offline writer's record of the sound; `state` may be null (the record keeps its defaults
    but for the ticked type). */
Redacteur808::Son son (const DialogFields& fields, const juce::XmlElement* state);
} // namespace BriefSon
