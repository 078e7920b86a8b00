/*
 * Builds the two full-size windows for one sound, fills in their data and callbacks, and owns them
 * until they close. The callbacks that reach the explorer hold a SafePointer and test it first,
 * because they may run after it is gone. A window's request to close goes through the message
 * queue, since deleting the window inside its own callback would destroy the code that is running.
 */
#include "ui/explorer/SoundOverlays.h"
#include "ui/explorer/NavigateurPresets.h"
#include "core/settings/Produits.h"
#include "library/EditionPreset.h"
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include "core/xml/XmlLecture.h"
#include "ui/kit/Dialogs.h"
#include "ui/common/SharedWindows.h"
#include "ui/kit/PresetSaveOverlay.h"

void SoundOverlays::place (juce::Component& overlay)
{
    auto* top = owner.getTopLevelComponent();
    overlay.setVisible (true);
    // The top-level component does not own this child: the unique_ptr member deletes it, and a
    // JUCE component leaves its parent when destroyed.
    top->addChildComponent (overlay);
    overlay.setBounds (top->getLocalBounds());
    overlay.toFront (true);
}

void SoundOverlays::edit (const Son& copy)
{
    auto* windows = SharedWindows::get();
    if (windows == nullptr)
        return;
    const auto fichier = copy.fichier;
    const auto dossier = fichier.getParentDirectory();
    SharedWindows::PresetDialog dialog;
    dialog.name = copy.nom;
    dialog.meta.load (fichier);
    dialog.edit = true;
    dialog.packs = PackStore::allPacks (dossier);
    dialog.pack = PackStore::packOf (dossier, copy.nom);
    dialog.getStateXml = [fichier] { return XmlLecture::parseFile (fichier); };
    dialog.presetsFolder = dossier;
    // Looks in this folder only, not below it. The edited sound's own name is in the list too.
    for (const auto& f : dossier.findChildFiles (juce::File::findFiles, false, "*.xml"))
        if (f.getFileName() != "Packs.xml")
            dialog.takenNames.add (f.getFileNameWithoutExtension());

    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    dialog.onConfirm = [self, fichier] (const juce::String& nom, const PluginPresetMeta& m, const juce::String& pack)
    {
        const auto result = EditionPreset::appliquer (fichier, nom, m, pack, [] (const juce::String& titre, const juce::String& texte)
                                                        { Dialogs::get().message (titre, texte); });
        // An empty result ends here: the host is told nothing and the library is not read again.
        if (self == nullptr || result == juce::File())
            return;
        if (! Produits::memeChemin (result, fichier) && self->renomme)
            self->renomme (fichier, result);
        // Tested a second time because the host's `renomme` may have closed the explorer.
        if (self != nullptr)
            self->fileActions.afterFileChange();
    };
    const auto fermer = [self]
    {
        juce::MessageManager::callAsync ([self]
        {
            if (self != nullptr)
                self->overlays.editDialog.reset();
        });
    };
    dialog.onClose = fermer;
    auto overlay = std::make_unique<PresetSaveOverlay> (windows->makePresetDialog (std::move (dialog)));
    overlay->onClose = fermer;
    // Deletes at once a dialog still held from an earlier call.
    editDialog = std::move (overlay);
    place (*editDialog);
}

void SoundOverlays::publishToSite (const Son& copy)
{
    auto* windows = SharedWindows::get();
    if (windows == nullptr)
        return;
    SharedWindows::PublishWindow request;
    request.preset = copy.fichier;
    request.renderTake = owner.rendrePrise;
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    request.onCloseRequest = [self]
    {
        juce::MessageManager::callAsync ([self]
        {
            if (self != nullptr)
                self->overlays.publishWindow.reset();
        });
    };
    // Publishing leaves the window open; only the explorer's list is refreshed, on a later turn.
    request.onPublished = [self]
    {
        juce::MessageManager::callAsync ([self]
        {
            if (self == nullptr)
                return;
            self->relire();
            self->filtrer();
            self->repaint();
        });
    };
    publishWindow = windows->makePublishWindow (std::move (request));
    place (*publishWindow);
}

// Must not be called from inside either window's callbacks, as it deletes both immediately.
void SoundOverlays::closeAll()
{
    editDialog.reset();
    publishWindow.reset();
}
