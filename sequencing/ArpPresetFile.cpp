#include "sequencing/ArpPresetFile.h"
#include "core/xml/XmlLecture.h"
#include "core/settings/Produits.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
using XmlLecture::leadingInt;

/** A float attribute clamped to lo..hi; text that is no finite number reads as 0 first. */
float clampedFloat (const juce::String& text, float lo, float hi)
{
    const double v = text.getDoubleValue();
    return std::clamp (std::isfinite (v) ? (float) v : 0.0f, lo, hi);
}

juce::String stepList (const std::array<RelaxedValue<int>, ArpData::numSteps>& steps)
{
    juce::StringArray items;
    for (const auto& s : steps) items.add (juce::String (s.get()));
    return items.joinIntoString (",");
}

juce::String stepList (const std::array<RelaxedValue<bool>, ArpData::numSteps>& steps)
{
    juce::StringArray items;
    for (const auto& s : steps) items.add (s.get() ? "1" : "0");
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
    xml->setAttribute ("pattern", d.pattern.get());
    xml->setAttribute ("octaves", d.octaves.get());
    xml->setAttribute ("synced", d.synced.get() ? 1 : 0);
    xml->setAttribute ("syncDiv", d.syncDiv.get());
    xml->setAttribute ("rateHz", (double) d.rateHz.get());
    xml->setAttribute ("gate", (double) d.gate.get());
    xml->setAttribute ("notesSeqOn", d.notesSeqOn.get() ? 1 : 0);
    xml->setAttribute ("direction", d.direction.get());
    xml->setAttribute ("retrig", d.retrig.get() ? 1 : 0);
    xml->setAttribute ("swing", (double) d.swing.get());
    xml->setAttribute ("accentAmt", (double) d.accentAmt.get());
    xml->setAttribute ("scaleIndex", d.scaleIndex.get());
    xml->setAttribute ("modSeqSteps", d.modSeqSteps.get());
    writeStepLists (*xml, d);
    return xml;
}

void ArpPresetFile::writeStepLists (juce::XmlElement& xml, const ArpData& d)
{
    xml.setAttribute ("stepPitch", stepList (d.stepPitch));
    xml.setAttribute ("stepOn", stepList (d.stepOn));
    xml.setAttribute ("stepAccent", stepList (d.stepAccent));
    xml.setAttribute ("stepGlide", stepList (d.stepGlide));
}

juce::File ArpPresetFile::save (const ArpData& data, const juce::File& chosen)
{
    if (chosen == juce::File())
        return {};
    const auto target = chosen.withFileExtension (".xml");
    const auto xml = toXml (data);
    juce::TemporaryFile temp (target);
    if (! xml->writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return {};
    return target;
}

bool ArpPresetFile::setScalar (ArpData& d, const juce::String& name, const juce::String& text)
{
    auto setInt = [&text] (RelaxedValue<int>& field, int lo, int hi) { field = std::clamp (leadingInt (text), lo, hi); };
    auto setFloat = [&text] (RelaxedValue<float>& field, float lo, float hi) { field = clampedFloat (text, lo, hi); };
    auto setBool = [&text] (RelaxedValue<bool>& field) { field = leadingInt (text) != 0; };

    if (name == "pattern") setInt (d.pattern, 0, 6);
    else if (name == "octaves") setInt (d.octaves, 1, 4);
    else if (name == "synced") setBool (d.synced);
    else if (name == "syncDiv") setInt (d.syncDiv, 0, 8);
    else if (name == "rateHz") setFloat (d.rateHz, 0.05f, 20.0f);
    else if (name == "gate") setFloat (d.gate, 0.01f, 1.0f);
    else if (name == "notesSeqOn") setBool (d.notesSeqOn);
    else if (name == "direction") setInt (d.direction, 0, 3);
    else if (name == "retrig") setBool (d.retrig);
    else if (name == "swing") setFloat (d.swing, 0.0f, 1.0f);
    else if (name == "accentAmt") setFloat (d.accentAmt, 0.0f, 1.0f);
    else if (name == "scaleIndex") setInt (d.scaleIndex, 0, 10);
    else if (name == "modSeqSteps") setInt (d.modSeqSteps, 1, 32);
    else return false;
    return true;
}

bool ArpPresetFile::applyXml (const juce::XmlElement& xml, ArpData& d)
{
    if (! xml.getTagName().equalsIgnoreCase ("ArpPreset"))
        return false;

    for (const auto* name : scalarNames)
        if (xml.hasAttribute (name))
            setScalar (d, name, xml.getStringAttribute (name));

    readStepLists (xml, d);
    return true;
}

void ArpPresetFile::readStepLists (const juce::XmlElement& xml, ArpData& d)
{
    // Step lists: an absent list is empty; an empty item reads 0; a missing step is reset.
    auto items = [&xml] (const char* name)
    {
        juce::StringArray list;
        if (xml.hasAttribute (name))
            list.addTokens (xml.getStringAttribute (name), ",", "");
        return list;
    };
    const auto pitch = items ("stepPitch"), on = items ("stepOn"), accent = items ("stepAccent"),
               glide = items ("stepGlide");
    for (int i = 0; i < ArpData::numSteps; ++i)
    {
        const auto k = (size_t) i;
        d.stepPitch[k] = i < pitch.size() ? std::clamp (leadingInt (pitch[i]), -24, 24) : 0;
        d.stepOn[k] = i < on.size() ? leadingInt (on[i]) != 0 : true;
        d.stepAccent[k] = i < accent.size() && leadingInt (accent[i]) != 0;
        d.stepGlide[k] = i < glide.size() && leadingInt (glide[i]) != 0;
    }
}

bool ArpPresetFile::load (const juce::File& file, ArpData& data)
{
    if (! file.existsAsFile() || file.getSize() > maxFileBytes)
        return false;
    const auto xml = XmlLecture::parseFile (file);
    return xml != nullptr && applyXml (*xml, data);
}
