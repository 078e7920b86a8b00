#include "app/BatchRun.h"
#include "app/AppPages.h"
#include "app/BatchActions.h"
#include "app/BatchWaits.h"
#include "app/Options.h"
#include "app/PluginEntry.h"
#include "app/StandardOutput.h"
#include "app/StartupLoad.h"
#include "instrument/InstrumentService.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/PresetFile.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/editor/PluginEditor.h"
#include "ui/fractal/FractalView.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/kit/ScreenCapture.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/online/BrowserActions.h"
#include "ui/publish/PublishHost.h"
#include "ui/style/Styles.h"
#include "ui/routing/RoutingMatrixEditor.h"
#include "ui/editor/CatalogueNavigator.h"

namespace
{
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

/** The picture of `racine` as the window shows it: a call-out box opened from a page lies
    beside the editor in the window's content, so where the editor sits unscaled in that
    content the picture is taken from the content, over the editor's area. */
juce::Image instantane (juce::Component& racine, juce::Component& contenu)
{
    if (&racine != &contenu && contenu.isParentOf (&racine))
    {
        const auto zone = contenu.getLocalArea (&racine, racine.getLocalBounds());
        if (zone.getWidth() == racine.getWidth() && zone.getHeight() == racine.getHeight())
            return contenu.createComponentSnapshot (zone, true, 1.0f);
    }
    return racine.createComponentSnapshot (racine.getLocalBounds(), true, 1.0f);
}

/** Runs `frames` frames of every fractal view under `parent` that shows. */
void avancerFractales (juce::Component& parent, int frames)
{
    if (auto* view = dynamic_cast<FractalView*> (&parent))
        view->runFrames (frames);
    for (auto* child : parent.getChildren())
        avancerFractales (*child, frames);
}
} // namespace

BatchRun::BatchRun (const Options& o) : options (o) {}

BatchRun::~BatchRun()
{
    publishHost = nullptr;
    batchWindow = nullptr;
    batchContent = nullptr;
    batchService = nullptr;
    batchProcessor = nullptr;
    // The answerer goes with the run.
    Dialogs::install (nullptr);
}

void BatchRun::closePublishWindow() { publishHost = nullptr; }

int BatchRun::run()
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
    if (auto* processor = ondavellProcessor (batchProcessor.get()); processor != nullptr && options.sound.any())
    {
        juce::String error;
        if (! options.sound.apply (*processor, error))
        {
            say ("error: " + error);
            return 2;
        }
    }

    // Without the editor (the widget sheet, an effect window's page) --load applies at once.
    const bool pageSansEditeur = AppPages::isSheet (options.page) || AppPages::isWindowPage (options.page);
    if (options.load.isNotEmpty() && pageSansEditeur)
        if (auto* processor = ondavellProcessor (batchProcessor.get()))
            loadFailed = ! loadAtStartup (*processor, options.load);

    batchWindow = std::make_unique<FenetreDeLot>();
    OndavellEditor* editor = nullptr;
    if (AppPages::isSheet (options.page))
        batchContent = AppPages::feuille (options.page);
    else if (AppPages::isWindowPage (options.page))
    {
        // Under Xvfb without a window manager the page shows the window's content component.
        auto* processor = ondavellProcessor (batchProcessor.get());
        if (processor != nullptr)
            batchContent = AppPages::buildWindow (options.page, *processor);
    }
    else
    {
        // The full editor's pages open on the state the command line gives: the front panel's
        // first pick of a sound is the front page's alone.
        if (auto* processor = ondavellProcessor (batchProcessor.get()); processor != nullptr && ! AppPages::onFrontPanel (options.page))
            FrontPanelSide (*processor).facadeStarted = true;
        batchContent.reset (batchProcessor->createEditorIfNeeded());
        // The full editor lives inside the top-level editor; every page but the front panel
        // shows it, at its own scale.
        facade = dynamic_cast<FacadeEditor*> (batchContent.get());
        editor = facade != nullptr ? &facade->editeurComplet : dynamic_cast<OndavellEditor*> (batchContent.get());
        if (facade != nullptr && ! AppPages::onFrontPanel (options.page))
            facade->showFullEditor();
    }
    if (batchContent == nullptr)
        return 1;
    batchWindow->setContentNonOwned (batchContent.get(), true);
    if (! options.size.isEmpty())
        batchContent->setSize (options.size.getWidth(), options.size.getHeight());
    batchWindow->setVisible (true);
    if (editor != nullptr && options.page.isNotEmpty())
        editor->getPageOpener().open (options.page);
    // The routing page lives in a window of its own: actions, tree and picture are its.
    juce::Component* racine = batchContent.get();
    if (facade != nullptr && facade->isFullEditorShown())
        racine = editor;
    if (editor != nullptr && options.page == "routing")
        racine = &editor->getSideWindows().getRoutingPage();
    waitForWindow (1000);
    // A batch run on a first start leaves the delivered material whole, as an interactive
    // start left open would (two minutes at most).
    if (facade != nullptr)
    {
        if (! BatchWaits::waitUntil ([this] { return ! facade->panneau.getCatalogue().isInstallingDelivered(); }, 120000,
                                      "the delivered sounds to be installed"))
            say ("warning: the delivered sounds were still being installed after two minutes");
    }
    if (facade != nullptr && BrowserActions::pages().contains (options.page))
        openSoundBrowser (options.page);
    if (editor != nullptr && options.load.isNotEmpty())
        loadFailed = ! loadThroughEditor (*editor, juce::File::getCurrentWorkingDirectory().getChildFile (options.load));
    // The publish window over the editor, for the current preset.
    if (editor != nullptr && PublishHost::names().contains (options.page))
        publishHost = AppPages::openPublishWindow (*editor);

    {
        BatchActions::Scene scene { *batchContent, racine, editor, facade, ondavellProcessor (batchProcessor.get()),
                                    publishHost.get(), batchWindow.get(), [this] { return serviceWithoutEditor(); } };
        BatchActions actions (scene);
        for (const auto& action : options.actions)
        {
            if (const int code = actions.run (action); code != 0)
                return code;
            waitForWindow (500);
            // Work an action started in the background (an import, an analysis, a scan) ends
            // before the next action runs, as a player waits for it (two minutes at most).
            if (! BatchWaits::waitUntil ([this] { return ! BatchWaits::occupe (*batchContent); }, 120000,
                                         "the work \"" + action + "\" started"))
                say ("warning: the work \"" + action + "\" started was still running after two minutes");
            if (editor != nullptr)
                say ("status: " + editor->getStatusLine().getText());
            else if (batchService != nullptr)
                say ("status: " + batchService->getStatusText());
        }

        waitForWindow (5000);
        // Work that a page runs in the background marks its component busy; the outputs wait
        // for it (at most two minutes).
        if (! BatchWaits::waitUntil ([this] { return ! BatchWaits::occupe (*batchContent); }, 120000, "the pages' background work"))
        {
            juce::StringArray noms;
            BatchWaits::busyNames (*batchContent, noms);
            say ("still busy: " + noms.joinIntoString (", "));
        }

        // A stepped clock moves the shown fractal scene by the run's own frames alone.
        if (options.seed)
            avancerFractales (*scene.racine, 30);

        if (options.dumpTree.isNotEmpty())
        {
            const auto json = juce::JSON::toString (ComponentTree::dump (*scene.racine));
            if (! ecrire (juce::File::getCurrentWorkingDirectory().getChildFile (options.dumpTree),
                          [&json] (juce::OutputStream& out) { return out.writeText (json, false, false, "\n"); }))
            {
                say ("cannot write " + options.dumpTree);
                return 1;
            }
        }
        if (options.screenshot.isNotEmpty())
        {
            // The Cloud tab's web view is a window of its own that a snapshot cannot draw: that
            // page's picture is the screen's.
            juce::Image image;
            if (options.page == "browser/cloud")
                image = ScreenCapture::take (scene.racine->getScreenBounds());
            if (! image.isValid())
                image = instantane (*scene.racine, *batchContent);
            if (! ecrire (juce::File::getCurrentWorkingDirectory().getChildFile (options.screenshot),
                          [&image] (juce::OutputStream& out) { juce::PNGImageFormat png; return png.writeImageToStream (image, out); }))
            {
                say ("cannot write " + options.screenshot);
                return 1;
            }
        }
        // A preset of --load that could not be read: the run went on without it, and says so.
        return loadFailed ? 1 : 0;
    }
}

void BatchRun::openSoundBrowser (const juce::String& page)
{
    auto& panneau = facade->panneau;
    if (panneau.openNavigator)
        panneau.openNavigator();
    BatchWaits::waitUntil ([&panneau] { return panneau.getCatalogue().getSiteSounds().premierTourFini(); }, 60000,
                             "the catalogue's first read");
    // The service's last change message brings the list in.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    auto& nav = *CatalogueNavigator::of (panneau.getCatalogue());
    BrowserActions::showPage (nav, page);
    waitForWindow (300);
    // The Cloud tab's site page loads in its own process (at most a minute), then paints
    // there: the picture waits until the view's area on the screen has changed and holds
    // still (fifteen seconds at most).
    if (nav.cloud.pageCloud != nullptr && nav.cloud.pageCloud->isVisible())
    {
        auto* mm = juce::MessageManager::getInstance();
        const auto zone = nav.cloud.pageCloud->getScreenBounds();
        const auto avant = ScreenCapture::take (zone);
        BatchWaits::waitUntil ([&nav] { return nav.cloud.pageCloud->sitePageLoaded(); }, 60000, "the site page to load");
        auto derniere = avant;
        const auto peinture = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - peinture < 15000)
        {
            mm->runDispatchLoopUntil (250);
            const auto maintenant = ScreenCapture::take (zone);
            if (! maintenant.isValid() || (BatchWaits::samePixels (maintenant, derniere) && ! BatchWaits::samePixels (maintenant, avant)))
                break;
            derniere = maintenant;
        }
    }
}

InstrumentService* BatchRun::serviceWithoutEditor()
{
    auto* processor = ondavellProcessor (batchProcessor.get());
    if (batchService == nullptr && processor != nullptr)
    {
        batchService = std::make_unique<InstrumentService> (*processor);
        batchService->setAsks (&batchAsks);
    }
    return batchService.get();
}

bool BatchRun::loadThroughEditor (OndavellEditor& editor, const juce::File& file)
{
    juce::String reason;
    if (! file.existsAsFile())
    {
        PresetFile::lire (file, reason);
        say ("status: Invalid preset file");
        say (reason);
        return false;
    }
    const auto before = editor.getStatusLine().getText();
    editor.getService().loadPresetFromFile (file);
    BatchWaits::waitUntil ([&editor, &before] { return editor.getStatusLine().getText() != before; }, 5000, "the status to change", 20);
    say ("status: " + editor.getStatusLine().getText());
    if (editor.getStatusLine().getText() == "Invalid preset file")
    {
        if (PresetFile::lire (file, reason) == nullptr)
            say (reason);
        return false;
    }
    return true;
}

void BatchRun::waitForWindow (int maxMs) { BatchWaits::waitForWindow (batchWindow.get(), maxMs); }
