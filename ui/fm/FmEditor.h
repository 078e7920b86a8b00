#pragma once
#include "core/events/PollTicker.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/fm/FmBoundControls.h"
#include "ui/fm/FmCarteAlgo.h"
#include "ui/fm/FmListeBanque.h"
#include "ui/fm/FmNombre.h"
#include "ui/fm/FmVueClavier.h"
#include "ui/fm/FmVueEnveloppe.h"
#include "ui/fm/FmVueLfo.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/kit/SceneKey.h"
#include "ui/bricks/Glissiere.h"
#include "ui/bricks/Laf.h"
#include "ui/bricks/Onglet.h"
#include "ui/bricks/OngletCarte.h"
#include "ui/bricks/Fader.h"
#include "ui/bricks/VueMetre.h"
#include "ui/kit/SamplerLayerPresetBar.h"
#include <array>
#include <functional>
#include <memory>

class FmEngine;

/** The FM page: the one page on which the six-operator FM engine is edited. A header (FM and FX
    tabs, the engine switch, the FM preset bar), the bank list with its SysEx loader, the
    algorithm card with its operator map, the operator card (one operator at a time: knobs,
    switches, envelope and keyboard scaling), and two cards on the right (LFO / pitch envelope;
    MPE / PLAY / OUTPUT). Every control writes the engine through FmParams::set or the engine's
    bank members; the page keeps no copy of the values apart from the operator clipboard.
    A poll at 66 ms, while the page shows, catches changes made elsewhere. Thread: message. */
class FmEditor : public juce::Component, private PollTicker::Client
{
public:
    using Potard = FmPotard;
    using Fantome = FmFantome;
    using PageOp = FmPageOp;
    using CarteAlgo = FmCarteAlgo;
    using BoutonOnde = FmUI::BoutonOnde;

    /** The width the body is laid out for with its full bank column. */
    static constexpr int largeurCorps = 1332;
    /** The least width of the body (the bank column 110 units narrower); a narrower page
        scrolls sideways. */
    static constexpr int largeurMinimale = 1222;

    explicit FmEditor (FmEngine& engine);
    ~FmEditor() override;

    // Refreshes (no notification, nothing written to the engine).
    void syncFromParams();
    void synchroFantomes();
    void majEtat();
    void majPages();

    // Actions, as the controls call them.
    /** Selects operator k (0..5) as a card or the operator map does. */
    void choisirOperateur (int k);
    /** Shows the FM page (true) or the FX page (false), as the top tabs do. */
    void montrerFx (bool fx);
    void algoPrecedent();
    void algoSuivant();
    /** The chooser's choice: algorithm c (clamped into 1..32). */
    void choisirAlgo (int c);
    /** A bank-list click on voice i. */
    void choisirVoix (int i);
    /** Reads a SysEx bank or voice into the engine; a bad file gives the "FM" warning. */
    bool chargerBanque (const juce::File& file);
    /** The preset bar's save: false (and the "FM" message with the reason) when it failed. */
    bool sauverPreset (const juce::String& name);
    /** The preset bar's load: false (and the "FM" message) for a file that is no FM preset. */
    bool chargerPreset (const juce::File& file);
    /** The preset bar's new: the engine's first patch, switched on. */
    void nouveauPreset();
    void copierOperateur();
    void collerOperateur();
    /** Opens the .syx chooser and the algorithm chooser. */
    void ouvrirSyx();
    void ouvrirAlgos();

    /** The operators that operator op + 1 modulates in the current algorithm. */
    juce::String cibles (int op) const;
    /** The current algorithm, rounded and clamped into 1..32. */
    int algoCourant() const noexcept;
    /** The poll's step (public for tests): returns true when it refreshed something. */
    bool tick();
    /** Whether the page is in the poll now (only while it shows). */
    bool dansLePoll() const { return showingPoll.isPolling(); }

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

public:
    PhysiqueBriques::Onglet fmTab { "FM" }, fxTab { "FX" };
    juce::TextButton onButton { "ON" };
    SamplerLayerPresetBar presetBar;
    FxSlotChainEditor fxEditor;
    juce::TextButton loadSyxButton { juce::String::fromUTF8 ("LOAD .SYX\xe2\x80\xa6") };
    juce::Viewport bankScroller;
    FmUI::ListeBanque bankList;
    juce::TextButton prevAlgoButton { juce::String::fromUTF8 ("\xe2\x80\xb9") };
    juce::TextButton nextAlgoButton { juce::String::fromUTF8 ("\xe2\x80\xba") };
    juce::TextButton allAlgosButton { juce::String::fromUTF8 ("ALL 32 \xe2\x96\xbe") };
    CarteAlgo opMap;
    Potard feedbackPot, transposePot;
    juce::TextButton syncButton { "ON" };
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
    PhysiqueBriques::OngletCarte lfoTab { "LFO" }, pitchTab { "PITCH ENV" };
    std::array<BoutonOnde, 6> waveButtons;
    FmUI::VueLfo lfoView;
    Potard speedPot, delayPot, vibratoPot, tremoloPot, vibRangePot;
    juce::TextButton lfoSyncButton { "ON" };
    FmUI::VueEnveloppe pitchEnvView;
    std::array<FmUI::Nombre, 4> pitchRateNumbers, pitchLevelNumbers;
    PhysiqueBriques::OngletCarte mpeTab { "MPE" }, playTab { "PLAY" };
    PhysiqueBriques::Glissiere pressBrightSlider, pressVibSlider, slideSlider;
    FmUI::Nombre slideDestNumber;
    juce::TextButton polyButton { "POLY" }, monoButton { "MONO" }, legatoButton { "LEGATO" };
    Potard glidePot, bendPot, playTransposePot;
    PhysiqueBriques::OngletCarte outputTab { "OUTPUT" };
    std::array<juce::TextButton, 4> filterButtons;
    Potard cutoffPot, resoPot;
    Sortie::Fader levelFader;
    Sortie::VueMetre meter;
    juce::Rectangle<int> filterCaptionArea, filterNoteArea, outputCaptionArea;
    juce::Array<Potard*> potards;
    juce::Array<juce::Component*> numbers;
    juce::Array<juce::TextButton*> segments;
    bool showPitchEnv = false;
    int cardPage = 0;
    juce::Rectangle<int> headerTextArea, bankCardArea, algoCardArea, algoNumberArea, readCaptionArea, legendArea,
        opCardArea, rolePillArea, pitchCaptionArea, readoutArea, readoutNoteArea, moreCaptionArea, tremoloLabelArea,
        tremoloNoteArea, envCaptionArea, envNoteArea, levelCaptionArea, levelNoteArea, scalingCaptionArea,
        scalingNoteArea, lfoCardArea, waveCaptionArea, lfoNoteArea, pitchEnvCaptionArea, pitchEnvNoteArea,
        playCardArea, mpeCaptionArea, mpeNoteArea, voicesCaptionArea, voicesNoteArea;
    std::unique_ptr<juce::FileChooser> fileChooser;
    int lastAlgo = -1, lastVoice = -1, lastModMask = 0;
    bool lastEnabled = false;

    /** Whether the FM page (not the FX page) is showing. */
    bool pageFm() const noexcept { return fmTab.getToggleState(); }
    /** The controls that stay on both pages. */
    bool estEnTete (const juce::Component* c) const noexcept;

private:
    void potard (Potard&, const juce::String& caption, int paramIndex, const juce::String& tooltip);
    void fantome (Fantome&, int paramIndex);
    void nombre (FmUI::Nombre&, std::function<int()> index, const juce::String& tooltip);
    void glissiere (PhysiqueBriques::Glissiere&, int paramIndex, const juce::String& caption, const juce::String& suffix1,
                    const juce::String& suffix2, const juce::String& hint, const juce::String& tooltip);
    void segment (juce::TextButton&, int group, const juce::String& tooltip);
    static void colorerSegment (juce::TextButton&);
    void construireEntete();
    void construireOperateurs();
    void construireCartes();
    void majProps();
    void repeindreNombres();
    bool frameTick() override;
    static void legende (juce::Graphics&, juce::Component& control, const juce::String& title, const juce::String& text);
    /** What paint draws but the frequency readout, which moves while a knob turns: kept as `still`. */
    void paintStill (juce::Graphics&);
    /** Reads into `stillKey` what paintStill draws from; true when it changed. */
    bool stillChanged();

    DevicePicture still;
    SceneKey stillKey;
    /** In the ticker while the page shows; declared last, so it leaves before the rest goes. */
    PollWhileShowing showingPoll { *this, *this, 66 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FmEditor)
};
