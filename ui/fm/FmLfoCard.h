#pragma once
#include "ui/bricks/OngletCarte.h"
#include "ui/fm/FmBoundControls.h"
#include "ui/fm/FmColumns.h"
#include "ui/fm/FmNombre.h"
#include "ui/fm/FmVueEnveloppe.h"
#include "ui/fm/FmVueLfo.h"
#include "ui/kit/SceneKey.h"
#include <array>
#include <functional>

class FmControlBinder;
class FmEngine;

/** The FM page's upper right-hand card: the LFO (wave, picture, speed, delay, depths, key sync)
    or the pitch envelope (picture, rates and levels), one at a time under their two tabs. Its
    controls are children of the page. Thread: message. */
class FmLfoCard
{
public:
    explicit FmLfoCard (FmEngine& engine);

    /** Names, binds and adds the controls to `page` (through `binder`), in the page's order.
        A tab click calls onPagesChanged, a key sync click onStateChanged. */
    void build (juce::Component& page, FmControlBinder& binder);
    void place (const FmColumns&);
    /** Shows the LFO's or the pitch envelope's controls. */
    void showPage();
    /** The switches at the engine's values. */
    void syncState();
    /** The card and its captions and notes (the still part of the page). */
    void paint (juce::Graphics&);
    /** Adds what paint draws from to the page's key. */
    void addTo (SceneKey&) const;

    std::function<void()> onPagesChanged, onStateChanged;

    PhysiqueBriques::OngletCarte lfoTab { "LFO" }, pitchTab { "PITCH ENV" };
    std::array<FmUI::BoutonOnde, 6> waveButtons;
    FmUI::VueLfo lfoView;
    FmKnob speedPot, delayPot, vibratoPot, tremoloPot, vibRangePot;
    juce::TextButton lfoSyncButton { "ON" };
    FmUI::VueEnveloppe pitchEnvView;
    std::array<FmUI::Nombre, 4> pitchRateNumbers, pitchLevelNumbers;
    bool showPitchEnv = false;
    juce::Rectangle<int> lfoCardArea, waveCaptionArea, lfoNoteArea, pitchEnvCaptionArea, pitchEnvNoteArea;

private:
    FmEngine& engine;

    JUCE_DECLARE_NON_COPYABLE (FmLfoCard)
};
