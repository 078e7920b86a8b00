#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "effects/proeq/ProEqCalc.h"
#include "effects/proeq/ProEqParametres.h"
#include "ui/effects/zavav/ProEqResponseCurves.h"
#include "ui/effects/zavav/SpectrumAnalyser.h"
#include <array>
#include <functional>
#include <vector>

namespace ProEqUI
{
/** The band colours: band i uses entry i modulo 8 (panel title, curves, handles, info box). */
extern const std::array<juce::Colour, 8> couleurBande;

/** The response graph of the Zav AV editor: frequency and level grid, the analyser spectra of the
    signal entering and leaving the EQ (from `SpectrumAnalyser`), every band's curve with the static and live totals, one
    handle per band in use and its info box; and the mouse editing of the bands (double-click adds
    or zeroes the gain, drag moves, Shift drag fine, wheel Q, Alt-click deletes, right-click menu).
    It edits the slot's settings directly, one atomic store per field, and shares the selected band
    index with its panel. The analyser rings are read without a lock while the audio thread writes
    them. Thread: message. */
class Graphe : public juce::Component, private juce::Timer
{
public:
    /** Creates the settings' analyser rings when they have none and starts the 33 ms timer. */
    Graphe (ProEq::Parametres& parametres, int& selection, std::function<void()> surChangement);
    ~Graphe() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Draws one spectrum: stroked 1 px, or filled down to the bottom edge. */
    void dessinerSpectre (juce::Graphics&, const std::vector<float>& spectre, juce::Colour, bool rempli);
    /** Shows the band's pop-up menu (shape, slope, stereo placement, dynamic, bypass, solo, delete). */
    void menuBande (int band);
    /** Resets a band out of use; deselects it when it was selected. */
    void supprimer (int band);

    /** The band whose handle centre lies nearest to the point and under 12 px away (the lower index
        on equal distances), or -1. */
    int bandeSous (juce::Point<float>) const;
    /** The handle centre of a band at the graph's size and range. */
    juce::Point<float> poignee (int band) const;

    /** Frequency to x and back over 10 Hz .. 30 kHz for a width. */
    static float xDeFreq (double f, int w) noexcept;
    static double freqDeX (double x, int w) noexcept;
    /** Level to y: 0 dB in the middle, +-zoom 12 px inside the edges. */
    static float yDeDb (double db, int h, float zoom) noexcept;

    float zoomDb = 12.0f;
    bool montrerAvant = false;
    std::function<void (int)> surSelection;

    int survolee() const noexcept { return survol; }
    bool enGlissement() const noexcept { return glisse; }
    /** One value per pixel column (dB): the signal entering the EQ and leaving it. */
    std::vector<float> spectreAvant, spectreApres;
    /** Updates the two spectra from the analyser rings. */
    SpectrumAnalyser analyseur;

    /** One tick of the analyser (what the 33 ms timer runs). */
    void timerCallback() override;

private:
    ProEq::Parametres& parametres;
    int* selection;
    std::function<void()> surChangement;
    int survol = -1;
    bool glisse = false;
    juce::Point<float> departSouris;
    float departFreq = 1000.0f, departGain = 0.0f;

    /** The bands' curves and totals, with their work buffers. */
    ResponseCurves courbes;
    /** The spectra's path, sized in resized() so that a steady paint allocates nothing of its own. */
    juce::Path chemin;

    void changerSelection (int band);
    void dessinerInfo (juce::Graphics&, int band);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Graphe)
};
} // namespace ProEqUI
