#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/modulation/ModAmounts.h"
#include "effects/proeq/ProEqParametres.h"
#include "ui/effects/zavav/ProEqGraphe.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/style/SynthLAF.h"
#include <array>
#include <functional>
#include <map>

namespace ProEqUI
{
/** The Zav AV editor panel (980 x 600): the response graph across the top, the card "BAND" that
    edits the band selected in the graph (shape, slope, channel, bypass, dynamic, solo, delete and
    seven knobs, FREQ, GAIN and Q with the band's modulation targets) and the card "ZAV AV" for the
    whole EQ (graph range, analyser, pre-EQ view, phase mode with its latency, OUTPUT and SCALE).
    Every control writes straight into the settings' atomics and then calls the opener's callback.
    Closing the panel ends any band solo. Thread: message. */
class Panneau : public juce::Component, private juce::Timer
{
public:
    Panneau (ProEq::Parametres& parametres, std::function<void()> surChangement);
    ~Panneau() override;

    /** Binds one knob to its row with its caption (the row's label), the row's default shown until
        a band is chosen; every value change runs ecrire, repaints the graph and calls the
        opener's callback. `midPoint` other than 0 is the value at half travel. FREQ, GAIN and Q
        get their modulation target from the row, on the record `amounts`. */
    void potard (juce::Slider& pot, const ParamDesc& row, std::function<void (double)> ecrire, double midPoint = 0.0,
                 ModAmounts* amounts = nullptr);
    /** Lays out one knob with its caption on top. */
    void placer (juce::Slider& pot, juce::Rectangle<int> zone);
    /** Brings every control in line with the selection and the settings. */
    void majControles();
    /** Rewrites the latency readout from the phase mode and the engine's rate. */
    void majLatence();
    /** Selects a band as a click in the graph does (the solo follows). */
    void selectBand (int band);

    void paint (juce::Graphics&) override;
    void resized() override;
    /** The 100 ms poll of OUTPUT and SCALE (skipped for a knob held down). */
    void timerCallback() override;

    int selectedBand() const noexcept { return selection; }

private:
    juce::SharedResourcePointer<SynthLAF> laf;

public:
    ProEq::Parametres& parametres;
    std::function<void()> surChangement;
    int selection = -1;
    Graphe graphe;
    juce::ComboBox choixForme, choixPente, choixCanal, choixZoom;
    std::array<ModAmounts, 3> modVides;
    ModulatableSlider potFreq, potGain, potQ;
    juce::Slider potSeuil, potPlage, potAttaque, potRelache, potSortie, potEchelle;
    juce::OwnedArray<juce::Label> etiquettes;
    std::map<juce::Slider*, juce::Label*> etiquetteDe;
    juce::TextButton boutonDyn, boutonBypass, boutonSupprimer, boutonAnalyseur, boutonAvant, boutonSolo;
    juce::ComboBox choixPhase;
    juce::Label titreBande, ligneAide, texteLatence;

private:
    void notifyChange() { if (surChangement) surChangement(); }
    void setupButton (juce::TextButton&, const char* nom, const char* texte, bool bascule);
    void combo (juce::ComboBox&, const char* nom);
    ProEq::Bande* selectedBandPtr() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panneau)
};
} // namespace ProEqUI
