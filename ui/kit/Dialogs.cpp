#include "ui/kit/Dialogs.h"
#include "ui/style/NameInputBox.h"

namespace
{
class WindowDialogs : public Dialogs
{
public:
    void chooseFiles (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                      const juce::String& pattern, std::function<void (juce::Array<juce::File>)> done) override
    {
        holder = std::make_unique<juce::FileChooser> (title, startFolder (start), pattern, true);
        const int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::canSelectMultipleItems;
        holder->launchAsync (flags, [done] (const juce::FileChooser& fc) { if (done) done (fc.getResults()); });
    }

    void okCancel (const juce::String& title, const juce::String& text, std::function<void (bool)> done) override
    {
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, text, {}, {}, nullptr,
                                            juce::ModalCallbackFunction::create ([done] (int r) { if (done) done (r != 0); }));
    }

    void message (const juce::String& title, const juce::String& text) override
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, text);
    }

    void information (const juce::String& title, const juce::String& text) override
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, title, text);
    }

    void confirm (const juce::String& title, const juce::String& text, const juce::String& okText,
                  std::function<void (bool)> done) override
    {
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, title, text, okText, "Cancel", nullptr,
                                            juce::ModalCallbackFunction::create ([done] (int r) { if (done) done (r == 1); }));
    }

    void choose (const juce::String& title, const juce::String& text, const juce::StringArray& choices,
                 std::function<void (int)> done) override
    {
        auto* w = new juce::AlertWindow (title, text, juce::MessageBoxIconType::QuestionIcon);
        for (int i = 0; i < choices.size(); ++i)
            w->addButton (choices[i], i + 1, i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress());
        w->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
        w->enterModalState (true, juce::ModalCallbackFunction::create ([done] (int r) { if (done) done (r - 1); }), true);
    }

    void namePromptAt (juce::Component& anchor, const juce::String&, const juce::String& initial,
                       std::function<void (bool, juce::String)> done) override
    {
        auto box = std::make_unique<NameInputBox> (initial);
        box->onConfirm = [done] (const juce::String& name) { if (done) done (true, name); };
        juce::CallOutBox::launchAsynchronously (std::move (box), anchor.getScreenBounds(), nullptr);
    }

    void namePrompt (const juce::String& title, const juce::String& initial,
                     std::function<void (bool, juce::String)> done) override
    {
        auto* w = new juce::AlertWindow (title, {}, juce::MessageBoxIconType::NoIcon);
        w->addTextEditor ("name", initial, "Name");
        w->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
        w->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
        w->enterModalState (true, juce::ModalCallbackFunction::create ([w, done] (int r)
        {
            const auto name = w->getTextEditorContents ("name");
            if (done) done (r != 0, r != 0 ? name : juce::String());
        }), true);
    }
};

Dialogs*& installed()
{
    static Dialogs* d = nullptr;
    return d;
}
} // namespace

Dialogs& Dialogs::get()
{
    static WindowDialogs windows;
    return installed() != nullptr ? *installed() : windows;
}

void Dialogs::install (Dialogs* d) { installed() = d; }

juce::File Dialogs::startFolder (const juce::File& start)
{
    return start != juce::File() ? start : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

void Dialogs::chooseFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                          const juce::String& pattern, bool folder, std::function<void (juce::File)> done)
{
    holder = std::make_unique<juce::FileChooser> (title, startFolder (start), pattern, true);
    const int flags = juce::FileBrowserComponent::openMode
                      | (folder ? juce::FileBrowserComponent::canSelectDirectories : juce::FileBrowserComponent::canSelectFiles);
    holder->launchAsync (flags, [done] (const juce::FileChooser& fc) { if (done) done (fc.getResult()); });
}

void Dialogs::chooseSaveFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& proposed,
                              const juce::String& pattern, std::function<void (juce::File)> done)
{
    holder = std::make_unique<juce::FileChooser> (title, proposed, pattern, true);
    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting;
    holder->launchAsync (flags, [done] (const juce::FileChooser& fc) { if (done) done (fc.getResult()); });
}
