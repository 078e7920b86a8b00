#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The application's own file chooser: a window with the folder's list, a path box, a file field
    that always takes typing, and Open (or Save) and Cancel, drawn in the current style. A name or
    a full path typed in the file field and Return opens that file (a folder is moved into); an
    open chooser that cannot open what was typed says why under the list. At most one runs: a new
    one closes the old one without answering it. Thread: message. */
class ChooserWindow : public juce::DocumentWindow
{
public:
    enum class Mode { openFile, openFiles, openFolder, save };

    /** Opens a chooser titled `title` in `start` (a folder, or a file to propose in save mode),
        listing what `pattern` matches ("*.wav;*.aif"; empty: everything). done(files) runs once,
        empty when cancelled. Thread: message. */
    static void launch (const juce::String& title, const juce::File& start, const juce::String& pattern, Mode mode,
                        std::function<void (juce::Array<juce::File>)> done);

    /** The chooser on screen, or null. Thread: message. */
    static ChooserWindow* current();

    /** The browser inside, its file field and the message line (for the tests). Thread: message. */
    juce::FileBrowserComponent& browser();
    juce::TextEditor& fileField();
    juce::String why() const;

    ~ChooserWindow() override;
    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    ChooserWindow (const juce::String& title, const juce::File& start, const juce::String& pattern, Mode mode,
                   std::function<void (juce::Array<juce::File>)> done);
    class Content;
    /** Hides the window and deletes it once the call that closed it has returned. */
    void close();
    std::unique_ptr<juce::LookAndFeel> look;
    Content* content = nullptr;
};
