/*
 * Turns a batch action's name and text argument into calls on the editor's layer menu. run() picks
 * the branch, layerNumber() turns the shown number 1..4 into an index 0..3, and the menu then does
 * the work exactly as for a click. Export and import would stop at a name prompt or file dialog,
 * so run() puts a ScriptedAnswers in front of the installed Dialogs for the length of that one
 * call. Parsing finishes before anything is started, so a bad argument leaves the layers
 * untouched.
 */
#include "ui/editor/LayerActions.h"
#include "ui/kit/Dialogs.h"
#include "ui/editor/PluginEditor.h"

namespace LayerActions
{
namespace
{
/** Answers the name prompt and the file dialogs with the action's arguments and passes every
    other question to the answerer that was installed before it, while alive. */
class ScriptedAnswers : public Dialogs
{
public:
    // `previous` is bound in the initialiser list, before the body installs this object; the other
    // order would make it refer to itself and forward questions endlessly.
    ScriptedAnswers (juce::String nameIn, juce::File fileIn)
        : name (std::move (nameIn)), file (std::move (fileIn)), previous (Dialogs::get())
    {
        Dialogs::install (this);
    }
    // Puts the earlier answerer back, so these objects must end in the reverse order of their
    // creation; as locals of one scope they do.
    ~ScriptedAnswers() override { Dialogs::install (&previous); }

    void okCancel (const juce::String& t, const juce::String& x, std::function<void (bool)> done) override { previous.okCancel (t, x, std::move (done)); }
    void confirm (const juce::String& t, const juce::String& x, const juce::String& ok, std::function<void (bool)> done) override
    {
        previous.confirm (t, x, ok, std::move (done));
    }
    void message (const juce::String& t, const juce::String& x) override { previous.message (t, x); }
    void namePrompt (const juce::String&, const juce::String&, std::function<void (bool, juce::String)> done) override
    {
        // An empty name answers as a cancelled prompt, and the answer arrives before this call
        // returns.
        if (done) done (name.isNotEmpty(), name);
    }
    void namePromptAt (juce::Component&, const juce::String& t, const juce::String& i, std::function<void (bool, juce::String)> done) override
    {
        namePrompt (t, i, std::move (done));
    }
    void chooseFile (std::unique_ptr<juce::FileChooser>&, const juce::String&, const juce::File&, const juce::String&, bool,
                     std::function<void (juce::File)> done) override
    {
        if (done) done (file);
    }

private:
    juce::String name;
    juce::File file;
    Dialogs& previous;
};

// Leaves `layer` unchanged on failure. " 3 " is trimmed and gives 2; "0", "5", "-1" and an empty
// text are refused.
bool layerNumber (const juce::String& text, int& layer, juce::String& erreur)
{
    const auto t = text.trim();
    if (! t.containsOnly ("0123456789") || t.isEmpty() || t.getIntValue() < 1 || t.getIntValue() > 4)
    {
        erreur = "layer \"" + text + "\" is not 1..4";
        return false;
    }
    layer = t.getIntValue() - 1;
    return true;
}

juce::File fileArgument (const juce::String& path)
{
    // juce::File expects an absolute path, so a relative one is resolved against the working
    // directory first.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray n { "copy-layer", "paste-layer", "reset-layer", "export-layer", "import-layer", "pop-out" };
    return n;
}

bool layerButton (const juce::String& name, int& bar, int& layer)
{
    for (int b = 0; b < 2; ++b)
    {
        const juce::String prefix (b == 0 ? "samplerLayerButton" : "synthLayerButton");
        const auto rest = name.fromFirstOccurrenceOf (prefix, false, false);
        // fromFirstOccurrenceOf would also find the prefix in the middle of a name, hence the
        // startsWith test. "synthLayerButton4" leaves "4" and gives bar 1, layer 3;
        // "synthLayerButton12" leaves two characters and is refused.
        if (name.startsWith (prefix) && rest.length() == 1 && rest[0] >= '1' && rest[0] <= '4')
        {
            bar = b;
            layer = rest[0] - '1';
            return true;
        }
    }
    return false;
}

bool run (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    auto& menu = editor.getLayerMenu();
    int layer = 0;
    if (name == "pop-out")
    {
        editor.detachTab (editor.getCurrentTab());
        out.addArray (editor.sideWindowLines());
        return true;
    }
    if (name == "copy-layer" || name == "paste-layer" || name == "reset-layer")
    {
        if (! layerNumber (arg, layer, erreur))
            return false;
        // Paste and reset go through their confirming entry points, so the installed Dialogs
        // decides whether they happen. The true returned below says that the argument was
        // accepted, not that a layer changed.
        if (name == "copy-layer")
            menu.copyLayer (layer);
        else if (name == "paste-layer")
            menu.confirmPasteLayer (layer);
        else
            menu.confirmResetLayer (layer);
        return true;
    }
    if (name == "export-layer")
    {
        // N:NAME:FOLDER; the folder is the rest, so that it may hold ':'.
        const auto number = arg.upToFirstOccurrenceOf (":", false, false);
        // "2:Pad:C:/out" splits into number "2", name "Pad" and folder "C:/out". With "2:Pad" the
        // folder comes out empty and the usage text is returned.
        const auto rest = arg.fromFirstOccurrenceOf (":", false, false);
        const auto layerName = rest.upToFirstOccurrenceOf (":", false, false);
        const auto folder = rest.fromFirstOccurrenceOf (":", false, false);
        if (! layerNumber (number, layer, erreur))
            return false;
        if (folder.isEmpty())
        {
            erreur = "export-layer:N:NAME:FOLDER";
            return false;
        }
        // Must stay alive across startExportLayer: the name and folder questions are both asked
        // and answered inside that call.
        ScriptedAnswers answers (layerName, fileArgument (folder));
        auto* anchor = menu.button (LayerMenu::samplerBar, layer);
        menu.startExportLayer (layer, anchor != nullptr ? *anchor : static_cast<juce::Component&> (editor));
        return true;
    }
    if (name == "import-layer")
    {
        // FILE:N, the number after the last ':'.
        const auto path = arg.upToLastOccurrenceOf (":", false, false);
        // "C:/a.ovak:3" gives path "C:/a.ovak" and layer 2. An empty path skips layerNumber, which
        // leaves the error text for the usage line below to fill.
        if (path.isEmpty() || ! layerNumber (arg.fromLastOccurrenceOf (":", false, false), layer, erreur))
        {
            if (erreur.isEmpty())
                erreur = "import-layer:FILE:N";
            return false;
        }
        ScriptedAnswers answers ({}, fileArgument (path));
        menu.startImportLayer (layer);
        return true;
    }
    erreur = "unknown action \"" + name + "\"";
    return false;
}
} // namespace LayerActions
