// The loop finder's mouse: the header closes, the overview's markers drag, the wheel zooms and
// pans, and the right button offers the sample edits of the played range.
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/MenuSeam.h"
#include "ui/sampler/LoopFinderView.h"

// The tests run in order: the header strip closes the window, then a right or Ctrl click in the
// overview opens the menu, and only then is a marker picked.
void LoopFinderView::mouseDown (const juce::MouseEvent& e)
{
    if (e.y <= 29)
    {
        closeWindow();
        return;
    }
    if ((e.mods.isRightButtonDown() || e.mods.isCtrlDown()) && waveRect.contains (e.getPosition()))
    {
        showWaveformContextMenu();
        return;
    }
    // Cleared before the early return, so a press outside the overview leaves nothing for
    // mouseDrag to move.
    dragMode = LoopEditMath::none;
    int frames = 0;
    if (! waveRect.contains (e.getPosition()) || shownFrames (frames) == nullptr)
        return;
    const auto px = (double) e.x;
    // The markers are handed over as pixels of the current view, like the mouse position, so the
    // pick follows the zoom.
    dragMode = LoopEditMath::pickDragTarget (px, frameToX (loopStart, waveRect), frameToX (loopEnd, waveRect),
                                             frameToX (sampleStart, waveRect), frameToX (sampleEnd, waveRect), lockLength);
    if (dragMode == LoopEditMath::wholeLoop)
        dragAnchor = xToFrame ((float) e.x, waveRect);
    repaint();
}

// Writes to the engine during the drag. Loop changes leave the switch for commitLoop; range
// changes go through applySampleRangeEdit and return, so they do not also write the loop.
void LoopFinderView::mouseDrag (const juce::MouseEvent& e)
{
    int frames = 0;
    if (dragMode == LoopEditMath::none || shownFrames (frames) == nullptr)
        return;
    // The mouse may leave the overview during a drag, and xToFrame does not limit its result.
    const int f = juce::jlimit (0, frames - 1, xToFrame ((float) e.x, waveRect));
    switch (dragMode)
    {
        // Start and end stay at least one frame apart: with the end at 5000, a drag to 6000 stops
        // at 4999. With the start at 1000, dragging the end to 800 gives 1001.
        case LoopEditMath::loopStartMarker: loopStart = juce::jmax (0, juce::jmin (f, loopEnd - 1)); break;
        case LoopEditMath::loopEndMarker: loopEnd = f > loopStart ? f : loopStart + 1; break;
        case LoopEditMath::sampleStartMarker:
            sampleStart = juce::jmax (0, juce::jmin (f, sampleEnd - 1));
            applySampleRangeEdit();
            return;
        case LoopEditMath::sampleEndMarker:
            sampleEnd = f > sampleStart ? f : sampleStart + 1;
            applySampleRangeEdit();
            return;
        case LoopEditMath::wholeLoop:
        {
            // Less than a frame of movement changes nothing, so the engine is spared a write.
            if (f == dragAnchor) return;
            const int length = loopEnd - loopStart;
            // Keeps the length at the sample's edges. In 10000 frames, a loop of 6000..9000
            // dragged from 7000 to 9000 would start at 8000 but is held at 7000..10000. The inner
            // jmax keeps the limits in order if the loop is longer than the sample.
            loopStart = juce::jlimit (0, juce::jmax (0, frames - length), loopStart + (f - dragAnchor));
            loopEnd = loopStart + length;
            // Moves on even when the loop was held at an edge, so it follows as soon as the mouse
            // turns back.
            dragAnchor = f;
            break;
        }
        default: return;
    }
    commitLoop();
}

// The edits were already written during the drag; only the mode is left to end.
void LoopFinderView::mouseUp (const juce::MouseEvent&)
{
    dragMode = LoopEditMath::none;
    repaint();
}

void LoopFinderView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    int frames = 0;
    if (shownFrames (frames) == nullptr || frames < 2 || ! waveRect.contains (e.getPosition()))
        return;
    // The mouse's place across the overview, from 0 at the left: 100 pixels into a width of 400
    // gives 0.25.
    const double p = (e.x - waveRect.getX()) / (double) juce::jmax (1, waveRect.getWidth());
    view = LoopEditMath::wheel (view, frames, p, wheel.deltaY, e.mods.isShiftDown(), e.mods.isCommandDown());
    repaint();
}

void LoopFinderView::showWaveformContextMenu()
{
    int frames = 0;
    if (shownFrames (frames) == nullptr || sampleStart >= sampleEnd)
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
                        [safe = juce::WeakReference<LoopFinderView> (this)] (int id)
                        {
                            // The answer can arrive after the window is gone, hence the weak
                            // reference. Id 0 means the menu was dismissed.
                            auto* self = safe.get();
                            if (self == nullptr || id == 0 || self->sampleIndex < 0)
                                return;
                            auto& layer = *self->engine;
                            // Sample and range are read when the answer comes, not when the menu
                            // opened, so the edit applies to what is shown by then.
                            const int s = self->sampleIndex;
                            if (id == 1)
                            {
                                layer.processTrim (s, self->sampleStart, self->sampleEnd);
                                // Trimming renumbers the frames, so the points are read back and
                                // the zoom is dropped.
                                self->loadZone (s);
                                self->view = {};
                                self->repaint();
                                return;
                            }
                            if (id == 2) layer.processNormalize (s, self->sampleStart, self->sampleEnd);
                            if (id == 3) layer.processDCOffset (s, self->sampleStart, self->sampleEnd);
                            if (id == 4 || id == 5)
                            {
                                self->fade (id == 4);
                                // fade has already called afterAudioEdit; only items 2 and 3 still
                                // need it below.
                                return;
                            }
                            self->afterAudioEdit();
                        });
}
