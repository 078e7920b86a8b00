/*
 * Hands the shown sample to an outside audio editor and brings the saved result back.
 * openShownSample picks the file, the sample's own or a fresh export, and openFile starts the
 * editor on it and sets the watch; poll then drives that watch and refreshes the window once a
 * save was read. reloadShownSample does the reading on request, without the watch. Both ways
 * derive the export's path from the window's layer number and sample index, so they must keep
 * doing it alike.
 */
#include "ui/sampler/LoopFinderEditorLink.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/Dialogs.h"
#include "ui/sampler/LoopFinderView.h"

LoopFinderEditorLink::LoopFinderEditorLink (LoopFinderView& owner) : editor (ExternalSampleEditor::storedEditor()), finder (owner) {}

void LoopFinderEditorLink::chooseEditor()
{
    // The answer may come when the window is gone, so the callback holds a weak reference and
    // finds this object again through the window.
    Dialogs::get().chooseFile (chooser, "Choose external audio editor application", juce::File ("/usr/bin"), {}, false,
                               [safe = juce::WeakReference<LoopFinderView> (&finder)] (juce::File chosen)
                               {
                                   auto* window = safe.get();
                                   if (window == nullptr) return;
                                   auto& self = window->editorLink;
                                   self.chooser.reset();
                                   // An empty file stands for no choice: editor, tooltip and
                                   // button stay as they were.
                                   if (chosen == juce::File()) return;
                                   if (! ExternalSampleEditor::isUsableEditor (chosen))
                                   {
                                       Dialogs::get().message ("SET EDITOR", chosen.getFullPathName() + " is not a program that can be started.");
                                       return;
                                   }
                                   juce::String error;
                                   if (! ExternalSampleEditor::storeEditor (chosen, error))
                                       Dialogs::get().message ("SET EDITOR", error);
                                   // A failed store has shown its message but does not end here:
                                   // the choice still holds for this window.
                                   self.editor = chosen;
                                   const auto name = chosen.getFileNameWithoutExtension();
                                   window->openExternalButton.setTooltip ("Open in: " + name);
                                   // The button drops a year from the name, the tooltip keeps it:
                                   // "Wave Editor 2024" gives "Wave Editor".
                                   window->setEditorButton.setButtonText (name.contains (" 20") ? name.upToFirstOccurrenceOf (" 20", false, false) : name);
                               });
}

void LoopFinderEditorLink::openShownSample()
{
    const auto* s = finder.shownSample();
    if (s == nullptr) return;
    const auto own = ExternalSampleEditor::ownFile (*s);
    if (own != juce::File())
    {
        openFile (own);
        return;
    }
    const auto target = ExternalSampleEditor::exportFile (finder.getLayerNumber(), finder.sampleIndex);
    juce::String error;
    // When the export fails, neither the editor nor the watch is started.
    if (! ExternalSampleEditor::writeExport (*s, target, error))
    {
        Dialogs::get().message ("OPEN EXTERNAL", error);
        return;
    }
    openFile (target);
}

void LoopFinderEditorLink::openFile (const juce::File& file)
{
    if (! ExternalSampleEditor::isUsableEditor (editor))
    {
        Dialogs::get().information ("No external editor set", "Click SET EDITOR to choose your audio editor (Adobe Audition, Logic, etc.)");
        return;
    }
    if (! ExternalSampleEditor::open (editor, file))
        Dialogs::get().message ("OPEN EXTERNAL", "Could not start " + editor.getFullPathName());
    // poll compares the layer and index given here with what the window shows by then.
    link.watch (finder.getEngine(), finder.sampleIndex, file);
    pollCounter = 0;
}

juce::File LoopFinderEditorLink::reloadSource() const
{
    const auto* s = finder.shownSample();
    if (s == nullptr) return {};
    const auto own = ExternalSampleEditor::ownFile (*s);
    // Only names the export and does not write it, so the caller has to check that the file
    // exists.
    return own != juce::File() ? own : ExternalSampleEditor::exportFile (finder.getLayerNumber(), finder.sampleIndex);
}

void LoopFinderEditorLink::reloadShownSample()
{
    if (finder.shownSample() == nullptr) return;
    const auto file = reloadSource();
    if (! file.existsAsFile())
    {
        Dialogs::get().message ("Reload", "No file found to reload. Export the sample first with OPEN EXTERNAL.");
        return;
    }
    if (! finder.getEngine().reloadSampleFromFile (finder.sampleIndex, file))
    {
        Dialogs::get().message ("Reload failed", "Could not read: " + file.getFullPathName());
        return;
    }
    finder.loadZone (finder.sampleIndex);
}

void LoopFinderEditorLink::poll()
{
    // Every fifth tick of the window's 100 ms poll: 500 ms.
    if (link.watchedFile() == juce::File() || pollCounter++ < 4)
        return;
    // The counter let calls through at 0 to 3 return; the fifth finds 4 and starts the count
    // again.
    pollCounter = 0;
    // The link may have read a sample the window no longer shows; the window is loaded again only
    // for its own.
    if (link.poll() == ExternalSampleEditor::Change::reloaded && link.watchedLayer() == &finder.getEngine()
        && link.watchedIndex() == finder.sampleIndex)
        finder.loadZone (finder.sampleIndex);
}
