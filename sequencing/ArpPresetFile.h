#pragma once
#include "sequencing/ArpData.h"
#include <juce_core/juce_core.h>
#include <array>

/** The user's arp preset files: XML with the root "ArpPreset", kept in the "ArpPresets" folder of
    the product's documents folder. They hold the pattern and the note sequence, not whether the
    arpeggiator runs or latches and not the modulation depths. Thread: message. */
namespace ArpPresetFile
{
/** Files larger than this are refused before parsing. */
constexpr juce::int64 maxFileBytes = 1 << 20;

/** The "ArpPresets" folder of the product's documents folder; not created. */
juce::File folder();

/** The element "ArpPreset" of the record. */
std::unique_ptr<juce::XmlElement> toXml (const ArpData& data);

/** Writes the record to the chosen file with its extension forced to ".xml", through a temporary
    file beside it; returns the file written, or an empty File when it could not be written. */
juce::File save (const ArpData& data, const juce::File& chosen);

/** True for the stored scalars a preset file holds: all but the on and latch switches. */
inline bool inPresetFiles (const ParamDesc& row) noexcept
{
    return &row != &ArpData::settings[ArpData::enabledSetting] && &row != &ArpData::settings[ArpData::latchSetting];
}

/** Hands `v` the scalars of a preset file as (row, field), in the order they are written. */
template <typename Self, typename V>
void visitScalars (Self& data, V&& v)
{
    ArpData::visitStored (data, [&v] (const ParamDesc& row, auto& field) {
        if (inPresetFiles (row))
            v (row, field);
    });
}

/** Sets a field from its attribute text as the readers do: switches and whole numbers from the
    leading decimal integer, reals as numbers, held to the row's range (a free rate down to
    ArpData::lowestStoredRateHz). */
void readScalar (const ParamDesc& row, RelaxedValue<bool>& field, const juce::String& text);
void readScalar (const ParamDesc& row, RelaxedValue<int>& field, const juce::String& text);
void readScalar (const ParamDesc& row, RelaxedValue<float>& field, const juce::String& text);

/** Sets the preset scalar stored under `name` from its attribute text (readScalar). False
    (nothing changed) for a name that is none of them. */
bool setScalar (ArpData& data, const juce::String& name, const juce::String& text);

/** Applies an element to the record: false (nothing changed) unless its name is "ArpPreset" in
    any case. Present scalars are read and clamped, absent ones keep their value; the four step
    lists are read item by item and every missing step is reset. */
bool applyXml (const juce::XmlElement& xml, ArpData& data);

/** Sets the four step lists (ArpData::stepLists) on `xml`: the 32 steps joined by ",". */
void writeStepLists (juce::XmlElement& xml, const ArpData& data);

/** Reads the four step lists: item j sets step j as readScalar does (the pitch held to its row's
    range, a switch on for a non-zero item; an empty item reads 0); steps past a list's end take
    the row's default. */
void readStepLists (const juce::XmlElement& xml, ArpData& data);

/** Reads a file into the record; false (nothing changed, `error` set to the reason when not null)
    when it is missing, too large, not XML or has another root element. */
bool load (const juce::File& file, ArpData& data, juce::String* error = nullptr);
} // namespace ArpPresetFile
