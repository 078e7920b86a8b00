#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class OndavellProcessor;
class OndavellEditor;
class PublishHost;

/** The pages the application opens by name (--page) beyond the editor's page table: the front
    panel and its sound browser, the sheets shown without the editor (the shared looks, the
    physical pages' parts), and the windows of their own (an effect window, one of the MIDI page's
    views, the generators' windows, the calibration view, the preset save dialog, the FM algorithm
    chooser, the publish window). Thread: message. */
namespace AppPages
{
/** The front panel, the face the window opens on. */
inline const juce::String frontPage { "front" };

/** The front panel's pages: the panel itself and the sound browser laid over it. */
bool onFrontPanel (const juce::String& page);

/** Every page name --page takes. */
juce::StringArray allPages();

/** The sheets shown without the editor: the shared looks and the physical pages' parts. */
bool isSheet (const juce::String& page);
std::unique_ptr<juce::Component> feuille (const juce::String& page);

/** Pages shown without the editor in a window of their own. */
bool isWindowPage (const juce::String& page);
std::unique_ptr<juce::Component> buildWindow (const juce::String& page, OndavellProcessor& p);

/** Opens the publish window over the editor for its current preset; null (and says why) when
    there is no current preset. */
std::unique_ptr<PublishHost> openPublishWindow (OndavellEditor& editor);
} // namespace AppPages
