#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The seam through which the editors ask the user something: an OK/Cancel question, a message
    and a one-line name prompt. The application's own windows answer by default; the batch run
    and the tests install their own answerer. Every answer arrives asynchronously or at once,
    always on the message thread. */
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /** Asks a yes/no question; done(true) for OK. */
    virtual void okCancel (const juce::String& title, const juce::String& text, std::function<void (bool)> done) = 0;
    /** Shows a warning message with an OK button. */
    virtual void message (const juce::String& title, const juce::String& text) = 0;
    /** Shows a piece of news (a result, not a problem) with an OK button. By default the same as
        message. */
    virtual void information (const juce::String& title, const juce::String& text) { message (title, text); }
    /** Asks for a name; done(true, name) for OK, done(false, {}) when cancelled. */
    virtual void namePrompt (const juce::String& title, const juce::String& initial,
                             std::function<void (bool, juce::String)> done) = 0;

    /** Asks before an operation that cannot be undone: a warning, the OK button reading `okText`
        beside "Cancel"; done(true) for OK. By default the same as okCancel. */
    virtual void confirm (const juce::String& title, const juce::String& text, const juce::String& okText,
                          std::function<void (bool)> done)
    {
        juce::ignoreUnused (okText);
        okCancel (title, text, std::move (done));
    }
    /** Asks the user to pick one of `choices`, one button each beside "Cancel": done(index), or
        done(-1) when cancelled. By default a confirm whose OK button reads the first choice. */
    virtual void choose (const juce::String& title, const juce::String& text, const juce::StringArray& choices,
                         std::function<void (int)> done)
    {
        confirm (title, text, choices.isEmpty() ? juce::String ("OK") : choices[0], [done] (bool ok) { if (done) done (ok ? 0 : -1); });
    }
    /** Asks for a name in a small box pointing at `anchor`; done(true, name) on confirm. By default
        the same as namePrompt. */
    virtual void namePromptAt (juce::Component& anchor, const juce::String& title, const juce::String& initial,
                               std::function<void (bool, juce::String)> done)
    {
        juce::ignoreUnused (anchor);
        namePrompt (title, initial, std::move (done));
    }
    /** Lets the user choose one existing file (or, with `folder`, one folder): done(choice), an
        empty File when cancelled. The running chooser replaces any other one; holder is emptied
        (the caller empties it in done as well). By default the application's own chooser window. */
    virtual void chooseFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                             const juce::String& pattern, bool folder, std::function<void (juce::File)> done);

    /** Lets the user choose one or several existing files: done(choices), empty when cancelled.
        The application's chooser window offers several; by default an answerer gives the one
        file chooseFile gives. */
    virtual void chooseFiles (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                              const juce::String& pattern, std::function<void (juce::Array<juce::File>)> done)
    {
        chooseFile (holder, title, start, pattern, false, [done] (juce::File f)
        {
            juce::Array<juce::File> files;
            if (f != juce::File())
                files.add (f);
            if (done)
                done (files);
        });
    }

    /** Lets the user name a file to write, proposing `proposed` (its folder and name), asking
        before an existing file is replaced: done(choice), an empty File when cancelled. By default
        the application's own chooser window. */
    virtual void chooseSaveFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title,
                                 const juce::File& proposed, const juce::String& pattern, std::function<void (juce::File)> done);

    /** A name prompt with its own words: `message` above the field named `field` (labelled
        `label`), the OK button reading `okText`. `refusal` (may be empty) gives the reason a name
        is refused, empty when it is taken; a refused name keeps the prompt open with the reason
        shown under the field. */
    struct NameAsk
    {
        juce::String title, message, initial, okText, field, label;
        std::function<juce::String (const juce::String&)> refusal;
    };
    /** Asks for a name as `ask` says; done(true, name) only for a name the refusal takes. By
        default a namePrompt whose refused answer is shown with message() and answered
        done(false, {}). */
    virtual void askName (const NameAsk& ask, std::function<void (bool, juce::String)> done);

    /** The folder the choosers of `kind` last took a file from (kept in the settings as
        `lastFolder_` + kind), else `otherwise`. Thread: message. */
    static juce::File lastFolder (const juce::String& kind, const juce::File& otherwise = {});
    /** `done`, after keeping the chosen file's folder (a chosen folder itself) as the last folder
        of `kind`; a cancel keeps nothing. Thread: message. */
    static std::function<void (juce::File)> keepingFolder (const juce::String& kind, std::function<void (juce::File)> done);
    /** The same for a chooser of several files (the folder of the first one). */
    static std::function<void (juce::Array<juce::File>)> keepingFilesFolder (const juce::String& kind,
                                                                            std::function<void (juce::Array<juce::File>)> done);

    /** Where a chooser opens: `start` when given, else the user's Documents folder (never the
        working folder). Thread: message. */
    static juce::File startFolder (const juce::File& start);

    /** The answerer in use. Thread: message. */
    static Dialogs& get();
    /** Installs an answerer (null: back to the application's own windows); the caller keeps it
        alive while it is installed. Thread: message. */
    static void install (Dialogs*);
};
