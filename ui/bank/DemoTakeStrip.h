#pragma once
#include "ui/bank/TakePreviewPlayer.h"
#include "ui/common/PreviewQueue.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

/** The demo takes of the bank panel's My presets detail: the five take buttons (their texts,
    icons and colours from the preset's take files), the attach menu, and the preview renders
    through the preview queue (one job per WAV) played by the panel's take player. The buttons
    are children of the panel, which places them. Thread: message. */
class DemoTakeStrip
{
public:
    /** What the strip asks of the panel that owns it. */
    struct Host
    {
        /** The selected user preset (none: an empty file). */
        std::function<juce::File()> preset;
        /** The selected user preset, else the preset bar's when it is listed and then selected;
            an empty file when none. */
        std::function<juce::File()> ensurePreset;
        /** Writes the MIDI page's content into a take file; true when written. */
        std::function<bool (const juce::File&)> saveMidiTake;
        /** After the buttons changed (the panel's tree properties follow). */
        std::function<void()> changed;
    };

    DemoTakeStrip (juce::Component& panel, TakePreviewPlayer& player, Host host);
    /** Stops the take preview and takes the strip's callback off the player, which outlives it. */
    ~DemoTakeStrip();

    /** Makes the buttons and adds them to the panel, hidden. */
    void build();
    /** The palette's colours of the attach and render buttons, and the take buttons'. */
    void applyColours();
    void setVisible (bool visible);
    /** The take buttons in the row `takes`, the attach and render buttons in the row `actions`. */
    void layout (juce::Rectangle<int> takes, juce::Rectangle<int> actions);
    /** Another preset selected: the player stops and take 1 is selected. */
    void reset();

    /** The take buttons' texts and colours from the preset's take files. */
    void refresh();
    /** Take button `slot` (0..4): selects it, and plays or stops its preview when it has one. */
    void click (int slot);
    int getSelectedSlot() const noexcept { return selectedSlot; }
    /** "Render Preview" and "Render All (WAV_Preview)". */
    void renderSelected();
    void renderAll();
    /** "Attach Demo MIDI": its menu; item 1 saves the MIDI page as the take. */
    void showAttachMenu();
    void saveMidiPageAsTake();
    enum class RenderMode { announce, quiet, play };
    /** Renders take `slot` of `preset` through the queue; `mode` says what follows a sound. */
    void renderSlot (const juce::File& preset, int slot, RenderMode mode);
    /** The renderer of the previews (tests give one that writes what they need). */
    void setPreviewRenderer (PreviewQueue::Renderer renderer);

    /** A take button: its number and an icon drawn as a path (play, pause, or a dot for MIDI
        without a preview). */
    struct TakeButton : juce::TextButton
    {
        enum Icon { none, play, pause, midi };
        Icon icon = none;
        int number = 1;
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };
    std::array<TakeButton, 5> buttons;
    juce::TextButton attachButton { "Attach Demo MIDI" }, renderButton { "Render Preview" },
        renderAllButton { "Render All (WAV_Preview)" };

private:
    void colourActions();
    PreviewQueue& previewQueue();
    /** The preset to act on, or an empty file after telling that none is selected. */
    juce::File presetOrMessage();

    juce::Component& panel;
    TakePreviewPlayer& player;
    Host host;
    int selectedSlot = 0;
    PreviewQueue::Renderer previewRenderer;
    std::unique_ptr<PreviewQueue> renders;
    std::unique_ptr<juce::FileChooser> midiChooser;

    JUCE_DECLARE_NON_COPYABLE (DemoTakeStrip)
};
