#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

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
    /** Asks for a name; done(true, name) for OK, done(false, {}) when cancelled. */
    virtual void namePrompt (const juce::String& title, const juce::String& initial,
                             std::function<void (bool, juce::String)> done) = 0;

    /** The answerer in use. Thread: message. */
    static Dialogs& get();
    /** Installs an answerer (null: back to the application's own windows); the caller keeps it
        alive while it is installed. Thread: message. */
    static void install (Dialogs*);
};
