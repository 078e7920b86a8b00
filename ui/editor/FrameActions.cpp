/*
 * Runs named actions with one text argument on the editor, through the same menus, pages and input
 * paths the interface uses. run() tries the layer actions, the loading actions, the preset bar,
 * the bank and the explorer in turn, and leaves the remaining names to the pages. Text results go
 * to `out` and failures to `erreur`; false means that the action was unknown or its argument
 * refused. Actions that would ask for a name or a file get their answers from a temporary Dialogs
 * object.
 */
#include "ui/editor/FrameActions.h"
#include "ui/bank/BankActions.h"
#include "ui/editor/PageTable.h"
#include "ui/editor/PluginEditor.h"
#include "ui/explorer/ExplorerActions.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/PeerInput.h"
#include "ui/presetbar/PresetBarActions.h"
#include "ui/explorer/NavigateurHote.h"
#include "ui/explorer/PanneauPresets.h"
#include "ui/presetbar/PresetBar.h"

namespace FrameActions
{
namespace
{
/** Answers the name prompt and the file dialogs with the action's arguments and passes every
    other question to the answerer that was installed before it, while alive. */
class ScriptedAnswers : public Dialogs
{
public:
    // `previous` is read in the initialiser list, before install() puts this object in its place;
    // the other way round it would forward to itself.
    ScriptedAnswers (juce::String nameIn, juce::File fileIn)
        : name (std::move (nameIn)), file (std::move (fileIn)), previous (Dialogs::get())
    {
        Dialogs::install (this);
    }
    // Puts the earlier answerer back, so objects of this class must end in the reverse order of
    // their creation, as locals do.
    ~ScriptedAnswers() override { Dialogs::install (&previous); }

    void okCancel (const juce::String& t, const juce::String& x, std::function<void (bool)> done) override { previous.okCancel (t, x, std::move (done)); }
    void confirm (const juce::String& t, const juce::String& x, const juce::String& ok, std::function<void (bool)> done) override
    {
        previous.confirm (t, x, ok, std::move (done));
    }
    void message (const juce::String& t, const juce::String& x) override { previous.message (t, x); }
    void namePrompt (const juce::String&, const juce::String&, std::function<void (bool, juce::String)> done) override
    {
        // An empty name answers as a cancelled prompt.
        if (done) done (name.isNotEmpty(), name);
    }
    void namePromptAt (juce::Component&, const juce::String& t, const juce::String& i, std::function<void (bool, juce::String)> done) override
    {
        namePrompt (t, i, std::move (done));
    }
    void chooseFile (std::unique_ptr<juce::FileChooser>&, const juce::String&, const juce::File&, const juce::String&, bool,
                     std::function<void (juce::File)> done) override
    {
        // Answers at once, inside the call, without showing a dialog.
        if (done) done (file);
    }

private:
    juce::String name;
    juce::File file;
    Dialogs& previous;
};

// Turns the layer number of an action, 1..4, into an index 0..3: " 3 " gives 2, while "0", "5" and
// "-1" are refused. `layer` is left untouched on failure.
bool layerNumber (const juce::String& text, int& layer, juce::String& erreur)
{
    const auto t = text.trim();
    // The emptiness test is needed because containsOnly() is true for an empty text.
    if (! t.containsOnly ("0123456789") || t.isEmpty() || t.getIntValue() < 1 || t.getIntValue() > 4)
    {
        erreur = "layer \"" + text + "\" is not 1..4";
        return false;
    }
    layer = t.getIntValue() - 1;
    return true;
}

juce::File fileArgument (const juce::String& path) { return Page::actionFile (path); }

const juce::StringArray& layerNames()
{
    static const juce::StringArray n { "copy-layer", "paste-layer", "reset-layer", "export-layer", "import-layer", "pop-out" };
    return n;
}

const juce::StringArray& loadNames()
{
    static const juce::StringArray n { "import-pack", "drop", "key" };
    return n;
}

/** The sound explorer shown: the full-size one while it is open, else the side panel's. */
NavigateurPresets* shownExplorer (OndavellEditor& editor)
{
    auto& host = editor.getSoundBrowserHost();
    if (host.isVisible())
        return &host.soundBrowser;
    return &editor.getPresetsPanel().navigateur;
}

// Declared here because run() calls them ahead of their definitions below.
bool runLayer (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
bool runLoad (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace

const juce::StringArray& names()
{
    // Built once, on the first call. Page actions are merged, not added, so a name that several
    // pages list is not repeated for each of them.
    static const juce::StringArray n = []
    {
        juce::StringArray a (layerNames());
        a.addArray (loadNames());
        a.addArray (PresetBarActions::names());
        a.addArray (BankActions::names());
        a.addArray (ExplorerActions::names());
        for (const auto& row : pageRows())
            if (row.actions != nullptr)
                a.mergeArray (row.actions());
        return a;
    }();
    return n;
}

// The order of the tests decides who answers: a name in an earlier group never reaches a later
// group or a page.
bool run (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    if (layerNames().contains (name))
        return runLayer (editor, name, arg, out, erreur);
    if (loadNames().contains (name))
        return runLoad (editor, name, arg, out, erreur);
    if (PresetBarActions::names().contains (name))
        return PresetBarActions::run (editor.getPresetBar(), name, arg, out, erreur);
    if (BankActions::names().contains (name))
    {
        if (auto* bank = editor.getBankPanels().getBankPanel())
            return BankActions::run (*bank, name, arg, out, erreur);
        // Without a bank panel its actions are reported as unknown.
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    if (ExplorerActions::names().contains (name))
        return ExplorerActions::run (shownExplorer (editor), name, arg, out, erreur);
    // The pages: the one shown when its row lists the name, else the first row that does.
    const auto& rows = pageRows();
    // A row may have no action list, so the pointer is tested before the call. `i` must be a valid
    // row index, and so must the editor's current tab.
    auto lists = [&rows, &name] (int i) { return rows[(size_t) i].actions != nullptr && rows[(size_t) i].actions().contains (name); };
    int answering = lists (editor.getCurrentTab()) ? editor.getCurrentTab() : -1;
    // Skipped when the page shown already answers. If tab 2 is shown but only rows 0 and 3 list
    // the name, row 0 answers.
    for (int i = 0; answering < 0 && i < (int) rows.size(); ++i)
        if (lists (i))
            answering = i;
    if (answering < 0)
    {
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    // Page and row share the same index.
    return editor.getPage (answering).runAction (name, arg, out, erreur);
}

// Reads a layer button's component name: "synthLayerButton3" gives bar 1 and layer 2. Other names,
// such as "synthLayerButton5" or "synthLayerButton12", return false and leave `bar` and `layer`
// unchanged.
bool layerButton (const juce::String& name, int& bar, int& layer)
{
    for (int b = 0; b < 2; ++b)
    {
        const juce::String prefix (b == 0 ? "samplerLayerButton" : "synthLayerButton");
        const auto rest = name.fromFirstOccurrenceOf (prefix, false, false);
        if (name.startsWith (prefix) && rest.length() == 1 && rest[0] >= '1' && rest[0] <= '4')
        {
            bar = b;
            layer = rest[0] - '1';
            return true;
        }
    }
    return false;
}

namespace
{
bool runLayer (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    auto& menu = editor.getLayerMenu();
    int layer = 0;
    if (name == "pop-out")
    {
        // Acts on the tab shown and ignores the argument; the side windows are then listed in
        // `out`.
        editor.detachTab (editor.getCurrentTab());
        out.addArray (editor.getSideWindows().lines());
        return true;
    }
    if (name == "copy-layer" || name == "paste-layer" || name == "reset-layer")
    {
        if (! layerNumber (arg, layer, erreur))
            return false;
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
        // Lives until the end of this block, so it answers the questions asked before
        // startExportLayer() returns.
        ScriptedAnswers answers (layerName, fileArgument (folder));
        auto* anchor = menu.button (LayerMenu::samplerBar, layer);
        // When the layer has no button in the sampler bar, the editor itself serves as the anchor.
        menu.startExportLayer (layer, anchor != nullptr ? *anchor : static_cast<juce::Component&> (editor));
        return true;
    }
    if (name == "import-layer")
    {
        // FILE:N, the number after the last ':'.
        const auto path = arg.upToLastOccurrenceOf (":", false, false);
        if (path.isEmpty() || ! layerNumber (arg.fromLastOccurrenceOf (":", false, false), layer, erreur))
        {
            // An empty path skips layerNumber(), so no message is set yet and the usage text fills
            // in. A bad number keeps its own message.
            if (erreur.isEmpty())
                erreur = "import-layer:FILE:N";
            return false;
        }
        // The name is left empty, so a name prompt during the import would count as cancelled.
        ScriptedAnswers answers ({}, fileArgument (path));
        menu.startImportLayer (layer);
        return true;
    }
    erreur = "unknown action \"" + name + "\"";
    return false;
}

bool runLoad (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    if (name == "import-pack")
    {
        if (arg.isEmpty())
        {
            erreur = "import-pack:FILE";
            return false;
        }
        editor.getService().loadOvakpackFile (fileArgument (arg));
        return true;
    }
    if (name == "drop")
    {
        juce::StringArray files;
        // Each ':' separates two files, and empty pieces are dropped: "a.sf2::b.xml" gives two
        // files.
        for (const auto& path : juce::StringArray::fromTokens (arg, ":", {}))
            if (path.isNotEmpty())
                files.add (fileArgument (path).getFullPathName());
        if (files.isEmpty())
        {
            erreur = "drop:FILE[:FILE]";
            return false;
        }
        // One missing file stops the whole drop before anything is sent. The result is still true,
        // because the action was understood; the failure is told in `erreur`.
        for (const auto& path : files)
            if (! juce::File (path).existsAsFile())
            {
                erreur = "drop: " + path + ": no such file";
                return true;
            }
        if (! PeerInput::drop (editor, files))
        {
            out.add ("drop: refused");
            erreur = "drop: no file the editor takes";
            return true;
        }
        // The drop arrives on the next turns of the loop; a load that fails says so in the status.
        const auto before = editor.getStatusLine().getText();
        const auto start = juce::Time::getMillisecondCounter();
        // Runs the message loop in slices of 20 ms so that the drop can be delivered, and gives up
        // after 2 seconds if the text stays the same. The unsigned subtraction stays right when
        // the millisecond counter wraps round.
        while (editor.getStatusLine().getText() == before && juce::Time::getMillisecondCounter() - start < 2000)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        const auto status = editor.getStatusLine().getText();
        if (status.startsWith ("Error") || status.startsWith ("Invalid"))
            erreur = "drop: " + status;
        return true;
    }
    // Only "key" is left of the loading names here. An unreadable key returns false, with
    // parseKey() given `erreur` for the reason.
    const auto key = PeerInput::parseKey (arg, erreur);
    if (! key.isValid())
        return false;
    // A key that nothing takes is a result and not a failure, so it goes to `out`.
    if (! PeerInput::press (editor, key))
        out.add ("key: not used");
    return true;
}
} // namespace
} // namespace FrameActions
