/*
 * Builds the EQ editor's panel around the response graph: knobs, boxes and buttons that edit
 * whichever band is selected, plus the output, scale, phase and analyser settings. A control
 * writes straight to the shared settings through atomic stores, then has the graph repainted and,
 * for most edits, the change callback run. In the other direction, majControles() copies the
 * settings back into the controls without notifying them, so a refresh never counts as an edit.
 * The panel and the graph share one selection index, so a change of selection has to be followed
 * by majControles(). A slow timer keeps the two output knobs current between refreshes.
 */
#include "ui/effects/zavav/ProEqPanneau.h"
#include "core/params/SmartNumberText.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"

namespace ProEqUI
{
namespace
{
// Used where a single value is read just for display: no other data depends on the order of that
// read.
constexpr auto relaxed = std::memory_order_relaxed;

const char* const aide = "Double-click: add band   Drag: freq / gain (Shift: fine)   Wheel: Q   Alt-click: delete   "
                         "Right-click: menu (Solo, shape, stereo...)   Right-click FREQ / GAIN / Q: LFO, envelope";
const char* const phaseHelp = "Zero Latency: no delay. Linear phase: no phase shift, at the cost of a delay (the host "
                              "compensates it). Dynamic bands stay zero-latency.";

/** SCALE: the value x 100 to the nearest whole number and " %" (1.0 reads "100 %"). */
juce::String percentText (const ParamDesc&, double v) { return juce::String (juce::roundToInt (v * 100.0)) + " %"; }

// The rows of the band and output knobs: the band's values are what the chosen band holds. They
// read with a fixed number of decimals and a blank before their unit ("1000 Hz", "-6.00 dB", "0.71").
constexpr ParamDesc freqRow = ParamDesc { "freq", "FREQ", "Hz", 1000.0, 10.0, 22000.0, true, 0.0, 1.0, "oct", 6.0 }.withText (fixedRowText<0>);
constexpr ParamDesc gainRow = ParamDesc { "gain", "GAIN", "dB", 0.0, -30.0, 30.0, true, 0.0, 1.0, "dB", 30.0 }.withText (fixedRowText<2>);
constexpr ParamDesc qRow = ParamDesc { "q", "Q", "", 1.0, 0.025, 40.0, true, 0.0, 1.0, "oct", 4.0 }.withText (fixedRowText<2>);
constexpr ParamDesc thresholdRow = ParamDesc { "seuil", "THRESH", "dB", -24.0, -60.0, 0.0 }.withText (fixedRowText<2>);
constexpr ParamDesc rangeRow = ParamDesc { "plage", "RANGE", "dB", -6.0, -30.0, 30.0 }.withText (fixedRowText<2>);
constexpr ParamDesc attackRow = ParamDesc { "attaque", "ATTACK", "ms", 10.0, 0.1, 200.0 }.withText (fixedRowText<0>);
constexpr ParamDesc releaseRow = ParamDesc { "relache", "RELEASE", "ms", 120.0, 5.0, 2000.0 }.withText (fixedRowText<0>);
constexpr ParamDesc outputRow = ParamDesc { "sortie", "OUTPUT", "dB", 0.0, -24.0, 24.0 }.withText (fixedRowText<2>);
// The stored value is a factor from 0 to 2, and percentText alone turns it into 0 % to 200 %, so
// no code that reads or writes echelle has to convert.
constexpr ParamDesc scaleRow = ParamDesc { "echelle", "SCALE", "%", 1.0, 0.0, 2.0 }.withText (percentText);

// The two shapes for which majControles() leaves the slope box enabled.
bool isCut (int forme) noexcept { return forme == ProEq::coupeBas || forme == ProEq::coupeHaut; }
} // namespace

// The graph gets selection itself, not a copy, so a band picked there is at once the band these
// controls edit. Its change callback refreshes the controls before passing the change on.
Panneau::Panneau (ProEq::Parametres& p, std::function<void()> onChange)
    : parametres (p), surChangement (std::move (onChange)),
      graphe (p, selection, [this] { majControles(); notifyChange(); })
{
    setName ("panneau");
    setLookAndFeel (&laf.get());

    // An active solo follows the selection: with band 2 soloed, picking band 5 solos band 5, and a
    // selection of -1 ends the solo. With no solo running, the selection leaves soloBande alone.
    // The solo is stored first because majControles() reads it for the SOLO button.
    graphe.surSelection = [this] (int band)
    {
        if (parametres.soloBande.load() >= 0)
            parametres.soloBande.store (band);
        majControles();
    };
    addAndMakeVisible (graphe);

    // Combo boxes.
    combo (choixForme, "choixForme");
    // Item ids are the stored index plus one, since a JUCE combo box keeps id 0 for "nothing
    // selected". Each handler subtracts the one again, and majControles() adds it back.
    for (int i = 0; i < 8; ++i)
        choixForme.addItem (ProEq::nomForme (i), i + 1);
    combo (choixPente, "choixPente");
    for (int i = 0; i < 8; ++i)
        choixPente.addItem (juce::String (ProEq::penteDb (i)) + " dB/oct", i + 1);
    combo (choixCanal, "choixCanal");
    for (int i = 0; i < 5; ++i)
        choixCanal.addItem (ProEq::nomCanal (i), i + 1);
    combo (choixZoom, "choixZoom");
    // Here the id is the decibel value itself, so the handler can hand it to the graph without a
    // table.
    for (int db : { 6, 12, 24, 36 })
        choixZoom.addItem (juce::String (juce::CharPointer_UTF8 ("\xc2\xb1")) + juce::String (db) + " dB", db);
    // Matches the graph's own starting zoomDb of 12, so no notification is needed to bring the two
    // together.
    choixZoom.setSelectedId (12, juce::dontSendNotification);
    combo (choixPhase, "choixPhase");
    choixPhase.addItemList ({ "Zero Latency", "Linear Low", "Linear Medium", "Linear High" }, 1);
    choixPhase.setTooltip (phaseHelp);

    // Makes the handler for a box that edits one integer field of a band. The band is looked up
    // when the box changes, not when the handler is built, so one box serves all bands; with no
    // band selected the choice is dropped.
    auto bandField = [this] (juce::ComboBox& c, std::atomic<int> ProEq::Bande::*field)
    {
        c.onChange = [this, &c, field]
        {
            auto* b = selectedBandPtr();
            if (b == nullptr)
                return;
            (b->*field).store (c.getSelectedId() - 1);
            // A new shape can change which controls apply, such as slope or gain, so the enabled
            // states are worked out again after the store.
            majControles();
            graphe.repaint();
            notifyChange();
        };
    };
    bandField (choixForme, &ProEq::Bande::forme);
    bandField (choixPente, &ProEq::Bande::pente);
    bandField (choixCanal, &ProEq::Bande::canal);
    choixZoom.onChange = [this]
    {
        graphe.zoomDb = (float) choixZoom.getSelectedId();
        graphe.repaint();
    };
    choixPhase.onChange = [this]
    {
        parametres.phase.store (choixPhase.getSelectedId() - 1);
        // Must follow the store, because majLatence() reads the phase back from the settings.
        majLatence();
        notifyChange();
    };

    // Knobs; FREQ, GAIN and Q are modulatable, and no macro targets.
    auto writeBand = [this] (std::atomic<float> ProEq::Bande::*field)
    {
        // Returns the writer for one float field. Like the boxes, it finds the band at the moment
        // of the edit, and a value that arrives while no band is selected is ignored.
        return [this, field] (double v)
        {
            if (auto* b = selectedBandPtr())
                (b->*field).store ((float) v);
        };
    };
    // FREQ, GAIN and Q start on the panel's own modVides sets; majControles() points them at the
    // selected band's sets as soon as a usable band exists.
    potard (potFreq, freqRow, writeBand (&ProEq::Bande::freq), 1000.0, &modVides[0]);
    potard (potGain, gainRow, writeBand (&ProEq::Bande::gain), 0.0, &modVides[1]);
    potard (potQ, qRow, writeBand (&ProEq::Bande::q), 1.0, &modVides[2]);
    for (auto* pot : { &potFreq, &potGain, &potQ })
        pot->hideMacroItems = true;
    potard (potSeuil, thresholdRow, writeBand (&ProEq::Bande::seuil));
    potard (potPlage, rangeRow, writeBand (&ProEq::Bande::plage));
    potard (potAttaque, attackRow, writeBand (&ProEq::Bande::attaque), 10.0);
    potard (potRelache, releaseRow, writeBand (&ProEq::Bande::relache), 150.0);
    potard (potSortie, outputRow, [this] (double v) { parametres.sortie.store ((float) v); });
    potard (potEchelle, scaleRow, [this] (double v) { parametres.echelle.store ((float) v); });
    potFreq.setName ("potFreq");
    potGain.setName ("potGain");
    potQ.setName ("potQ");
    potSeuil.setName ("potSeuil");
    potPlage.setName ("potPlage");
    potAttaque.setName ("potAttaque");
    potRelache.setName ("potRelache");
    potSortie.setName ("potSortie");
    potEchelle.setName ("potEchelle");

    // Buttons.
    setupButton (boutonDyn, "boutonDyn", "DYNAMIC", true);
    setupButton (boutonBypass, "boutonBypass", "BYPASS", true);
    setupButton (boutonSupprimer, "boutonSupprimer", "DELETE", false);
    setupButton (boutonAnalyseur, "boutonAnalyseur", "ANALYZER", true);
    setupButton (boutonAvant, "boutonAvant", "PRE", true);
    setupButton (boutonSolo, "boutonSolo", "SOLO", true);
    boutonSolo.setTooltip ("Listen to this band alone (what it works on)");
    // Set once here because majControles() does not touch this button.
    boutonAnalyseur.setToggleState (parametres.analyseur.load(), juce::dontSendNotification);

    // The toggle counterpart of bandField. The buttons passed in toggle on click, so the state
    // read in the handler is already the new one.
    auto bandToggle = [this] (juce::TextButton& b, std::atomic<bool> ProEq::Bande::*field)
    {
        b.onClick = [this, &b, field]
        {
            auto* band = selectedBandPtr();
            if (band == nullptr)
                return;
            (band->*field).store (b.getToggleState());
            majControles();
            graphe.repaint();
            notifyChange();
        };
    };
    bandToggle (boutonDyn, &ProEq::Bande::dyn);
    bandToggle (boutonBypass, &ProEq::Bande::bypass);
    boutonSolo.onClick = [this]
    {
        // Stores the band's index rather than a flag, so at most one band is soloed at a time;
        // switching off, or having no selection, stores -1.
        parametres.soloBande.store (boutonSolo.getToggleState() && selection >= 0 ? selection : -1);
        graphe.repaint();
    };
    boutonSupprimer.onClick = [this]
    {
        if (selection < 0)
            return;
        // Deleting the selected band also deselects it, so the controls are refreshed afterwards
        // to show "NO BAND" and go disabled.
        graphe.supprimer (selection);
        majControles();
    };
    boutonAnalyseur.onClick = [this]
    {
        parametres.analyseur.store (boutonAnalyseur.getToggleState());
        graphe.repaint();
    };
    boutonAvant.onClick = [this]
    {
        graphe.montrerAvant = boutonAvant.getToggleState();
        graphe.repaint();
    };

    // Labels.
    texteLatence.setName ("texteLatence");
    texteLatence.setFont (SynthUI::captionFont());
    texteLatence.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
    texteLatence.setJustificationType (juce::Justification::centredRight);
    titreBande.setName ("titreBande");
    titreBande.setFont (SynthUI::titleFont());
    ligneAide.setName ("ligneAide");
    ligneAide.setFont (SynthUI::captionFont());
    ligneAide.setColour (juce::Label::textColourId, SynthUI::TEXT_LO);
    ligneAide.setText (aide, juce::dontSendNotification);
    for (auto* l : { &texteLatence, &titreBande, &ligneAide })
        addAndMakeVisible (*l);

    choixPhase.setSelectedId (parametres.phase.load() + 1, juce::dontSendNotification);
    // Selects the first band in use. The loop stops once selection is no longer negative; if no
    // band is active it stays as it was and the panel opens without one.
    for (int k = 0; k < ProEq::nbBandes && selection < 0; ++k)
        if (parametres.bandes[(size_t) k].active.load())
            selection = k;

    majControles();
    // Comes after all controls exist, because setting the size runs resized(), which places them
    // and looks up the knob labels made by potard().
    setSize (980, 600);
    startTimer (100);
}

Panneau::~Panneau()
{
    // Solo is a listening aid of this panel: without this reset the settings would keep it on
    // after the button to end it has gone.
    parametres.soloBande.store (-1);
    stopTimer();
    // A component must let go of its look-and-feel before that object is destroyed.
    setLookAndFeel (nullptr);
}

// Returns null for -1 or any index outside the band array. It does not check whether the band is
// active; majControles() tests that separately.
ProEq::Bande* Panneau::selectedBandPtr() noexcept
{
    return selection >= 0 && selection < ProEq::nbBandes ? &parametres.bandes[(size_t) selection] : nullptr;
}

void Panneau::combo (juce::ComboBox& c, const char* nom)
{
    c.setName (nom);
    c.setColour (juce::ComboBox::backgroundColourId, SynthUI::INSET);
    c.setColour (juce::ComboBox::outlineColourId, SynthUI::BORDER);
    c.setColour (juce::ComboBox::textColourId, SynthUI::TEXT_HI);
    c.setColour (juce::ComboBox::arrowColourId, SynthUI::ACCENT);
    addAndMakeVisible (c);
}

// With bascule true a click flips the button's state before onClick runs; with false, as for
// DELETE, the button acts as a plain trigger.
void Panneau::setupButton (juce::TextButton& b, const char* nom, const char* texte, bool bascule)
{
    b.setName (nom);
    b.setButtonText (texte);
    b.setClickingTogglesState (bascule);
    b.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    b.setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
    b.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    b.setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
    addAndMakeVisible (b);
}

// Binds a knob to its row and writer and creates its caption. A midPoint of 0 means none is set,
// which is why GAIN can pass 0.0. The writer is moved into the options, so it must not be used
// afterwards.
void Panneau::potard (juce::Slider& pot, const ParamDesc& row, std::function<void (double)> ecrire, double midPoint,
                      ModAmounts* amounts)
{
    pot.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    pot.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, 16);
    KnobOptions options;
    if (midPoint != 0.0)
        options.midPoint = midPoint;
    options.onValue = [ecrire = std::move (ecrire)] (double v) { ecrire (v); return true; };
    // The binding's getter reports the row's default, not the band's value; the real values are
    // put in by majControles() and the timer.
    const double shown = row.defaultValue;
    const ParamRef ref { row, [shown] { return (float) shown; }, {}, amounts };
    auto repaintGraph = [this] { graphe.repaint(); notifyChange(); };
    // The modulation binding needs both a ModulatableSlider and a set of amounts; a knob lacking
    // either gets the plain slider binding.
    if (auto* knob = dynamic_cast<ModulatableSlider*> (&pot); knob != nullptr && amounts != nullptr)
        bindKnob (*knob, ref, {}, repaintGraph, std::move (options));
    else
        bindSlider (pot, ref, repaintGraph, std::move (options));
    addAndMakeVisible (pot);

    auto* etiquette = etiquettes.add (new juce::Label());
    etiquette->setName (juce::String ("etiquette") + row.label);
    etiquette->setText (row.label, juce::dontSendNotification);
    etiquette->setJustificationType (juce::Justification::centred);
    etiquette->setFont (SynthUI::captionFont());
    etiquette->setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
    addAndMakeVisible (etiquette);
    // Keyed by the slider's address so that placer() can find the caption; a knob laid out without
    // passing through potard() would simply have none.
    etiquetteDe[&pot] = etiquette;
}

// The caption takes up to 14 px from the top and the knob the rest, less 4 px on each side: a zone
// of 112 x 85 gives a knob of 104 x 71. In a zone under 14 px high the caption takes everything
// and the knob's height is 0.
void Panneau::placer (juce::Slider& pot, juce::Rectangle<int> zone)
{
    if (auto it = etiquetteDe.find (&pot); it != etiquetteDe.end())
        it->second->setBounds (zone.removeFromTop (juce::jmin (zone.getHeight(), 14)));
    pot.setBounds (zone.reduced (4, 0));
}

void Panneau::selectBand (int band)
{
    // Has to be set before the callback, which refreshes the controls from this index.
    selection = band;
    if (graphe.surSelection)
        graphe.surSelection (band);
    graphe.repaint();
}

void Panneau::majControles()
{
    auto* b = selectedBandPtr();
    // A selected index alone is not enough: a band that is out of use is treated like no
    // selection.
    const bool usable = b != nullptr && b->active.load();

    // Sets the general state first; the branch for a usable band then switches off what its shape
    // or mode does not need, so the order matters.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &choixForme, &choixPente, &choixCanal, &potFreq, &potGain, &potQ, &potSeuil, &potPlage, &potAttaque,
             &potRelache, &boutonDyn, &boutonBypass, &boutonSolo, &boutonSupprimer })
        c->setEnabled (usable);

    // These pointers lead into the selected band, so they must be renewed on every change of
    // selection; otherwise a modulation edit would land on the previous band. Without a usable
    // band they go back to modVides and are never null.
    potFreq.boundTarget.amounts = usable ? &b->modFreq : &modVides[0];
    potGain.boundTarget.amounts = usable ? &b->modGain : &modVides[1];
    potQ.boundTarget.amounts = usable ? &b->modQ : &modVides[2];
    potFreq.repaint();
    potGain.repaint();
    potQ.repaint();

    if (usable)
    {
        titreBande.setText ("BAND " + juce::String (selection + 1), juce::dontSendNotification);
        // The modulo wraps the eight colours: index 8, shown as "BAND 9", gets the colour of "BAND
        // 1".
        titreBande.setColour (juce::Label::textColourId, couleurBande[(size_t) selection % 8]);

        const int forme = b->forme.load();
        // From here on, dontSendNotification keeps the refresh from running the edit handlers,
        // which would write the values back and call this method again.
        choixForme.setSelectedId (forme + 1, juce::dontSendNotification);
        choixPente.setSelectedId (b->pente.load() + 1, juce::dontSendNotification);
        choixCanal.setSelectedId (b->canal.load() + 1, juce::dontSendNotification);
        potFreq.setValue (b->freq.load(), juce::dontSendNotification);
        potGain.setValue (b->gain.load(), juce::dontSendNotification);
        potQ.setValue (b->q.load(), juce::dontSendNotification);
        boutonDyn.setToggleState (b->dyn.load(), juce::dontSendNotification);
        boutonSolo.setToggleState (parametres.soloBande.load() == selection, juce::dontSendNotification);
        boutonBypass.setToggleState (b->bypass.load(), juce::dontSendNotification);
        potSeuil.setValue (b->seuil.load(), juce::dontSendNotification);
        potPlage.setValue (b->plage.load(), juce::dontSendNotification);
        potAttaque.setValue (b->attaque.load(), juce::dontSendNotification);
        potRelache.setValue (b->relache.load(), juce::dontSendNotification);

        const bool carriesGain = ProEq::porteGain (forme);
        // The dynamic knobs need both a shape that carries gain and DYNAMIC switched on. The dyn
        // flag is kept when the shape carries no gain, so returning to a gain shape brings the
        // dynamic setting back.
        const bool dynamic = carriesGain && b->dyn.load();
        choixPente.setEnabled (isCut (forme));
        potGain.setEnabled (carriesGain);
        boutonDyn.setEnabled (carriesGain);
        for (auto* pot : { &potSeuil, &potPlage, &potAttaque, &potRelache })
            pot->setEnabled (dynamic);
    }
    else
    {
        titreBande.setText ("NO BAND", juce::dontSendNotification);
        titreBande.setColour (juce::Label::textColourId, SynthUI::TEXT_LO);
    }

    potSortie.setValue (parametres.sortie.load(), juce::dontSendNotification);
    potEchelle.setValue (parametres.echelle.load(), juce::dontSendNotification);
    choixPhase.setSelectedId (parametres.phase.load() + 1, juce::dontSendNotification);
    majLatence();
}

void Panneau::majLatence()
{
    const int phase = parametres.phase.load();
    juce::String texte ("0 ms");
    if (phase >= 1 && phase <= 3)
    {
        // Each step of phase doubles the delay: at 48000 Hz, phases 1, 2 and 3 read 21.3, 42.7 and
        // 85.3 ms. The lower bound of 1.0 prevents a division by zero when the rate is 0. Any
        // phase outside 1 to 3 keeps "0 ms".
        const double ms = (double) (1024000 << (phase - 1)) / juce::jmax (parametres.fsMoteur.load (relaxed), 1.0);
        texte = juce::String (ms, 1) + " ms";
    }
    texteLatence.setText (texte, juce::dontSendNotification);
}

void Panneau::timerCallback()
{
    // Follows changes made to the setting elsewhere, but not while the knob is held, so that the
    // timer does not pull it from under the mouse.
    if (! potSortie.isMouseButtonDown())
        potSortie.setValue (parametres.sortie.load (relaxed), juce::dontSendNotification);
    if (! potEchelle.isMouseButtonDown())
        potEchelle.setValue (parametres.echelle.load (relaxed), juce::dontSendNotification);
}

void Panneau::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::PAGE);
    const int w = getWidth(), h = getHeight();
    // The same height limits and offsets are used in resized(); change them together or the
    // controls will leave their cards. At 980 x 600 the cards span x 8 to 724 and 732 to 972, both
    // from y 430 to 594.
    const int bandH = juce::jmin (h, 176), inner = juce::jmax (w - 16, 0), carte = juce::jmax (bandH - 12, 0);
    SynthUI::drawCard (g, { 8, h - bandH + 6, juce::jmax (inner - 248, 0), carte }, "BAND", 22, {});
    SynthUI::drawCard (g, { inner - 232, h - bandH + 6, 240, carte }, "ZAV AV", 22, {});
}

void Panneau::resized()
{
    // The bottom strip takes up to 176 px, then the help line, and the graph gets what is left: at
    // 980 x 600 it is 964 x 390. The jmin and jmax calls keep sizes from going negative in a small
    // window.
    const int w = getWidth(), h = getHeight();
    const int bandH = juce::jmin (h, 176), i = juce::jmax (w - 16, 0), c = juce::jmax (bandH - 12, 0);
    const int t = h - bandH;
    const int helpH = juce::jmin (t, 18);

    ligneAide.setBounds (10, t - helpH, juce::jmax (w - 20, 0), helpH);
    graphe.setBounds (8, 8, i, juce::jmax (t - helpH - 16, 0));

    // The band card.
    const int b1 = juce::jmax (w - 16, 264) - 264;
    const int headerH = juce::jmin (c, 24);
    const int r = juce::jmin (c - headerH, 26);
    const int y1 = t + 6 + headerH;
    const int cardBottom = t + 6 + c;
    juce::Rectangle<int> rangee (16, y1, b1, r);
    titreBande.setBounds (rangee.removeFromLeft (90));
    // Cuts each control from the left of what remains of the row, so the order of the calls is the
    // order on screen.
    auto caser = [&rangee] (juce::Component& comp, int largeur) { comp.setBounds (rangee.removeFromLeft (largeur).reduced (2, 1)); };
    caser (choixForme, 120);
    caser (choixPente, 110);
    caser (choixCanal, 100);
    caser (boutonBypass, 80);
    caser (boutonDyn, 90);
    caser (boutonSolo, 64);
    boutonSupprimer.setBounds (rangee.removeFromRight (74).reduced (2, 1));

    juce::Rectangle<int> potards (16, y1 + r, b1, juce::jmax (cardBottom - (y1 + r), 0));
    potards.removeFromTop (juce::jmin (potards.getHeight(), 4));
    // The width comes from b1, not from the shrinking rectangle, so all seven knobs are equal: 100
    // px each at b1 = 700.
    for (auto* pot : std::initializer_list<juce::Slider*> { &potFreq, &potGain, &potQ, &potSeuil, &potPlage, &potAttaque, &potRelache })
        placer (*pot, potards.removeFromLeft (b1 / 7));

    // The ZAV AV card.
    const int rowY = y1 + 1, rowH = juce::jmax (r - 2, 0);
    choixZoom.setBounds (i - 222, rowY, 76, rowH);
    boutonAnalyseur.setBounds (i - 142, rowY, 80, rowH);
    boutonAvant.setBounds (i - 58, rowY, 42, rowH);
    int y = y1 + r;
    // Reads y at each call, so it gives the height left in the card as y moves down; limiting
    // every step by it keeps the rows inside the card.
    auto remaining = [&] { return juce::jmax (cardBottom - y, 0); };
    y += juce::jmin (remaining(), 3);
    const int hPhase = juce::jmin (remaining(), 24);
    choixPhase.setBounds (juce::Rectangle<int> (i - 222, y, 126, hPhase).reduced (0, 1));
    texteLatence.setBounds (juce::Rectangle<int> (i - 92, y, 90, hPhase).reduced (0, 1));
    y += hPhase;
    y += juce::jmin (remaining(), 2);
    placer (potSortie, { i - 224, y, 112, remaining() });
    placer (potEchelle, { i - 112, y, 112, remaining() });
}
} // namespace ProEqUI
