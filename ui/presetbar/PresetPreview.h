#pragma once
#include "ui/common/PreviewQueue.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

class PresetBar;

/** The preset bar's preview of the current listed preset: the play button plays its preview
    file through the bar's audition player, renders it first from the preset's demo MIDI when
    there is none, and shows pause while it plays. It also attaches a demo MIDI take to the preset
    and renders the preview again.
    Thread: message. */
class PresetPreview : private juce::Timer
{
public:
    /** `renderer` renders the previews (the offline preview renderer when empty). */
    PresetPreview (PresetBar& owner, PreviewQueue::Renderer renderer);
    ~PresetPreview() override;

    /** The play button: stops the preview playing, else plays (rendering first when needed). */
    void playClicked();
    void startPreviewPlayback (const juce::File& wav);
    /** Renders the preview on the render queue, then plays it (nothing while one runs). */
    void renderThenPlay (const juce::File& preset, const juce::File& midi, const juce::File& wav);
    bool isRendering() const noexcept { return rendering; }
    void stopPreview();
    void attachDemoMidi();
    void reRenderPreview();

private:
    void timerCallback() override;

    PresetBar& bar;
    juce::AudioFormatManager formatManager;
    bool rendering = false;
    PreviewQueue apercus;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetPreview)
    JUCE_DECLARE_NON_COPYABLE (PresetPreview)
};
