#pragma once
#include "core/events/JobRunner.h"
#include "core/events/PollTicker.h"
#include "engines/dna/edit/DNAEdition.h"
#include "ui/dna/DNAAnalysisReader.h"
#include "ui/dna/DNAAnchorGrid.h"
#include "ui/dna/DNABackdrop.h"
#include "ui/dna/DNACalibrationControls.h"
#include "ui/dna/DnaActions.h"
#include "ui/dna/DNAInspectorView.h"
#include "ui/dna/DNAInstrumentFolders.h"
#include "ui/dna/DNALayerCards.h"
#include "ui/dna/DNAListenCard.h"
#include "ui/dna/DNAModelSettings.h"
#include "ui/dna/DNARecordingCompare.h"
#include "ui/kit/Page.h"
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
    DNAPanel (DNAEngine& engine, EcouteHote& audition);
    ~DNAPanel() override;

    // Page
    /** The page scrolls the tab in `scroller` when the page area is lower than the tab needs. */
    juce::Component& getPageComponent() override { return scroller; }
    /** The tab at the area's width (less the scroll bar when it scrolls), as high as the area or
        as its cards need, whichever is more. */
    void layoutPage (juce::Rectangle<int> area) override;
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

    // Dropped recordings: wav, aif, aiff and flac, imported into the instrument folder.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // Selection (DNAPanelSelection.cpp)
    /** Selects zone i (-1 or out of range: none): writes pending hand settings first when the zone
        changes, sets the model knobs (not within 1500 ms of a knob move on the same cell), asks for
        the zone's analysis to be read and updates the grid and the buttons. */
    void choisir (int i);
    /** After a load or reload: the remembered cell, else zone 0, else none. */
    void instrumentChange();
    void majGrillePortee();
    void majBoutons();

    /** After an undo whose snapshot wrote DNA settings into instrument.json: pending hand
        settings and the snapshot are dropped, the zone selected again, a playing pair rebuilt. */
    void afterSettingsApplied();

    static void montrerErreur (const juce::String& title, const juce::String& message);
    void analyser (bool tout);

    /** One heartbeat (the 100 ms poll). */
    void tick();
    /** True while a job of the panel waits, runs, or has a result on its way, and while the
        engine imports recordings or analyses zones. */
    bool occupe() const;
    /** True when the heartbeat rests: the panel is hidden and nothing waits (it runs while the panel
        shows, and while a write, a queue, a rebuild, the loop or a job waits). */
    bool isAsleep() const { return ! PollTicker::isJoined (*this); }
    /** Starts the heartbeat again (something now waits on it). */
    void wake() { PollTicker::join (*this, 100); }

    DNAEngine& moteur;
    EcouteHote& hote;

    /** The clock of every delay of the tab (120, 400, 600, 1500 ms), in milliseconds. */
    std::function<double()> horloge;

    juce::TextButton boutonAnalyser { "Analyze" }, boutonAnalyserTout { "Analyze all" },
        boutonJouerSample { juce::CharPointer_UTF8 ("\xe2\x96\xb6 Sample") },
        boutonJouerModele { juce::CharPointer_UTF8 ("\xe2\x96\xb6 Model") }, boutonArreter { juce::CharPointer_UTF8 ("\xe2\x96\xa0") },
        boutonActif { "DNA ON" };
    juce::Rectangle<int> headerArea, zonesArea, modelArea, playArea, outputArea, abArea, inspectorArea;
    /** The least height of the LISTEN A/B card's width and of the inspector card (its five plots
        in two rows, the measures and two lines of notes). */
    static constexpr int listenMinimumWidth = 380, inspectorMinimumHeight = 320, cardsRowHeight = 166;
    /** True when LISTEN A/B stands on a row of its own under PLAY and OUTPUT at this inner width. */
    static bool listenOnItsOwnRow (int inner);
    /** The height the tab needs at width W for every card to get its room. */
    int neededHeight (int W) const;
    /** The ZONES card's height (its velocity layers' rows) and the MODEL card's (its knob rows). */
    int zonesCardHeight() const;
    int modelCardHeight() const;
    /** Shows the tab in the page area, scrolling it when it needs more height. */
    juce::Viewport scroller;
    DNAInspectorView inspecteur;
    DNAAnchorGrid grille;
    int zoneChoisie = -1;
    int noteRetenue = -1;
    juce::String coucheRetenue;
    juce::String texteScoreModele;
    juce::String analysisSignature;

    /** The open chooser (a folder or a recording to compare). */
    std::unique_ptr<juce::FileChooser> selecteurFichier;
    /** A drag of recordings hovers over the tab. */
    bool dropHover = false;

    /** Compare... and its scoring. */
    DNARecordingCompare comparison { *this };
    /** Reads the selected zone's analysis for the inspector. */
    DNAAnalysisReader analysisReader { *this };
    /** Calibrate, Calibrate all, Stop and the score curve. */
    DNACalibrationControls calibrationControls { *this };
    /** The PLAY and OUTPUT cards. */
    DNALayerCards layerCards { *this };
    /** The MODEL card's knobs, scope and pending hand edits. */
    DNAModelSettings reglages { *this };
    /** The LISTEN A/B card and the ZONES row's players. */
    DNAListenCard listenCard { *this };
    /** The instrument folder's buttons and the dropped recordings. */
    DNAInstrumentFolders folders { *this };

    /** The next paint draws the cards and their texts afresh. */
    void forgetPicture() noexcept { backdrop.forget(); }

    void publishProperties();
    /** Runs `job` on the runner; `done` comes back on the message thread while the panel exists. */
    void runJob (const juce::String& key, std::function<std::function<void (DNAPanel&)> (const std::atomic<bool>&)> job);

private:
    /** The cards and their texts under the controls. */
    DNABackdrop backdrop;

    bool frameTick() override;
    void build();
    std::shared_ptr<std::atomic<int>> enVol = std::make_shared<std::atomic<int>> (0);
    /** Declared last: destroyed first, so no job runs once the members go. */
    JobRunner jobs { "DNA tab" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DNAPanel)
};
