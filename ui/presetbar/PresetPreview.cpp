/*
 * Plays the WAV kept for the bar's current preset, or renders it from the preset's demo MIDI first
 * and plays it when the render queue calls back. All of it works on take slot 0. Playback counts
 * as this bar's own only while the player names the bar as its owner and is playing. The button
 * text and a 100 ms timer follow that state: a successful start sets both, and stopPreview resets
 * both, whether a click or the timer calls it.
 */
#include "ui/presetbar/PresetPreview.h"
#include "ui/presetbar/PresetBar.h"
#include "instrument/EcouteHote.h"
#include "library/DemoTakes.h"
#include "ui/kit/Dialogs.h"

PresetPreview::PresetPreview (PresetBar& owner, PreviewQueue::Renderer renderer)
    : bar (owner), apercus (std::move (renderer))
{
    // Without registered formats, createReaderFor finds no reader for any file.
    formatManager.registerBasicFormats();
}

PresetPreview::~PresetPreview()
{
    stopTimer();
}

void PresetPreview::playClicked()
{
    // An index of -1 or an empty preset list fails this test, which keeps the list access below in
    // range.
    if (! juce::isPositiveAndBelow (bar.getCurrentIndex(), bar.getPresets().size()))
        return;
    const auto preset = bar.getPresets()[bar.getCurrentIndex()];
    // Tested before any file lookup, so a click during playback stops it even when another preset
    // has become current.
    if (bar.ecouteHote != nullptr && bar.ecouteHote->getOwner() == &bar && bar.ecouteHote->isPlaying())
    {
        stopPreview();
        return;
    }
    const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, 0);
    if (wav.existsAsFile())
    {
        startPreviewPlayback (wav);
        return;
    }
    const auto root = juce::parseXML (preset);
    const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (preset, 0, root.get());
    if (midi.existsAsFile())
        renderThenPlay (preset, midi, wav);
    else
        Dialogs::get().information ("No demo MIDI", "Open the menu and choose \"Attach Demo MIDI\" first.");
}

void PresetPreview::renderThenPlay (const juce::File& preset, const juce::File& midi, const juce::File& wav)
{
    if (rendering)
        return;
    // The render can outlive this object, so the callback holds a weak reference and touches
    // nothing once the object is gone.
    juce::WeakReference<PresetPreview> self (this);
    const bool queued = apercus.rendre (preset, midi, wav, [self] (bool ok, const juce::File& out)
    {
        if (self == nullptr)
            return;
        self->rendering = false;
        self->bar.playButton.setEnabled (true);
        if (ok)
            self->startPreviewPlayback (out);
        else
            Dialogs::get().message ("No audible output", "The demo MIDI's notes may not fall within this preset's zones - "
                                                         "check the MIDI tab and this preset's key ranges.");
    });
    // The callback is what clears the flag and re-enables the button, so a refused job must leave
    // both as they are.
    if (! queued)
        return;
    rendering = true;
    bar.playButton.setEnabled (false);
}

void PresetPreview::startPreviewPlayback (const juce::File& wav)
{
    if (bar.ecouteHote == nullptr)
        return;
    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (wav));
    // The reader is null when no registered format can read the file. Button and timer change only
    // if the player reports a start.
    if (bar.ecouteHote->jouer (&bar, std::move (reader)))
    {
        bar.playButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x8f\xb8")));
        startTimer (100);
    }
}

void PresetPreview::stopPreview()
{
    if (bar.ecouteHote != nullptr && bar.ecouteHote->getOwner() == &bar && bar.ecouteHote->isPlaying())
        bar.ecouteHote->stop();
    const auto play = juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb6"));
    if (bar.playButton.getButtonText() != play)
        bar.playButton.setButtonText (play);
    stopTimer();
}

void PresetPreview::timerCallback()
{
    // Playback can end by itself or pass to another owner; polling catches both, and stopPreview
    // then skips stop() and only resets button and timer.
    if (bar.ecouteHote != nullptr && bar.ecouteHote->getOwner() == &bar && bar.ecouteHote->isPlaying())
        return;
    stopPreview();
}

void PresetPreview::attachDemoMidi()
{
    if (! juce::isPositiveAndBelow (bar.getCurrentIndex(), bar.getPresets().size()) || ! bar.saveMidiTake)
        return;
    const auto preset = bar.getPresets()[bar.getCurrentIndex()];
    const auto root = juce::parseXML (preset);
    auto target = PresetPreviewRenderer::demoMidiFileForPreset (preset, 0, root.get());
    if (! target.existsAsFile())
        target = PresetPreviewRenderer::defaultDemoMidiTargetFor (preset, 0);
    if (! bar.saveMidiTake (target))
        return;
    // Reached only when the save reported success, so a refused save changes neither preset nor
    // WAV. The WAV has to go because playClicked plays an existing file without comparing it with
    // the MIDI.
    PresetPreviewRenderer::setDemoMidiPathInPreset (preset, 0, target);
    PresetPreviewRenderer::previewWavFileFor (preset, 0).deleteFile();
}

void PresetPreview::reRenderPreview()
{
    if (! juce::isPositiveAndBelow (bar.getCurrentIndex(), bar.getPresets().size()))
        return;
    const auto preset = bar.getPresets()[bar.getCurrentIndex()];
    const auto root = juce::parseXML (preset);
    const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (preset, 0, root.get());
    if (midi.existsAsFile())
        renderThenPlay (preset, midi, PresetPreviewRenderer::previewWavFileFor (preset, 0));
}
