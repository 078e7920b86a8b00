/*
 * Turns a named batch action and its argument into calls on the editor. The name and argument are
 * checked first, so a bad request changes nothing. Synth presets then go through the editor
 * itself, while library layers go through the layer preset bar, with the editor as fallback for
 * loading.
 */
#include "ui/editor/SynthPresetActions.h"
#include "instrument/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"

namespace SynthPresetActions
{
namespace
{
// A relative path is taken from the working directory, because juce::File expects an absolute one.
juce::File fileArgument (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray n { "save-synth-preset", "load-synth-preset", "save-library-layer", "load-library-layer" };
    return n;
}

bool run (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    if (! names().contains (name))
    {
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    if (arg.trim().isEmpty())
    {
        // The error shows the expected form, such as "save-synth-preset:NAME" or
        // "load-library-layer:FILE".
        erreur = name + (name.startsWith ("save") ? ":NAME" : ":FILE");
        return false;
    }
    if (name == "save-synth-preset")
    {
        const auto written = editor.saveSynthPreset (arg);
        // An empty File means nothing was written, so no line is printed.
        if (written != juce::File())
            out.add ("synth preset: " + written.getFullPathName());
    }
    else if (name == "load-synth-preset")
    {
        const auto result = editor.loadSynthPreset (fileArgument (arg));
        if (result.failed())
            out.add ("synth preset not read: " + result.getErrorMessage());
        auto& processor = static_cast<OndavellProcessor&> (*editor.getAudioProcessor());
        // The layer index is held to 0..3, so the array access stays in range: a stored 5 would
        // read layer 3.
        out.add ("synth preset: " + processor.engineName[(size_t) juce::jlimit (0, 3, processor.editSynthLayer.load())]);
    }
    // The layer library goes through its bar, so that the bar shows what a player would see.
    else if (name == "save-library-layer")
        editor.getLayerPresetBar().saveAs (arg);
    else
    {
        auto& bar = editor.getLayerPresetBar();
        // The bar's list is read again before the load, so it takes in files added since it was
        // last filled. If the bar does not take the file, the editor loads it directly.
        bar.refresh();
        const auto file = fileArgument (arg);
        if (! bar.loadFile (file))
            editor.loadLibraryLayer (file);
    }
    return true;
}
} // namespace SynthPresetActions
