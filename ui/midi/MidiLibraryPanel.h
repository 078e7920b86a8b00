#pragma once
#include "ui/midi/MidiToolButton.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The MIDI page's file list: the song and MIDI files of the MIDI folder, take files hidden
    behind a toggle, a button that shows the folder in the file manager and one that re-reads
    it; a double-click hands the file to the page. Thread: message. */
class MidiLibraryPanel : public juce::Component
{
public:
    /** Lists `folder` (the MIDI folder; made when missing). */
    explicit MidiLibraryPanel (const juce::File& folder);
    ~MidiLibraryPanel() override;

    /** Called with a double-clicked file. */
    std::function<void (juce::File)> onOpen;

    juce::Array<juce::File> files;
    bool showTakes = false;
    juce::TextButton takesButton;

    /** The list-box rows. */
    class Model : public juce::ListBoxModel
    {
    public:
        juce::Array<juce::File> visible;
        std::function<void (juce::File)> open;
        int getNumRows() override { return visible.size(); }
        void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
        void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    };
    Model model;
    juce::ListBox list { "library", &model };
    MidiToolButton folderButton { {}, MidiToolButton::folder }, refreshButton { {}, MidiToolButton::refresh };

    void refresh();
    void appliquerFiltre();
    void resized() override;

private:
    juce::File folder;
};
