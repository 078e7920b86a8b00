#include "ui/physical/PhysicalPresetRow.h"
#include "core/files/LegalFileName.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/operations/PhysicalPresets.h"
#include "state/generators/NommagePhysique.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/SynthUI.h"

PhysicalPresetRow::PhysicalPresetRow (OndavellProcessor& p) : processor (p), physical (p) {}

PhysicalPresetRow::~PhysicalPresetRow() { fermerPlimSauf (-1); }

int PhysicalPresetRow::modele() const { return PhysicalPresets::known (physical.modelShown.load()); }

PhysiqueEngine& PhysicalPresetRow::moteurMontre() const { return PhysicalPresets::shownEngine (processor); }

void PhysicalPresetRow::addTo (juce::Component& tab)
{
    nomPreset.setName ("physPresetName");
    nomPreset.setJustificationType (juce::Justification::centredLeft);
    tab.addAndMakeVisible (nomPreset);
    boutonSave.setName ("physPresetSave");
    boutonLoad.setName ("physPresetLoad");
    boutonNew.setName ("physPresetNew");
    boutonLoad.setTooltip ("Load a preset of any physical model into its model");
    boutonNew.setTooltip ("Back to the model's start sound");
    boutonSave.onClick = [this, &tab]
    {
        const auto& row = PhysicalPresets::row (modele());
        const auto nom = moteurMontre().nomPreset.isEmpty() ? juce::String (row.newName) : moteurMontre().nomPreset;
        juce::Component::SafePointer<juce::Component> onglet (&tab);
        Dialogs::get().namePrompt (row.barTitle, nom, [this, onglet] (bool ok, juce::String choisi)
        {
            if (ok && onglet != nullptr && choisi.trim().isNotEmpty())
                enregistrer (choisi);
        });
    };
    boutonLoad.onClick = [this, &tab]
    {
        juce::Component::SafePointer<juce::Component> onglet (&tab);
        Dialogs::get().chooseFile (choixFichier, PhysicalPresets::row (modele()).barTitle,
                                   PlimPhysique::dossierPresets (modele()), "*.xml", false, [this, onglet] (juce::File f)
        {
            if (onglet == nullptr)
                return;
            choixFichier.reset();
            if (f != juce::File())
                chargerPreset (f);
        });
    };
    boutonNew.onClick = [this] { nouveau(); };
    for (auto* b : { &boutonSave, &boutonLoad, &boutonNew })
        tab.addAndMakeVisible (b);

    boutonDe.setName ("physDieButton");
    boutonDe.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
    boutonDe.setTooltip ("Plim: roll new variations of this preset, keep the ones you like");
    boutonDe.onClick = [this] { ouvrirPlim(); };
    tab.addAndMakeVisible (boutonDe);
}

void PhysicalPresetRow::appliquerModele()
{
    const auto& row = PhysicalPresets::row (modele());
    boutonSave.setTooltip (row.saveTooltip);
    nomPreset.setTooltip (row.barTitle);
    majNom();
}

void PhysicalPresetRow::majNom()
{
    const auto& nom = moteurMontre().nomPreset;
    nomPreset.setText (nom.isEmpty() ? juce::String (PhysicalPresets::row (modele()).newName) : nom, juce::dontSendNotification);
}

void PhysicalPresetRow::majCouleur()
{
    if (nomPreset.findColour (juce::Label::textColourId) != SynthUI::TEXT_HI)
        nomPreset.setColour (juce::Label::textColourId, SynthUI::TEXT_HI);
}

void PhysicalPresetRow::place (juce::Rectangle<int> row)
{
    boutonDe.setBounds (row.removeFromRight (row.getHeight()));
    row.removeFromRight (6);
    boutonNew.setBounds (row.removeFromRight (48));
    boutonLoad.setBounds (row.removeFromRight (52));
    boutonSave.setBounds (row.removeFromRight (52));
    row.removeFromRight (6);
    nomPreset.setBounds (row);
}

void PhysicalPresetRow::changed (bool charge)
{
    if (apresChangement)
        apresChangement (charge);
}

juce::Result PhysicalPresetRow::enregistrer (const juce::String& nom, juce::File* ecrit)
{
    const auto r = PhysicalPresets::save (processor, nom, avantEcriture, ecrit);
    if (r.failed())
        alerte (r.getErrorMessage());
    changed (false);
    return r;
}

juce::Result PhysicalPresetRow::chargerPreset (const juce::File& fichier)
{
    const auto r = PhysicalPresets::load (processor, fichier, apresLecture);
    if (r.failed())
        alerte (r.getErrorMessage());
    changed (true);
    return r;
}

void PhysicalPresetRow::nouveau()
{
    PhysicalPresets::reset (processor);
    changed (false);
}

void PhysicalPresetRow::alerte (const juce::String& texte) { Dialogs::get().message ("PRESET", texte); }

void PhysicalPresetRow::fermerPlimSauf (int m)
{
    if (closeGeneratorUnless)
        closeGeneratorUnless (m);
}

void PhysicalPresetRow::ouvrirPlim()
{
    if (! openGenerator)
        return;
    const int m = modele();
    const auto& nom = moteurMontre().nomPreset;
    const auto reference = nom.isEmpty() ? juce::File()
                                         : PlimPhysique::dossierPresets (m).getChildFile (legalFileName (nom) + ".xml");
    juce::Component::SafePointer<juce::Component> onglet (nomPreset.getParentComponent());
    openGenerator (m, reference, [this, onglet] (const juce::File& f) { if (onglet != nullptr) chargerPreset (f); });
}
