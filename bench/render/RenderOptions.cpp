#include "bench/render/RenderOptions.h"
#include "app/processor/PluginProcessor.h"

namespace
{
/** Options that take a value; any other "--name" is a flag. */
const juce::StringArray& valueOptions()
{
    static const juce::StringArray names { "--midi", "--out", "--rate", "--block", "--seconds" };
    return names;
}
} // namespace

juce::String RenderOptions::engineUsage()
{
    return "  --to-wavetable IN OUT   convert the recording IN to the wavetable OUT, print its frame count, exit\n"
           "  --sf2 FILE [--preset N] load the SoundFont FILE into sampler layer 1 and select preset N (default 0)\n";
}

bool RenderOptions::parse (const juce::StringArray& args, juce::String& error)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        if (! a.startsWith ("--"))
        {
            error = "unexpected argument " + a;
            return false;
        }
        const bool hasValue = i + 1 < args.size() && ! args[i + 1].startsWith ("--");
        const juce::String value = hasValue ? args[++i] : juce::String();
        if (valueOptions().contains (a) && value.isEmpty())
        {
            error = a + " needs a value";
            return false;
        }
        if (a == "--midi") midiFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (a == "--out") outFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (a == "--rate") rate = value.getDoubleValue();
        else if (a == "--block") block = value.getIntValue();
        else if (a == "--seconds") seconds = value.getDoubleValue();
        else if (a == "--to-wavetable")
        {
            // Takes two words: the recording, then the table (unless --out names it).
            engine.set ("to-wavetable", value);
            if (i + 1 < args.size() && ! args[i + 1].startsWith ("--"))
                outFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        }
        else engine.set (a.substring (2), value);
    }
    if (rate < 8000.0 || rate > 384000.0) { error = "--rate must be 8000..384000"; return false; }
    if (block < 1 || block > 16384) { error = "--block must be 1..16384"; return false; }
    if (seconds < 0.0 || seconds > 3600.0) { error = "--seconds must be 0..3600"; return false; }
    return true;
}

bool RenderOptions::applyToProcessor (OndavellProcessor& processor, juce::String& error) const
{
    for (const auto& key : engine.getAllKeys())
    {
        if (key == "sf2" || key == "preset")
            continue;
        error = "unknown option --" + key;
        return false;
    }
    const auto keys = engine.getAllKeys();
    if (keys.contains ("preset") && ! keys.contains ("sf2"))
    {
        error = "--preset needs --sf2";
        return false;
    }
    if (keys.contains ("sf2"))
    {
        auto& layer = processor.samplerLayers[0];
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (engine["sf2"]);
        juce::String loadError;
        if (engine["sf2"].isEmpty() || ! layer.loadSF2 (file, loadError))
        {
            error = "--sf2 " + file.getFullPathName() + ": " + (loadError.isNotEmpty() ? loadError : juce::String ("needs a file"));
            return false;
        }
        if (keys.contains ("preset"))
        {
            const auto text = engine["preset"].trim();
            const int index = text.getIntValue();
            if (text.isEmpty() || ! text.containsOnly ("0123456789") || index >= (int) layer.parser.presets.size())
            {
                error = "--preset must be 0.." + juce::String ((int) layer.parser.presets.size() - 1);
                return false;
            }
            layer.selectPreset (index);
        }
    }
    return true;
}
