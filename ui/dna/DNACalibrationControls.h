#pragma once
#include "engines/dna/edit/DNAEdition.h"
#include "ui/dna/DNAScoreCurve.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

class DNAPanel;

/** The MODEL card's calibration: Calibrate, Calibrate all (a queue of the analysed cells, one
    after the other), Stop, and the score curve of the running calibration with its last message
    on the tab's status line. The buttons and the curve are the tab's children. Thread: message. */
class DNACalibrationControls
{
public:
    using Case = DNAEdition::Case;

    /** Names and wires the buttons; the tab adds them among its children. */
    explicit DNACalibrationControls (DNAPanel& tab);

    void calibrer();
    void calibrateAll();
    /** Starts the calibration of the next queued cell, skipping vanished cells in a loop. */
    void lancerSuivant();
    /** The heartbeat's part: the next queued cell once the settings are written, the curve and the
        message of the running calibration. */
    void tick();
    /** Enables the buttons: an instrument is loaded, the cell is ready, a length limit is set, a
        calibration runs. */
    void majBoutons (bool instrument, bool ready, bool limit, bool calibrating);

    juce::TextButton boutonCalibrer { "Calibrate" }, boutonStop { "Stop" }, boutonCalibrerTout { "Calibrate all" };
    DNAScoreCurve courbeScore;
    std::vector<Case> fileCalibration;
    int totalCalibration = 0;

private:
    DNAPanel& tab;
    juce::String lastCalibrationMessage;
};
