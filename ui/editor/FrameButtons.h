#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

/** The frame's global buttons: BACK, RESET, POP OUT, the window size, MATRIX and the tuning strip's
    "µ" in the top row's block, INFO at the right end of the tab row; their names, toggling,
    colours from the style's palette and their places. The frame adds each to its content where it
    stands in the paint order and fills their clicks and tooltips. Thread: message. */
class FrameButtons
{
public:
    FrameButtons();

    juce::TextButton back { "BACK" }, resetAll { "RESET" }, popOut { "POP OUT" }, windowSize { "100%" },
        matrix { "MATRIX" }, microtonal { juce::String (juce::CharPointer_UTF8 ("\xc2\xb5")) }, info { "INFO" };

    /** The buttons drawn with the frame's button look (all but INFO and the window size). */
    std::array<juce::TextButton*, 5> withFrameLook() noexcept { return { &microtonal, &matrix, &popOut, &resetAll, &back }; }
    /** The colours of the style shown (set at the build and again at every style change). */
    void restyle();
    /** Lays the block out from the right of `top`, each button to 7/8 of its width when `tight`:
        BACK, a gap, RESET, POP OUT, the window size, MATRIX, then "µ". */
    void placeBlock (juce::Rectangle<int>& top, bool tight);

    JUCE_DECLARE_NON_COPYABLE (FrameButtons)
};
