#pragma once
#include <juce_graphics/juce_graphics.h>

/** The palette globals: 28 process-wide colours that every painter reads when it paints.
    They start with the values of the first style ("Morlix") and are written only by
    Styles::appliquer. Thread: message (read and written without a lock). */
namespace SynthUI
{
/** Engine and effect editors: page, card, inset, border, track, handle, accent, dimmed accent,
    and three text levels. */
extern juce::Colour PAGE, CARD, INSET, BORDER, TRACK, HANDLE, ACCENT, ACCENT_DIM, TEXT_HI, TEXT_MID, TEXT_LO;
} // namespace SynthUI

namespace DS
{
/** The main editor's frame and tabs, the modulation, routing and macro pages. */
extern juce::Colour BG0, BG1, BG2, BORDER, BORDER2, ACCENT, ACCENT_DIM, TEXT_HI, TEXT_MID, TEXT_LO, TAB_ON, TAB_OFF;
/** True while the current style is a light one (its frame background is bright). */
bool isLight();
/** A graph's own dark surface or line colour as the current style shows it: itself in a dark
    style, its brightness turned over and nearly grey (hue and alpha kept) in a light one. */
juce::Colour onStyle (juce::Colour dark);
} // namespace DS

/** The rotary knob painter shared by the look-and-feels, and its five colours. */
struct PotardMorlix
{
    struct Couleur
    {
        static juce::Colour piste, degradeHaut, degradeBas, trait, vif;
    };

    /** Draws a knob in (x, y, width, height) at proportional position sliderPos, between the
        angles startAngle and endAngle (radians, 0 at twelve o'clock, clockwise). Nothing is drawn
        when the smaller side is under 10 pixels. A disabled knob draws at 0.35 of its alpha.
        The knob is kept as a picture at the device's pixels for its place on the device, copied
        while its value, state and style stay the same and redrawn in place when one changes. A
        redraw copies what does not follow the value (the track ring under the value arc, and the
        shadow, face and rim over it), itself kept once per size, style and device scale, and
        strokes only the value arc and the pointer. The centre is placed to 1/64 of a device pixel.
        Thread: message. */
    static void dessiner (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float startAngle, float endAngle, bool enabled);

    /** The same knob drawn stroke by stroke, without the kept pictures: what dessiner draws on a
        context that is not the software renderer or that rotates or shears. */
    static void drawUncached (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                              float startAngle, float endAngle, bool enabled);
};
