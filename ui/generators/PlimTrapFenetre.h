#pragma once
#include "state/generators/Generer.h"
#include "ui/generators/TriesWindow.h"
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
class Fenetre : public TriesWindow
{
public:
    /** The presets folder, the reference preset (may be empty), the audition callback and the
        kept-file callback (either may be empty). */
    Fenetre (const juce::File& presetsFolder, const juce::File& reference, Callback listen, Callback afterKeep);
    ~Fenetre() override;

    void resized() override;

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
    void learn();
    void openTriesFolder();
    void openRulesFile();

    const juce::Array<Essai>& getTries() const noexcept { return essais; }

    juce::Label titreReference, titreEssais, titreRegles, titreConsigne;
    juce::ComboBox choixProfil;
    juce::TextButton boutonAutre, boutonLancer, boutonGarder, boutonDossier, boutonApprendre, boutonFichier;
    juce::TextEditor vueRegles, consigne;

private:
    juce::Array<Essai> essais;
    std::unique_ptr<juce::FileChooser> selecteur;

    int tryCount() const override { return essais.size(); }
    juce::File tryFile (int row) const override { return essais.getReference (row).fichier; }
    juce::String tryText (int row) const override { return essais.getReference (row).changements; }

    juce::String profil() const;
    void publishState();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fenetre)
};

/** The document window that holds a Fenetre, titled "Plim Trap". */
class FenetreDoc : public TriesDocumentWindow
{
public:
    explicit FenetreDoc (std::unique_ptr<Fenetre> content);
};
} // namespace PlimTrap
