/*
 * Checks the merge options from the command line, reads the named SoundFont into a parser of its
 * own and hands it to the sampler layer, which does the renumbering. Bad bank or program values
 * are refused before the file is looked for, and a run without merge options passes through
 * unchanged. A false result comes with its message in error.
 */
#include "tools/render/RenderMergeSf2.h"
#include "engines/sampler/SamplerEngine.h"

namespace RenderMergeSf2
{
juce::String usage()
{
    return "  --merge-sf2 FILE [--merge-bank B] [--merge-program P]  after --sf2, merge the SoundFont FILE's presets\n"
           "                          and samples into sampler layer 1's bank, renumbered into bank B and programs\n"
           "                          from P (0..127, default 0; beyond 127 stays 127); --preset then counts them too\n";
}

bool handles (const juce::String& key)
{
    return key == "merge-sf2" || key == "merge-bank" || key == "merge-program";
}

bool apply (SamplerEngine& layer, const juce::StringPairArray& engine, juce::String& error)
{
    const auto keys = engine.getAllKeys();
    if (! keys.contains ("merge-sf2"))
    {
        if (keys.contains ("merge-bank") || keys.contains ("merge-program"))
        {
            error = "--merge-bank and --merge-program need --merge-sf2";
            return false;
        }
        return true;
    }
    int numbers[2] = { 0, 0 };
    const char* names[2] = { "merge-bank", "merge-program" };
    for (int i = 0; i < 2; ++i)
        if (keys.contains (names[i]))
        {
            const auto text = engine[names[i]].trim();
            // Nine digits at most keep getIntValue within an int; a sign, a decimal point or an
            // option given without a value is refused here too.
            if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 9)
            {
                error = "--" + juce::String (names[i]) + " must be a whole number 0..127";
                return false;
            }
            numbers[i] = text.getIntValue();
        }
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (engine["merge-sf2"]);
    SF2Parser source;
    // Tested left to right, so load runs only on a file that exists; errCannotOpen stands in when
    // the parser has no text of its own.
    if (engine["merge-sf2"].isEmpty() || ! file.existsAsFile() || ! source.load (file))
    {
        error = "--merge-sf2 " + file.getFullPathName() + ": "
                + (source.error.isNotEmpty() ? source.error : juce::String (SF2Parser::errCannotOpen));
        return false;
    }
    juce::String why;
    if (layer.mergeBank (source, numbers[0], numbers[1], &why) < 0)
    {
        error = "--merge-sf2 " + file.getFullPathName() + ": " + (why.isNotEmpty() ? why : juce::String ("could not add its samples"));
        return false;
    }
    return true;
}
} // namespace RenderMergeSf2
