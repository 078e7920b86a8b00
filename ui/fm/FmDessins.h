#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class FmParams;

/** The FM page's painters: the algorithm diagrams (thumbnails and the operator map) and the
    four-rate, four-level envelope pictures. Stateless. Thread: message. */
namespace FmUI
{
/** How an algorithm diagram is drawn: sizes at scale 1 and what it marks. */
struct OptionsAlgo
{
    float boxWidth = 9.5f, boxHeight = 7.5f;
    float columnPitch = 13.5f, rowPitch = 12.5f;
    float outputMargin = 6.0f;
    bool detailed = false;
    int highlighted = -1;
    bool pressureBright = false;
    bool slideToFeedback = false;
    float feedbackAmount = 0.0f;
    const FmParams* params = nullptr;
};

/** The frame of the page's views: `bounds` filled in the inset colour, outlined in the border
    colour, corners of 6. */
void cadre (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour fill);

/** The options of the three diagram sizes: the chooser's and the bank list's thumbnails. */
OptionsAlgo chooserOptions();
OptionsAlgo listOptions();

/** The placed boxes of a diagram in `area` (scaled down to fit, centred) and its scale. */
struct Geometry
{
    juce::Rectangle<float> boxes[6];
    float echelle = 1.0f, margin = 0.0f;
};
Geometry geometry (int algorithm, juce::Rectangle<float> area, const OptionsAlgo& options);

/** Paints algorithm `algorithm` (clamped into 1..32) scaled and centred in `area`. */
void dessinerAlgo (juce::Graphics& g, int algorithm, juce::Rectangle<float> area, const OptionsAlgo& options);

/** The corner points of an envelope inside `area`: start (level 4), the ends of segments 1-3,
    the key release and the end of the release. */
struct FormeEnv
{
    juce::Point<float> p0, p1, p2, p3, p4, p5;
    float keyUpX = 0.0f;
};
FormeEnv formeEnv (const float* rates, const float* levels, juce::Rectangle<float> area, bool pitch);

/** Paints a shape: the path, filled beneath at alpha 0x2E when `fill`, stroked `thickness` wide. */
void dessinerEnv (juce::Graphics& g, const FormeEnv& shape, juce::Rectangle<float> area, juce::Colour colour,
                  bool fill, float thickness);
} // namespace FmUI
