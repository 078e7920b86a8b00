#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurTactivane;

/** The batch run's actions on the sound browser:
      browser-search:TEXT   types TEXT into the search field (the filter and the dropdown follow);
      browser-get:NAME      the GET click on the catalogue sound NAME (its installation is queued);
      browser-play:NAME     the play button of NAME's row (its first take's preview).
    Thread: message. */
namespace BrowserActions
{
const juce::StringArray& names();

/** The batch pages of the browser laid over the front panel: "browser" (the browser open) and
    "browser/tags" (with its tag sheet open) and "browser/cloud" (on its Cloud tab). */
const juce::StringArray& pages();

/** Sets the open browser up as `page` shows it. */
void showPage (NavigateurTactivane&, const juce::String& page);

/** Runs one action; false with an error text for an unknown sound or one that cannot do it. */
bool run (NavigateurTactivane&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace BrowserActions
