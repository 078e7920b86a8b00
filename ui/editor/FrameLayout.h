#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

class BankPanels;
class CanvasScroll;
class FrameButtons;
class FrameMeters;
class MorlixKeyboard;
class MorlixTopBar;
class MpeBoxLayer;
class NavigateurHote;
class PartSoloMute;
class PresetBar;
class StatusLine;
class TabStrip;
class TuningStrip;

/** The frame's geometry around its pages: the simple view and the overlays on a canvas that fills
    the window and holds at least their 1200 x 880 design; the full view on a canvas 1100 units
    high (and the tuning strip's height more while it shows) whose width follows the window's
    aspect ratio, both scrolled below their minimum scale. On the canvas: the top row (logo space,
    the preset bar, the meters and the block of global controls), the tab row (tabs, each part's
    solo and mute pair, the status line, INFO) and the bottom stack (tuning strip, keyboard, MPE
    monitor). Thread: message. */
class FrameLayout
{
public:
    /** What it places; all outlive it. */
    struct Parts
    {
        CanvasScroll& canvasScroll;
        MpeBoxLayer& mpeBoxLayer;
        BankPanels& bankPanels;
        NavigateurHote& soundBrowserHost;
        MorlixTopBar& topBar;
        FrameButtons& frameButtons;
        FrameMeters& meters;
        PresetBar& presetBar;
        TabStrip& tabStrip;
        PartSoloMute& partSoloMute;
        StatusLine& statusLine;
        TuningStrip& tuningStrip;
        MorlixKeyboard& keyboard;
    };
    explicit FrameLayout (Parts p) : parts (p) {}

    /** The full view's canvas and what its bars and bottom stack leave to the page. */
    struct Canvas
    {
        int width = 0, height = 0;
        juce::Rectangle<int> pageArea;
    };
    /** Places everything but the pages for `window`'s size; nothing for a zero width or height,
        which has no usable scale (the last layout stays). */
    std::optional<Canvas> place (juce::Component& window);

private:
    Parts parts;

    JUCE_DECLARE_NON_COPYABLE (FrameLayout)
};
