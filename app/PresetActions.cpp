/*
 * Dispatches an action name and its argument to one InstrumentService call and turns the outcome
 * into a bool with an error text. Malformed arguments and unknown names are refused before the
 * service is called. A call that reports failure takes its text from the service's status.
 */
#include "app/PresetActions.h"
#include "instrument/InstrumentService.h"

namespace PresetActions
{
namespace
{
juce::File fileArgument (const juce::String& path)
{
    // juce::File expects an absolute path, so a relative one is resolved against the working
    // directory first.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

/** NAME:PATH, the path being the rest so that it may hold ':'. */
bool nameAndPath (const juce::String& action, const juce::String& arg, juce::String& name, juce::File& path, juce::String& erreur)
{
    name = arg.upToFirstOccurrenceOf (":", false, false);
    // "Pad:/tmp/a:b" splits into "Pad" and "/tmp/a:b"; without a colon the rest is empty and the
    // argument is refused.
    const auto rest = arg.fromFirstOccurrenceOf (":", false, false);
    if (name.trim().isEmpty() || rest.isEmpty())
    {
        erreur = action + ":NAME:" + (action == "export" ? "FOLDER" : "OUT");
        return false;
    }
    path = fileArgument (rest);
    return true;
}
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray n { "save", "export", "export-pack", "new-preset", "reset-all" };
    return n;
}

bool run (InstrumentService& service, const juce::String& name, const juce::String& arg, juce::String& erreur)
{
    bool ok = true;
    if (name == "save")
    {
        if (arg.trim().isEmpty())
        {
            erreur = "save:NAME";
            return false;
        }
        ok = service.savePresetNamed (arg);
    }
    else if (name == "export" || name == "export-pack")
    {
        juce::String presetName;
        juce::File path;
        if (! nameAndPath (name, arg, presetName, path, erreur))
            return false;
        ok = name == "export" ? service.exportPresetWithSamples (presetName, path) : service.exportPresetPack (presetName, path);
    }
    else if (name == "new-preset")
        service.newPreset();
    else if (name == "reset-all")
        service.confirmResetAll();
    else
    {
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    // new-preset and reset-all leave ok true, so only save and the two exports can fail here.
    if (! ok)
        erreur = service.getStatusText();
    return ok;
}
} // namespace PresetActions
