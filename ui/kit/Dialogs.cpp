/*
 * Puts questions to the user, either through an installed answerer or through JUCE windows, and
 * hands the answer back in a callback. The choice is made at each call of `Dialogs::get()`, so
 * callers need not know who answers. The base-class defaults at the end serve answerers that
 * override only part of the interface: file choosers fall back to the window version, while
 * `askName` is built from the answerer's own `namePrompt` and `message`. The folder helpers work
 * as a pair: a callback wrapped by `keepingFolder` stores what `lastFolder` later reads.
 */
#include "ui/kit/Dialogs.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/ChooserWindow.h"
#include "ui/style/NameInputBox.h"

namespace
{
class WindowDialogs : public Dialogs
{
public:
    void chooseFiles (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                      const juce::String& pattern, std::function<void (juce::Array<juce::File>)> done) override
    {
        // Drops a chooser the caller may still hold. The new window is not put into `holder`,
        // which therefore stays null after the call.
        holder.reset();
        ChooserWindow::launch (title, startFolder (start), pattern, ChooserWindow::Mode::openFiles, std::move (done));
    }

    void chooseFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                     const juce::String& pattern, bool folder, std::function<void (juce::File)> done) override
    {
        holder.reset();
        // The chooser window reports a list in every mode. An empty list becomes an empty File
        // here, which is what callers test for a cancel.
        ChooserWindow::launch (title, startFolder (start), pattern,
                               folder ? ChooserWindow::Mode::openFolder : ChooserWindow::Mode::openFile,
                               [done] (juce::Array<juce::File> files) { if (done) done (files.isEmpty() ? juce::File() : files.getFirst()); });
    }

    void chooseSaveFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& proposed,
                         const juce::String& pattern, std::function<void (juce::File)> done) override
    {
        holder.reset();
        // A proposal is passed on whole, so its file name reaches the window too; without one the
        // save starts in the Documents folder.
        ChooserWindow::launch (title, proposed != juce::File() ? proposed : startFolder ({}), pattern, ChooserWindow::Mode::save,
                               [done] (juce::Array<juce::File> files) { if (done) done (files.isEmpty() ? juce::File() : files.getFirst()); });
    }

    void okCancel (const juce::String& title, const juce::String& text, std::function<void (bool)> done) override
    {
        // With a callback given the call returns at once, so code after it runs before the answer.
        // The two empty texts leave the button words to JUCE; the result is 0 for Cancel.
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
        // Button results start at 1 because 0 is kept for Cancel. With three choices the buttons
        // return 1, 2 and 3, and `r - 1` gives done(0), done(1) or done(2); Cancel or Escape gives
        // done(-1). Only the first choice answers to Return.
        for (int i = 0; i < choices.size(); ++i)
            w->addButton (choices[i], i + 1, i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress());
        w->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
        // The last argument makes the window delete itself once dismissed, so nothing here may
        // delete `w`.
        w->enterModalState (true, juce::ModalCallbackFunction::create ([done] (int r) { if (done) done (r - 1); }), true);
    }

    // The title is not shown in this form. `done` is reached only through `onConfirm`, and then
    // always with true. The box has no parent component, hence the anchor's bounds in screen
    // coordinates; the call-out takes ownership of its content.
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
        // The values follow the field order of NameAsk: no message, "OK" as the button, "name" as
        // the field's key, "Name" as its label. The null refusal leaves every name accepted.
        askName ({ title, {}, initial, "OK", "name", "Name", nullptr }, std::move (done));
    }

    void askName (const NameAsk& ask, std::function<void (bool, juce::String)> done) override
    {
        auto* w = new juce::AlertWindow (ask.title, ask.message, juce::MessageBoxIconType::NoIcon);
        w->addTextEditor (ask.field, ask.initial, ask.label);
        w->addButton (ask.okText, 1, juce::KeyPress (juce::KeyPress::returnKey));
        w->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
        auto* field = w->getTextEditor (ask.field);
        field->setName (ask.field);
        auto* why = new juce::Label();   // unnamed: the alert window writes a custom component's name above it
        why->setComponentID ("why");
        why->setColour (juce::Label::textColourId, w->findColour (juce::AlertWindow::textColourId));
        why->setSize (360, 20);
        // The alert window does not own a custom component, so the label has to be deleted by hand
        // when the prompt ends.
        w->addCustomComponent (why);
        // Copied because `ask` is only a reference and the click handler runs after this method
        // has returned.
        const auto refusal = ask.refusal;
        // OK with a name the prompt refuses keeps the prompt open and says why under the field.
        juce::TextButton* ok = nullptr;
        for (auto* c : w->getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == ask.okText)
                ok = b;
        // Without a refusal the OK button keeps the handler `addButton` gave it, which closes the
        // window with 1.
        if (ok != nullptr && refusal)
            {
                juce::Component::SafePointer<juce::AlertWindow> safe (w);
                // Replaces that handler, which would close the window before the name could be
                // checked. An accepted name leaves with the same result, 1, so the modal callback
                // below need not tell the two cases apart.
                ok->onClick = [safe, refusal, why, field]
                {
                    if (safe == nullptr)
                        return;
                    const auto reason = refusal (field->getText());
                    if (reason.isEmpty())
                        safe->exitModalState (1);
                    else
                    {
                        why->setText (reason, juce::dontSendNotification);
                        field->grabKeyboardFocus();
                    }
                };
            }
        // JUCE runs this callback before it deletes the window, so `w` and its text field can
        // still be read. The name is fetched first, then the label is freed, and `done` comes
        // last; a cancel passes an empty name whatever was typed.
        w->enterModalState (true, juce::ModalCallbackFunction::create ([w, done, fieldName = ask.field, why] (int r)
        {
            const auto name = w->getTextEditorContents (fieldName);
            delete why;
            if (done) done (r != 0, r != 0 ? name : juce::String());
        }), true);
        // Done after `enterModalState`, since a component must be showing to take the keyboard
        // focus.
        field->grabKeyboardFocus();
    }
};

// Returns the pointer by reference, so `install` writes the same variable that `get` reads. Null
// means no answerer is installed.
Dialogs*& installed()
{
    static Dialogs* d = nullptr;
    return d;
}

Dialogs& windows()
{
    static WindowDialogs w;
    return w;
}
} // namespace

// Looked up afresh each time: an `install` affects the next `get()`, but not a reference someone
// already holds.
Dialogs& Dialogs::get()
{
    return installed() != nullptr ? *installed() : windows();
}

void Dialogs::install (Dialogs* d) { installed() = d; }

juce::File Dialogs::startFolder (const juce::File& start)
{
    return start != juce::File() ? start : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

void Dialogs::chooseFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                          const juce::String& pattern, bool folder, std::function<void (juce::File)> done)
{
    // Goes to `windows()` and not to `get()`: an installed answerer that inherits this default
    // would otherwise call itself without end. The window class overrides the method, so the call
    // stops there.
    windows().chooseFile (holder, title, start, pattern, folder, std::move (done));
}

void Dialogs::chooseSaveFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& proposed,
                              const juce::String& pattern, std::function<void (juce::File)> done)
{
    windows().chooseSaveFile (holder, title, proposed, pattern, std::move (done));
}

// Checks the name after the prompt has closed, unlike the window version. If `refusal` returns
// "Already used" for "Bass", that text is shown through `message` and the caller gets done(false,
// {}). The refusal is not asked on a cancel. The callback holds `this`, so the answerer must live
// until the prompt is answered.
void Dialogs::askName (const NameAsk& ask, std::function<void (bool, juce::String)> done)
{
    auto refusal = ask.refusal;
    auto title = ask.title;
    namePrompt (ask.title, ask.initial, [this, refusal, title, done] (bool ok, juce::String name)
    {
        const auto reason = ok && refusal ? refusal (name) : juce::String();
        if (reason.isNotEmpty())
        {
            message (title, reason);
            ok = false;
            name = {};
        }
        if (done) done (ok, name);
    });
}

juce::File Dialogs::lastFolder (const juce::String& kind, const juce::File& otherwise)
{
    const auto kept = PluginSettings::getLastFolder (kind);
    // An empty File from the settings counts as nothing kept.
    return kept != juce::File() ? kept : otherwise;
}

std::function<void (juce::File)> Dialogs::keepingFolder (const juce::String& kind, std::function<void (juce::File)> done)
{
    return [kind, done] (juce::File chosen)
    {
        // Stored before `done` runs, so a chooser opened from inside `done` already starts in the
        // new folder. Choosing /a/b/kick.wav keeps /a/b, and choosing the folder /a/b keeps /a/b
        // itself. A save name that does not exist yet is no directory, so its parent is kept.
        if (chosen != juce::File())
            PluginSettings::setLastFolder (kind, chosen.isDirectory() ? chosen : chosen.getParentDirectory());
        if (done) done (chosen);
    };
}

std::function<void (juce::Array<juce::File>)> Dialogs::keepingFilesFolder (const juce::String& kind,
                                                                        std::function<void (juce::Array<juce::File>)> done)
{
    return [kind, done] (juce::Array<juce::File> chosen)
    {
        if (! chosen.isEmpty())
            PluginSettings::setLastFolder (kind, chosen.getFirst().getParentDirectory());
        if (done) done (chosen);
    };
}
