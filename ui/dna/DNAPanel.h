#pragma once
#include "core/events/JobRunner.h"
#include "core/events/PollTicker.h"
#include "engines/dna/DNASampleImporter.h"
#include "engines/dna/DNASampleLoader.h"
#include "engines/dna/edit/DNAEdition.h"
#include "ui/dna/DNAAnchorGrid.h"
#include "ui/dna/DnaActions.h"
#include "ui/dna/DNAInspectorView.h"
#include "ui/dna/DNAKnob.h"
#include "ui/dna/DNAScoreCurve.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/Page.h"
#include "ui/kit/SceneKey.h"
#include "ui/bricks/Fader.h"
#include "ui/bricks/VueMetre.h"
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class DNAEngine;
class EcouteHote;

/** The DNA tab: one instrument folder of the DNA engine as a grid of cells, the measured DNA of
    the selected cell, the MODEL card with its twelve settings (one cell, the whole instrument, or
    the cell that follows the played note), the layer's play and output controls, calibration, and
    the sample-against-model listening (▶ Sample, ▶ Model, the level-matched A/B loop).
    The tab reaches the audio thread only through the engine's instrument slot, the A/B pair's slot
    and the players' atomics. Reading the analysis, rendering the model and scoring run on the
    panel's own job runner, joined when the panel goes; their results come back to the message
    thread only while the panel exists. Thread: message. */
class DNAPanel : public juce::Component,
                 public Page,
                 public juce::FileDragAndDropTarget,
                 public juce::ChangeListener,
                 private PollTicker::Client
{
public:
    using Case = DNAEdition::Case;

    DNAPanel (DNAEngine& engine, EcouteHote& audition);
    ~DNAPanel() override;

    // Page
    juce::Component& getPageComponent() override { return *this; }
    void refreshFromState() override;
    void showSubPage (const juce::String& sub) override;
    void setPageShown (bool shown) override;
    bool runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) override
    {
        return DnaActions::run (*this, name, arg, out, error);
    }

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { instrumentChange(); }

    // Dropped recordings (DNAPanelDossiers.cpp): wav, aif, aiff and flac, queued on the engine's imports.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    /** The import's result: the status line, then the folder loaded at once; a recording holding
        two notes is asked about (importNotes). */
    void surImport (const DNASampleImporter::Bilan& bilan);
    /** Asks which note each recording is, one after the other, and imports each at the note chosen
        (nothing for "Cancel"). */
    void importNotes (std::vector<DNASampleImporter::Bilan::TwoNotes> waiting);

    // Selection (DNAPanelSelection.cpp)
    /** Selects zone i (-1 or out of range: none): writes pending hand settings first when the zone
        changes, sets the model knobs (not within 1500 ms of a knob move on the same cell), asks for
        the zone's analysis to be read and updates the grid and the buttons. */
    void choisir (int i);
    /** After a load or reload: the remembered cell, else zone 0, else none. */
    void instrumentChange();
    void majGrillePortee();
    void majBoutons();

    // Settings (DNAPanelReglages.cpp)
    /** The shared change handler of the twelve model knobs. */
    void surChangementModele();
    /** Writes the touched cells into instrument.json. When the file cannot be parsed now the cells
        stay pending and are tried again on a later tick. */
    void ecrireReglages();
    /** Stores each write in the matching zone of instrument.json; false when the file cannot be
        parsed right now. */
    bool ecrireCalibratedParams (const DNAInstrument& instrument, const std::vector<DNAEdition::Ecrit>& writes);
    /** Starts the calibration of the next queued cell, skipping vanished cells in a loop. */
    void lancerSuivant();
    /** The scope buttons: 0 one cell, 1 the whole instrument, 2 follow the played note. */
    void changerPortee (int scope);
    /** The Reset button (asks first for the whole instrument). */
    void remettre();
    void calibrer();
    void calibrerTout();
    /** After an undo whose snapshot wrote DNA settings into instrument.json: pending hand
        settings and the snapshot are dropped, the zone selected again, a playing pair rebuilt. */
    void apresReglagesAppliques();
    /** Moves model knob `name` to `value` as a drag would (false for an unknown name). */
    bool bougerReglage (const juce::String& name, double value);
    /** Shows the instrument folder in the file manager (argument list, no shell). */
    void montrerDossier();

    // Listening (DNAPanelEcoute.cpp)
    /** Asks for the selected zone's pair to be built on the job runner; false (status "This zone
        cannot play yet.") when the zone cannot play. The loop plays the previous pair meanwhile. */
    bool construireAB();
    void basculerBoucle();
    void scorerAB (std::shared_ptr<const DNAInstrument> instrument, int zone);
    void jouerSample();
    void jouerModele();
    void arreterSon();
    void analyser (bool tout);
    static void montrerErreur (const juce::String& title, const juce::String& message);

    // Instrument folders (DNAPanelDossiers.cpp)
    /** Open...: the folder chooser, starting in the instruments folder. */
    void choisirDossier();
    void surDossierChoisi (const juce::File& chosen);
    /** New...: asks for a name, makes the instrument beside the current one and opens it. */
    void creerInstrument();
    /** Makes and opens the instrument of the typed name; false when it was not made or not
        opened. `why` (when not null) gets the reason, or on success what the name lost to become
        a folder name (empty when nothing). */
    bool surNomChoisi (const juce::String& typed, juce::String* why = nullptr);
    /** Clear...: asks first; then quiets the engine and waits (on the tick) for the analysis and the
        calibration to end before the files move into the backup. */
    void demanderVider();
    void surViderConfirme();
    /** Compare...: the file chooser for a recording to score against the selected zone's sample. */
    void choisirComparaison();
    /** Scores `other` against `reference` (zone `zone`'s sample) on the job runner; the line goes to
        the status line while the panel exists. */
    void comparer (std::shared_ptr<const DNAInstrument> instrument, int zone, const juce::File& reference, const juce::File& other);
    /** Compares `other` with the selected zone's sample now (nothing without a selected zone). */
    void comparerAvec (const juce::File& other);
    /** Loads the folder now; the watcher's own poll then sees no change. */
    void rechargerMaintenant();

    /** One heartbeat (the 100 ms poll). */
    void tick();
    /** True while a job of the panel waits, runs, or has a result on its way. */
    bool occupe() const;
    /** True when the heartbeat rests: the panel is hidden and nothing waits (it runs while the panel
        shows, and while a write, a queue, a rebuild, the loop or a job waits). */
    bool enVeille() const { return ! PollTicker::isJoined (*this); }

    /** The scope name for the tree: "one", "global" or "follow". */
    juce::String nomPortee() const;

    DNAEngine& moteur;
    EcouteHote& hote;

    /** The clock of every delay of the tab (120, 400, 600, 1500 ms), in milliseconds. */
    std::function<double()> horloge;

    juce::TextButton boutonVider { "Clear..." }, boutonNouveau { "New..." }, boutonOuvrir { "Open..." },
        boutonMontrer { "Show Folder" }, boutonRelire { "Reload" }, boutonAnalyser { "Analyze" },
        boutonAnalyserTout { "Analyze all" }, boutonComparer { "Compare..." },
        boutonJouerSample { juce::CharPointer_UTF8 ("\xe2\x96\xb6 Sample") },
        boutonJouerModele { juce::CharPointer_UTF8 ("\xe2\x96\xb6 Model") }, boutonArreter { juce::CharPointer_UTF8 ("\xe2\x96\xa0") },
        boutonActif { "DNA ON" }, boutonRemettre { "Reset" };
    std::vector<std::unique_ptr<ModulatableSlider>> potsModele;
    std::vector<juce::Rectangle<int>> knobLabelAreas;
    juce::TextButton boutonCalibrer { "Calibrate" }, boutonStop { "Stop" };
    int modeEdition = 0;
    juce::TextButton boutonUneCase { "EDIT ONE" }, boutonGlobal { "GLOBAL" }, boutonSuivre { "FOLLOW" };
    std::vector<DNAEdition::Instantane> instantanes;
    DNAEdition::Valeurs valeursReference {};
    std::vector<Case> casesModifiees;
    int derniereFrappe = -1, derniereNote = -1;
    float derniereVelocite = 0.0f;
    bool suiviEnAttente = false;
    juce::TextButton boutonBoucleAB { juce::CharPointer_UTF8 ("\xe2\x96\xb6 Loop A/B") }, boutonA { "A  sample" }, boutonB { "B  model" };
    juce::Rectangle<int> headerArea, zonesArea, modelArea, playArea, outputArea, abArea, abTextArea, inspectorArea;
    std::vector<std::unique_ptr<DNAKnob>> potsExpression;
    juce::OwnedArray<juce::TextButton> boutonsFiltre;
    std::vector<std::unique_ptr<DNAKnob>> potsFiltre;
    Sortie::Fader faderSortie;
    Sortie::VueMetre vuMetre;
    juce::String texteScoreAB;
    bool abARefaire = false;
    double abDemandeMs = 0.0;
    /** The reference sample of the A/B pair and its identity (path and modification time). */
    juce::String cleSonAB;
    std::shared_ptr<const DNASampleLoader::Son> sonAB;
    std::atomic<bool> scoreEnCours { false };
    bool scoreARefaire = false;
    DNAScoreCurve courbeScore;
    double derniereEditionMs = 0.0;
    bool reglagesModifies = false;
    DNAInspectorView inspecteur;
    DNAAnchorGrid grille;
    juce::TextButton boutonCalibrerTout { "Calibrate all" };
    std::vector<Case> fileCalibration;
    int totalCalibration = 0;
    int zoneChoisie = -1;
    int noteRetenue = -1;
    juce::String coucheRetenue;
    juce::String texteScoreModele;
    std::atomic<bool> comparaisonEnCours { false };
    juce::String dernierMessageCalibration, signatureAnalyse;

    std::unique_ptr<juce::FileChooser> selecteurFichier;
    /** A confirmed Clear waits for the workers to end. */
    bool viderEnAttente = false;
    /** A drag of recordings hovers over the tab. */
    bool survolDepot = false;
    /** True once no worker writes into the folder (the analysis and calibration threads ended). */
    std::function<bool()> travailleursArretes;
    /** The clock that names a backup folder. */
    std::function<juce::Time()> horlogeSauvegarde;

    /** Pairs published and analysis files read since construction (what the tests count). */
    int pairesPubliees = 0, lecturesAnalyse = 0;

    /** The next paint draws the cards and their texts afresh. */
    void forgetPicture() noexcept { still.forget(); }

private:
    /** The texts and states the cards show, read at every paint. */
    struct Face
    {
        juce::String name, details, folder, loadLine, warnings, zonesMessage, modelText1, modelText2, reason, abLine, inspectorTitle;
        juce::Colour loadColour, zonesColour;
        bool hover = false, hasInstrument = false, knobNames = true, loops = false;
        float loopPosition = 0.0f;
    };
    /** Reads into `face` what the cards show now. */
    void readFace();
    /** The page colour, the cards and their texts: what the tab paints under its controls. */
    void paintStill (juce::Graphics&);
    /** Reads all that paintStill shows; true when it changed since the picture was made. */
    bool stillChanged();
    Face face;
    /** What paintStill draws, kept at the device's pixels, and what it was drawn from. */
    DevicePicture still;
    SceneKey stillKey;

    bool frameTick() override;
    void arreterTravailleurs();
    void poursuivreVider();
    void construire();
    void lireAnalyse (const DNAInstrument& instrument, int zone);
    void poserValeursModele (int zone);
    bool potTenu() const;
    void majProprietes();
    /** Runs `job` on the runner; `done` comes back on the message thread while the panel exists. */
    void lancerTravail (const juce::String& key, std::function<std::function<void (DNAPanel&)> (const std::atomic<bool>&)> job);
    juce::String cleInspecteurDemandee;
    bool abDejaJoue = false;
    std::shared_ptr<std::atomic<int>> enVol = std::make_shared<std::atomic<int>> (0);
    /** Declared last: destroyed first, so no job runs once the members go. */
    JobRunner travaux { "DNA tab" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DNAPanel)
};
