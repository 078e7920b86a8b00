#pragma once
#include "state/generators/Generer.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace PlimTrap
{
/** The Plim Trap window's content: the reference preset and the profile, LANCER LE DÉ (roll a
    batch of tries), the tries list (a click auditions a try), GARDER (keep it among the presets),
    COMPARER (hear the reference), the rules view and the instruction box that teaches the
    generator. Its texts are French. Children are named after their members; the component's
    properties `profil`, `reference` and `essais` (one row per try: name, " : ", changes) show its
    state to the tree dump. Thread: message. */
class Fenetre : public juce::Component, private juce::ListBoxModel
{
public:
    using Callback = std::function<void (const juce::File&)>;

    /** The presets folder, the reference preset (may be empty), the audition callback and the
        kept-file callback (either may be empty). */
    Fenetre (const juce::File& presetsFolder, const juce::File& reference, Callback listen, Callback afterKeep);
    ~Fenetre() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void remplirReferences();
    void devinerProfil();
    void relireEssais();
    void relireRegles();
    void direEcart (const juce::File& essai);
    void choisirAutre();

    /** The roll, keep, compare, instruction and folder actions of the buttons. */
    void lancer();
    void garder();
    void comparer();
    void apprendre();
    void ouvrirDossierEssais();
    void ouvrirFichierRegles();

    const juce::Array<Essai>& getEssais() const noexcept { return essais; }
    juce::String getStatut() const { return statut.getText(); }

    juce::Label titreReference, titreEssais, titreRegles, titreConsigne, statut;
    juce::ComboBox choixReference, choixProfil;
    juce::TextButton boutonAutre, boutonLancer, boutonGarder, boutonDossier, boutonComparer, boutonApprendre, boutonFichier;
    juce::ListBox listeEssais;
    juce::TextEditor vueRegles, consigne;

private:
    juce::File dossierPresets, fichierReference;
    Callback ecouter, apresGarde;
    juce::Array<juce::File> references;
    juce::Array<Essai> essais;
    std::unique_ptr<juce::FileChooser> selecteur;

    juce::String profil() const;
    bool referenceUtilisable() const;
    void ecrireStatut (const juce::String& text);
    void publierEtat();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fenetre)
};

/** The document window that holds a Fenetre: "Plim Trap", close button only, native title bar,
    resizable, sized to its content and centred. The close button deletes it (and the content). */
class FenetreDoc : public juce::DocumentWindow
{
public:
    explicit FenetreDoc (std::unique_ptr<Fenetre> content);
    void closeButtonPressed() override;
};
} // namespace PlimTrap
