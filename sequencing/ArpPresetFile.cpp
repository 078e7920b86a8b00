/*
 * Turns the arpeggiator's record into preset XML and back. Writing and reading walk the same
 * visitors, so both sides agree on names and on which fields belong to a preset. On the way in,
 * every text passes through a readScalar overload chosen by the field's type, which is where
 * ranges are enforced. Fields are stored one after another straight into the record, without a
 * lock.
 */
#include "sequencing/ArpPresetFile.h"
#include "core/params/RowDefaults.h"
#include "core/xml/XmlLecture.h"
#include "core/settings/Produits.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace
{
using XmlLecture::leadingInt;

/** A float attribute clamped to lo..hi; text that is no finite number reads as 0 first. */
float clampedFloat (const juce::String& text, float lo, float hi)
{
    // The finite test has to come before the clamp, since std::clamp hands a NaN back unchanged.
    // Text without a number thus ends at the bound nearest 0: a gate of "abc" becomes 0.01.
    const double v = text.getDoubleValue();
    return std::clamp (std::isfinite (v) ? (float) v : 0.0f, lo, hi);
}

/** The steps joined by ",", a switch as 1 or 0. */
template <typename T>
juce::String stepList (const std::array<RelaxedValue<T>, ArpData::numSteps>& steps)
{
    juce::StringArray items;
    for (const auto& s : steps) items.add (juce::String ((int) s.get()));
    return items.joinIntoString (",");
}
} // namespace

juce::File ArpPresetFile::folder()
{
    return Produits::sousDossier ("ArpPresets");
}

std::unique_ptr<juce::XmlElement> ArpPresetFile::toXml (const ArpData& d)
{
    auto xml = std::make_unique<juce::XmlElement> ("ArpPreset");
    visitScalars (d, [&xml] (const ParamDesc& row, const auto& field) {
        // v is const, so decltype yields const bool or const int; compared with the plain types,
        // switches and whole numbers would fall through to the double branch.
        const auto v = field.get();
        if constexpr (std::is_same_v<decltype (v), const bool>)
            xml->setAttribute (row.id, v ? 1 : 0);
        else if constexpr (std::is_same_v<decltype (v), const int>)
            xml->setAttribute (row.id, v);
        else
            xml->setAttribute (row.id, (double) v);
    });
    writeStepLists (*xml, d);
    return xml;
}

void ArpPresetFile::writeStepLists (juce::XmlElement& xml, const ArpData& d)
{
    ArpData::visitStepLists (d, [&xml] (const ParamDesc& row, const auto& steps) {
        xml.setAttribute (row.id, stepList (steps));
    });
}

juce::File ArpPresetFile::save (const ArpData& data, const juce::File& chosen)
{
    if (chosen == juce::File())
        return {};
    const auto target = chosen.withFileExtension (".xml");
    const auto xml = toXml (data);
    // The XML goes to the temporary file first and replaces the target only once fully written, so
    // a failed write leaves an earlier preset as it was.
    juce::TemporaryFile temp (target);
    if (! xml->writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return {};
    return target;
}

void ArpPresetFile::readScalar (const ParamDesc&, RelaxedValue<bool>& field, const juce::String& text)
{
    field = leadingInt (text) != 0;
}

void ArpPresetFile::readScalar (const ParamDesc& row, RelaxedValue<int>& field, const juce::String& text)
{
    field = row.heldWhole (leadingInt (text));
}

void ArpPresetFile::readScalar (const ParamDesc& row, RelaxedValue<float>& field, const juce::String& text)
{
    // The rate is recognised by its row's address, so callers must pass the row inside
    // ArpData::desc and not a copy. A stored rate of 0.07 is kept, although the row's minimum is
    // 0.1.
    const bool rate = &row == &ArpData::desc[ArpData::rateValue];
    field = clampedFloat (text, rate ? (float) ArpData::lowestStoredRateHz : (float) row.minimum, (float) row.maximum);
}

bool ArpPresetFile::setScalar (ArpData& d, const juce::String& name, const juce::String& text)
{
    bool found = false;
    visitScalars (d, [&] (const ParamDesc& row, auto& field) {
        // The visitor cannot stop early, so found skips the comparison for the rows after a match.
        if (! found && name == row.id)
        {
            found = true;
            readScalar (row, field, text);
        }
    });
    return found;
}

bool ArpPresetFile::applyXml (const juce::XmlElement& xml, ArpData& d)
{
    if (! xml.getTagName().equalsIgnoreCase ("ArpPreset"))
        return false;

    visitScalars (d, [&xml] (const ParamDesc& row, auto& field) {
        if (xml.hasAttribute (row.id))
            readScalar (row, field, xml.getStringAttribute (row.id));
    });

    // Runs even when the element has no step lists, so steps of the previous pattern do not
    // survive a load, whereas absent scalars do.
    readStepLists (xml, d);
    return true;
}

void ArpPresetFile::readStepLists (const juce::XmlElement& xml, ArpData& d)
{
    // An absent list is empty; an empty item reads 0; a step past the list's end takes the default.
    ArpData::visitStepLists (d, [&xml] (const ParamDesc& row, auto& steps) {
        juce::StringArray items;
        if (xml.hasAttribute (row.id))
            items.addTokens (xml.getStringAttribute (row.id), ",", "");
        // Counts over the steps and not the items, so items past the 32nd are ignored. A pitch
        // list "5,,30" gives 5, 0, 24 and then 0 for the other 29 steps.
        for (int i = 0; i < ArpData::numSteps; ++i)
        {
            auto& step = steps[(size_t) i];
            if (i < items.size())
                readScalar (row, step, items[i]);
            else
                step = rowDefault<decltype (step.get())> (row);
        }
    });
}

bool ArpPresetFile::load (const juce::File& file, ArpData& data, juce::String* error)
{
    const auto xml = XmlLecture::parseFileAs (file, "ArpPreset", "an arp preset", error, maxFileBytes);
    // The null test guards the dereference and keeps the record untouched when parsing failed.
    return xml != nullptr && applyXml (*xml, data);
}
