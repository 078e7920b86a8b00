/*
 * Runs the shown model's preset controls by passing each click to PhysicalPresets or to the
 * generator callbacks that the frame fills in. Dialogs and the generator answer later, so their
 * callbacks first check that the tab still exists. Save, load and new end in changed(), which lets
 * the tab refresh itself, and failures are shown as alerts before that. The engine's nomPreset is
 * the source of the name on the label, which refreshName copies.
 */
#include "ui/physical/PhysicalPresetRow.h"
#include "core/files/LegalFileName.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/operations/PhysicalPresets.h"
#include "state/generators/NommagePhysique.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/SynthUI.h"

PhysicalPresetRow::PhysicalPresetRow (OndavellProcessor& p) : processor (p), physical (p) {}

// The generator's load callback holds this row, so its window is asked to close first. -1 matches
// no model, so no window is spared.
PhysicalPresetRow::~PhysicalPresetRow() { closePlimUnless (-1); }

int PhysicalPresetRow::modele() const { return PhysicalPresets::known (physical.modelShown.load()); }

PhysiqueEngine& PhysicalPresetRow::shownEngine() const { return PhysicalPresets::shownEngine (processor); }

void PhysicalPresetRow::addTo (juce::Component& tab)
{
    nomPreset.setName ("physPresetName");
    nomPreset.setJustificationType (juce::Justification::centredLeft);
    tab.addAndMakeVisible (nomPreset);
    saveButton.setName ("physPresetSave");
    loadButton.setName ("physPresetLoad");
    newButton.setName ("physPresetNew");
    loadButton.setTooltip ("Load a preset of any physical model into its model");
    newButton.setTooltip ("Back to the model's start sound");
    saveButton.onClick = [this, &tab]
    {
        const auto& row = PhysicalPresets::row (modele());
        const auto nom = shownEngine().nomPreset.isEmpty() ? juce::String (row.newName) : shownEngine().nomPreset;
        // The answer can come after the tab is gone. The pointer to the tab is tested before
        // anything reached through this row is used.
        juce::Component::SafePointer<juce::Component> tabAlive (&tab);
        Dialogs::get().namePrompt (row.barTitle, nom, [this, tabAlive] (bool ok, juce::String chosen)
        {
            // A name made of blanks counts as a cancel.
            if (ok && tabAlive != nullptr && chosen.trim().isNotEmpty())
                save (chosen);
        });
    };
    loadButton.onClick = [this, &tab]
    {
        juce::Component::SafePointer<juce::Component> tabAlive (&tab);
        // The chooser is kept in the choixFichier member because it has to outlive this click
        // while its window is open.
        Dialogs::get().chooseFile (choixFichier, PhysicalPresets::row (modele()).barTitle,
                                   PlimPhysique::dossierPresets (modele()), "*.xml", false, [this, tabAlive] (juce::File f)
        {
            if (tabAlive == nullptr)
                return;
            choixFichier.reset();
            // An empty File means that the user cancelled.
            if (f != juce::File())
                chargerPreset (f);
        });
    };
    newButton.onClick = [this] { nouveau(); };
    for (auto* b : { &saveButton, &loadButton, &newButton })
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
    saveButton.setTooltip (row.saveTooltip);
    nomPreset.setTooltip (row.barTitle);
    refreshName();
}

void PhysicalPresetRow::refreshName()
{
    const auto& nom = shownEngine().nomPreset;
    nomPreset.setText (nom.isEmpty() ? juce::String (PhysicalPresets::row (modele()).newName) : nom, juce::dontSendNotification);
}

void PhysicalPresetRow::restyle()
{
    // The editor calls this at each state refresh, so the colour is compared first to avoid
    // needless repaints.
    if (nomPreset.findColour (juce::Label::textColourId) != SynthUI::TEXT_HI)
        nomPreset.setColour (juce::Label::textColourId, SynthUI::TEXT_HI);
}

void PhysicalPresetRow::place (juce::Rectangle<int> row)
{
    // The die is square. In a 30 px high row the controls and gaps take 30 + 6 + 48 + 52 + 52 + 6
    // = 194 px from the right, and the name gets the rest.
    boutonDe.setBounds (row.removeFromRight (row.getHeight()));
    row.removeFromRight (6);
    newButton.setBounds (row.removeFromRight (48));
    loadButton.setBounds (row.removeFromRight (52));
    saveButton.setBounds (row.removeFromRight (52));
    row.removeFromRight (6);
    nomPreset.setBounds (row);
}

void PhysicalPresetRow::changed (bool loaded)
{
    if (afterChange)
        afterChange (loaded);
}

juce::Result PhysicalPresetRow::save (const juce::String& nom, juce::File* written)
{
    const auto r = PhysicalPresets::save (processor, nom, avantEcriture, written);
    if (r.failed())
        showAlert (r.getErrorMessage());
    // Runs after a failure too, so the label is read again from the engine and shows the name it
    // really holds.
    changed (false);
    return r;
}

juce::Result PhysicalPresetRow::chargerPreset (const juce::File& fichier)
{
    const auto r = PhysicalPresets::load (processor, fichier, apresLecture);
    if (r.failed())
        showAlert (r.getErrorMessage());
    // Passes true even for a refused file, so the tab applies the shown model again whatever the
    // load did before it stopped.
    changed (true);
    return r;
}

void PhysicalPresetRow::nouveau()
{
    PhysicalPresets::reset (processor);
    changed (false);
}

void PhysicalPresetRow::showAlert (const juce::String& text) { Dialogs::get().message ("PRESET", text); }

void PhysicalPresetRow::closePlimUnless (int m)
{
    if (closeGeneratorUnless)
        closeGeneratorUnless (m);
}

void PhysicalPresetRow::ouvrirPlim()
{
    if (! openGenerator)
        return;
    const int m = modele();
    const auto& nom = shownEngine().nomPreset;
    // A sound without a name gives an empty reference. Otherwise the path is the model's preset
    // folder plus the name as a legal file name, so "Bell" gives Bell.xml if legalFileName leaves
    // it as it is.
    const auto reference = nom.isEmpty() ? juce::File()
                                         : PlimPhysique::dossierPresets (m).getChildFile (legalFileName (nom) + ".xml");
    // The label's parent is the tab given to addTo, which is how the tab is found here without
    // storing it.
    juce::Component::SafePointer<juce::Component> tabAlive (nomPreset.getParentComponent());
    // Files from the generator take the same path as LOAD, with the same alert and the same
    // refresh.
    openGenerator (m, reference, [this, tabAlive] (const juce::File& f) { if (tabAlive != nullptr) chargerPreset (f); });
}
