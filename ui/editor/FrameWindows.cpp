/*
 * Builds concrete windows from other UI folders and hands them back as base-class pointers, so the
 * caller owns the result and needs no concrete type. The two dialog makers take their request by
 * value and move its callbacks into the new window; the navigator makers only construct.
 * installOnce() puts one instance behind SharedWindows.
 */
#include "ui/editor/FrameWindows.h"
#include "ui/editor/CatalogueNavigator.h"
#include "ui/editor/ExplorerNavigator.h"
#include "ui/publish/FenetrePublication.h"
#include "ui/savedialog/PresetSaveBox.h"

std::unique_ptr<juce::Component> FrameWindows::makePresetDialog (PresetDialog d)
{
    auto box = std::make_unique<PresetSaveBox> (d.name, d.meta, d.edit ? PresetSaveBox::Mode::edit : PresetSaveBox::Mode::save,
                                                d.packs, d.pack);
    box->getStateXml = std::move (d.getStateXml);
    box->takenNames = d.takenNames;
    box->getArtwork().setDossierPresets (d.presetsFolder);
    box->onConfirm = std::move (d.onConfirm);
    box->onClose = std::move (d.onClose);
    return box;
}

std::unique_ptr<juce::Component> FrameWindows::makePublishWindow (PublishWindow w)
{
    auto window = std::make_unique<FenetrePublication> (w.preset);
    window->rendrePrise = std::move (w.renderTake);
    window->demandeFermeture = std::move (w.onCloseRequest);
    window->publie = std::move (w.onPublished);
    // Runs once the three callbacks are in place, so none is still empty if this call leads to it.
    window->verifier();
    return window;
}

std::unique_ptr<SoundNavigator> FrameWindows::makeSoundNavigator() { return std::make_unique<ExplorerNavigator>(); }

std::unique_ptr<CatalogueBrowser> FrameWindows::makeCatalogueBrowser (SonsDuSite& catalogue)
{
    return std::make_unique<CatalogueNavigator> (catalogue);
}

void FrameWindows::installOnce()
{
    // Built on the first call and kept until the process ends, so the installed pointer outlives
    // each frame.
    static FrameWindows maker;
    if (SharedWindows::get() == nullptr)
        SharedWindows::install (&maker);
}
