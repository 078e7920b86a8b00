/*
 * Sorts page names and builds the components for pages that lie beyond the editor's page table. A
 * caller asks isSheet or isWindowPage first, then hands an accepted name to the matching builder,
 * feuille or buildWindow; the batch run gives a name that neither accepts to the editor. Both
 * builders let their last line stand for whatever is left, so a new page needs its name in
 * allPages, its test in the predicate and its own branch in the builder.
 */
#include "app/AppPages.h"
#include "app/StandardOutput.h"
#include "instrument/SoundEngines.h"
#include "instrument/InstrumentService.h"
#include "engines/fm/FmEngine.h"
#include "ui/inspect/WidgetSheet.h"
#include "ui/physical/PhysicalSheet.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/PageTable.h"
#include "ui/fm/FmChoixAlgo.h"
#include "ui/effects/FxWindowPages.h"
#include "ui/generators/PlimTrapPage.h"
#include "ui/generators/PlimPhysiquePage.h"
#include "ui/front/CalibrationPage.h"
#include "ui/online/BrowserActions.h"
#include "ui/midi/MidiViewPages.h"
#include "ui/savedialog/SaveDialogPage.h"
#include "ui/publish/PublishHost.h"

namespace AppPages
{
bool onFrontPanel (const juce::String& page) { return page == frontPage || BrowserActions::pages().contains (page); }

juce::StringArray allPages()
{
    auto names = allPageNames();
    names.add ("widgets");
    // The routing page is neither a sheet nor a window page: it opens through the editor, and the
    // batch run then takes the editor's routing side window as its root.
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
    names.add (frontPage);
    names.addArray (BrowserActions::pages());
    return names;
}

bool isSheet (const juce::String& page) { return page == "widgets" || page == PhysicalSheet::pageName; }

// Does not check the name: anything but the physical sheet's name gives the widget sheet, so
// isSheet must have accepted it.
std::unique_ptr<juce::Component> feuille (const juce::String& page)
{
    if (page == PhysicalSheet::pageName)
        return std::make_unique<PhysicalSheet>();
    return std::make_unique<WidgetSheet>();
}

bool isWindowPage (const juce::String& page)
{
    return FxWindowPages::handles (page) || MidiViewPages::handles (page) || page == PlimTrapPage::name
           || PlimPhysiquePage::handles (page)
           || page == CalibrationPage::name || SaveDialogPage::handles (page) || page == "fm/algos";
}

std::unique_ptr<juce::Component> buildWindow (const juce::String& page, OndavellProcessor& p)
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
        return FmUI::ChoixAlgo::forEngine (SoundEngines (p).fmEngine);
    // Effect windows are the fallback, so a name that isWindowPage would refuse also ends up in
    // FxWindowPages::build.
    return MidiViewPages::handles (page) ? MidiViewPages::build (page, p) : FxWindowPages::build (page, SoundEngines (p).masterFxChain);
}

std::unique_ptr<PublishHost> openPublishWindow (OndavellEditor& editor)
{
    const auto preset = editor.getService().currentPresetFile();
    if (preset == juce::File())
    {
        say ("publish: no current preset to publish (--load PRESET.xml)");
        return nullptr;
    }
    // The caller owns the host. It is opened on the editor, and ~BatchRun releases it before the
    // content that holds the editor.
    auto host = std::make_unique<PublishHost>();
    host->open (editor, preset);
    return host;
}
} // namespace AppPages
