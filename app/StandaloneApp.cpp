// The application's own standalone shell: the device setup of JUCE's standalone window for an
// interactive run, and a batch mode (--screenshot, --dump-tree, --quit) that opens no device,
// runs the requested page and actions, writes its output and exits.
//
//   Tactivane [--page PAGE] [--style N] [--size WxH] [--load FILE] [--do ACTION[:ARG...]]...
//             [--dump-tree OUT.json] [--screenshot OUT.png | --quit]
// The command line is read by Options, the pages it names beyond the editor's table are
// AppPages', and a batch run is BatchRun (its --do actions BatchActions, its waits BatchWaits).
//
// An interactive run keeps the instrument's state between runs: it is restored at start (the
// settings file ~/.config/Tactivane.settings, key "filterState") and stored again on every orderly
// quit (the close button once its question is answered "Quit", SIGINT, SIGTERM) before the
// processor is destroyed. A batch run leaves it alone. A damaged settings file (or stored state)
// is kept aside and reported before the framework reads it; a quit that cannot store the state says so on standard error and
// exits with status 1. --load FILE applies a preset file over the restored state before the
// audio starts; sound options apply on a fresh instrument (the stored state is not restored under
// them); a batch run with the editor loads it through the editor's loader instead and
// prints the status it ends on.
#include "core/files/WriteFailure.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#include "app/AppPages.h"
#include "app/BatchRun.h"
#include "app/BuildStamp.h"
#include "app/FenetreDeLot.h"
#include "app/LiveShell.h"
#include "app/MainWindow.h"
#include "app/Options.h"
#include "app/PluginEntry.h"
#include "app/QuitOnSignals.h"
#include "app/StandardOutput.h"
#include "app/StartupLoad.h"
#include "core/events/FolderNotices.h"
#include "instrument/DriverSide.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/StoredSettings.h"
#include "online/publication/PublishRuns.h"
#include "state/generators/NommagePhysique.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/editor/PluginEditor.h"
#include "ui/fractal/FractalView.h"
#include "ui/front/Aide.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/RepaintPacer.h"
#include "ui/kit/Showing.h"
#include "ui/online/BrowserActions.h"
#include "ui/publish/PublishHost.h"
#include "ui/style/Styles.h"
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>
#include "ui/editor/CatalogueNavigator.h"

namespace
{
/** --help-dump prints every row of the help table (key, title, lines 1 to 3, tab-separated);
    --help-text prints the row the INFO panel shows for a key, title first, one line each, and
    gives 1 when there is none. */
int aide (bool dump, bool text, const juce::String& key)
{
    if (dump)
        for (const auto& e : Aide::toutes())
            say (juce::StringArray { e.cle, e.titre, e.ligne1, e.ligne2, e.ligne3 }.joinIntoString ("\t"));
    if (text)
    {
        const auto* e = Aide::chercher (key);
        if (e == nullptr)
            return 1;
        for (const auto& line : juce::StringArray { e->titre, e->ligne1, e->ligne2, e->ligne3 })
            if (line.isNotEmpty())
                say (line);
    }
    return 0;
}

/** While it lives, the stored instrument state is out of the settings, so the holder built then
    restores none: a sound given on the command line plays on a fresh instrument, as the renderer
    plays it, not through the stored sound's chains. The state is put back as it was (a window
    run stores the state it plays at quit, as always). The settings' fallback (the framework's
    common settings, on this system the same file read again) is left out meanwhile, unchanged.
    Does nothing when `active` is false. */
class StoredStateHeldOut
{
public:
    StoredStateHeldOut (juce::PropertySet& s, bool active)
        : settings (s), fallback (active ? s.getFallbackPropertySet() : nullptr), held (active && s.containsKey (key))
    {
        if (held)
        {
            value = settings.getValue (key);
            settings.removeValue (key);
        }
        if (fallback != nullptr)
            settings.setFallbackPropertySet (nullptr);
    }
    ~StoredStateHeldOut()
    {
        if (fallback != nullptr)
            settings.setFallbackPropertySet (fallback);
        if (held && ! settings.containsKey (key))
            settings.setValue (key, value);
    }

private:
    static constexpr const char* key = "filterState";
    juce::PropertySet& settings;
    juce::PropertySet* fallback;
    bool held;
    juce::String value;
    JUCE_DECLARE_NON_COPYABLE (StoredStateHeldOut)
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
        stampTheBuild();
        quitSignals.install ([this] { systemRequestedQuit(); });
        int code = 0;
        const auto error = options.lire (getCommandLineParameterArray(), code);
        if (error.isNotEmpty())
        {
            say (error);
            terminer (code);
            return;
        }
        if (options.helpDump || options.helpText)
            terminer (aide (options.helpDump, options.helpText, options.helpKey));
        else if (options.batch())
        {
            // A run that ends by itself watches no folder by the system's notices (see pollOnly).
            FolderNotices::pollOnly (true);
            batchRun = std::make_unique<BatchRun> (options);
            terminer (batchRun->run());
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
        {
            mainWindow->pluginHolder->savePluginState();
            // On the disk before the windows go: nothing in their teardown can lose it (a failed
            // write is tried again, and told, below).
            appProperties.saveIfNeeded();
        }
        if (liveShell != nullptr && options.headless && liveShell->figuresLine().isNotEmpty())
            say ("live: " + liveShell->figuresLine());
        // The shell before the holder whose devices it follows.
        liveShell = nullptr;
        headlessHolder = nullptr;
        quitSignals.remove();
        publishHost = nullptr;
        if (batchRun != nullptr)
            batchRun->closePublishWindow();
        // Upload scripts still running are killed and their threads joined.
        PublishRuns::instance().shutdown();
        // A naming still waiting for the assistant is stopped: its worker goes before the program's objects.
        PlimPhysique::arreterNommages();
        batchRun = nullptr;
        mainWindowRelay = nullptr;
        mainWindow = nullptr;
        if (! appProperties.saveIfNeeded() && storesState)
        {
            auto* settings = appProperties.getUserSettings();
            juce::int64 bytes = 0;
            const auto& all = settings->getAllProperties();
            for (int i = 0; i < all.size(); ++i)
                bytes += all.getAllKeys()[i].getNumBytesAsUTF8() + all.getAllValues()[i].getNumBytesAsUTF8() + 32;
            std::cerr << "The instrument's state was not stored: "
                      << WriteFailure::withReason (settings->getFile().getFullPathName() + " could not be written", settings->getFile(), bytes)
                      << "\n";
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
        CloudWebBrowser::settleAll();
        quit();
    }

    /** The preset of --load, then the sound of the command line, over the restored state before
        the audio starts: the first prepareToPlay runs them, or the caller when no device prepared
        the processor. */
    void etapesDeDemarrage()
    {
        if (options.load.isNotEmpty())
            setNextStartupStep ([this, path = options.load] (OndavellProcessor& p) { startRefused |= ! loadAtStartup (p, path); });
        if (options.sound.any())
            setNextStartupStep ([this] (OndavellProcessor& p)
            {
                juce::String error;
                if (! options.sound.apply (p, error))
                {
                    say ("error: " + error);
                    startRefused = true;
                }
            });
    }

    /** --headless: the holder and the shell without a window; the state is restored (not under a
        sound given on the command line), not stored. A preset or sound refused ends the run with
        status 1. */
    void sansFenetre()
    {
        StoredSettings::keepDamagedAside (settingsOptions.getDefaultFile());
        etapesDeDemarrage();
        auto kept = LiveShell::setAside (*appProperties.getUserSettings());
        const StoredStateHeldOut fresh (*appProperties.getUserSettings(), options.sound.any());
        headlessHolder = std::make_unique<juce::StandalonePluginHolder> (appProperties.getUserSettings(), false);
        liveShell = std::make_unique<LiveShell> (*headlessHolder, *appProperties.getUserSettings(), std::move (kept));
        setNextStartupStep (nullptr);
        if (auto* processor = ondavellProcessor (headlessHolder->processor.get()))
            DriverSide (*processor).runStartupStep();
        // Nothing plays in place of a sound the command line named and that could not be had.
        if (startRefused)
            terminer (1);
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
        std::optional<StoredStateHeldOut> fresh;
        fresh.emplace (*appProperties.getUserSettings(), options.sound.any());
        mainWindow = std::make_unique<MainWindow> (
            getApplicationName(), juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(), false);
        fresh.reset();
        mainWindowRelay = std::make_unique<Showing::WindowRelay> (*mainWindow);
        // The devices open now, the framework's JACK type replaced by the application's own.
        liveShell = std::make_unique<LiveShell> (*mainWindow->pluginHolder, *appProperties.getUserSettings(), std::move (kept));
        mainWindow->showSettings = [this] { liveShell->showSettings(); };
        mainWindow->replaceProcessor = [this] (const std::function<void()>& change) { liveShell->replaceProcessor (change); };
        setNextStartupStep (nullptr);
        if (auto* processor = ondavellProcessor (mainWindow->getAudioProcessor()))
            DriverSide (*processor).runStartupStep();
        mainWindow->setVisible (true);
        if (auto* editor = trouverEditeur (*mainWindow))
        {
            // A page of the full editor shows it in place of the front panel.
            if (auto* facadeEditor = dynamic_cast<FacadeEditor*> (editor->getParentComponent());
                facadeEditor != nullptr && options.page.isNotEmpty() && ! AppPages::onFrontPanel (options.page)
                && ! AppPages::isSheet (options.page) && ! AppPages::isWindowPage (options.page))
                facadeEditor->showFullEditor();
            if (options.page.isNotEmpty() && ! AppPages::isSheet (options.page) && ! AppPages::isWindowPage (options.page))
                editor->getPageOpener().open (options.page);
            if (! options.size.isEmpty())
                editor->setSize (options.size.getWidth(), options.size.getHeight());
            if (PublishHost::names().contains (options.page))
                publishHost = AppPages::openPublishWindow (*editor);
            // The sound browser opens over the panel as the click on the sound's name opens it.
            if (auto* facadeEditor = dynamic_cast<FacadeEditor*> (editor->getParentComponent());
                facadeEditor != nullptr && BrowserActions::pages().contains (options.page) && facadeEditor->panneau.openNavigator)
            {
                facadeEditor->panneau.openNavigator();
                if (auto* nav = CatalogueNavigator::of (facadeEditor->panneau.getCatalogue()))
                    BrowserActions::showPage (*nav, options.page);
            }
        }
        if (AppPages::isSheet (options.page))
        {
            sheetWindow = std::make_unique<FenetreDeLot>();
            sheetWindow->setContentOwned (AppPages::feuille (options.page).release(), true);
            sheetWindow->setVisible (true);
        }
        else if (AppPages::isWindowPage (options.page))
        {
            auto* processor = ondavellProcessor (mainWindow->getAudioProcessor());
            if (auto content = processor != nullptr ? AppPages::buildWindow (options.page, *processor) : nullptr)
            {
                sheetWindow = std::make_unique<FenetreDeLot>();
                sheetWindow->setAlwaysOnTop (true);
                sheetWindow->setContentOwned (content.release(), true);
                sheetWindow->setVisible (true);
            }
        }
    }

    juce::ApplicationProperties appProperties;
    QuitOnSignals quitSignals;
    juce::PropertiesFile::Options settingsOptions;
    Options options;
    /** The preset or sound the command line gave was refused (said on standard output). */
    bool startRefused = false;
    std::unique_ptr<RepaintPacer> repaintPacer;
    std::unique_ptr<MainWindow> mainWindow;
    /** The holder of a --headless run (an interactive run's is the window's). */
    std::unique_ptr<juce::StandalonePluginHolder> headlessHolder;
    std::unique_ptr<LiveShell> liveShell;
    /** A restore of the main window reaches the polls inside it. */
    std::unique_ptr<Showing::WindowRelay> mainWindowRelay;
    std::unique_ptr<FenetreDeLot> sheetWindow;
    std::unique_ptr<BatchRun> batchRun;
    std::unique_ptr<PublishHost> publishHost;
};

juce::JUCEApplicationBase* juce_CreateApplication() { return new TactivaneApp(); }
