#pragma once
#include "ui/kit/Dialogs.h"

/** The batch run's answerer: prints each alert and answers yes; a file dialog is answered as
    cancelled (the layer actions bring their own answers). Thread: message. */
class DialoguesDeLot : public Dialogs
{
public:
    void okCancel (const juce::String& title, const juce::String& text, std::function<void (bool)> done) override;
    void message (const juce::String& title, const juce::String& text) override;
    void namePrompt (const juce::String& title, const juce::String& initial, std::function<void (bool, juce::String)> done) override;
    void chooseFile (std::unique_ptr<juce::FileChooser>&, const juce::String& title, const juce::File&, const juce::String&, bool,
                     std::function<void (juce::File)> done) override;
    void chooseSaveFile (std::unique_ptr<juce::FileChooser>&, const juce::String& title, const juce::File&, const juce::String&,
                         std::function<void (juce::File)> done) override;
};
