#pragma once
#include "ui/bricks/Fader.h"
#include "ui/bricks/Glissiere.h"
#include "ui/bricks/OngletCarte.h"
#include "ui/bricks/VueMetre.h"
#include "ui/fm/FmBoundControls.h"
#include "ui/fm/FmColumns.h"
#include "ui/fm/FmNombre.h"
#include "ui/kit/SceneKey.h"
#include <array>
#include <functional>

class FmControlBinder;
class FmEngine;

/** The FM page's lower right-hand card, one of its three tabs at a time: MPE (pressure and slide
    rows, the slide's destination), PLAY (poly / mono / legato, glide, bend, transpose) and OUTPUT
    (filter, level fader, meter). Its controls are children of the page. Thread: message. */
class FmPlayCard
{
public:
    explicit FmPlayCard (FmEngine& engine);

    /** Names, binds and adds the controls to `page` (through `binder`), in the page's order. A tab
        click calls onPagesChanged, a filter click onStateChanged, a play mode onRepaint and a new
        slide destination onSlideChanged. */
    void build (juce::Component& page, FmControlBinder& binder);
    void place (const FmColumns&);
    /** Shows the chosen tab's controls. */
    void showPage();
    /** The rows and the fader at the engine's values (no notification). */
    void syncValues();
    /** The switches at the engine's values; the filter knobs dimmed while the filter is off. */
    void syncState();
    /** The card and its captions and notes (the still part of the page). */
    void paint (juce::Graphics&);
    /** The MPE rows' coloured discs, over the page's children. */
    void paintOverChildren (juce::Graphics&);
    /** Adds what paint draws from to the page's key. */
    void addTo (SceneKey&);

    std::function<void()> onPagesChanged, onStateChanged, onRepaint, onSlideChanged;

    PhysiqueBriques::OngletCarte mpeTab { "MPE" }, playTab { "PLAY" };
    PhysiqueBriques::Glissiere pressBrightSlider, pressVibSlider, slideSlider;
    FmUI::Nombre slideDestNumber;
    juce::TextButton polyButton { "POLY" }, monoButton { "MONO" }, legatoButton { "LEGATO" };
    FmKnob glidePot, bendPot, playTransposePot;
    PhysiqueBriques::OngletCarte outputTab { "OUTPUT" };
    std::array<juce::TextButton, 4> filterButtons;
    FmKnob cutoffPot, resoPot;
    Sortie::Fader levelFader;
    Sortie::VueMetre meter;
    /** The tab shown: 0 MPE, 1 PLAY, 2 OUTPUT. */
    int cardPage = 0;
    juce::Rectangle<int> playCardArea, mpeCaptionArea, mpeNoteArea, voicesCaptionArea, voicesNoteArea, filterCaptionArea,
        filterNoteArea, outputCaptionArea;

private:
    /** The filter type, rounded into 0..3. */
    int filtre() const;

    FmEngine& engine;

    JUCE_DECLARE_NON_COPYABLE (FmPlayCard)
};
