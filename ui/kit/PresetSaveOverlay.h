#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The dimmed full-window layer that hosts one save or edit dialog: it owns the dialog, keeps it
    centred and shrinks it to fit the window (never below 420 x 400 of room), and swallows the
    clicks beside it. Escape reaching it calls `onClose`. Thread: message. */
class PresetSaveOverlay : public juce::Component
{
public:
    explicit PresetSaveOverlay (std::unique_ptr<juce::Component> content);
    ~PresetSaveOverlay() override;

    /** Asked to close (Escape); the owner deletes the overlay on a later turn. */
    std::function<void()> onClose;

    void mouseDown (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;
    bool keyPressed (const juce::KeyPress&) override;

    juce::Component* getContent() const noexcept { return content.get(); }

private:
    std::unique_ptr<juce::Component> content;
    JUCE_DECLARE_NON_COPYABLE (PresetSaveOverlay)
};
