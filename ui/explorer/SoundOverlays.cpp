#include "ui/explorer/SoundOverlays.h"
#include "ui/explorer/NavigateurPresets.h"
#include "core/settings/Produits.h"
#include "library/EditionPreset.h"
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include "core/xml/XmlLecture.h"
#include "ui/kit/Dialogs.h"
#include "ui/presetbar/PresetSaveOverlay.h"
#include "ui/publish/FenetrePublication.h"
#include "ui/savedialog/PresetSaveBox.h"

void SoundOverlays::poser (juce::Component& overlay)
{
    auto* top = owner.getTopLevelComponent();
    overlay.setVisible (true);
    top->addChildComponent (overlay);
    overlay.setBounds (top->getLocalBounds());
    overlay.toFront (true);
}

void SoundOverlays::editer (const Son& copie)
{
    const auto fichier = copie.fichier;
    const auto dossier = fichier.getParentDirectory();
    PluginPresetMeta meta;
    meta.load (fichier);
    auto box = std::make_unique<PresetSaveBox> (copie.nom, meta, PresetSaveBox::Mode::edit, PackStore::allPacks (dossier),
                                                PackStore::packOf (dossier, copie.nom));
    box->getStateXml = [fichier] { return XmlLecture::parseFile (fichier); };
    box->getArtwork().setDossierPresets (dossier);
    for (const auto& f : dossier.findChildFiles (juce::File::findFiles, false, "*.xml"))
        if (f.getFileName() != "Packs.xml")
            box->takenNames.add (f.getFileNameWithoutExtension());

    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    box->onConfirm = [self, fichier] (const juce::String& nom, const PluginPresetMeta& m, const juce::String& pack)
    {
        const auto resultat = EditionPreset::appliquer (fichier, nom, m, pack, [] (const juce::String& titre, const juce::String& texte)
                                                        { Dialogs::get().message (titre, texte); });
        if (self == nullptr || resultat == juce::File())
            return;
        if (! Produits::memeChemin (resultat, fichier) && self->renomme)
            self->renomme (fichier, resultat);
        if (self != nullptr)
            self->fileActions.apresFichiers();
    };
    const auto fermer = [self]
    {
        juce::MessageManager::callAsync ([self]
        {
            if (self != nullptr)
                self->overlays.edition.reset();
        });
    };
    box->onClose = fermer;
    auto overlay = std::make_unique<PresetSaveOverlay> (std::move (box));
    overlay->onClose = fermer;
    edition = std::move (overlay);
    poser (*edition);
}

void SoundOverlays::publierSurSite (const Son& copie)
{
    auto fenetre = std::make_unique<FenetrePublication> (copie.fichier);
    fenetre->rendrePrise = owner.rendrePrise;
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    fenetre->demandeFermeture = [self]
    {
        juce::MessageManager::callAsync ([self]
        {
            if (self != nullptr)
                self->overlays.fenetrePublication.reset();
        });
    };
    fenetre->publie = [self]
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
    fenetre->verifier();
    fenetrePublication = std::move (fenetre);
    poser (*fenetrePublication);
}

void SoundOverlays::closeAll()
{
    edition.reset();
    fenetrePublication.reset();
}
