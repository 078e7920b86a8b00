// The application's own standalone shell: the device setup of JUCE's standalone window for an
// interactive run, and a batch mode (--screenshot, --dump-tree, --quit) that opens no device,
// runs the requested page and actions, writes its output and exits.
//
//   Tactivane [--page PAGE] [--style N] [--size WxH] [--load FILE] [--do ACTION[:ARG...]]...
//             [--dump-tree OUT.json] [--screenshot OUT.png | --quit]
// Actions: click:NAME[/NAME...], style:N, menu:NAME[:ID] (prints the menu NAME opens, one line
// per item, then chooses ID), the editor's actions (the frame's own and each page's, through the
// page table: FrameActions.h), the preset save, export, new-preset and reset actions
// (PresetActions.h), and the song actions that need only the processor (SongActions.h).
//
// An interactive run keeps the instrument's state between runs: it is restored at start (the
// settings file ~/.config/Tactivane.settings, key "filterState") and stored again on every orderly
// quit (the close button once its question is answered "Quit", SIGINT, SIGTERM) before the
// processor is destroyed. A batch run leaves it alone. A damaged settings file (or stored state)
// is kept aside and reported before the framework reads it; a quit that cannot store the state says so on standard error and
// exits with status 1. --load FILE applies a preset file over the restored state before the
// audio starts; a batch run with the editor loads it through the editor's loader instead and
// prints the status it ends on.
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#include "core/events/FolderNotices.h"
#include "app/PluginEntry.h"
#include "app/SoundOptions.h"
#include "ui/kit/CaptureEcran.h"
#include "app/LiveShell.h"
#include "app/MainWindow.h"
#include <cstdlib>
#include <vector>
#include "instrument/PluginProcessor.h"
#include "engines/fm/FmEngine.h"
#include "instrument/document/HostState.h"
#include "instrument/document/PresetFile.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/inspect/WidgetSheet.h"
#include "ui/physical/PhysicalSheet.h"
#include "ui/kit/DialogAsks.h"
#include "instrument/InstrumentService.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/RepaintPacer.h"
#include "ui/kit/Showing.h"
#include "instrument/document/StoredSettings.h"
#include "app/PresetActions.h"
#include "ui/editor/FrameActions.h"
#include "ui/editor/PluginEditor.h"
#include "ui/fm/FmChoixAlgo.h"
#include "ui/effects/FxWindowPages.h"
#include "ui/generators/PlimTrapPage.h"
#include "ui/generators/PlimPhysiquePage.h"
#include "state/generators/NommagePhysique.h"
#include "ui/front/CalibrationPage.h"
#include "ui/front/Aide.h"
#include "ui/fractal/FractalView.h"
#include "ui/front/PanneauInfo.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/online/ActionsNavigateur.h"
#include "ui/midi/MidiViewPages.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/midi/SongActions.h"
#include "ui/savedialog/SaveDialogPage.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/publish/PublishHost.h"
#include "online/publication/PublishRuns.h"
#include "ui/style/Styles.h"
#include <iostream>
#include <optional>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
/** The front panel, the face the window opens on. */
const juce::String pageFacade { "front" };

/** The front panel's pages: the panel itself and the sound browser laid over it. */
bool surLePanneau (const juce::String& page) { return page == pageFacade || ActionsNavigateur::pages().contains (page); }

const juce::StringArray& actionsConnues()
{
    static const juce::StringArray names = []
    {
        juce::StringArray n { "click", "style", "menu", "info", "click-at" };
        n.addArray (FrameActions::names());
        n.addArray (PresetActions::names());
        n.addArray (SongActions::names());
        n.addArray (CalibrationPage::names());
        n.addArray (SaveDialogPage::actionNames());
        n.addArray (PublishHost::actionNames());
        n.addArray (ActionsNavigateur::names());
        return n;
    }();
    return names;
}

juce::StringArray toutesLesPages()
{
    auto names = nomsDePages();
    names.add ("widgets");
    names.add ("routing");
    names.add (PhysicalSheet::pageName);
    names.addArray (FxWindowPages::names());
    names.addArray (MidiViewPages::names());
    names.add (PlimTrapPage::name);
    names.addArray (PlimPhysiquePage::names());
    names.add (CalibrationPage::name);
    names.add ("fm/algos");
    names.addArray (SaveDialogPage::names());
    names.addArray (PublishHost::names());
    names.add (pageFacade);
    names.addArray (ActionsNavigateur::pages());
    return names;
}

/** The sheets shown without the editor: the shared looks and the physical pages' parts. */
bool estFeuille (const juce::String& page) { return page == "widgets" || page == PhysicalSheet::pageName; }

std::unique_ptr<juce::Component> feuille (const juce::String& page)
{
    if (page == PhysicalSheet::pageName)
        return std::make_unique<PhysicalSheet>();
    return std::make_unique<WidgetSheet>();
}

/** Pages shown without the editor: an effect window, one of the MIDI page's views, the Plim Trap
    window, the calibration view, the preset save dialog. */
bool pageDeFenetre (const juce::String& page)
{
    return FxWindowPages::handles (page) || MidiViewPages::handles (page) || page == PlimTrapPage::name
           || PlimPhysiquePage::handles (page)
           || page == CalibrationPage::name || SaveDialogPage::handles (page) || page == "fm/algos";
}

std::unique_ptr<juce::Component> construireFenetre (const juce::String& page, OndavellProcessor& p)
{
    if (page == PlimTrapPage::name)
        return PlimTrapPage::build (p);
    if (PlimPhysiquePage::handles (page))
        return PlimPhysiquePage::build (page, p);
    if (page == CalibrationPage::name)
        return CalibrationPage::build();
    if (SaveDialogPage::handles (page))
        return SaveDialogPage::build (page, p);
    if (page == "fm/algos")
        return FmUI::ChoixAlgo::pourMoteur (p.fmEngine);
    return MidiViewPages::handles (page) ? MidiViewPages::build (page, p) : FxWindowPages::build (page, p);
}

void dire (const juce::String& line)
{
    std::cout << line.toStdString() << std::endl;
}

/** Writes through a temporary file beside the target, then moves it into place. */
bool ecrire (const juce::File& target, const std::function<bool (juce::OutputStream&)>& write)
{
    target.getParentDirectory().createDirectory();
    juce::TemporaryFile temp (target);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! write (out))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

/** --help-dump prints every row of the help table (key, title, lines 1 to 3, tab-separated);
    --help-text prints the row the INFO panel shows for a key, title first, one line each, and
    gives 1 when there is none. */
int aide (bool dump, bool text, const juce::String& key)
{
    if (dump)
        for (const auto& e : Aide::toutes())
            dire (juce::StringArray { e.cle, e.titre, e.ligne1, e.ligne2, e.ligne3 }.joinIntoString ("\t"));
    if (text)
    {
        const auto* e = Aide::chercher (key);
        if (e == nullptr)
            return 1;
        for (const auto& line : juce::StringArray { e->titre, e->ligne1, e->ligne2, e->ligne3 })
            if (line.isNotEmpty())
                dire (line);
    }
    return 0;
}

/** The batch run's answerer: prints each alert and answers yes. */
class DialoguesDeLot : public Dialogs
{
public:
    void okCancel (const juce::String& title, const juce::String& text, std::function<void (bool)> done) override
    {
        dire ("alert: " + title + ": " + text);
        if (done) done (true);
    }
    void message (const juce::String& title, const juce::String& text) override { dire ("alert: " + title + ": " + text); }
    void namePrompt (const juce::String& title, const juce::String& initial, std::function<void (bool, juce::String)> done) override
    {
        dire ("alert: " + title + ": " + initial);
        if (done) done (true, initial);
    }
    /** A file dialog of a batch run is answered as cancelled (the layer actions bring their own answers). */
    void chooseFile (std::unique_ptr<juce::FileChooser>&, const juce::String& title, const juce::File&, const juce::String&, bool,
                     std::function<void (juce::File)> done) override
    {
        dire ("alert: " + title);
        if (done) done ({});
    }
    void chooseSaveFile (std::unique_ptr<juce::FileChooser>&, const juce::String& title, const juce::File&, const juce::String&,
                         std::function<void (juce::File)> done) override
    {
        dire ("alert: " + title);
        if (done) done ({});
    }
};

struct Options
{
    juce::String page, load, dumpTree, screenshot;
    int style = -1;
    juce::Rectangle<int> size;
    juce::StringArray actions;
    /** The sound to open on (the renderer's instrument options). */
    SoundOptions sound;
    bool quit = false;
    /** --headless: the audio shell alone (devices, MIDI inputs, the sound), no window, until a
        quit signal; it prints the device it opened and, at the end, the JACK device's figures. */
    bool headless = false;
    /** --help-dump, --help-text KEY: the help table printed, no window. */
    bool helpDump = false, helpText = false;
    juce::String helpKey;
    /** --seed N: the fractal scenes' random numbers; a batch run also steps their clock. */
    std::optional<juce::int64> seed;
    /** A tree dump alone ends the run as --quit does. */
    bool batch() const { return ! headless && (quit || screenshot.isNotEmpty() || dumpTree.isNotEmpty()); }
};

/** "0 Morlix, 1 Army, 2 DAW". */
juce::String stylesConnus()
{
    juce::StringArray list;
    for (int k = 0; k < 3; ++k)
        list.add (juce::String (k) + " " + Styles::tous()[(size_t) k].nom);
    return list.joinIntoString (", ");
}

juce::String usage()
{
    return "usage: Tactivane [--page PAGE] [--style N] [--size WxH] [--load FILE | SOUND OPTIONS] [--do ACTION[:ARG...]]... "
           "[--seed N] [--dump-tree OUT.json] [--screenshot OUT.png | --quit] | --headless [SOUND OPTIONS] | --help-dump | --help-text KEY\n"
           "sound options: the renderer's instrument options (--sf2 FILE [--preset N], --sfz, --akp, --sample FILE [--root N], "
           "--synth, --wavetable FILE, --fm [--syx FILE --voice N], --physical ..., --dna FOLDER, --scl FILE [--root N] "
           "[--root-hz HZ], --master-fx ...); in a batch run --midi FILE --seconds S plays the file's first S seconds first";
}

/** Parses the arguments; returns an error text (and the exit code in code) or an empty text. */
juce::String lire (const juce::StringArray& args, Options& o, int& code)
{
    code = 2;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto a = args[i];
        auto valeur = [&]() -> juce::String { return i + 1 < args.size() ? args[++i] : juce::String(); };
        if (a == "--page") o.page = valeur();
        else if (a == "--style")
        {
            const auto v = valeur();
            o.style = Styles::indexDe (v);
            if (o.style < 0)
                return "bad style \"" + v + "\"; styles: " + stylesConnus();
        }
        else if (a == "--size")
        {
            const auto v = valeur();
            const int w = v.upToFirstOccurrenceOf ("x", false, true).getIntValue();
            const int h = v.fromFirstOccurrenceOf ("x", false, true).getIntValue();
            if (w <= 0 || h <= 0)
                return "bad size \"" + v + "\" (WxH)";
            if (w < FacadeEditor::minimumWidth || h < FacadeEditor::minimumHeight)
                return "size " + v + " is below the editor's minimum " + juce::String (FacadeEditor::minimumWidth) + "x"
                       + juce::String (FacadeEditor::minimumHeight);
            o.size = { 0, 0, w, h };
        }
        else if (a == "--load") o.load = valeur();
        else if (a == "--do") o.actions.add (valeur());
        else if (a == "--dump-tree") o.dumpTree = valeur();
        else if (a == "--screenshot") o.screenshot = valeur();
        else if (a == "--quit") o.quit = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--seed")
        {
            const auto v = valeur();
            if (v.isEmpty() || ! v.containsOnly ("0123456789") || v.length() > 18)
                return "--seed must be a whole number";
            o.seed = v.getLargeIntValue();
        }
        else if (a == "--help-dump") o.helpDump = true;
        else if (a == "--help-text") { o.helpText = true; o.helpKey = valeur(); }
        else if (o.sound.take (args, i)) continue;
        else if (a.startsWith ("-psn") || a.isEmpty()) continue;
        else return "unknown option \"" + a + "\"\n" + usage();
    }
    if (FxWindowPages::handles (o.page))
    {
        const auto refus = FxWindowPages::check (o.page);
        if (refus.isNotEmpty())
            return refus;
    }
    else if (o.page.isNotEmpty() && ! toutesLesPages().contains (o.page))
        return "unknown page \"" + o.page + "\"; pages: " + toutesLesPages().joinIntoString (" ");
    if (const auto refused = o.sound.check (o.batch(), o.load.isNotEmpty()); refused.isNotEmpty())
        return refused;
    for (const auto& action : o.actions)
    {
        const auto name = action.upToFirstOccurrenceOf (":", false, false);
        if (! actionsConnues().contains (name))
            return "unknown action \"" + name + "\"; actions: " + actionsConnues().joinIntoString (" ");
        if (name == "style" && Styles::indexDe (action.fromFirstOccurrenceOf (":", false, false)) < 0)
            return "bad style in \"" + action + "\"; styles: " + stylesConnus();
    }
    code = 0;
    return {};
}

/** The preset file of --load applied to `processor`; an unreadable file is reported, changes
    nothing and returns false. */
bool chargerAuDemarrage (OndavellProcessor& processor, const juce::String& path)
{
    juce::String reason;
    if (! HostState::loadAtStart (processor, juce::File::getCurrentWorkingDirectory().getChildFile (path), reason))
    {
        dire ("status: Invalid preset file");
        dire (reason);
        return false;
    }
    return true;
}

/** SIGINT and SIGTERM become a quit request on the message loop. The handler only writes one byte
    to a pipe that the loop watches (write is safe in a signal handler); the loop's callback does
    the rest. */
class QuitOnSignals
{
public:
    ~QuitOnSignals() { remove(); }

    void install (std::function<void()> onSignal)
    {
        int fds[2];
        if (pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        readEnd = fds[0];
        writeEnd = fds[1];
        callback = std::move (onSignal);
        juce::LinuxEventLoop::registerFdCallback (readEnd, [this] (int fd)
        {
            char drained[64];
            while (read (fd, drained, sizeof (drained)) > 0) {}
            if (callback)
                callback();
        });
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset (&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction (SIGINT, &action, nullptr);
        sigaction (SIGTERM, &action, nullptr);
    }

    void remove()
    {
        if (readEnd < 0)
            return;
        std::signal (SIGINT, SIG_DFL);
        std::signal (SIGTERM, SIG_DFL);
        const int w = writeEnd;
        writeEnd = -1;
        juce::LinuxEventLoop::unregisterFdCallback (readEnd);
        close (readEnd);
        close (w);
        readEnd = -1;
        callback = nullptr;
    }

private:
    static void handler (int)
    {
        const int saved = errno;
        if (const int fd = writeEnd; fd >= 0)
        {
            const char byte = 1;
            [[maybe_unused]] const auto written = write (fd, &byte, 1);
        }
        errno = saved;
    }

    static inline volatile std::sig_atomic_t writeEnd = -1;
    int readEnd = -1;
    std::function<void()> callback;
};

OndavellEditor* trouverEditeur (juce::Component& c)
{
    if (auto* e = dynamic_cast<OndavellEditor*> (&c))
        return e;
    for (auto* child : c.getChildren())
        if (auto* e = trouverEditeur (*child))
            return e;
    return nullptr;
}

/** The names of the tree's busy components (their property `occupe` is set), outermost first. */
void occupes (juce::Component& c, juce::StringArray& noms)
{
    if ((bool) c.getProperties()["occupe"])
        noms.add (c.getName().isNotEmpty() ? c.getName() : juce::String ("(unnamed)"));
    for (auto* child : c.getChildren())
        occupes (*child, noms);
}

/** True when a component of the tree is busy. */
bool occupe (juce::Component& c)
{
    juce::StringArray noms;
    occupes (c, noms);
    return ! noms.isEmpty();
}

/** The batch run's window: the editor (or the widget sheet) as its content. */
class FenetreDeLot : public juce::DocumentWindow
{
public:
    FenetreDeLot() : juce::DocumentWindow ("Tactivane", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (true);
    }
    void closeButtonPressed() override {}
};

} // namespace


namespace juce
{
/** The framework's page process of the web view (its Linux back end). */
int juce_gtkWebkitMain (int argc, const char* argv[]);
}

class TactivaneApp : public juce::JUCEApplication
{
public:
    TactivaneApp()
    {
        settingsOptions.applicationName = getApplicationName();
        settingsOptions.filenameSuffix = ".settings";
        settingsOptions.folderName = "~/.config";
        appProperties.setStorageParameters (settingsOptions);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        // The web view of the Cloud tab runs in a child started from this same program: that
        // child is the framework's page process, never the instrument.
        const auto parametres = getCommandLineParameterArray();
        if (parametres[0] == "--juce-gtkwebkitfork-child")
        {
            juce::StringArray arguments { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName() };
            arguments.addArray (parametres);
            std::vector<const char*> argv;
            for (const auto& a : arguments)
                argv.push_back (a.toRawUTF8());
            argv.push_back (nullptr);
            std::exit (juce::juce_gtkWebkitMain ((int) arguments.size(), argv.data()));
        }
        quitSignals.install ([this] { systemRequestedQuit(); });
        int code = 0;
        const auto error = lire (getCommandLineParameterArray(), options, code);
        if (error.isNotEmpty())
        {
            dire (error);
            terminer (code);
            return;
        }
        if (options.helpDump || options.helpText)
            terminer (aide (options.helpDump, options.helpText, options.helpKey));
        else if (options.batch())
        {
            // A run that ends by itself watches no folder by the system's notices (see pollOnly).
            FolderNotices::pollOnly (true);
            terminer (lot());
        }
        else if (options.headless)
            sansFenetre();
        else
            interactif();
    }

    void shutdown() override
    {
        // Every orderly quit of an interactive run ends here: the state is stored before the
        // processor goes (a batch run has no main window and stores nothing).
        const bool storesState = mainWindow != nullptr;
        if (storesState)
            mainWindow->pluginHolder->savePluginState();
        if (liveShell != nullptr && options.headless && liveShell->figuresLine().isNotEmpty())
            dire ("live: " + liveShell->figuresLine());
        // The shell before the holder whose devices it follows.
        liveShell = nullptr;
        headlessHolder = nullptr;
        quitSignals.remove();
        publishHost = nullptr;
        // Upload scripts still running are killed and their threads joined.
        PublishRuns::instance().shutdown();
        // A naming still waiting for the assistant is stopped: its worker goes before the program's objects.
        PlimPhysique::arreterNommages();
        batchWindow = nullptr;
        batchContent = nullptr;
        batchService = nullptr;
        batchProcessor = nullptr;
        mainWindowRelay = nullptr;
        mainWindow = nullptr;
        if (! appProperties.saveIfNeeded() && storesState)
        {
            std::cerr << "The instrument's state was not stored: "
                      << appProperties.getUserSettings()->getFile().getFullPathName() << " could not be written\n";
            setApplicationReturnValue (1);
        }
        Dialogs::install (nullptr);
    }

    void systemRequestedQuit() override
    {
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
            juce::Timer::callAfterDelay (100, [] { if (auto app = JUCEApplicationBase::getInstance()) app->systemRequestedQuit(); });
        else
            quitter();
    }

private:
    void terminer (int code)
    {
        setApplicationReturnValue (code);
        quitter();
    }

    /** Quits once the web views are quiet: after the quit is posted, an event of theirs could
        never be handled and deleting them would wait for it forever. */
    void quitter()
    {
        CloudWebBrowser::apaiserTous();
        quit();
    }

    /** The preset of --load, then the sound of the command line, over the restored state before
        the audio starts: the first prepareToPlay runs them, or the caller when no device prepared
        the processor. */
    void etapesDeDemarrage()
    {
        if (options.load.isNotEmpty())
            setNextStartupStep ([path = options.load] (OndavellProcessor& p) { chargerAuDemarrage (p, path); });
        if (options.sound.any())
            setNextStartupStep ([this] (OndavellProcessor& p)
            {
                juce::String error;
                if (! options.sound.apply (p, error))
                    dire ("error: " + error);
            });
    }

    /** --headless: the holder and the shell without a window; the state is restored, not stored. */
    void sansFenetre()
    {
        StoredSettings::keepDamagedAside (settingsOptions.getDefaultFile());
        etapesDeDemarrage();
        auto kept = LiveShell::setAside (*appProperties.getUserSettings());
        headlessHolder = std::make_unique<juce::StandalonePluginHolder> (appProperties.getUserSettings(), false);
        liveShell = std::make_unique<LiveShell> (*headlessHolder, *appProperties.getUserSettings(), std::move (kept));
        setNextStartupStep (nullptr);
        if (auto* processor = dynamic_cast<OndavellProcessor*> (headlessHolder->processor.get()))
            processor->runStartupStep();
        const auto device = liveShell->deviceLine();
        dire ("live: " + (device.isNotEmpty() ? device : juce::String ("no audio output")));
    }

    void interactif()
    {
        FractalView::setSeed (options.seed);
        // Before the framework reads the settings (and, at quit, writes them).
        StoredSettings::keepDamagedAside (settingsOptions.getDefaultFile());
        etapesDeDemarrage();
        if (options.style >= 0)
        {
            // For this run only: the saved style is taken first (once per process), then replaced
            // before any editor exists; the settings file is not written.
            Styles::auDemarrage();
            Styles::appliquer (options.style);
        }
        // Before any window: the windows' repaints are then paced by the poll ticker, and an
        // idle editor sleeps.
        repaintPacer = std::make_unique<RepaintPacer>();
        auto kept = LiveShell::setAside (*appProperties.getUserSettings());
        mainWindow = std::make_unique<MainWindow> (
            getApplicationName(), juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(), false);
        mainWindowRelay = std::make_unique<Showing::WindowRelay> (*mainWindow);
        // The devices open now, the framework's JACK type replaced by the application's own.
        liveShell = std::make_unique<LiveShell> (*mainWindow->pluginHolder, *appProperties.getUserSettings(), std::move (kept));
        mainWindow->showSettings = [this] { liveShell->showSettings(); };
        setNextStartupStep (nullptr);
        if (auto* processor = dynamic_cast<OndavellProcessor*> (mainWindow->getAudioProcessor()))
            processor->runStartupStep();
        mainWindow->setVisible (true);
        if (auto* editor = trouverEditeur (*mainWindow))
        {
            // A page of the full editor shows it in place of the front panel.
            if (auto* facadeEditor = dynamic_cast<FacadeEditor*> (editor->getParentComponent());
                facadeEditor != nullptr && options.page.isNotEmpty() && ! surLePanneau (options.page)
                && ! estFeuille (options.page) && ! pageDeFenetre (options.page))
                facadeEditor->montrerComplet();
            if (options.page.isNotEmpty() && ! estFeuille (options.page) && ! pageDeFenetre (options.page))
                editor->afficherPage (options.page);
            if (! options.size.isEmpty())
                editor->setSize (options.size.getWidth(), options.size.getHeight());
            if (PublishHost::names().contains (options.page))
                openPublishWindow (*editor);
            // The sound browser opens over the panel as the click on the sound's name opens it.
            if (auto* facadeEditor = dynamic_cast<FacadeEditor*> (editor->getParentComponent());
                facadeEditor != nullptr && ActionsNavigateur::pages().contains (options.page) && facadeEditor->panneau.ouvrirNavigateur)
            {
                facadeEditor->panneau.ouvrirNavigateur();
                ActionsNavigateur::montrerPage (facadeEditor->panneau.getNavigateurSons(), options.page);
            }
        }
        if (estFeuille (options.page))
        {
            sheetWindow = std::make_unique<FenetreDeLot>();
            sheetWindow->setContentOwned (feuille (options.page).release(), true);
            sheetWindow->setVisible (true);
        }
        else if (pageDeFenetre (options.page))
        {
            auto* processor = dynamic_cast<OndavellProcessor*> (mainWindow->getAudioProcessor());
            if (auto content = processor != nullptr ? construireFenetre (options.page, *processor) : nullptr)
            {
                sheetWindow = std::make_unique<FenetreDeLot>();
                sheetWindow->setAlwaysOnTop (true);
                sheetWindow->setContentOwned (content.release(), true);
                sheetWindow->setVisible (true);
            }
        }
    }

    int lot()
    {
        Dialogs::install (&batchDialogs);
        FractalView::setSeed (options.seed);
        FractalView::setSteppedClock (options.seed.has_value());
        batchProcessor.reset (createPluginFilter());
        batchProcessor->setRateAndBufferSizeDetails (48000.0, 512);
        batchProcessor->prepareToPlay (48000.0, 512);
        if (options.style >= 0)
            Styles::appliquer (options.style);
        // The sound of the command line, before any editor reads the processor.
        if (auto* processor = dynamic_cast<OndavellProcessor*> (batchProcessor.get()); processor != nullptr && options.sound.any())
        {
            juce::String error;
            if (! options.sound.apply (*processor, error))
            {
                dire ("error: " + error);
                return 2;
            }
        }

        // Without the editor (the widget sheet, an effect window's page) --load applies at once.
        const bool pageSansEditeur = estFeuille (options.page) || pageDeFenetre (options.page);
        if (options.load.isNotEmpty() && pageSansEditeur)
            if (auto* processor = dynamic_cast<OndavellProcessor*> (batchProcessor.get()))
                loadFailed = ! chargerAuDemarrage (*processor, options.load);

        batchWindow = std::make_unique<FenetreDeLot>();
        OndavellEditor* editor = nullptr;
        if (estFeuille (options.page))
            batchContent = feuille (options.page);
        else if (pageDeFenetre (options.page))
        {
            // Under Xvfb without a window manager the page shows the window's content component.
            auto* processor = dynamic_cast<OndavellProcessor*> (batchProcessor.get());
            if (processor != nullptr)
                batchContent = construireFenetre (options.page, *processor);
        }
        else
        {
            // The full editor's pages open on the state the command line gives: the front panel's
            // first pick of a sound is the front page's alone.
            if (auto* processor = dynamic_cast<OndavellProcessor*> (batchProcessor.get()); processor != nullptr && ! surLePanneau (options.page))
                processor->facadeStarted = true;
            batchContent.reset (batchProcessor->createEditorIfNeeded());
            // The full editor lives inside the top-level editor; every page but the front panel
            // shows it, at its own scale.
            facade = dynamic_cast<FacadeEditor*> (batchContent.get());
            editor = facade != nullptr ? &facade->editeurComplet : dynamic_cast<OndavellEditor*> (batchContent.get());
            if (facade != nullptr && ! surLePanneau (options.page))
                facade->montrerComplet();
        }
        if (batchContent == nullptr)
            return 1;
        batchWindow->setContentNonOwned (batchContent.get(), true);
        if (! options.size.isEmpty())
            batchContent->setSize (options.size.getWidth(), options.size.getHeight());
        batchWindow->setVisible (true);
        if (editor != nullptr && options.page.isNotEmpty())
            editor->afficherPage (options.page);
        // The routing page lives in a window of its own: actions, tree and picture are its.
        juce::Component* racine = batchContent.get();
        if (facade != nullptr && facade->completVisible())
            racine = editor;
        if (editor != nullptr && options.page == "routing")
            racine = &editor->getRoutingPage();
        attendre (1000);
        // A batch run on a first start leaves the delivered material whole, as an interactive
        // start left open would (two minutes at most).
        if (facade != nullptr)
        {
            if (! attendreQue ([this] { return ! facade->panneau.metLesLivresEnPlace(); }, 120000,
                              "the delivered sounds to be installed"))
                dire ("warning: the delivered sounds were still being installed after two minutes");
        }
        if (facade != nullptr && ActionsNavigateur::pages().contains (options.page))
            ouvrirNavigateurSons (options.page);
        if (editor != nullptr && options.load.isNotEmpty())
            loadFailed = ! chargerParEditeur (*editor, juce::File::getCurrentWorkingDirectory().getChildFile (options.load));
        // The publish window over the editor, for the current preset.
        if (editor != nullptr && PublishHost::names().contains (options.page))
            openPublishWindow (*editor);

        for (const auto& action : options.actions)
        {
            const auto name = action.upToFirstOccurrenceOf (":", false, false);
            const auto arg = action.fromFirstOccurrenceOf (":", false, false);
            if (name == "style")
                Styles::choisir (Styles::indexDe (arg));
            else if (name == "click-at")
            {
                // A click at design coordinates of the face shown, through the window's peer.
                const auto xy = juce::StringArray::fromTokens (arg, ":", "");
                juce::Component* face = facade != nullptr ? (facade->completVisible() ? (juce::Component*) editor : &facade->panneau)
                                                          : racine;
                if (xy.size() != 2 || ! xy[0].containsOnly ("0123456789.-") || ! xy[1].containsOnly ("0123456789.-"))
                {
                    dire ("error: click-at needs X:Y");
                    return 2;
                }
                ComponentTree::cliquer (*face, { xy[0].getIntValue(), xy[1].getIntValue() });
                attendre (100);
                if (facade != nullptr && facade->completVisible())
                    racine = editor;
            }
            else if (name == "click")
            {
                const auto found = ComponentTree::trouver (*racine, arg);
                if (found.component == nullptr)
                {
                    dire ("error: " + found.erreur);
                    return 2;
                }
                ComponentTree::cliquer (*found.component);
            }
            else if (name == "menu")
            {
                const auto path = arg.upToFirstOccurrenceOf (":", false, false);
                const int id = arg.contains (":") ? arg.fromFirstOccurrenceOf (":", false, false).getIntValue() : 0;
                const auto found = ComponentTree::trouver (*racine, path);
                int bar = 0, layer = 0;
                // A layer button's menu opens as its right-click would, also while its bar is
                // off screen (the batch run shows one tab).
                const bool layerMenu = editor != nullptr && FrameActions::layerButton (path, bar, layer);
                if (found.component == nullptr && ! layerMenu)
                {
                    dire ("error: " + found.erreur);
                    return 2;
                }
                juce::String erreur;
                const auto lines = layerMenu ? ComponentTree::menuOuvertPar ([&] { editor->getLayerMenu().showLayerMenu (bar, layer); },
                                                                             path, id, erreur)
                                             : ComponentTree::menu (*found.component, id, erreur);
                for (const auto& line : lines)
                    dire (line);
                if (erreur.isNotEmpty())
                {
                    dire ("error: " + erreur);
                    return 2;
                }
            }
            else if (FrameActions::names().contains (name))
            {
                // The editor's frame and its pages (the page table's rows) answer these.
                juce::StringArray lines;
                juce::String erreur;
                const bool ok = editor != nullptr && FrameActions::run (*editor, name, arg, lines, erreur);
                for (const auto& line : lines)
                    dire (line);
                // Refused arguments exit 2; an action that was tried and failed exits 1.
                if (! ok || erreur.isNotEmpty())
                {
                    dire ("error: " + (editor == nullptr ? name + " needs the editor" : erreur));
                    return ok ? 1 : 2;
                }
            }
            else if (name == "info")
            {
                // Opens the INFO window and ticks its panel as if the mouse rested on PATH.
                const auto found = ComponentTree::trouver (editor != nullptr ? *(juce::Component*) editor : *batchContent, arg);
                if (editor == nullptr || found.component == nullptr)
                {
                    dire ("error: " + (editor == nullptr ? juce::String ("info needs the editor") : found.erreur));
                    return 2;
                }
                if (editor->getInfoWindow() == nullptr)
                    if (auto* button = ComponentTree::trouver (*editor, "infoButton").component)
                        ComponentTree::cliquer (*button);
                auto* window = editor->getInfoWindow();
                auto* panel = window != nullptr ? dynamic_cast<PanneauInfo*> (window->getContentComponent()) : nullptr;
                if (panel == nullptr)
                {
                    dire ("error: the INFO window did not open");
                    return 1;
                }
                panel->expliquer (found.component);
                dire ("info: " + panel->getTitre());
                for (const auto& line : panel->lignesAffichees())
                    dire ("info: " + line);
            }
            else if (CalibrationPage::names().contains (name))
            {
                juce::String erreur;
                if (! CalibrationPage::run (*batchContent, name, arg, erreur))
                {
                    dire ("error: " + erreur);
                    return 2;
                }
            }
            else if (SongActions::names().contains (name))
            {
                // The processor's song: runs with or without the editor.
                auto* processor = dynamic_cast<OndavellProcessor*> (batchProcessor.get());
                juce::StringArray lines;
                juce::String erreur;
                // On the MIDI page the actions go through the page's own commands.
                SongActions::Document document;
                if (auto* page = editor != nullptr ? dynamic_cast<MidiPageEditor*> (&editor->getPage (editor->getCurrentTab())) : nullptr)
                {
                    auto statusOf = [page] (bool ok, juce::String& status) { status = page->statusLabel.getText(); return ok; };
                    document.open = [page, statusOf] (const juce::File& f, juce::String& status) { return statusOf (page->openFile (f), status); };
                    document.save = [page, statusOf] (const juce::File& f, juce::String& status) { return statusOf (page->saveTo (f), status); };
                    document.newSong = [page] { page->newSong(); };
                    document.storeSong = [page] (int slot, juce::String& status)
                    {
                        if (page->takeFileFor == nullptr || page->takeFileFor (slot) == juce::File())
                        {
                            status = "no saved preset to hold the take (--load one)";
                            return false;
                        }
                        const bool ok = page->storeSong (slot);
                        status = ok ? "take " + juce::String (slot + 1) + " stored" : page->statusLabel.getText();
                        return ok;
                    };
                }
                const bool ok = processor != nullptr && SongActions::run (*processor, name, arg, lines, erreur, document);
                for (const auto& line : lines)
                    dire (line);
                if (! ok)
                {
                    dire ("error: " + (processor == nullptr ? name + " needs the processor" : erreur));
                    return 2;
                }
            }
            else if (ActionsNavigateur::names().contains (name))
            {
                auto* nav = facade != nullptr ? &facade->panneau.getNavigateurSons() : nullptr;
                const bool ouvert = nav != nullptr && nav->isVisible();
                juce::StringArray lines;
                juce::String erreur;
                const bool ok = ouvert && ActionsNavigateur::run (*nav, name, arg, lines, erreur);
                for (const auto& line : lines)
                    dire (line);
                if (! ok)
                {
                    dire ("error: " + (ouvert ? erreur : name + " needs the sound browser (--page browser)"));
                    return 2;
                }
            }
            else if (PublishHost::actionNames().contains (name))
            {
                juce::String erreur;
                if (publishHost == nullptr || ! publishHost->run (name, arg, erreur))
                {
                    dire ("error: " + (publishHost == nullptr ? name + " needs the publish window (--page publish)" : erreur));
                    return 2;
                }
            }
            else if (SaveDialogPage::actionNames().contains (name))
            {
                juce::StringArray lines;
                juce::String erreur;
                const bool ok = SaveDialogPage::run (*batchContent, name, arg, lines, erreur);
                for (const auto& line : lines)
                    dire (line);
                if (! ok)
                {
                    dire ("error: " + erreur);
                    return 2;
                }
            }
            else if (PresetActions::names().contains (name))
            {
                // The editor's own service when it is there; a page without it gets one of its own.
                auto* service = editor != nullptr ? &editor->getService() : serviceSansEditeur();
                juce::String erreur;
                if (service == nullptr || ! PresetActions::run (*service, name, arg, erreur))
                {
                    dire ("error: " + (service == nullptr ? name + " needs the processor" : erreur));
                    return 2;
                }
            }
            attendre (500);
            if (editor != nullptr)
                dire ("status: " + editor->getStatusText());
            else if (batchService != nullptr)
                dire ("status: " + batchService->getStatusText());
        }

        attendre (5000);
        // Work that a page runs in the background marks its component busy; the outputs wait
        // for it (at most two minutes).
        if (! attendreQue ([this] { return ! occupe (*batchContent); }, 120000, "the pages' background work"))
        {
            juce::StringArray noms;
            occupes (*batchContent, noms);
            dire ("still busy: " + noms.joinIntoString (", "));
        }

        // A stepped clock moves the shown fractal scene by the run's own frames alone.
        if (options.seed)
            avancerFractales (*racine, 30);

        if (options.dumpTree.isNotEmpty())
        {
            const auto json = juce::JSON::toString (ComponentTree::dump (*racine));
            if (! ecrire (juce::File::getCurrentWorkingDirectory().getChildFile (options.dumpTree),
                          [&json] (juce::OutputStream& out) { return out.writeText (json, false, false, "\n"); }))
            {
                dire ("cannot write " + options.dumpTree);
                return 1;
            }
        }
        if (options.screenshot.isNotEmpty())
        {
            // The Cloud tab's web view is a window of its own that a snapshot cannot draw: that
            // page's picture is the screen's.
            juce::Image image;
            if (options.page == "browser/cloud")
                image = CaptureEcran::prendre (racine->getScreenBounds());
            if (! image.isValid())
                image = instantane (*racine, *batchContent);
            if (! ecrire (juce::File::getCurrentWorkingDirectory().getChildFile (options.screenshot),
                          [&image] (juce::OutputStream& out) { juce::PNGImageFormat png; return png.writeImageToStream (image, out); }))
            {
                dire ("cannot write " + options.screenshot);
                return 1;
            }
        }
        // A preset of --load that could not be read: the run went on without it, and says so.
        return loadFailed ? 1 : 0;
    }

    /** The picture of `racine` as the window shows it: a call-out box opened from a page lies
        beside the editor in the window's content, so where the editor sits unscaled in that
        content the picture is taken from the content, over the editor's area. */
    static juce::Image instantane (juce::Component& racine, juce::Component& contenu)
    {
        if (&racine != &contenu && contenu.isParentOf (&racine))
        {
            const auto zone = contenu.getLocalArea (&racine, racine.getLocalBounds());
            if (zone.getWidth() == racine.getWidth() && zone.getHeight() == racine.getHeight())
                return contenu.createComponentSnapshot (zone, true, 1.0f);
        }
        return racine.createComponentSnapshot (racine.getLocalBounds(), true, 1.0f);
    }

    /** Opens the sound browser as the click on the sound's name does, once the catalogue's
        first read has ended (at most a minute), and sets it up as `page` shows it. */
    void ouvrirNavigateurSons (const juce::String& page)
    {
        auto& panneau = facade->panneau;
        if (panneau.ouvrirNavigateur)
            panneau.ouvrirNavigateur();
        attendreQue ([&panneau] { return panneau.getSonsDuSite().premierTourFini(); }, 60000,
                     "the catalogue's first read");
        // The service's last change message brings the list in.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        auto& nav = panneau.getNavigateurSons();
        ActionsNavigateur::montrerPage (nav, page);
        attendre (300);
        // The Cloud tab's site page loads in its own process (at most a minute), then paints
        // there: the picture waits until the view's area on the screen has changed and holds
        // still (fifteen seconds at most).
        if (nav.pageCloud != nullptr && nav.pageCloud->isVisible())
        {
            auto* mm = juce::MessageManager::getInstance();
            const auto zone = nav.pageCloud->getScreenBounds();
            const auto avant = CaptureEcran::prendre (zone);
            attendreQue ([&nav] { return nav.pageCloud->pageDuSiteChargee(); }, 60000, "the site page to load");
            auto derniere = avant;
            const auto peinture = juce::Time::getMillisecondCounter();
            while (juce::Time::getMillisecondCounter() - peinture < 15000)
            {
                mm->runDispatchLoopUntil (250);
                const auto maintenant = CaptureEcran::prendre (zone);
                if (! maintenant.isValid() || (memesPixels (maintenant, derniere) && ! memesPixels (maintenant, avant)))
                    break;
                derniere = maintenant;
            }
        }
    }

    /** Runs the message loop until `fini` holds or `maxMs` have passed; true when it held. A wait
        that lasts ten seconds or more says what it waited for and how long, so a slow run shows
        where its time went. */
    static bool attendreQue (const std::function<bool()>& fini, juce::uint32 maxMs, const juce::String& quoi,
                             int pasMs = 50)
    {
        const auto debut = juce::Time::getMillisecondCounter();
        bool dit = false;
        while (! fini() && juce::Time::getMillisecondCounter() - debut < maxMs)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (pasMs);
            if (! dit && juce::Time::getMillisecondCounter() - debut >= 10000)
            {
                dire ("waiting for " + quoi + " (10 s so far)");
                dit = true;
            }
        }
        const bool tenu = fini();
        if (const auto duree = juce::Time::getMillisecondCounter() - debut; duree >= 10000)
            dire (juce::String (tenu ? "waited " : "gave up after ") + juce::String (duree / 1000.0, 1) + " s for " + quoi);
        return tenu;
    }

    /** True when both pictures are valid, of one size, and hold the same pixels. */
    static bool memesPixels (const juce::Image& a, const juce::Image& b)
    {
        if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
            return false;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
                return false;
        return true;
    }

    /** Runs `frames` frames of every fractal view under `parent` that shows. */
    static void avancerFractales (juce::Component& parent, int frames)
    {
        if (auto* view = dynamic_cast<FractalView*> (&parent))
            view->runFrames (frames);
        for (auto* child : parent.getChildren())
            avancerFractales (*child, frames);
    }

    /** Opens the publish window over the editor for its current preset. */
    void openPublishWindow (OndavellEditor& editor)
    {
        const auto preset = editor.getService().currentPresetFile();
        if (preset == juce::File())
        {
            dire ("publish: no current preset to publish (--load PRESET.xml)");
            return;
        }
        publishHost = std::make_unique<PublishHost>();
        publishHost->open (editor, preset);
    }

    /** The whole-instrument service of a batch run whose page is not the editor (made on first
        use, answering through the batch's answerer); null without the instrument's processor. */
    InstrumentService* serviceSansEditeur()
    {
        auto* processor = dynamic_cast<OndavellProcessor*> (batchProcessor.get());
        if (batchService == nullptr && processor != nullptr)
        {
            batchService = std::make_unique<InstrumentService> (*processor);
            batchService->setAsks (&batchAsks);
        }
        return batchService.get();
    }

    /** --load through the editor's loader: prints the status it ends on ("Imported: NAME" once
        the switch is done, or "Invalid preset file" with the reason); false when it was not loaded. */
    bool chargerParEditeur (OndavellEditor& editor, const juce::File& file)
    {
        juce::String reason;
        if (! file.existsAsFile())
        {
            PresetFile::lire (file, reason);
            dire ("status: Invalid preset file");
            dire (reason);
            return false;
        }
        const auto before = editor.getStatusText();
        editor.getService().loadPresetFromFile (file);
        attendreQue ([&editor, &before] { return editor.getStatusText() != before; }, 5000, "the status to change", 20);
        dire ("status: " + editor.getStatusText());
        if (editor.getStatusText() == "Invalid preset file")
        {
            if (PresetFile::lire (file, reason) == nullptr)
                dire (reason);
            return false;
        }
        return true;
    }

    /** Runs the message loop until the window has painted and the loop has been idle for a
        while, at most maxMs. */
    void attendre (int maxMs)
    {
        const auto start = juce::Time::getMillisecondCounter();
        auto* mm = juce::MessageManager::getInstance();
        while ((int) (juce::Time::getMillisecondCounter() - start) < maxMs)
        {
            mm->runDispatchLoopUntil (20);
            if (batchWindow != nullptr && batchWindow->isShowing() && juce::Time::getMillisecondCounter() - start > 250)
                break;
        }
    }

    juce::ApplicationProperties appProperties;
    QuitOnSignals quitSignals;
    juce::PropertiesFile::Options settingsOptions;
    Options options;
    std::unique_ptr<RepaintPacer> repaintPacer;
    std::unique_ptr<MainWindow> mainWindow;
    /** The holder of a --headless run (an interactive run's is the window's). */
    std::unique_ptr<juce::StandalonePluginHolder> headlessHolder;
    std::unique_ptr<LiveShell> liveShell;
    /** A batch run's --load was refused (the run goes on without it and ends with 1). */
    bool loadFailed = false;
    /** A restore of the main window reaches the polls inside it. */
    std::unique_ptr<Showing::WindowRelay> mainWindowRelay;
    std::unique_ptr<FenetreDeLot> sheetWindow;
    DialoguesDeLot batchDialogs;
    std::unique_ptr<juce::AudioProcessor> batchProcessor;
    DialogAsks batchAsks;
    std::unique_ptr<InstrumentService> batchService;
    std::unique_ptr<juce::Component> batchContent;
    /** The top-level editor when the page is one of its faces. */
    FacadeEditor* facade = nullptr;
    std::unique_ptr<FenetreDeLot> batchWindow;
    std::unique_ptr<PublishHost> publishHost;
};

juce::JUCEApplicationBase* juce_CreateApplication() { return new TactivaneApp(); }
