/*
 * Turns the arpeggiator options into changes on an ArpData record and can write that record out as
 * a preset file. The work is in applyTo: it loads a whole pattern first, then lays single field
 * values over it, so a field given by hand wins over the preset. save runs applyTo on a fresh
 * record and stores the result, which is why a save run needs no processor.
 */
#include "tools/render/RenderArp.h"
#include "sequencing/ArpData.h"
#include "sequencing/ArpPresetFile.h"
#include "sequencing/ArpPresets.h"
#include <iostream>

juce::String RenderArp::usage()
{
    return "  --arp PRESET           switch the arpeggiator on with factory pattern PRESET (0..11) or the arp\n"
           "                          preset file PRESET\n"
           "  --arp-set NAME=VALUE[,...]  arpeggiator fields (pattern, octaves, synced, syncDiv, rateHz, gate, latch,\n"
           "                          notesSeqOn, direction, retrig, swing, accentAmt, scaleIndex, modSeqSteps),\n"
           "                          clamped as arp preset files are\n"
           "  --save-arp OUT.xml     write the arpeggiator record (--arp, --arp-set) as an arp preset file and exit\n";
}

bool RenderArp::handles (const juce::String& key)
{
    return key == "arp" || key == "arp-set" || key == "save-arp";
}

// Works on the record in place. On false, the preset and the items before the bad one may already
// be in it, so the caller should drop the record, as save does.
bool RenderArp::applyTo (ArpData& data, const juce::StringPairArray& engine, juce::String& error)
{
    if (engine.containsKey ("arp"))
    {
        const auto preset = engine["arp"].trim();
        // One or two digits mean a factory index and other text is a path: "7" picks pattern 7,
        // "12" is refused because the indices end at 11, and "007" is looked up as a file.
        if (preset.containsOnly ("0123456789") && preset.length() <= 2)
        {
            const int index = preset.getIntValue();
            if (index >= ArpPresets::numFactory)
            {
                error = "--arp takes a factory pattern 0.." + juce::String (ArpPresets::numFactory - 1) + " or a file";
                return false;
            }
            ArpPresets::factory()[(size_t) index].apply (data);
        }
        else
        {
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (preset);
            juce::String why;
            if (! ArpPresetFile::load (file, data, &why))
            {
                error = "Could not read the arp preset " + file.getFullPathName() + ": " + why;
                return false;
            }
        }
        // Set after either source, so the arpeggiator ends up on whatever the preset holds.
        data.enabled = true;
    }
    // Without --arp-set the text is empty and yields no items. Items apply from left to right, so
    // a repeated name keeps its last value. An empty item, as in "gate=1,,swing=0", has no "=" and
    // is an error.
    for (auto item : juce::StringArray::fromTokens (engine["arp-set"], ",", ""))
    {
        item = item.trim();
        const auto name = item.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto value = item.fromFirstOccurrenceOf ("=", false, false).trim();
        const bool number = value.isNotEmpty() && value.containsOnly ("0123456789.-+eE");
        if (! item.contains ("=") || ! number)
        {
            error = "--arp-set takes NAME=VALUE items separated by commas, with numeric values";
            return false;
        }
        // The latch is a bool set here from the whole-number part of the value: 2 turns it on, 0.9
        // reads as 0 and turns it off.
        if (name == ArpData::settings[ArpData::latchSetting].id)
            data.latch = value.getIntValue() != 0;
        else if (! ArpPresetFile::setScalar (data, name, value))
        {
            error = "--arp-set: unknown field " + name;
            return false;
        }
    }
    return true;
}

bool RenderArp::savesOnly (const RenderOptions& opts)
{
    return opts.engine.containsKey ("save-arp");
}

int RenderArp::save (const RenderOptions& opts)
{
    ArpData data;
    juce::String error;
    if (! applyTo (data, opts.engine, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    const auto chosen = juce::File::getCurrentWorkingDirectory().getChildFile (opts.engine["save-arp"]);
    const auto written = ArpPresetFile::save (data, chosen);
    // A default-constructed File is the failure result. The message names the path with its .xml
    // extension: OUT.txt is reported as OUT.xml.
    if (written == juce::File())
    {
        std::cerr << "Could not write " << chosen.withFileExtension (".xml").getFullPathName() << "\n";
        return 1;
    }
    std::cout << "arp preset: " << written.getFullPathName() << "\n";
    return 0;
}
