/*
 * Turns mouse events into edits of the window's loop, played range and view. mouseDown decides
 * what a press takes hold of, mouseDrag moves it and mouseUp lets it go; dragMode carries that
 * choice between them. The edited numbers live in the window, which is told of each change through
 * commitLoop for the loop and applySampleRangeEdit for the played range. The context menu's answer
 * reaches the window through a weak reference, as the window may be gone by then.
 */
#include "ui/sampler/LoopFinderGestures.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/MenuSeam.h"
#include "ui/sampler/LoopFinderView.h"

void LoopFinderGestures::mouseDown (const juce::MouseEvent& e)
{
    if (e.y <= 29)
    {
        // Nothing here touches the window after this call.
        finder.closeWindow();
        return;
    }
    if ((e.mods.isRightButtonDown() || e.mods.isCtrlDown()) && finder.layout.waveRect.contains (e.getPosition()))
    {
        showWaveformContextMenu();
        return;
    }
    // Cleared first, so that a press outside the overview leaves no earlier target for mouseDrag
    // to move.
    dragMode = LoopEditMath::none;
    int frames = 0;
    if (! finder.layout.waveRect.contains (e.getPosition()) || finder.shownFrames (frames) == nullptr)
        return;
    const auto px = (double) e.x;
    dragMode = LoopEditMath::pickDragTarget (px, finder.frameToX (finder.loopStart, finder.layout.waveRect), finder.frameToX (finder.loopEnd, finder.layout.waveRect),
                                             finder.frameToX (finder.sampleStart, finder.layout.waveRect), finder.frameToX (finder.sampleEnd, finder.layout.waveRect), finder.lockLength);
    if (dragMode == LoopEditMath::wholeLoop)
        dragAnchor = finder.xToFrame ((float) e.x, finder.layout.waveRect);
    finder.repaint();
}

void LoopFinderGestures::mouseDrag (const juce::MouseEvent& e)
{
    int frames = 0;
    if (dragMode == LoopEditMath::none || finder.shownFrames (frames) == nullptr)
        return;
    // The pointer may leave the overview during a drag; the frame then stops at the first or last
    // one.
    const int f = juce::jlimit (0, frames - 1, finder.xToFrame ((float) e.x, finder.layout.waveRect));
    switch (dragMode)
    {
        // At least one frame stays between the markers: with the end at 1000, a drag to 1200 puts
        // the start at 999.
        case LoopEditMath::loopStartMarker: finder.loopStart = juce::jmax (0, juce::jmin (f, finder.loopEnd - 1)); break;
        case LoopEditMath::loopEndMarker: finder.loopEnd = f > finder.loopStart ? f : finder.loopStart + 1; break;
        case LoopEditMath::sampleStartMarker:
            finder.sampleStart = juce::jmax (0, juce::jmin (f, finder.sampleEnd - 1));
            finder.applySampleRangeEdit();
            // Returns instead of breaking, since commitLoop below belongs to loop edits.
            return;
        case LoopEditMath::sampleEndMarker:
            finder.sampleEnd = f > finder.sampleStart ? f : finder.sampleStart + 1;
            finder.applySampleRangeEdit();
            return;
        case LoopEditMath::wholeLoop:
        {
            if (f == dragAnchor) return;
            const int length = finder.loopEnd - finder.loopStart;
            // Moves by the step since the last event and stops at the sample's edges. With 1000
            // frames, a loop of 700 to 900 and a step of 150, the start is held at 800 and the end
            // becomes 1000, one past the last frame.
            finder.loopStart = juce::jlimit (0, juce::jmax (0, frames - length), finder.loopStart + (f - dragAnchor));
            finder.loopEnd = finder.loopStart + length;
            dragAnchor = f;
            break;
        }
        default: return;
    }
    finder.commitLoop();
}

void LoopFinderGestures::mouseUp()
{
    dragMode = LoopEditMath::none;
    finder.repaint();
}

void LoopFinderGestures::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    int frames = 0;
    if (finder.shownFrames (frames) == nullptr || frames < 2 || ! finder.layout.waveRect.contains (e.getPosition()))
        return;
    // The pointer's place across the overview as a fraction, 0 at the left edge.
    const double p = (e.x - finder.layout.waveRect.getX()) / (double) juce::jmax (1, finder.layout.waveRect.getWidth());
    finder.view = LoopEditMath::wheel (finder.view, frames, p, wheel.deltaY, e.mods.isShiftDown(), e.mods.isCommandDown());
    finder.repaint();
}

void LoopFinderGestures::showWaveformContextMenu()
{
    int frames = 0;
    if (finder.shownFrames (frames) == nullptr || finder.sampleStart >= finder.sampleEnd)
        return;
    juce::PopupMenu menu;
    menu.addItem (1, "Truncate to Selection (Start/End Sample)");
    menu.addSeparator();
    menu.addItem (2, "Normalize Selection");
    menu.addItem (3, "Remove DC Offset (Selection)");
    menu.addSeparator();
    menu.addItem (4, "Fade In (at Start Sample, XFADE length)");
    menu.addItem (5, "Fade Out (at End Sample, XFADE length)");
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withMousePosition(),
                        [safe = juce::WeakReference<LoopFinderView> (&finder)] (int id)
                        {
                            auto* self = safe.get();
                            // An id of 0 means the menu was dismissed.
                            if (self == nullptr || id == 0 || self->sampleIndex < 0)
                                return;
                            auto& layer = self->getEngine();
                            const int s = self->sampleIndex;
                            if (id == 1)
                            {
                                layer.processTrim (s, self->sampleStart, self->sampleEnd);
                                self->loadZone (s);
                                // The trim leaves a shorter sample, so the old zoom may lie
                                // outside it; an empty view shows the whole.
                                self->view = {};
                                self->repaint();
                                return;
                            }
                            if (id == 2) layer.processNormalize (s, self->sampleStart, self->sampleEnd);
                            if (id == 3) layer.processDCOffset (s, self->sampleStart, self->sampleEnd);
                            if (id == 4 || id == 5)
                            {
                                // Fades leave here, so only normalizing and DC removal reach
                                // afterAudioEdit below.
                                self->fade (id == 4);
                                return;
                            }
                            self->afterAudioEdit();
                        });
}
