#pragma once
#include "core/events/PollTicker.h"
#include "ui/fm/FmAlgorithmCard.h"
#include "ui/fm/FmBankCard.h"
#include "ui/fm/FmControlBinder.h"
#include "ui/fm/FmLfoCard.h"
#include "ui/fm/FmOperatorCard.h"
#include "ui/fm/FmPlayCard.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/kit/SceneKey.h"
#include "ui/bricks/Laf.h"
#include "ui/bricks/Onglet.h"
#include "ui/kit/ChainEditorMaker.h"
#include "ui/kit/SamplerLayerPresetBar.h"
#include <functional>
#include <memory>

class FmEngine;

/** The FM page: the one page on which the six-operator FM engine is edited. A header (FM and FX
    tabs, the engine switch, the FM preset bar) over five cards, each its own class whose controls
    are the page's children: the bank card with its SysEx loader, the algorithm card with its
    operator map, the operator card (one operator at a time), and two cards on the right (LFO /
    pitch envelope; MPE / PLAY / OUTPUT). Every control writes the engine through FmParams::set or
    the engine's bank members; the page keeps no copy of the values apart from the operator
    clipboard. A poll at 66 ms, while the page shows, catches changes made elsewhere.
    Thread: message. */
class FmEditor : public juce::Component, private PollTicker::Client
{
public:
    /** The width the body is laid out for with its full bank column. */
    static constexpr int bodyWidth = 1332;
    /** The least width of the body: it is always laid out for at least its full width, and a
        narrower page scrolls sideways. */
    static constexpr int minimumWidth = bodyWidth;
    /** The least height of the body: the upper row's controls stand at fixed places down to
        364 below its top and the lower row's reach 380 below its top, so each row is at least 384
        high (two rows, the 56 above them, the 8 between and the 8 below). A lower page scrolls
        down. */
    static constexpr int minimumHeight = 72 + 2 * 384;

    /** `makeChainEditor` builds the FX page over the engine's chain. */
    FmEditor (FmEngine& engine, const ChainEditorMaker& makeChainEditor);
    ~FmEditor() override;

    // Refreshes (no notification, nothing written to the engine).
    void syncFromParams();
    void majEtat();
    void majPages();

    // Actions, as the controls call them.
    /** Selects operator k (0..5) as a card or the operator map does. */
    void chooseOperator (int k);
    /** Shows the FM page (true) or the FX page (false), as the top tabs do. */
    void showFx (bool fx);
    /** The preset bar's save: false (and the "FM" message with the reason) when it failed. */
    bool savePreset (const juce::String& name);
    /** The preset bar's load: false (and the "FM" message) for a file that is no FM preset. */
    bool chargerPreset (const juce::File& file);
    /** The preset bar's new: the engine's first patch, switched on. */
    void newPreset();
    /** What the preset bar names: the FM preset loaded or saved, else the voice that plays (its
        name from the bank or SysEx file, runs of spaces made one), else "— FM preset —". */
    juce::String barName() const;

    /** The current algorithm, rounded and clamped into 1..32. */
    int currentAlgorithm() const noexcept { return algorithmCard.currentAlgorithm(); }
    /** The poll's step (public for tests): returns true when it refreshed something. */
    bool tick();
    /** Whether the page is in the poll now (only while it shows). */
    bool isPolling() const { return showingPoll.isPolling(); }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    /** The next paint draws the page's cards and texts again instead of copying their picture (for tests). */
    void forgetPicture() noexcept { still.forget(); }

    std::function<void (juce::XmlElement&)> writeExtra;
    std::function<void (const juce::XmlElement&)> readExtra;
    FmEngine& engine;

private:
    std::unique_ptr<PhysiqueBriques::Laf> laf;
    FmControlBinder binder;

public:
    PhysiqueBriques::Onglet fmTab { "FM" }, fxTab { "FX" };
    juce::TextButton onButton { "ON" };
    SamplerLayerPresetBar presetBar;
    /** The FX page: the engine's chain editor, built by the frame. */
    std::unique_ptr<Page> fxEditor;
    FmBankCard bankCard;
    FmAlgorithmCard algorithmCard;
    FmOperatorCard operatorCard;
    FmLfoCard lfoCard;
    FmPlayCard playCard;
    juce::Rectangle<int> headerTextArea;

    /** Whether the FM page (not the FX page) is showing. */
    bool pageFm() const noexcept { return fmTab.getToggleState(); }
    /** The controls that stay on both pages. */
    bool isInHeader (const juce::Component* c) const noexcept;

private:
    void buildHeader();
    /** Shows barName() in the preset bar. */
    void showBarName();
    void publishProperties();
    void placeHeader (int band);
    bool frameTick() override { return tick(); }
    /** What paint draws but the frequency readout, which moves while a knob turns: kept as `still`. */
    void paintStill (juce::Graphics&);
    /** Reads into `stillKey` what paintStill draws from; true when it changed. */
    bool stillChanged();

    int lastAlgo = -1, lastVoice = -1, lastModMask = 0;
    bool lastEnabled = false;
    DevicePicture still;
    SceneKey stillKey;
    /** In the ticker while the page shows; declared last, so it leaves before the rest goes. */
    PollWhileShowing showingPoll { *this, *this, 66 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FmEditor)
};
