#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class OndavellProcessor;

/** The pages "save" (the preset save dialog alone, in save mode on the processor's current state,
    shown without the editor as the effect windows' pages are), "save/edit" (the same in edit
    mode), "save/tags" (its tag page) and "save/suggest" (save mode with one request to the naming assistant started), and
    the dialog's batch actions: `save-name:TEXT`, `save-die:name|description|notes`,
    `save-suggest` (one request, waited for) and `save-confirm`, which prints "saved: NAME" and
    one "meta: KEY=VALUE" line per field handed to the owner. The owner here only prints:
    nothing is written. Thread: message. */
namespace SaveDialogPage
{
/** The page names. */
const juce::StringArray& names();
bool handles (const juce::String& page);

std::unique_ptr<juce::Component> build (const juce::String& page, OndavellProcessor&);

/** The batch action names. */
const juce::StringArray& actionNames();

/** Runs one action on the dialog shown in `content`; false with `error` set when it cannot. */
bool run (juce::Component& content, const juce::String& action, const juce::String& arg, juce::StringArray& lines,
          juce::String& error);
} // namespace SaveDialogPage
