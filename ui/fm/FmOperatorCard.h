#pragma once
#include "ui/bricks/OngletCarte.h"
#include "ui/fm/FmBoundControls.h"
#include "ui/fm/FmColumns.h"
#include "ui/fm/FmNombre.h"
#include "ui/fm/FmVueClavier.h"
#include "ui/fm/FmVueEnveloppe.h"
#include "ui/kit/SceneKey.h"
#include <array>
#include <functional>
#include <memory>

class FmControlBinder;
class FmEngine;

/** The FM page's operator card: one operator at a time under its six tabs, with its pitch
    (ratio or fixed, coarse, fine, detune and the frequency readout), its level and velocity, its
    tremolo, its envelope (picture, rates, levels) and its keyboard scaling, and the operator
    clipboard. Each operator has its own knobs and ghost sliders (only the chosen one's show);
    the fields follow the chosen operator. Its controls are children of the page.
    Thread: message. */
class FmOperatorCard
{
public:
    using PageOp = FmPageOp;

    explicit FmOperatorCard (FmEngine& engine);

    /** Names, binds and adds the controls to `page` (through `binder`), in the page's order.
        A tab click calls onOperatorChosen, a switch onStateChanged, a paste onPasted and an
        envelope drag onMapChanged. */
    void build (juce::Component& page, FmControlBinder& binder);
    void place (const FmColumns&);

    /** Makes operator k (clamped into 0..5) the chosen one: its tab, envelope and scaling. */
    void choisir (int k);
    /** Copies the chosen operator's 22 values; PASTE then works. */
    void copyOperator();
    /** Writes the copied values on the chosen operator; false when nothing was copied. */
    bool pasteOperator();

    /** Shows the chosen operator's knobs only (the others leave the knob ticker). */
    void showPage();
    /** Every operator's ghost sliders at the engine's values (no notification). */
    void syncGhosts();
    /** The chosen operator's switches at the engine's values; the envelope heard or shaping in algorithm `algo`. */
    void syncState (int algo);
    /** The bits (0..7) of the chosen operator's modulated envelope values. */
    int modMask() const;

    /** The card and its captions and notes for algorithm `algo` (the still part of the page). */
    void paint (juce::Graphics&, int algo);
    /** The frequency readout, which moves while a knob turns (drawn over the still part). */
    void paintReadout (juce::Graphics&);
    /** Adds what paint draws from to the page's key. */
    void addTo (SceneKey&) const;

    std::function<void (int)> onOperatorChosen;
    std::function<void()> onStateChanged, onPasted, onMapChanged;

    std::array<PhysiqueBriques::OngletCarte, 6> opCards;
    juce::TextButton copyButton { "COPY" }, pasteButton { "PASTE" }, opOnButton { "ON" };
    juce::Component ghostLayer;
    std::array<std::unique_ptr<PageOp>, 6> opPages;
    juce::TextButton ratioButton { "RATIO" }, fixedButton { "FIXED" };
    std::array<juce::TextButton, 4> amsButtons;
    FmUI::VueEnveloppe opEnvView;
    std::array<FmUI::Nombre, 4> rateNumbers, levelNumbers;
    FmUI::VueClavier keyView;
    FmUI::Nombre curveLNumber, curveRNumber, depthLNumber, depthRNumber, breakNumber;
    int selectedOp = 0;
    std::array<float, 22> clipboard {};
    bool clipboardFull = false;
    juce::Rectangle<int> opCardArea, rolePillArea, pitchCaptionArea, readoutArea, readoutNoteArea, moreCaptionArea,
        tremoloLabelArea, tremoloNoteArea, envCaptionArea, envNoteArea, levelCaptionArea, levelNoteArea, scalingCaptionArea,
        scalingNoteArea;

private:
    FmEngine& engine;

    JUCE_DECLARE_NON_COPYABLE (FmOperatorCard)
};
