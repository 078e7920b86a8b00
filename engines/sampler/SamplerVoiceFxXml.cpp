/*
 * Converts the per-voice filter and drive settings to XML attributes and back. Both directions
 * walk the same row tables, so an attribute name and its field stay paired. Each of the cutoff,
 * resonance and drive modulations is stored twice: as four plain depths, then as a full record
 * under a longer prefix. Reading follows that order, letting the full record have the last word.
 */
#include "engines/sampler/SamplerVoiceFxXml.h"
#include "core/modulation/ModAmountsXml.h"
#include "engines/common/PerVoiceFxParams.h"
#include "engines/common/PerVoiceFxRows.h"
#include "engines/sampler/SamplerXmlValues.h"
#include <array>
#include <type_traits>

namespace SamplerVoiceFxXml
{
namespace
{
using namespace SamplerXmlValues;

// Attribute suffixes, matched by index with the pointers from plainDepths: reordering one list
// alone would swap depths in saved layers. Prefix "cutoff" with index 2 gives "cutoffPitchbend".
const char* const depthNames[] = { "Cc74", "Pressure", "Pitchbend", "Velocity" };

// A template so that write gets pointers to const fields and read gets writable ones from one
// definition.
template <typename Record>
auto plainDepths (Record& m) { return std::array { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity }; }
} // namespace

void write (juce::XmlElement& layer, const PerVoiceFxParams& fx)
{
    auto& e = *layer.createNewChildElement ("SamplerVoiceFx");
    const auto depths = [&e] (const char* prefix, const ModAmounts& m) {
        const auto d = plainDepths (m);
        for (size_t k = 0; k < 4; ++k)
            setReal (e, (juce::String (prefix) + depthNames[k]).toRawUTF8(), d[k]->load());
    };
    PerVoiceFxRows::visitFilterValues (fx, [&e] (const char* name, const auto& field, double) {
        using T = typename std::decay_t<decltype (field)>::value_type;
        // The field's value type picks the format; whatever is neither bool nor float is cast to
        // int.
        if constexpr (std::is_same_v<T, bool>)
            setBool (e, name, field.load());
        else if constexpr (std::is_same_v<T, float>)
            setReal (e, name, field.load());
        else
            setInt (e, name, (int) field.load());
    });
    depths ("cutoff", fx.cutoffModAll);
    depths ("reso", fx.resoModAll);
    setBool (e, PerVoiceFxRows::settings[PerVoiceFxRows::driveOn].id, fx.driveEnabled.load());
    setReal (e, PerVoiceFxRows::desc[PerVoiceFxRows::drive].id, fx.driveAmount.load());
    depths ("drive", fx.driveModAll);
    saveModAmounts (&e, "cutoffModAll", fx.cutoffModAll);
    saveModAmounts (&e, "resoModAll", fx.resoModAll);
    saveModAmounts (&e, "driveModAll", fx.driveModAll);
    saveModAmountsIfUsed (&e, "filterKeytrackMod", fx.filterKeytrackMod);
    saveModAmountsIfUsed (&e, "volKeytrackMod", fx.volKeytrackMod);
}

void read (const juce::XmlElement& child, PerVoiceFxParams& fx)
{
    const Index e (child);
    const auto depths = [&e] (const char* prefix, ModAmounts& m) {
        const auto d = plainDepths (m);
        for (size_t k = 0; k < 4; ++k)
            d[k]->store (e.getFiniteFloat (juce::String (prefix) + depthNames[k], 0.0f));
    };
    // The table supplies each absent value as a double, converted here to the field's type: for a
    // flag, 0.0 means false and anything else true.
    PerVoiceFxRows::visitFilterValues (fx, [&e] (const char* name, auto& field, double absent) {
        using T = typename std::decay_t<decltype (field)>::value_type;
        if constexpr (std::is_same_v<T, bool>)
            storeFlag (e, name, field, absent != 0.0);
        else if constexpr (std::is_same_v<T, float>)
            storeFloat (e, name, field, (float) absent);
        else
            field.store ((T) e.getInt (name, (int) absent));
    });
    depths ("cutoff", fx.cutoffModAll);
    depths ("reso", fx.resoModAll);
    const auto& driveOn = PerVoiceFxRows::settings[PerVoiceFxRows::driveOn];
    storeFlag (e, driveOn.id, fx.driveEnabled, driveOn.absentOrDefault() != 0.0);
    const auto& drive = PerVoiceFxRows::desc[PerVoiceFxRows::drive];
    storeFloat (e, drive.id, fx.driveAmount, (float) drive.absentOrDefault());
    depths ("drive", fx.driveModAll);
    // Must run after the plain depths, which store 0 for a missing attribute and would otherwise
    // overwrite the record. The probe for "cutoffModAllCc74" keeps the plain depths when an
    // element carries only those.
    for (auto [prefix, record] : { std::pair<const char*, ModAmounts*> { "cutoffModAll", &fx.cutoffModAll },
                                   { "resoModAll", &fx.resoModAll }, { "driveModAll", &fx.driveModAll } })
        if (e.has (juce::String (prefix) + "Cc74"))
            loadModAmounts (e, prefix, *record);
    loadModAmounts (e, "filterKeytrackMod", fx.filterKeytrackMod);
    loadModAmounts (e, "volKeytrackMod", fx.volKeytrackMod);
}
} // namespace SamplerVoiceFxXml
