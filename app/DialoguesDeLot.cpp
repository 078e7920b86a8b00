/*
 * Answers every dialog at once without opening a window: the alert is printed, then the callback
 * runs before the call returns, so a caller must be ready for its answer inside its own call. An
 * empty callback is skipped.
 */
#include "app/DialoguesDeLot.h"
#include "app/StandardOutput.h"

void DialoguesDeLot::okCancel (const juce::String& title, const juce::String& text, std::function<void (bool)> done)
{
    say ("alert: " + title + ": " + text);
    if (done) done (true);
}

void DialoguesDeLot::message (const juce::String& title, const juce::String& text) { say ("alert: " + title + ": " + text); }

void DialoguesDeLot::namePrompt (const juce::String& title, const juce::String& initial, std::function<void (bool, juce::String)> done)
{
    say ("alert: " + title + ": " + initial);
    // The proposed name comes back unchanged, as if accepted untouched.
    if (done) done (true, initial);
}

void DialoguesDeLot::chooseFile (std::unique_ptr<juce::FileChooser>&, const juce::String& title, const juce::File&, const juce::String&,
                                 bool, std::function<void (juce::File)> done)
{
    say ("alert: " + title);
    // An empty file stands for a cancelled choice; the caller's chooser pointer is left as it was.
    if (done) done ({});
}

void DialoguesDeLot::chooseSaveFile (std::unique_ptr<juce::FileChooser>&, const juce::String& title, const juce::File&,
                                     const juce::String&, std::function<void (juce::File)> done)
{
    say ("alert: " + title);
    if (done) done ({});
}
