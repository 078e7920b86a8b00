/*
 * Joins the MIDI page to the rest of the editor by storing callbacks in the page and its takes
 * panel. Take files, saved songs and preview rendering go to the instrument service, while
 * playback goes to the editor's bank panels. Most callbacks hold plain references, so the service
 * and the editor must outlive any call the page makes.
 */
#include "ui/editor/EditorTakes.h"
#include "core/settings/Produits.h"
#include "instrument/InstrumentService.h"
#include "ui/editor/PluginEditor.h"
#include "ui/kit/Dialogs.h"
#include "ui/midi/MidiPageEditor.h"

void connectMidiPage (MidiPageEditor& page, OndavellEditor& editor)
{
    auto& service = editor.getService();
    page.takeFileFor = [&service] (int slot)
    {
        const auto file = service.takes().takeFileFor (slot);
        // A take file outside the MIDI folder is answered with an empty File, so the page never
        // receives its path.
        return file.isAChildOf (Produits::sousDossier ("MIDI")) ? file : juce::File();
    };
    page.onTakeStored = [&service] (int slot, const juce::File& file) { service.takes().onTakeWritten (slot, file); };
    page.onSongSaved = [&service] (const juce::File& file) { service.takes().onMidiFileSaved (file); };

    auto& takes = page.takesPanel;
    takes.presetCourant = [&service] { return service.currentPresetFile(); };
    takes.jouerWav = [&editor] (const juce::File& wav) { editor.getBankPanels().togglePreview (wav); };
    takes.wavEnLecture = [&editor] (const juce::File& wav) { return editor.getBankPanels().isPreviewPlaying (wav); };
    takes.rendreApercu = [&service] (const juce::File& preset, int slot)
    { service.takes().rerenderPreview (preset, slot); };
    takes.previewsAvailable = [&editor] { return editor.getBankPanels().holdsBankPanel(); };
    takes.enregistrerPreset = [&editor]
    {
        // The name is given after this callback has returned, so the editor is held by a
        // SafePointer and tested again. A cancelled prompt or a name of spaces alone saves
        // nothing.
        juce::Component::SafePointer<OndavellEditor> safe (&editor);
        Dialogs::get().namePrompt ("Save preset", {},
                                   [safe] (bool ok, juce::String name)
                                   {
                                       name = name.trim();
                                       if (safe != nullptr && ok && name.isNotEmpty())
                                           safe->getService().savePresetNamed (name);
                                   });
    };
    // The panel shows the current preset's takes from the start, not only at its first tick.
    takes.poll();
}
