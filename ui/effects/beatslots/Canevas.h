#pragma once
#include "ui/effects/beatslots/ShaperLook.h"

namespace BeatSlotsFx
{
/** The Shaper's canvas: the selected stage's curve for its current division (points, bends,
    snap, zoom and scroll), or its step grid in block mode, or the RPT stage's repeat counts; the
    other stages' curves are drawn faintly behind (ghosts) and a cursor follows the stage's play
    position. Every edit is published whole through the link. Thread: message. */
class Canevas : public juce::Component
{
public:
    explicit Canevas (ShaperLink& link);

    enum Mode { curveMode, blockMode, repeatGrid };
    /** What the canvas shows for the selected stage now. */
    Mode mode() const;

    /** Snap columns: gridCols when at least 1, else the division's own count. */
    int gridX() const;

    /** Where a curve point (x, y) shows on the canvas at the current zoom and scroll. The curve
        keeps `kInset` pixels from every edge at zoom 1, so its end points and their handles
        are drawn whole. */
    juce::Point<float> shown (float x, float y) const;
    static constexpr float kInset = 8.0f;

    /** The first point of the current curve shown within 8 pixels of (x, y), else -1. */
    int hitTest (float x, float y, float unused) const;
    using juce::Component::hitTest;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMagnify (const juce::MouseEvent&, float scale) override;
    void paint (juce::Graphics&) override;

    int stage = 0;                   ///< the stage shown, 0..9
    int draggedPoint = -1;
    int gridCols = 4, gridRows = 4;  ///< gridCols < 1: the grid follows the division
    bool ghost = true, snap = false;
    float zoomX = 1.0f, zoomY = 1.0f, scrollX = 0.0f, scrollY = 0.0f;
    int bentSegment = -1;
    float bendStart = 0.0f, pressY = 0.0f;
    int paintOn = 1;
    float paintValue = 1.0f;

    /** Columns of the grid that follows each division. */
    static constexpr int kPerDiv[10] = { 4, 4, 4, 4, 4, 8, 16, 8, 16, 16 };

private:
    ShaperLink& link;
    int insertedByPress = -1;   // the point the last press added (a double click takes it back)
    bool blockPress = false;
    juce::Path line;            // reused by every paint

    int division() const;
    /** The curve's area inside the insets: its width and height (at least 1). */
    float plotWidth() const;
    float plotHeight() const;
    float curveX (float mx) const;
    float curveY (float my) const;
    void paintColumn (const juce::MouseEvent&);
    void zoomTimeAround (float mx, float newZoom);
    void paintBlocks (juce::Graphics&, float p);
    void paintRepeats (juce::Graphics&, float p);
    void paintCurve (juce::Graphics&, float p);
    void paintCursor (juce::Graphics&, float shownX);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Canevas)
};
} // namespace BeatSlotsFx
