#pragma once
#include "state/generators/ActionsPhysiques.h"
#include "ui/generators/TriesWindow.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace PlimPhysique
{
/** The physical generator's window content for one model: the recipe box and the reference
    preset, CREATE (new sounds from the notebook's recipes) and VARY (variations of the
    reference), the tries list (a row change auditions the try), KEEP, COMPARE, the rules view and
    TEACH. CREATE and VARY run on a worker of the window (buttons disabled, the property `occupe`
    set meanwhile); the new tries are then shown, the first one played, and named by the outside
    assistant when it is installed. Its texts are English. Children are named after their
    members; the properties `modele`, `recette` and `essais` (one row per try: name, " : ",
    comment) show its state to the tree dump. Thread: message. */
class Fenetre : public TriesWindow
{
public:
    /** The model (0..6), the reference preset (may be empty), the audition and kept-file
        callbacks (either may be empty). The presets folder is the model's (`dossierPresets`). */
    Fenetre (int model, const juce::File& reference, Callback ecouter, Callback apresGarde);
    ~Fenetre() override;

    void resized() override;

    void selectedRowsChanged (int lastRowSelected) override;

    void relireEssais();
    void devinerProfil();
    void relireRegles();
    void direEcart (const juce::File& essai);
    /** The current recipe (the chosen one, else guessed from the reference), possibly empty. */
    juce::String profil() const;

    /** The actions of the buttons. */
    void creer();
    void vary();
    void garder();
    void comparer();
    void learn();

    /** Shows new tries: the list reread, the status line, the first new try selected (and so
        played), then their naming. */
    void montrer (const juce::Array<juce::File>& tries, const juce::String& detail, const juce::String& what);
    /** Starts the naming of new tries when the assistant is installed. */
    void baptiser (const juce::Array<juce::File>& tries);

    bool occupe() const noexcept { return worker.joinable(); }
    const juce::File& getReference() const noexcept { return fichierReference; }
    const juce::Array<Essai>& getTries() const noexcept { return essais; }

    juce::Label titreRecette, titreEssais, titreRegles, titreConsigne;
    juce::ComboBox choixRecette;
    juce::TextButton boutonCreer, boutonVarier, boutonGarder, boutonDossier, boutonApprendre, boutonCarnet;
    juce::TextEditor vueRegles, consigne;

private:
    int modele;
    Carnet carnet;
    juce::Array<Essai> essais;
    std::shared_ptr<std::atomic<bool>> vivant = std::make_shared<std::atomic<bool>> (true);
    bool ignorerSelection = false;
    std::thread worker;
    std::atomic<bool> stopFlag { false };

    int tryCount() const override { return essais.size(); }
    juce::File tryFile (int row) const override { return essais.getReference (row).fichier; }
    juce::String tryText (int row) const override { return essais.getReference (row).commentaire; }

    void remplirReferences();
    void publishState();
    /** Runs `job` on the worker, then `done` with its result on the message thread. */
    void runJob (std::function<Passage()> job, std::function<void (const Passage&)> done);
    void setBusy (bool busy);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fenetre)
};

/** The document window that holds a Fenetre, titled "Plim - " + the model's title. */
class FenetreDoc : public TriesDocumentWindow
{
public:
    FenetreDoc (std::unique_ptr<Fenetre> content, int model);
};
} // namespace PlimPhysique
