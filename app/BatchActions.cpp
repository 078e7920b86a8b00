/*
 * Carries out one scripted action at a time on whatever the Scene points at. run() cuts the text
 * into a name and an argument, then walks a chain of branches: the names handled here, and the
 * names() lists of the helpers, where the first match wins. Helpers hand back a success flag and
 * an error text, some also lines to print, and the branch turns these into output and an exit
 * code. The actions share scene.racine, which one action can move for those that follow.
 */
#include "app/BatchActions.h"
#include "app/BatchWaits.h"
#include "app/PresetActions.h"
#include "app/StandardOutput.h"
#include "instrument/InstrumentService.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/editor/FrameActions.h"
#include "ui/editor/PluginEditor.h"
#include "ui/front/CalibrationPage.h"
#include "ui/front/PanneauInfo.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/kit/MenuSeam.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/midi/SongActions.h"
#include "ui/online/BrowserActions.h"
#include "ui/publish/PublishHost.h"
#include "ui/savedialog/SaveDialogPage.h"
#include "ui/style/Styles.h"
#include "ui/editor/CatalogueNavigator.h"

int BatchActions::run (const juce::String& action)
{
    auto& batchContent = scene.content;
    // A reference to the scene's own pointer, not a copy: assigning it changes where later actions
    // search, and which component the batch run dumps and pictures at the end.
    auto& racine = scene.racine;
    auto* const editor = scene.editor;
    auto* const facade = scene.facade;
    auto* const processor = scene.processor;
    auto* const publishHost = scene.publishHost;
    // Only the first colon cuts, so the argument keeps its own: "click-at:120:40" gives the name
    // "click-at" and the argument "120:40". Without a colon the argument is empty.
    const auto name = action.upToFirstOccurrenceOf (":", false, false);
    const auto arg = action.fromFirstOccurrenceOf (":", false, false);
    if (name == "style")
        Styles::choisir (Styles::indexOf (arg));
    else if (name == "click-at")
    {
        // A click at design coordinates of the face shown, through the window's peer.
        const auto xy = juce::StringArray::fromTokens (arg, ":", "");
        // With a front panel the coordinates belong to the face on show, the full editor or the
        // panel; without one they belong to racine. The cast gives both arms of the inner choice
        // one pointer type.
        juce::Component* face = facade != nullptr ? (facade->isFullEditorShown() ? (juce::Component*) editor : &facade->panneau)
                                                  : racine;
        // The characters are tested because getIntValue() turns plain text into 0, and "a:b" would
        // then click at 0,0. A decimal part passes the test but is dropped: "120.7:40" clicks at
        // 120,40.
        if (xy.size() != 2 || ! xy[0].containsOnly ("0123456789.-") || ! xy[1].containsOnly ("0123456789.-"))
        {
            say ("error: click-at needs X:Y");
            return 2;
        }
        ComponentTree::cliquer (*face, { xy[0].getIntValue(), xy[1].getIntValue() });
        BatchWaits::waitForWindow (scene.window, 100);
        // Read after the click and the wait, since the click itself may have opened the full
        // editor. From then on names are looked up in the editor.
        if (facade != nullptr && facade->isFullEditorShown())
            racine = editor;
    }
    else if (name == "click")
    {
        const auto found = ComponentTree::trouver (*racine, arg);
        if (found.component == nullptr)
        {
            say ("error: " + found.erreur);
            return 2;
        }
        ComponentTree::cliquer (*found.component);
    }
    else if (name == "menu")
    {
        const auto path = arg.upToFirstOccurrenceOf (":", false, false);
        // "A/B:3" gives the path "A/B" and the id 3; "A/B" alone gives 0, which JUCE menus use for
        // no item chosen.
        const int id = arg.contains (":") ? arg.fromFirstOccurrenceOf (":", false, false).getIntValue() : 0;
        const auto found = ComponentTree::trouver (*racine, path);
        int bar = 0, layer = 0;
        // A layer button's menu opens as its right-click would, also while its bar is
        // off screen (the batch run shows one tab).
        const bool layerMenu = editor != nullptr && FrameActions::layerButton (path, bar, layer);
        // A menu opened from a place its owner paints: OWNER/NAME.
        MenuSeam::NamedMenus* owner = nullptr;
        const auto menuName = path.fromLastOccurrenceOf ("/", false, false);
        // Tried only when the full path names no component. For "A/B/C" the component "A/B" is
        // looked up and must list "C" among its menus; otherwise owner stays null and the first
        // lookup's error is the one reported.
        if (found.component == nullptr && path.contains ("/"))
            if (auto* c = ComponentTree::trouver (*racine, path.upToLastOccurrenceOf ("/", false, false)).component)
                if (auto* named = dynamic_cast<MenuSeam::NamedMenus*> (c); named != nullptr && named->menuNames().contains (menuName))
                    owner = named;
        if (found.component == nullptr && ! layerMenu && owner == nullptr)
        {
            say ("error: " + found.erreur);
            return 2;
        }
        juce::String erreur;
        // The test above leaves found.component non-null for the last arm. A layer button takes
        // the first arm even when its component was found, and layerMenu is true only with an
        // editor, so the lambda can use it.
        const auto lines = layerMenu ? ComponentTree::menuOpenedBy ([&] { editor->getLayerMenu().showLayerMenu (bar, layer); },
                                                                     path, id, erreur)
                         : owner != nullptr ? ComponentTree::menuOpenedBy ([&] { owner->openNamedMenu (menuName); }, path, id, erreur)
                                     : ComponentTree::menu (*found.component, id, erreur);
        for (const auto& line : lines)
            say (line);
        if (erreur.isNotEmpty())
        {
            say ("error: " + erreur);
            return 2;
        }
    }
    else if (FrameActions::names().contains (name))
    {
        // The editor's frame and its pages (the page table's rows) answer these.
        juce::StringArray lines;
        juce::String erreur;
        // The flag and the text are read together: false means refused, true with a text means
        // tried and failed. Without an editor the && skips the call and ok is false, which ends in
        // 2.
        const bool ok = editor != nullptr && FrameActions::run (*editor, name, arg, lines, erreur);
        for (const auto& line : lines)
            say (line);
        // Refused arguments exit 2; an action that was tried and failed exits 1.
        if (! ok || erreur.isNotEmpty())
        {
            say ("error: " + (editor == nullptr ? name + " needs the editor" : erreur));
            return ok ? 1 : 2;
        }
    }
    else if (name == "info")
    {
        // Opens the INFO window and ticks its panel as if the mouse rested on PATH.
        const auto found = ComponentTree::trouver (editor != nullptr ? *(juce::Component*) editor : batchContent, arg);
        if (editor == nullptr || found.component == nullptr)
        {
            say ("error: " + (editor == nullptr ? juce::String ("info needs the editor") : found.erreur));
            return 2;
        }
        // The button is clicked only when no INFO window exists yet, so a second info action
        // reuses the open one.
        if (editor->getSideWindows().getInfoWindow() == nullptr)
            if (auto* button = ComponentTree::trouver (*editor, "infoButton").component)
                ComponentTree::cliquer (*button);
        auto* window = editor->getSideWindows().getInfoWindow();
        auto* panel = window != nullptr ? dynamic_cast<PanneauInfo*> (window->getContentComponent()) : nullptr;
        // A missing button, a window that did not open and content of another type all meet here.
        // The path was valid, so the code is 1 and not 2.
        if (panel == nullptr)
        {
            say ("error: the INFO window did not open");
            return 1;
        }
        // The title and lines are read back from the panel, so explain() has to come first.
        panel->explain (found.component);
        say ("info: " + panel->getTitle());
        for (const auto& line : panel->shownLines())
            say ("info: " + line);
    }
    else if (CalibrationPage::names().contains (name))
    {
        juce::String erreur;
        if (! CalibrationPage::run (batchContent, name, arg, erreur))
        {
            say ("error: " + erreur);
            return 2;
        }
    }
    else if (SongActions::names().contains (name))
    {
        // The processor's song: runs with or without the editor.
        juce::StringArray lines;
        juce::String erreur;
        // On the MIDI page the actions go through the page's own commands.
        SongActions::Document document;
        // Null without an editor or when another tab is current; the document's functions then
        // stay empty and SongActions::run gets it that way.
        if (auto* page = editor != nullptr ? dynamic_cast<MidiPageEditor*> (&editor->getPage (editor->getCurrentTab())) : nullptr)
        {
            // The file operation is evaluated as the argument ok, before this body runs, so the
            // label read is the one it leaves behind. The lambdas below copy page and statusOf,
            // because both go out of scope before SongActions::run uses the document.
            auto statusOf = [page] (bool ok, juce::String& status) { status = page->toolRow.statusLabel.getText(); return ok; };
            document.open = [page, statusOf] (const juce::File& f, juce::String& status) { return statusOf (page->files.openFile (f), status); };
            document.save = [page, statusOf] (const juce::File& f, juce::String& status) { return statusOf (page->files.saveTo (f), status); };
            document.newSong = [page] { page->files.newSong(); };
            document.storeSong = [page] (int slot, juce::String& status)
            {
                // takeFileFor may be unset, so it is tested before it is called. An empty File
                // means there is nowhere to keep the take, and nothing is stored.
                if (page->takeFileFor == nullptr || page->takeFileFor (slot) == juce::File())
                {
                    status = "no saved preset to hold the take (--load one)";
                    return false;
                }
                const bool ok = page->takes.storeSong (slot);
                // Slots count from 0 and the message from 1: slot 0 answers "take 1 stored".
                status = ok ? "take " + juce::String (slot + 1) + " stored" : page->toolRow.statusLabel.getText();
                return ok;
            };
        }
        const bool ok = processor != nullptr && SongActions::run (*processor, name, arg, lines, erreur, document);
        for (const auto& line : lines)
            say (line);
        if (! ok)
        {
            say ("error: " + (processor == nullptr ? name + " needs the processor" : erreur));
            return 2;
        }
    }
    else if (BrowserActions::names().contains (name))
    {
        auto* nav = facade != nullptr ? CatalogueNavigator::of (facade->panneau.getCatalogue()) : nullptr;
        // A browser that exists but is hidden counts as closed. This flag also guards the
        // dereference of nav below.
        const bool ouvert = nav != nullptr && nav->isVisible();
        juce::StringArray lines;
        juce::String erreur;
        const bool ok = ouvert && BrowserActions::run (*nav, name, arg, lines, erreur);
        for (const auto& line : lines)
            say (line);
        if (! ok)
        {
            say ("error: " + (ouvert ? erreur : name + " needs the sound browser (--page browser)"));
            return 2;
        }
    }
    else if (PublishHost::actionNames().contains (name))
    {
        juce::String erreur;
        // The host is also null when the publish page was asked for with no current preset, as
        // openPublishWindow() then returns null.
        if (publishHost == nullptr || ! publishHost->run (name, arg, erreur))
        {
            say ("error: " + (publishHost == nullptr ? name + " needs the publish window (--page publish)" : erreur));
            return 2;
        }
    }
    else if (SaveDialogPage::actionNames().contains (name))
    {
        juce::StringArray lines;
        juce::String erreur;
        const bool ok = SaveDialogPage::run (batchContent, name, arg, lines, erreur);
        // Printed before the result is tested, so lines gathered by a refused action still appear
        // ahead of its error.
        for (const auto& line : lines)
            say (line);
        if (! ok)
        {
            say ("error: " + erreur);
            return 2;
        }
    }
    else if (PresetActions::names().contains (name))
    {
        // The editor's own service when it is there; a page without it gets one of its own.
        auto* service = editor != nullptr ? &editor->getService() : scene.service();
        juce::String erreur;
        // scene.service() is called only without an editor, so it must be set in that case:
        // calling an empty std::function throws. The batch run's version creates its service on
        // the first call and returns the same one later.
        if (service == nullptr || ! PresetActions::run (*service, name, arg, erreur))
        {
            say ("error: " + (service == nullptr ? name + " needs the processor" : erreur));
            return 2;
        }
    }
    return 0;
}
