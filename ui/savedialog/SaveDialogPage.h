#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class OndavellProcessor;

/** The page "save": the preset save dialog alone, in save mode on the processor's current state
    (as the effect windows' pages are shown without the editor), and its batch actions:
    `save-name:TEXT`, `save-die:name|description|notes` and `save-confirm`, which prints
    "saved: NAME" and one "meta: KEY=VALUE" line per field handed to the owner. The dialog's
    owner here only prints: nothing is written. Thread: message. */
namespace SaveDialogPage
{
constexpr const char* name = "save";

std::unique_ptr<juce::Component> build (OndavellProcessor&);

/** The batch action names. */
const juce::StringArray& actionNames();

/** Runs one action on the dialog shown in `content`; false with `error` set when it cannot. */
bool run (juce::Component& content, const juce::String& action, const juce::String& arg, juce::StringArray& lines,
          juce::String& error);
} // namespace SaveDialogPage
