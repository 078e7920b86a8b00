#pragma once
#include "core/events/PollTicker.h"
#include "core/modulation/ModAmounts.h"
#include "ui/kit/CurveEditor.h"
#include <functional>

/** Shows and edits the 128-entry key-follow curve of one ModAmounts: drag to draw (the keys
    between two mouse events get the straight line between them), double-click for the default
    line 127 - key, right-click (or Ctrl+click) for five preset curves. Its handles are the keys:
    the hovered one is the key under the mouse. A 66 ms timer repaints it, so that a line follows
    the key being played. Each entry is written with its own atomic store. Thread: message. */
class KeyCurveEditor : public CurveEditor, public juce::SettableTooltipClient, private PollTicker::Client
{
public:
    explicit KeyCurveEditor (ModAmounts* amounts = nullptr);
    ~KeyCurveEditor() override;

    std::function<void()> onChange;
    juce::Colour curveColour { 0xFFC084FC };
    ModAmounts* amounts = nullptr;
    int lastKey = -1;
    int lastValue = 0;

    /** The drawing step at a position (component coordinates). */
    void dessiner (juce::Point<float>);
    /** Shows the preset menu. */
    void menu();
    /** The preset menu's items, and what choosing one does (1-5). */
    static juce::PopupMenu menuPresets();
    void applyPreset (int id);

    /** Geometry: key under an x position, value under a y position. */
    int keyAt (float x) const noexcept;
    int valueAt (float y) const noexcept;
    /** The note name of a key, middle C (60) being "C4". */
    static juce::String noteName (int key);

    /** The key under a position: every position has one. */
    int pointSous (juce::Point<float> position) const override { return keyAt (position.x); }
    void paint (juce::Graphics&) override;
    /** Repaints when the live velocity or key it marks has moved. */
    bool frameTick() override;

private:
    int grab (const juce::MouseEvent&) override;
    void dragTo (const juce::MouseEvent&) override;
    void released() override { lastKey = -1; }
    void resetAt (const juce::MouseEvent&) override;
    /** The value axis of the plot (0 at the bottom, 127 at the top). */
    CurveAxis axis() const noexcept { return { 4.0f + plotHeight(), plotHeight(), 0.0f, 127.0f }; }

    float shownVelocity = -1.0f, shownKey = -1.0f;
    float largeur() const noexcept { return (float) juce::jmax (0, getWidth() - 4); }
    float stripHeight() const noexcept { return (float) juce::jmax (0, juce::jmax (0, getHeight() - 4) - 14); }
    float plotHeight() const noexcept { return juce::jmax (0.0f, stripHeight() - 4.0f); }
    static bool isPopupGesture (const juce::MouseEvent& e) { return e.mods.isPopupMenu() || e.mods.isCtrlDown(); }
    void notifyChanged();
};
