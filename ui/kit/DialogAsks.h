#pragma once
#include "instrument/InstrumentAsks.h"
#include "ui/kit/Dialogs.h"

/** The whole-instrument service's questions put through the Dialogs seam (the application's
    windows, or the answerer the batch run or a test installed). Thread: message. */
class DialogAsks : public InstrumentAsks
{
public:
    void message (const juce::String& title, const juce::String& text) override { Dialogs::get().message (title, text); }
    void information (const juce::String& title, const juce::String& text) override
    {
        Dialogs::get().information (title, text);
    }
    void confirm (const juce::String& title, const juce::String& text, const juce::String& okText,
                  std::function<void (bool)> done) override
    {
        Dialogs::get().confirm (title, text, okText, std::move (done));
    }
};
