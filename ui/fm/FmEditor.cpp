/*
 * Wires the FM page together: it builds the header, links the five cards and the binder through
 * callbacks, lays them out, paints the page and moves presets in and out of the engine. A control
 * writes the engine, then a callback picks a refresh: syncFromParams after a wholesale change such
 * as a preset load, majEtat when a state changed, majPages when another page of a card comes up.
 * The lit header tab is the one record of whether the FM or the FX page shows, and layout and
 * painting ask pageFm() for it. tick() compares a few engine values with the last ones seen and
 * refreshes on a difference.
 */
#include "ui/fm/FmEditor.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmPreset.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/fm/FmCardText.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

// The engine is kept by reference, so it must outlive the page. The callbacks are set before the
// cards build their controls, and the first sync comes once all the children exist.
FmEditor::FmEditor (FmEngine& e, const ChainEditorMaker& makeChainEditor)
    : engine (e),
      laf (std::make_unique<PhysiqueBriques::Laf>()),
      binder (*this, e),
      fxEditor (makeChainEditor (e.fx)),
      bankCard (e), algorithmCard (e), operatorCard (e), lfoCard (e), playCard (e)
{
    setName ("fmPage");
    getProperties().set ("macroPrefixe", "fm_");
    fxEditor->getPageComponent().getProperties().set ("macroPrefixe", "fm_fx_");
    setLookAndFeel (laf.get());

    // What a change repaints besides its own control.
    auto& map = algorithmCard.opMap;
    auto& op = operatorCard;
    // map and op are local references, yet capturing them by reference binds the members they
    // name, so these callbacks stay valid after the constructor returns.
    binder.knobMoved = [this, &map, &op] { map.repaint(); repaint (op.opCardArea); };
    binder.rowMoved = binder.knobMoved;
    binder.ghostMoved = [this, &map, &op] { binder.repaintNumbers(); op.opEnvView.repaint(); map.repaint(); };
    binder.numberChanged = [this, &map, &op]
    {
        op.syncGhosts();
        op.opEnvView.repaint();
        lfoCard.pitchEnvView.repaint();
        op.keyView.repaint();
        map.repaint();
    };
    map.owner = this;
    algorithmCard.onStateChanged = [this] { majEtat(); };
    // A change from the bank card can replace the whole voice, so it takes the full sync rather
    // than majEtat.
    bankCard.onChanged = [this] { syncFromParams(); };
    op.onOperatorChosen = [this] (int k) { chooseOperator (k); };
    op.onStateChanged = [this] { majEtat(); };
    op.onPasted = [this] { syncFromParams(); };
    op.onMapChanged = [&map] { map.repaint(); };
    lfoCard.onPagesChanged = [this] { majPages(); };
    lfoCard.onStateChanged = [this] { majEtat(); };
    playCard.onPagesChanged = [this] { majPages(); };
    playCard.onStateChanged = [this] { majEtat(); };
    playCard.onRepaint = [this] { repaint(); };
    playCard.onSlideChanged = [&map] { map.repaint(); };

    // The children in the page's order: header, FX page, then the cards left to right.
    buildHeader();
    addChildComponent (fxEditor->getPageComponent());
    bankCard.build (*this);
    algorithmCard.build (*this, binder);
    operatorCard.build (*this, binder);
    lfoCard.build (*this, binder);
    playCard.build (*this, binder);

    // Must come before majPages, which returns at once unless fmTab is lit. Without a
    // notification, showFx does not run here.
    fmTab.setToggleState (true, juce::dontSendNotification);
    fxEditor->getPageComponent().setVisible (false);
    majPages();
    syncFromParams();
    majPages();
}

// The body runs before the members are destroyed, so the page lets go of laf while it still
// exists; JUCE asserts when a LookAndFeel is deleted while in use.
FmEditor::~FmEditor() { setLookAndFeel (nullptr); }

// Compares addresses, not names. A control added to the header must be listed here too, or showFx
// hides it with the FM cards.
bool FmEditor::isInHeader (const juce::Component* c) const noexcept
{
    return c == &fmTab || c == &fxTab || c == &onButton || c == &presetBar;
}

// JUCE also calls this from inside setLookAndFeel, so it runs in the constructor before any
// control is built, and again in the destructor. It may touch only members that need no building,
// as binder and still do here.
void FmEditor::lookAndFeelChanged()
{
    // A new style: the segmented buttons take its palette, the kept page its look.
    binder.recolourSegments();
    still.forget();
}

void FmEditor::buildHeader()
{
    // The editor's own tab row already has an "fmTab" and an "fxTab".
    fmTab.setName ("fmPageTab");
    fxTab.setName ("fxPageTab");
    for (auto* t : { &fmTab, &fxTab })
    {
        // Radio groups work among the children of one parent, so each group on this page needs an
        // id of its own.
        t->setRadioGroupId (4801);
        t->setClickingTogglesState (true);
        addAndMakeVisible (*t);
    }
    // Lighting one tab switches the other off, which can fire that one's onClick as well; the
    // toggle test lets only the newly lit tab act.
    fmTab.onClick = [this] { if (fmTab.getToggleState()) showFx (false); };
    fxTab.onClick = [this] { if (fxTab.getToggleState()) showFx (true); };

    onButton.setName ("onButton");
    PhysiqueBriques::styleOn (onButton);
    onButton.setTooltip ("Turn FM on: it plays every note, together with SAMPLER, SYNTH and PHYSICAL");
    onButton.onClick = [this]
    {
        // The repaint is enough for the header text, because the switch is part of stillKey. The
        // next tick sees that the value differs from lastEnabled and does the full majEtat.
        engine.params.set (FmIdx::enabled, onButton.getToggleState() ? 1.0f : 0.0f);
        repaint();
    };
    addAndMakeVisible (onButton);

    presetBar.setName ("presetBar");
    presetBar.pattern = "*.xml";
    presetBar.emptyText = juce::String::fromUTF8 ("\xe2\x80\x94 FM preset \xe2\x80\x94");
    presetBar.menuTitle = "FM PRESETS";
    presetBar.saveTitle = "Save FM preset";
    presetBar.newName = "New FM";
    presetBar.setLibraryFolder (FmPreset::dossierParDefaut());
    presetBar.nameButton.getProperties().set ("morlixSelector", "PRESET");
    presetBar.nameButton.setTooltip ("Load a saved FM preset");
    presetBar.prevButton.setTooltip ("Previous FM preset");
    presetBar.nextButton.setTooltip ("Next FM preset");
    presetBar.saveButton.setTooltip ("Save the whole FM tab (the voice, its bank, MPE, PLAY, modulations and FX) as one preset");
    presetBar.onSave = [this] (const juce::String& name) { savePreset (name); };
    presetBar.onLoad = [this] (const juce::File& f) { chargerPreset (f); };
    presetBar.onNew = [this] { newPreset(); };
    addAndMakeVisible (presetBar);
}

//==============================================================================
void FmEditor::placeHeader (int band)
{
    // Slots taken from the left of the strip, each control centred in its slot.
    int left = 8;
    // Both ends keep a margin of 8; a width below 16 leaves an empty strip instead of a negative
    // one.
    const int right = 8 + std::max (getWidth() - 16, 0);
    // A slot is cut to what is left of the strip, while its control keeps its size and stays
    // centred on the slot. A null control makes a plain gap.
    const auto slot = [&] (juce::Component* c, int want, int w, int h)
    {
        const int s = std::min (want, std::max (right - left, 0));
        if (c != nullptr)
            c->setBounds (left + (s - w) / 2, (band - h) / 2, w, h);
        left += s;
    };
    slot (&fmTab, 60, 60, 26);
    slot (nullptr, 4, 0, 0);
    slot (&fxTab, 52, 52, 26);
    slot (nullptr, 14, 0, 0);
    slot (&onButton, 52, 52, 26);
    slot (nullptr, 14, 0, 0);
    const int rest = std::max (right - left, 0);
    // The bar takes half of what is left, from 220 at a rest of 440 up to 380 at 760. On a page
    // 1332 wide, left is 204 here and rest is 1120, so the bar gets 380 and the text area runs
    // from 598 to 1324.
    const int P = rest >= 440 ? std::min (rest / 2, 380) : 220;
    slot (&presetBar, P, P, 32);
    slot (nullptr, 14, 0, 0);
    headerTextArea = { left, 0, std::max (right - left, 0), band };
}

void FmEditor::resized()
{
    FmColumns k;
    k.W = getWidth();
    k.H = getHeight();
    // Narrower than the body, the bank column gives up to 110 units (the columns right of it move
    // left by as much and keep their widths); narrower still, the page scrolls sideways.
    k.d = juce::jlimit (0, bodyWidth - minimumWidth, bodyWidth - k.W);
    // bodyWidth and minimumWidth are both 1332, so the limits above hold d at 0 and c comes out at
    // 316. A page 1000 wide gets a Wc of 1332; one 1600 wide gets a Wc of 1600 and a Q of 1468.
    k.Wc = std::max (k.W, minimumWidth);
    k.Q = std::min (k.Wc, 1468);
    k.c = 316 - k.d;   // the left edge of the middle column
    // The 72 is the 56 above the rows, the 8 between them and the 8 below. At the minimum height
    // of 840 each row gets (840 - 72) / 2 = 384.
    k.I = (k.H - 72) / 2;

    placeHeader (juce::jlimit (0, 48, k.H));
    fxEditor->getPageComponent().setBounds (8, 56, std::max (k.W - 16, 0), std::max (k.H - 64, 0));
    bankCard.place (k);
    algorithmCard.place (k);
    operatorCard.place (k);
    lfoCard.place (k);
    playCard.place (k);
}

//==============================================================================
void FmEditor::paint (juce::Graphics& g)
{
    // The cards, captions and notes are kept as one picture; the readout is drawn over it (nothing
    // else lies there), so turning a pitch knob does not draw the whole page again.
    still.draw (g, getLocalBounds(), stillChanged(), [this] (juce::Graphics& pg) { paintStill (pg); });
    // The readout belongs to the operator card, so it must not appear over the FX page.
    if (pageFm())
        operatorCard.paintReadout (g);
}

// Whatever paintStill or a card's paint starts to draw from must be added to the key as well, or
// the kept picture goes on showing the old value.
bool FmEditor::stillChanged()
{
    auto& k = stillKey;
    k.begin();
    // The switch enters as the same test paintStill makes, so the key changes only when the drawn
    // text does.
    k.add (getWidth()).add (getHeight()).add ((int) pageFm()).add ((int) (engine.params.get (FmIdx::enabled) <= 0.5f))
        .addEditorPalette().add (headerTextArea);
    bankCard.addTo (k);
    algorithmCard.addTo (k);
    operatorCard.addTo (k);
    lfoCard.addTo (k);
    playCard.addTo (k);
    return k.changed();
}

void FmEditor::paintStill (juce::Graphics& g)
{
    const int W = getWidth();
    const int band = juce::jlimit (0, 48, getHeight());
    g.fillAll (SynthUI::PAGE);
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, W, band);
    // At height 0 the band is 0 and its border line would fall at -1.
    if (band > 0)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (0, band - 1, W, 1);
    }
    const auto b105 = PhysiqueUI::police (10.5f, true);
    if (engine.params.get (FmIdx::enabled) <= 0.5f)
        FmUI::drawRuns (g, { { juce::String::fromUTF8 ("OFF \xe2\x80\x94 press ON to hear FM."), b105, SynthUI::ACCENT } },
                        headerTextArea, 0.0f, juce::Justification::centredRight);
    else
        FmUI::drawRuns (g, { { "Click an operator in the map to edit it. ", b105, SynthUI::TEXT_LO },
                             { "Amber = you hear it. ", b105, SynthUI::TEXT_HI },
                             { "Grey = it shapes the tone of the one below.", b105, SynthUI::TEXT_LO } },
                        headerTextArea, 0.0f, juce::Justification::centredRight);
    // The background and the header are drawn for both pages, the cards for the FM page alone.
    if (! pageFm())
        return;
    bankCard.paint (g);
    algorithmCard.paint (g);
    operatorCard.paint (g, currentAlgorithm());
    lfoCard.paint (g);
    playCard.paint (g);
}

void FmEditor::paintOverChildren (juce::Graphics& g)
{
    // Drawn outside the kept picture, on every paint, since it has to lie on top of the child
    // controls.
    if (pageFm())
        playCard.paintOverChildren (g);
}

//==============================================================================
void FmEditor::syncFromParams()
{
    // Reads everything back from the engine after many values changed at once. It ends in majEtat,
    // so callers need not add that.
    binder.syncKnobs();
    operatorCard.syncGhosts();
    playCard.syncValues();
    // Without dontSendNotification the button's onClick would write the value just read back into
    // the engine.
    onButton.setToggleState (engine.params.get (FmIdx::enabled) > 0.5f, juce::dontSendNotification);
    presetBar.refresh();
    showBarName();
    fxEditor->refreshFromState();
    bankCard.fitList();
    majEtat();
}

void FmEditor::majEtat()
{
    algorithmCard.syncState();
    lfoCard.syncState();
    operatorCard.syncState (currentAlgorithm());
    playCard.syncState();
    binder.repaintNumbers();
    // The views have different types; the casts give the braced list the single element type a
    // range-for needs.
    for (auto* c : { static_cast<juce::Component*> (&operatorCard.opEnvView), static_cast<juce::Component*> (&lfoCard.pitchEnvView),
                     static_cast<juce::Component*> (&operatorCard.keyView), static_cast<juce::Component*> (&lfoCard.lfoView),
                     static_cast<juce::Component*> (&algorithmCard.opMap), static_cast<juce::Component*> (&bankCard.bankList) })
        c->repaint();
    publishProperties();
    repaint();
}

void FmEditor::publishProperties()
{
    auto& props = getProperties();
    props.set ("algo", currentAlgorithm());
    // Published counting from 1, while the engine counts from 0: voixChoisie 4 gives "voice" 5.
    props.set ("voice", engine.voixChoisie + 1);
    props.set ("voiceName", engine.nomVoixChoisie);
    props.set ("bankName", engine.banque.nom);
    props.set ("presetName", engine.nomPreset);
    bankCard.publishVoices();
}

void FmEditor::majPages()
{
    // Nothing is done while the FX page shows. showFx (false) calls this again, so a page picked
    // in the meantime is taken up on the return.
    if (! pageFm())
        return;
    operatorCard.showPage();
    lfoCard.showPage();
    playCard.showPage();
    repaint();
}

//==============================================================================
void FmEditor::chooseOperator (int k)
{
    // The card takes the new operator first, so that both refreshes after it work with k.
    operatorCard.choisir (k);
    majPages();
    majEtat();
}

// True brings up the FX page, false the FM page. The tab is lit first because majPages asks
// pageFm(), and the radio group puts the other tab out, so a call from code ends in the same state
// as a click.
void FmEditor::showFx (bool fx)
{
    (fx ? fxTab : fmTab).setToggleState (true, juce::dontSendNotification);
    // On the way back this shows every FM child, whatever page its card is on, so majPages must
    // follow to restore the cards' own pages. ghostLayer keeps the visibility it has.
    for (auto* c : getChildren())
        if (! isInHeader (c) && c != &operatorCard.ghostLayer && c != &fxEditor->getPageComponent())
            c->setVisible (! fx);
    fxEditor->getPageComponent().setVisible (fx);
    if (fx)
        fxEditor->refreshFromState();
    else
        majPages();
    repaint();
}

juce::String FmEditor::barName() const
{
    if (engine.nomPreset.isNotEmpty())
        return engine.nomPreset;
    // Splitting and joining also drops spaces at both ends: "BRASS   1  " becomes "BRASS 1". A
    // name made of spaces alone ends up empty and falls through to the placeholder.
    auto words = juce::StringArray::fromTokens (engine.nomVoixChoisie, " ", {});
    words.removeEmptyStrings();
    const auto voix = words.joinIntoString (" ");
    if (voix.isNotEmpty())
        return voix;
    return juce::String::fromUTF8 ("\xe2\x80\x94 FM preset \xe2\x80\x94");
}

void FmEditor::showBarName()
{
    // The bar's empty text names the voice when no FM preset gives the sound its name.
    presetBar.emptyText = barName();
    presetBar.setCurrentName (engine.nomPreset);
}

bool FmEditor::savePreset (const juce::String& name)
{
    const auto r = FmPreset::enregistrer (engine, FmPreset::dossierParDefaut(), name, writeExtra);
    if (r.failed())
    {
        // The engine is asked for the name again, so a name that was typed but not saved does not
        // stay in the bar.
        Dialogs::get().message ("FM", "The FM preset \"" + name + "\" could not be saved.\n\n" + r.getErrorMessage());
        showBarName();
        return false;
    }
    // The folder has a new file, so the bar's list is read again before the name is shown.
    presetBar.refresh();
    showBarName();
    publishProperties();
    return true;
}

bool FmEditor::chargerPreset (const juce::File& file)
{
    // charger is handed readExtra, a callback set from outside that may delete this page. After
    // it, self has to be tested before any member is touched; r is a local and can still be
    // returned.
    juce::Component::SafePointer<FmEditor> self (this);
    const auto r = FmPreset::charger (engine, file, readExtra);
    if (self == nullptr)
        return r.wasOk();
    if (r.failed())
    {
        Dialogs::get().message ("FM", file.getFileName() + ": " + r.getErrorMessage());
        showBarName();
        return false;
    }
    syncFromParams();
    return true;
}

void FmEditor::newPreset()
{
    // The switch is set after the reset, so whatever the reset leaves in it does not count.
    engine.remettreAZero();
    engine.params.set (FmIdx::enabled, 1.0f);
    syncFromParams();
}

//==============================================================================
bool FmEditor::tick()
{
    // A hidden page skips the work; the last values stay as they were, so a change made meanwhile
    // is noticed at the first tick after it shows again.
    if (! isShowing())
        return false;
    bool fait = false;
    const int mask = operatorCard.modMask();
    // A new modulation mask needs only the numbers redrawn, so it is handled apart from the
    // heavier refresh below.
    if (mask != lastModMask)
    {
        lastModMask = mask;
        binder.repaintNumbers();
        fait = true;
    }
    const int a = currentAlgorithm();
    const bool e = engine.params.get (FmIdx::enabled) > 0.5f;
    const int v = engine.voixChoisie;
    // Only the algorithm, the switch and the voice are compared. lastAlgo starts at -1, which the
    // clamped 1..32 never equals, so the first tick on a showing page refreshes.
    if (a == lastAlgo && e == lastEnabled && v == lastVoice)
        return fait;
    lastAlgo = a;
    lastEnabled = e;
    lastVoice = v;
    showBarName();
    onButton.setToggleState (e, juce::dontSendNotification);
    majEtat();
    return true;
}
