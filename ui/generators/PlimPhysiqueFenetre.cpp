/*
 * Runs the window that makes, plays and keeps sounds for one physical model. CREATE and VARY both
 * go through runJob: the job works on a worker thread, and its result is posted back to the
 * message thread, where the notebook gets a journal line and the new tries are listed, selected
 * and handed over for naming. Selecting a row leads to the audition callback and to a status line.
 * The worker counts as busy for as long as it is joinable, and the shared flag vivant lets late
 * callbacks find out that the window has gone.
 */
#include "ui/generators/PlimPhysiqueFenetre.h"
#include "ui/generators/GeneratorLook.h"
#include "state/generators/Horloge.h"
#include "state/generators/NommagePhysique.h"
#include "state/generators/TiragePhysique.h"
#include "core/settings/Produits.h"
#include "core/system/ProcessusEnfant.h"
#include "core/system/SystemeFichiers.h"
#include "core/xml/XmlLecture.h"
#include "engines/physical/PhysiqueEngine.h"
#include "library/PluginPresetMeta.h"
#include "ui/kit/Utf8.h"

namespace PlimPhysique
{
using namespace GeneratorLook;

namespace
{
// Maps a model number outside 0..6 to 0, so 6 stays 6 while 7 and -1 become 0.
int knownModel (int m) { return m >= 0 && m <= 6 ? m : 0; }
} // namespace

// The base class needs the presets folder before modele exists, so the number is checked once for
// the folder and again for the member. The notebook is then opened from modele, which must stay
// declared before carnet.
Fenetre::Fenetre (int model, const juce::File& reference, Callback listen, Callback afterKeep)
    : TriesWindow (PlimPhysique::dossierPresets (knownModel (model)), reference, std::move (listen), std::move (afterKeep)),
      modele (knownModel (model)), carnet (Carnet::pour (modele))
{
    setName ("plimPhysique");
    titre (titreRecette, utf8 ("RECIPE (CREATE)  \xc2\xb7  REFERENCE PRESET (VARY)"));
    titre (titreEssais, utf8 ("TRIES \xe2\x80\x94 click: listen \xc2\xb7 up/down: next \xc2\xb7 KEEP: into your presets"));
    titre (titreRegles, "WHAT PLIM KNOWS (his rules)");
    titre (titreConsigne, utf8 ("TEACH PLIM \xe2\x80\x94 he learns it, you won't have to say it again"));
    choixRecette.setTooltip ("Plim's recipe: one sound he imagined. Any = a different recipe for each new sound.");
    choixRecette.onChange = [this] { relireRegles(); publishState(); };

    remplirReferences();
    choixReference.onChange = [this]
    {
        // Item ids start at 1: id 1 gives references[0]. With nothing selected the id is 0, the
        // index is -1 and the held reference stays as it was.
        const int index = choixReference.getSelectedId() - 1;
        if (index >= 0 && index < references.size())
            fichierReference = references[index];
        relireEssais();
        devinerProfil();
    };

    boutonCreer.setButtonText ("CREATE");
    boutonCreer.setTooltip ("Plim creates 10 new sounds from scratch, from his recipes (not from your presets)");
    colourButton (boutonCreer, juce::Colour (0xff3a2a08), amber);
    boutonCreer.onClick = [this] { creer(); };
    boutonVarier.setButtonText ("VARY");
    boutonVarier.setTooltip ("Plim makes 10 variations of the reference preset");
    boutonVarier.onClick = [this] { vary(); };
    listeEssais.setModel (this);
    styleList (listeEssais);
    boutonGarder.setButtonText ("KEEP");
    boutonGarder.setTooltip ("Move this try into your presets: Plim remembers you liked it");
    colourButton (boutonGarder, darkGreen, green);
    boutonGarder.onClick = [this] { garder(); };
    styleCompareToggle (boutonComparer, "COMPARE", "On: you hear the REFERENCE. Off: the selected try.");
    boutonComparer.onClick = [this] { comparer(); };
    boutonDossier.setButtonText ("Show tries folder");
    boutonDossier.onClick = [this]
    {
        const auto folder = dossierEssais (dossierPresets);
        // The folder may not exist before the first tries are made, so it is created before it is
        // shown; creating one that exists does no harm.
        folder.createDirectory();
        if (! SystemeFichiers::montrer (folder))
            writeStatus ("Could not show the folder " + folder.getFullPathName());
    };
    styleStatus (statut);
    styleRulesView (vueRegles);
    styleInstruction (consigne, utf8 ("e.g. \"darker\" \xc2\xb7 \"never the glass body\" \xc2\xb7 \"more breath on the long ones\""));
    boutonApprendre.setButtonText ("TEACH");
    colourButton (boutonApprendre, darkGreen, green);
    boutonApprendre.onClick = [this] { learn(); };
    boutonCarnet.setButtonText ("Show his notebook");
    boutonCarnet.onClick = [this]
    {
        carnet.lire();
        if (! SystemeFichiers::montrer (carnet.fichier))
            writeStatus ("Could not show the folder " + carnet.fichier.getParentDirectory().getFullPathName());
    };

    struct Nom { juce::Component* c; const char* name; } noms[] = {
        { &titreRecette, "titreRecette" }, { &titreEssais, "titreEssais" }, { &titreRegles, "titreRegles" },
        { &titreConsigne, "titreConsigne" }, { &choixRecette, "choixRecette" }, { &choixReference, "choixReference" },
        { &boutonCreer, "boutonCreer" }, { &boutonVarier, "boutonVarier" }, { &listeEssais, "listeEssais" },
        { &boutonGarder, "boutonGarder" }, { &boutonComparer, "boutonComparer" }, { &boutonDossier, "boutonDossier" },
        { &statut, "statut" }, { &vueRegles, "vueRegles" }, { &consigne, "consigne" }, { &boutonApprendre, "boutonApprendre" },
        { &boutonCarnet, "boutonCarnet" } };
    // Children are added to the window in this loop, so a new control must also get a row in the
    // table above, or it is neither named nor shown.
    for (const auto& n : noms)
    {
        n.c->setName (n.name);
        addAndMakeVisible (n.c);
    }

    relireEssais();
    devinerProfil();
    writeStatus ("CREATE: new sounds from Plim's recipes. VARY: variations of the reference. Tries go to \"Plim - tries\", "
                  "apart from your presets: keep the ones you like.");
    // Last, because setting the size calls resized() at once, and that lays out the children added
    // above.
    setSize (680, 700);
}

Fenetre::~Fenetre()
{
    // Cleared first: callbacks already queued for the message thread then return without touching
    // the window. The flag itself outlives the window, since each callback holds a share of it.
    vivant->store (false);
    // Asks the running job to end early. CREATE is given this flag and VARY is not, so closing
    // during VARY waits in join() until the job is done.
    stopFlag = true;
    if (worker.joinable())
        worker.join();
    // The list belongs to the base class and outlives essais, so it must stop asking this object
    // for rows before the members go.
    listeEssais.setModel (nullptr);
}

void Fenetre::resized()
{
    auto r = getLocalBounds().reduced (12);
    titreRecette.setBounds (r.removeFromTop (16));
    auto row = r.removeFromTop (26);
    choixRecette.setBounds (row.removeFromLeft (150));
    row.removeFromLeft (6);
    boutonCreer.setBounds (row.removeFromLeft (100));
    row.removeFromLeft (18);
    boutonVarier.setBounds (row.removeFromRight (80));
    row.removeFromRight (6);
    // Takes what the fixed widths leave. At the default width of 680 the row is 656 wide: 274 go
    // on the left (150 + 6 + 100 + 18) and 86 on the right (80 + 6), which leaves 296.
    choixReference.setBounds (row);
    // The rules view absorbs changes of height. At 700 high, 634 remain here; 306 go to the tries
    // and titles above it and 140 to the teaching zone, so it gets 188.
    layOutBelow (r, titreEssais, listeEssais, { { &boutonGarder, 110 }, { &boutonDossier, 160 }, { &boutonComparer, 110 } }, statut,
                  titreRegles, vueRegles, titreConsigne, consigne, { { &boutonApprendre, 110 }, { &boutonCarnet, 150 } });
}

// Must run after a change of recipe, reference or tries, or the properties go stale. The property
// `occupe` is not written here: setBusy sets it when work starts and ends.
void Fenetre::publishState()
{
    getProperties().set ("modele", PhysiqueEngine::nomModele (modele));
    getProperties().set ("recette", profil());
    getProperties().set ("essais", tryRows());
}

void Fenetre::remplirReferences()
{
    const int selected = fillReferences ([] (const juce::File&) { return true; }, false);
    // 0 means that the reference was not matched to an item. The held file is then dropped too, so
    // that the box and fichierReference agree.
    if (selected == 0)
    {
        fichierReference = juce::File();
        choixReference.setTextWhenNothingSelected ("- pick a preset -");
    }
    else
        choixReference.setSelectedId (selected, juce::dontSendNotification);
}

juce::String Fenetre::profil() const
{
    // Id 1 is "Any recipe" and 0 is no selection; both give an empty name, which leaves the
    // decision to profilCourant and the reference. Recipes of the notebook start at id 2.
    const auto chosen = choixRecette.getSelectedId() >= 2 ? choixRecette.getText() : juce::String();
    return profilCourant (carnet.lire(), chosen, fichierReference);
}

// Rebuilds the recipe box from the notebook and keeps the player's choice by name, since ids can
// shift when recipes are added or removed. A choice that is no longer there falls back to "Any
// recipe".
void Fenetre::devinerProfil()
{
    const auto remembered = choixRecette.getSelectedId() >= 2 ? choixRecette.getText() : juce::String();
    const auto recipes = profils (carnet.lire());
    choixRecette.clear (juce::dontSendNotification);
    choixRecette.addItem ("Any recipe", 1);
    int chosen = 1;
    for (int i = 0; i < recipes.size(); ++i)
        if (recipes[i].isNotEmpty())
        {
            // The id follows the index in the notebook's list, blanks included: with a blank at
            // index 1, the recipes at 0 and 2 get ids 2 and 4. The test on `chosen` below makes
            // the first of two equal names win.
            choixRecette.addItem (recipes[i], i + 2);
            if (chosen == 1 && recipes[i] == remembered)
                chosen = i + 2;
        }
    // Silent, because the handler would do the same two calls that follow.
    choixRecette.setSelectedId (chosen, juce::dontSendNotification);
    relireRegles();
    publishState();
}

void Fenetre::relireRegles()
{
    // Tells the text whether the recipe was picked by the player or comes from profil()'s own
    // guess.
    const bool chosen = choixRecette.getSelectedId() >= 2 && choixRecette.getText().isNotEmpty();
    vueRegles.setText (texteRegles (carnet.lire(), modele, chosen, profil()), false);
    vueRegles.moveCaretToTop (false);
}

void Fenetre::relireEssais()
{
    // Replaced before updateContent(), which makes the list ask for its row count again.
    essais = lireEssais (dossierEssais (dossierPresets));
    listeEssais.updateContent();
    // A renamed try changes the text of a row but not the number of rows, so the visible rows are
    // redrawn explicitly.
    listeEssais.repaint();
    publishState();
}

void Fenetre::selectedRowsChanged (int row)
{
    // A newly selected row means that the try is heard, not the reference, so COMPARE goes off
    // first, even when the method returns early below.
    boutonComparer.setToggleState (false, juce::dontSendNotification);
    // The row is -1 when the selection is cleared. ignorerSelection is set while baptiser selects
    // a renamed try again, so that the same sound is not played twice.
    if (row < 0 || row >= essais.size() || ignorerSelection)
        return;
    const auto& e = essais.getReference (row);
    if (ecouter)
        ecouter (e.fichier);
    // Chooses the status line: a try whose sidecar names a reference, or that has no comment, is
    // described by its differences; another one shows its comment. The differences are taken
    // against the reference now chosen in the window, not the one named in the sidecar.
    const auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (e.fichier));
    if ((meta != nullptr && meta->getStringAttribute ("reference").isNotEmpty()) || e.commentaire.isEmpty())
        direEcart (e.fichier);
    else
        writeStatus (e.fichier.getFileNameWithoutExtension() + ": " + e.commentaire);
}

void Fenetre::direEcart (const juce::File& essai)
{
    const auto ref = isReferenceUsable() ? XmlLecture::parseFile (fichierReference) : nullptr;
    const auto tried = XmlLecture::parseFile (essai);
    // Without two readable presets there is nothing to compare, and the status line keeps its
    // present text.
    if (ref == nullptr || tried == nullptr)
        return;
    const auto d = decrire (*ref, *tried);
    writeStatus (d.isNotEmpty() ? "Changed from the reference: " + d
                                 : juce::String ("Same as the reference on everything Plim sets: a duplicate."));
}

void Fenetre::comparer()
{
    const int row = listeEssais.getSelectedRow();
    if (row < 0 || row >= essais.size() || ! isReferenceUsable())
    {
        // The click has already flipped the toggle when this runs, so a refusal must put it back
        // to off.
        boutonComparer.setToggleState (false, juce::dontSendNotification);
        writeStatus ("Select a try first, then COMPARE to hear the reference.");
        return;
    }
    const auto essai = essais[row].fichier;
    // This is the state after the click: on plays the reference, off plays the selected try again
    // and shows its differences.
    if (boutonComparer.getToggleState())
    {
        if (ecouter)
            ecouter (fichierReference);
        writeStatus ("You hear the REFERENCE \"" + fichierReference.getFileNameWithoutExtension() + "\". Click again to go back to \""
                      + essai.getFileNameWithoutExtension() + "\".");
        return;
    }
    if (ecouter)
        ecouter (essai);
    direEcart (essai);
}

void Fenetre::setBusy (bool busy)
{
    // The list, COMPARE and TEACH stay usable during a job. KEEP is held back, so no try is moved
    // out while the job writes new ones.
    for (auto* b : { &boutonCreer, &boutonVarier, &boutonGarder })
        b->setEnabled (! busy);
    getProperties().set ("occupe", busy);
}

void Fenetre::runJob (std::function<Passage()> job, std::function<void (const Passage&)> done)
{
    // A request made during a job is dropped. The thread stays joinable after its work ends, until
    // the callback below joins it, so two jobs cannot overlap.
    if (worker.joinable())
        return;
    setBusy (true);
    // Reset before the thread starts; a reset made later could erase a stop request.
    stopFlag = false;
    // `alive` is a copy of the shared pointer, so the flag can still be read once the window is
    // destroyed.
    worker = std::thread ([this, job = std::move (job), done = std::move (done), alive = vivant]
    {
        auto result = job();
        juce::MessageManager::callAsync ([this, alive, result, done]
        {
            // Must come before any use of `this`. The destructor runs on the message thread as
            // well, so the window cannot go away between this test and the lines below.
            if (! alive->load())
                return;
            // The job is over by now, so the wait is short. Joining before `done` makes occupe()
            // false and lets a new job start from there.
            worker.join();
            setBusy (false);
            done (result);
        });
    });
}

void Fenetre::creer()
{
    const auto recipe = choixRecette.getSelectedId() >= 2 ? choixRecette.getText() : juce::String();
    const auto seed = PlimTrap::Horloge::current().graine();
    writeStatus (utf8 ("Creating\xe2\x80\xa6"));
    OptionsCreation options;
    // A pointer to a member: it stays valid because the destructor joins the worker before the
    // members go.
    options.arret = &stopFlag;
    // The job reports its progress from the worker, and a label may be changed on the message
    // thread alone, hence the post.
    options.progres = [this, alive = vivant] (int n, int count)
    {
        juce::MessageManager::callAsync ([this, alive, n, count]
        {
            // The count is written only while the job is pending, so it cannot replace the final
            // report.
            if (alive->load() && occupe())
                writeStatus ("Creating " + juce::String (n) + " of " + juce::String (count) + utf8 ("\xe2\x80\xa6"));
        });
    };
    // The job gets its own copies of the notebook and folder, because the player can still use
    // TEACH on the window's notebook meanwhile.
    const auto c = carnet;
    const auto folder = dossierPresets;
    runJob ([c, folder, recipe, seed, options] { return creerSons (c, folder, recipe, seed, options, false); },
                   [this, recipe, seed] (const Passage& run)
    {
        if (run.essais.isEmpty())
        {
            writeStatus (run.rapport.isNotEmpty() ? run.rapport : juce::String ("Nothing was written."));
            return;
        }
        // Logged before montrer, which may start the renaming: the line holds the files as they
        // were created, with the seed that made them. The new names get a journal line of their
        // own later.
        carnet.ajouter ("Journal", ligneCreate (recipe, seed, run.essais));
        montrer (run.essais, run.rapport, "new sounds created");
    });
}

void Fenetre::vary()
{
    if (! isReferenceUsable())
    {
        writeStatus ("VARY needs a reference preset: pick one (or use CREATE).");
        return;
    }
    // Recipe, seed and reference are fixed at the click. Changing the boxes during the job alters
    // neither its result nor the journal line written afterwards.
    const auto p = profil();
    const auto seed = PlimTrap::Horloge::current().graine();
    const auto reference = fichierReference;
    const auto tries = dossierEssais (dossierPresets);
    const auto c = carnet;
    writeStatus (utf8 ("Varying\xe2\x80\xa6"));
    runJob ([c, reference, tries, p, seed] { return PlimPhysique::varier (c, reference, tries, p, seed, false); },
                   [this, reference, p, seed] (const Passage& run)
    {
        if (run.essais.isEmpty())
        {
            writeStatus (run.rapport.isNotEmpty() ? run.rapport : juce::String ("Nothing was written."));
            return;
        }
        carnet.ajouter ("Journal", ligneVary (reference, p, seed, run.essais));
        montrer (run.essais, run.rapport, "variations of \"" + reference.getFileNameWithoutExtension() + "\"");
    });
}

void Fenetre::montrer (const juce::Array<juce::File>& tries, const juce::String& detail, const juce::String& what)
{
    relireEssais();
    selectTry (tries.isEmpty() ? juce::File() : tries.getFirst());
    // Written after the selection, whose row-change action writes the played try's line: the
    // count of new tries is what the player should read first.
    writeStatus (juce::String (tries.size()) + " " + what + (detail.isNotEmpty() ? " (" + detail + ")" : juce::String())
                  + ". The first one plays; up/down for the next, KEEP the one you like.");
    // JUCE expects a component to be on screen when it takes the keyboard focus. With the focus on
    // the list, the up and down keys move through the tries.
    if (isShowing())
        listeEssais.grabKeyboardFocus();
    // Last, since baptiser adds its own words to the status text written above.
    baptiser (tries);
}

void Fenetre::baptiser (const juce::Array<juce::File>& tries)
{
    if (ProcessusEnfant::assistant().isEmpty())
        return;
    writeStatus (statut.getText() + "  Plim is naming them...");
    nommer (tries, modele, dossierPresets, [this, alive = vivant] (juce::Array<Nom> renames, juce::String error)
    {
        if (! alive->load())
            return;
        const int selected = listeEssais.getSelectedRow();
        // The selection is remembered as a file, not as a row, because rereading the folder may
        // put the tries in another order.
        auto current = selected >= 0 && selected < essais.size() ? essais[selected].fichier : juce::File();
        juce::StringArray names;
        for (const auto& r : renames)
        {
            // Follows the selected try through its renaming, so that it can be found under its new
            // name in the reread list.
            if (current != juce::File() && Produits::memeChemin (r.ancien, current))
                current = r.nouveau;
            names.add (r.nouveau.getFileNameWithoutExtension());
        }
        relireEssais();
        for (int i = 0; i < essais.size(); ++i)
            if (current != juce::File() && Produits::memeChemin (essais[i].fichier, current))
            {
                // selectRow calls the row handler before it returns, so raising the flag around
                // this one call is enough to keep the sound and status line as they are.
                ignorerSelection = true;
                listeEssais.selectRow (i, false, true);
                ignorerSelection = false;
            }
        if (! names.isEmpty())
        {
            carnet.ajouter ("Journal", ligneNoms (names));
            writeStatus ("Plim named them: " + names.joinIntoString (", ") + ".");
        }
        else
            writeStatus (error);
    });
}

void Fenetre::garder()
{
    const int row = listeEssais.getSelectedRow();
    if (row < 0 || row >= essais.size())
    {
        writeStatus ("Select a try in the list first.");
        return;
    }
    // The qualified name is needed: inside the class, plain garder means this method and hides the
    // function of the namespace.
    const auto result = PlimPhysique::garder (carnet, essais[row].fichier, dossierPresets, profil());
    writeStatus (result.statut);
    // No kept file means that KEEP failed; the status above has told why, and the list and rules
    // stay as they are.
    if (result.garde == juce::File())
        return;
    relireEssais();
    relireRegles();
    // Written again because rereading the list can change the selection, whose handler writes a
    // status of its own.
    writeStatus (result.statut);
    if (apresGarde)
        apresGarde (result.garde);
}

void Fenetre::learn()
{
    // The recipe and the reference go into the line with the words, so that the instruction keeps
    // its context. An empty line means there is nothing to note.
    const auto line = ligneConsigne (consigne.getText(), profil(), fichierReference);
    if (line.isEmpty())
        return;
    juce::String error;
    if (! carnet.ajouter ("Consignes de Ulvan", line, &error))
    {
        // The instruction stays in the box so that nothing typed is lost.
        writeStatus (error);
        return;
    }
    consigne.setText ({}, false);   // its undo history goes with the text
    relireRegles();
    writeStatus ("Noted. Plim will turn it into a rule next time you talk to him in Claude Code.");
}

FenetreDoc::FenetreDoc (std::unique_ptr<Fenetre> content, int model)
    : TriesDocumentWindow ("Plim - " + titreModele (model), std::move (content))
{
}
} // namespace PlimPhysique
