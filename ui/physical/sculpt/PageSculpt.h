#pragma once
#include "core/events/PollTicker.h"
#include "engines/physical/KeySculpt.h"
#include "ui/bricks/OngletCarte.h"
#include "ui/physical/keys/BandeTouches.h"
#include "ui/kit/CurveEditor.h"
#include "ui/kit/DevicePicture.h"
#include <array>
#include <functional>
#include <memory>

class PhysiqueEngine;

/** The key-by-key sculpt page of the two piano models: one of the first 13 columns of the
    engine's per-key table drawn as a curve over the 88 keys, above a keyboard strip. A drag in
    the graph paints it with a Gaussian brush (KEY, 3 KEYS, OCTAVE; Shift follows the mouse across
    keys, Ctrl/Cmd is ten times finer), a double-click clears one key; SMOOTH, UNEVEN and RESET
    work on the whole column (RESET on a right- or Ctrl-click: the whole table); BYPASS silences
    the table to compare. The sounding keys (the engine's published counts) show every 50 ms; a
    click on the keyboard strip chooses the key (onKeyClick). Its curve's handles are the keys, in
    the graph and on the strip. Destroying the page turns BYPASS off. Thread: message. */
class PageSculpt : public CurveEditor, private PollTicker::Client
{
public:
    PageSculpt (PhysiqueEngine& engine, bool ePiano);
    ~PageSculpt() override;

    /** The key under a point: on the strip the key drawn there, elsewhere the nearest by x. */
    int pointSous (juce::Point<float> p) const override;
    /** One brush step of the current column at `key` with a normalised value. */
    void peindre (int key, float value);
    /** Chooses the edited column (0..12), as its tab does. */
    void choisirColonne (int c);
    /** X of a key's centre in the graph and the keyboard. */
    float xDe (int note) const noexcept;
    /** The zero line and half height of the graph. */
    float zeroLine() const noexcept;
    float halfHeight() const noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The key info text ("C4  0.40  (= whole piano)") of a key in the current column. */
    juce::String texteTouche (int note) const;

    PhysiqueEngine& engine;
    const bool ePiano;
    KeySculpt sculpt;
    std::function<void()> onChange;
    std::function<void (int)> onKeyClick;
    std::array<std::unique_ptr<PhysiqueBriques::OngletCarte>, KeySculpt::columns> tabs;
    juce::TextButton key { "KEY" }, threeKeys { "3 KEYS" }, octave { "OCTAVE" }, smooth { "SMOOTH" }, uneven { "UNEVEN" },
        bypass { "BYPASS" };
    PhysiqueBriques::BoutonReset reset;
    juce::Rectangle<int> infoArea, graphArea, labelArea, keyboardArea;
    int column = 0, chosenKey = -1;
    float brushWidth = 1.5f, lastDragY = 0.0f, dragValue = 0.0f;
    std::array<bool, 128> sounding {};

    /** True when the last paint drew the graph again rather than copying its kept picture. */
    bool graphRedrawn() const noexcept { return graphPicture.wasRemade(); }

private:
    /** Everything the graph's picture is drawn from: a paint draws it again only when one moved. */
    struct GraphInputs
    {
        int column = -1, chosenKey = -1;
        float alpha = 0.0f;
        std::array<bool, 128> sounding {};
        std::array<float, KeySculpt::last - KeySculpt::first + 1> cells {};
        std::array<juce::uint32, 6> colours {};
        bool operator== (const GraphInputs& o) const noexcept;
    };
    GraphInputs graphInputs (float alpha) const noexcept;
    void paintGraph (juce::Graphics&, float alpha);

    DevicePicture graphPicture;
    GraphInputs drawnGraph;

    int grab (const juce::MouseEvent&) override;
    void dragTo (const juce::MouseEvent&) override;
    void released() override { repaint(); }
    void resetAt (const juce::MouseEvent&) override;
    /** The graph's value axis: 0 on the zero line, 1 half a height above. */
    CurveAxis axis() const noexcept { return { zeroLine(), halfHeight(), 0.0f, 1.0f }; }
    bool frameTick() override;
    void changed();
    void visibilityChanged() override;
};
