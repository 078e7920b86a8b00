/*
 * Turns the command line into render settings in two stages. parse stores the options it knows in
 * fields and puts the other names, without their dashes, in engine. applyToProcessor then accepts
 * only an empty engine set, so an unknown option passes parse and is refused there. The
 * to-wavetable entry also lives in that set and has to be dealt with before that call.
 */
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
    return "  --to-wavetable IN OUT   convert the recording IN to the wavetable OUT, print its frame count, exit\n";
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
        // A word starting with two dashes is never taken as a value, so "--rate --block 64"
        // reports that --rate needs a value. A single dash is accepted: "--seconds -5" gets
        // through here and fails the range check below.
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
            // At this point i is on the recording, so the next word can only be the table or
            // another option. Without a table word, outFile keeps what it had.
            if (i + 1 < args.size() && ! args[i + 1].startsWith ("--"))
                outFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        }
        else engine.set (a.substring (2), value);
    }
    // The ranges are checked after the loop, so they cover defaults as well as given values. Text
    // that is not a number reads as 0, so "--rate abc" stops here.
    if (rate < 8000.0 || rate > 384000.0) { error = "--rate must be 8000..384000"; return false; }
    if (block < 1 || block > 16384) { error = "--block must be 1..16384"; return false; }
    if (seconds < 0.0 || seconds > 3600.0) { error = "--seconds must be 0..3600"; return false; }
    return true;
}

bool RenderOptions::applyToProcessor (OndavellProcessor&, juce::String& error) const
{
    // The first key found ends the call with an error, so one unknown option is reported at a
    // time.
    for (const auto& key : engine.getAllKeys())
    {
        error = "unknown option --" + key;
        return false;
    }
    return true;
}
