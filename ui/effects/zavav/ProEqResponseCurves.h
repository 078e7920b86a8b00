#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "effects/proeq/ProEqParametres.h"
#include <vector>

namespace ProEqUI
{
/** The response curves of the Zav AV graph: each band's curve (the selected one filled down to
    0 dB), the live total where a band moves (dynamic or modulated) and the static total, with
    the point frequencies and the work buffers they are computed in. The buffers are sized when
    the graph's width changes, so that a steady paint allocates nothing of its own.
    Thread: message. */
class ResponseCurves
{
public:
    /** One point every two pixels across a graph `width` wide. */
    void resize (int width);
    /** Draws every band in use and the totals over a graph of the given size. */
    void paint (juce::Graphics&, const ProEq::Parametres&, int selection, float zoomDb, int width, int height);

private:
    std::vector<double> frequencies, bandLevels, liveLevels, staticTotal, liveTotal;
    std::vector<double> cosW, sinW;   // angle of each point at the rate fsPoints
    double fsPoints = -1.0;
    juce::Path path;

    /** The level in dB of one design at every point (0 dB for no rate). */
    void levels (int forme, double freq, double q, double gainDb, int pente, double fs, std::vector<double>& out);
    void dessinerCourbe (juce::Graphics&, const std::vector<double>& valeurs, juce::Colour, float thickness,
                         float zoomDb, int width, int height);
};
} // namespace ProEqUI
