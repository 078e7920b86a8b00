/*
 * Sets up the buttons in three separate steps: the constructor names them once, restyle copies the
 * current DS palette into them, and placeBlock runs at each layout. The copied colours do not
 * follow the palette, so restyle must run again after a style change. placeBlock cuts its strips
 * off the caller's own rectangle, and what is left there is the room for the caller's next pieces.
 */
#include "ui/editor/FrameButtons.h"
#include "ui/style/Palette.h"

FrameButtons::FrameButtons()
{
    back.setName ("backButton");
    resetAll.setName ("resetAllButton");
    matrix.setName ("matrixButton");
    matrix.setClickingTogglesState (true);
    microtonal.setName ("microtonalButton");
    microtonal.setClickingTogglesState (true);
    info.setName ("infoButton");
    info.setClickingTogglesState (true);
    popOut.setName ("popOutButton");
    windowSize.setName ("windowSizeButton");
}

void FrameButtons::restyle()
{
    // A red that reads on the button's grey: deeper in the light style, lighter in the dark ones.
    resetAll.setColour (juce::TextButton::textColourOffId, juce::Colour (DS::isLight() ? 0xffb4232a : 0xfff06a6e));
    microtonal.setColour (juce::TextButton::buttonColourId, DS::BG1);
    microtonal.setColour (juce::TextButton::buttonOnColourId, DS::TAB_ON);
    microtonal.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    microtonal.setColour (juce::TextButton::textColourOnId, DS::ACCENT);
    info.setColour (juce::TextButton::buttonColourId, DS::BG2);
    info.setColour (juce::TextButton::buttonOnColourId, DS::ACCENT_DIM);
    // The light style's middle text is too faint on its grey.
    info.setColour (juce::TextButton::textColourOffId, DS::isLight() ? DS::TEXT_HI : DS::TEXT_MID);
    info.setColour (juce::TextButton::textColourOnId, DS::TEXT_HI);
    windowSize.setColour (juce::TextButton::buttonColourId, DS::BG2);
    windowSize.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
}

void FrameButtons::placeBlock (juce::Rectangle<int>& top, bool tight)
{
    // `top` is captured by reference, so the order of the calls is the order from right to left.
    // Integer division rounds down: when tight, 72 becomes 63 and 58 becomes 50.
    auto cell = [&top, tight] (juce::Component& c, int width)
    {
        c.setBounds (top.removeFromRight (tight ? width * 7 / 8 : width).reduced (3, 8));
    };
    cell (back, 70);
    top.removeFromRight (10);
    cell (resetAll, 64);
    cell (popOut, 72);
    cell (windowSize, 58);
    cell (matrix, 72);
    // Placed without `cell`, so it keeps its 32 units even when tight.
    microtonal.setBounds (top.removeFromRight (32).reduced (3, 8));
}
