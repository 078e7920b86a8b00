/*
 * Runs the card of one selected operator out of six. Each operator has its own page of knobs and
 * hidden envelope sliders, while the number fields, switches and views are shared and find their
 * parameters through selectedOp. A tab click only reports to the owner through onOperatorChosen.
 * choisir moves the selection and the views' indices; showPage then handles visible knobs and
 * syncState the switches, so a change of operator needs all three. paint draws the still parts
 * around the bounds set by place, and addTo collects most of what it depends on.
 */
#include "ui/fm/FmOperatorCard.h"
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/fm/FmCardText.h"
#include "ui/fm/FmControlBinder.h"
#include "ui/modulation/KnobTicker.h"
#include "ui/style/Palette.h"

namespace
{
// Ends the tooltips of the eight rate and level fields only, the ones that get a right-click menu
// in build. fromUTF8 is needed for the middle dot, which is not ASCII.
const juce::String clickSuffix = juce::String::fromUTF8 (" \xc2\xb7 right-click: LFO, Envelope, Play controls, Pin MPE Box, Macro");

// The owner's callbacks are optional, and calling an empty std::function would throw.
void call (const std::function<void()>& f)
{
    if (f)
        f();
}
} // namespace

// All six pages are created here because place, showPage and syncGhosts dereference them without a
// test. The views keep pointers into e.params, so the engine must outlive the card. The carrier
// flag is a starting value that syncState replaces.
FmOperatorCard::FmOperatorCard (FmEngine& e) : engine (e)
{
    for (auto& p : opPages)
        p = std::make_unique<PageOp> (e);
    for (auto* n : { &curveLNumber, &curveRNumber, &depthLNumber, &depthRNumber, &breakNumber })
        n->minimum = 0.0f, n->maximum = 99.0f, n->dragSpeed = 0.5f;
    opEnvView.params = &e.params;
    keyView.params = &e.params;
    opEnvView.carrier = true;
}

// Names, binds and adds the controls. The handlers read selectedOp when they run, not when they
// are made, so one set of switches and fields serves whichever operator is selected. The envelope
// and keyboard views keep a reference to binder, which must therefore stay alive as long as they
// do.
void FmOperatorCard::build (juce::Component& page, FmControlBinder& binder)
{
    const auto state = [this] { call (onStateChanged); };
    for (int o = 0; o < 6; ++o)
    {
        auto& card = opCards[(size_t) o];
        const juce::String texte = "OP " + juce::String (o + 1);
        if (card.getButtonText() != texte)
            card.setButtonText (texte);
        card.setName ("opCard" + juce::String (o + 1));
        card.setRadioGroupId (4802);
        card.setClickingTogglesState (true);
        // The tab that goes out can also receive a click, so only the lit one reports. card refers
        // to a member array element and stays valid after the loop.
        card.onClick = [this, o, &card] { if (card.getToggleState() && onOperatorChosen) onOperatorChosen (o); };
        page.addAndMakeVisible (card);

        auto& p = *opPages[(size_t) o];
        binder.potard (p.coarsePot, "COARSE", FmIdx::op (o + 1, FmIdx::Coarse), "Whole ratio: 0 = x0.5, 1 ... 31");
        binder.potard (p.finePot, "FINE", FmIdx::op (o + 1, FmIdx::Fine), "Between two whole ratios (0-99)");
        binder.potard (p.detunePot, "DETUNE", FmIdx::op (o + 1, FmIdx::Detune), "A few cents up or down (-7...+7): slow beating");
        binder.potard (p.rateScalingPot, "RATE SC", FmIdx::op (o + 1, FmIdx::Rs),
                       "Rate scaling (0-7): higher keys run their envelope faster");
        binder.potard (p.levelPot, "LEVEL", FmIdx::op (o + 1, FmIdx::Level),
                       "Heard: how loud. Shaping: how bright the operator below gets (0-99)");
        binder.potard (p.velocityPot, "VELOCITY", FmIdx::op (o + 1, FmIdx::Vel), "How much velocity moves this level (0-7)");
        // Eight sliders per operator, rates at k 0 to 3 and levels at 4 to 7, parented to
        // ghostLayer. They carry the modulation menus for the plain number fields, which have none
        // of their own.
        for (int k = 0; k < 8; ++k)
            binder.fantome (p.ghosts[k], FmIdx::op (o + 1, FmIdx::R1 + k), ghostLayer);
    }
    ghostLayer.setName ("ghostLayer");
    // The ghosts lie exactly over the number fields. Refusing clicks for the layer and its
    // children lets the mouse reach the fields, and addChildComponent adds the layer without
    // showing it.
    ghostLayer.setInterceptsMouseClicks (false, false);
    page.addChildComponent (ghostLayer);

    copyButton.setName ("copyButton");
    pasteButton.setName ("pasteButton");
    opOnButton.setName ("opOnButton");
    copyButton.setTooltip ("Copy the settings of this operator");
    pasteButton.setTooltip ("Paste them on this operator");
    copyButton.onClick = [this] { copyOperator(); };
    // A paste changes a whole operator at once, so onPasted is called only when something was
    // really written. The button stays disabled until the first copy.
    pasteButton.onClick = [this] { if (pasteOperator()) call (onPasted); };
    pasteButton.setEnabled (false);
    PhysiqueBriques::styleOn (opOnButton);
    opOnButton.setTooltip ("Operator on / off (mute)");
    // Writes to the operator selected at the time of the click, then lets the owner refresh what
    // depends on it.
    opOnButton.onClick = [this, state]
    {
        engine.params.set (FmIdx::op (selectedOp + 1, FmIdx::On), opOnButton.getToggleState() ? 1.0f : 0.0f);
        state();
    };
    for (auto* b : { &copyButton, &pasteButton, &opOnButton })
        page.addAndMakeVisible (*b);

    ratioButton.setName ("ratioButton");
    fixedButton.setName ("fixedButton");
    binder.segment (ratioButton, 4803, "RATIO follows the keys");
    binder.segment (fixedButton, 4803, "FIXED plays one frequency on every key");
    ratioButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    fixedButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    // RATIO and FIXED share one parameter, 0 and 1. The test keeps the segment that goes out from
    // writing its own value over the new one.
    ratioButton.onClick = [this, state]
    {
        if (ratioButton.getToggleState())
            engine.params.set (FmIdx::op (selectedOp + 1, FmIdx::Fixed), 0.0f), state();
    };
    fixedButton.onClick = [this, state]
    {
        if (fixedButton.getToggleState())
            engine.params.set (FmIdx::op (selectedOp + 1, FmIdx::Fixed), 1.0f), state();
    };
    for (int n = 0; n < 4; ++n)
    {
        auto& b = amsButtons[(size_t) n];
        b.setButtonText (juce::String (n));
        b.setName ("amsButton" + juce::String (n));
        binder.segment (b, 4804, "How much the LFO TREMOLO moves this operator (0-3)");
        // The outer segments join their neighbour on one side and the middle two on both, so the
        // four read as a single strip.
        b.setConnectedEdges (n == 0 ? juce::Button::ConnectedOnRight
                                    : n == 3 ? juce::Button::ConnectedOnLeft
                                             : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        b.onClick = [this, n, &b, state]
        {
            if (b.getToggleState())
                engine.params.set (FmIdx::op (selectedOp + 1, FmIdx::Ams), (float) n), state();
        };
    }

    opEnvView.setName ("opEnvView");
    // A drag on the envelope writes the parameters directly, so the number fields, the hidden
    // sliders and the owner's map each have to be told.
    opEnvView.onChange = [this, &binder] { binder.repaintNumbers(); syncGhosts(); call (onMapChanged); };
    opEnvView.setTooltip ("Drag the points: up and down = level, left and right = rate (wider = slower)");
    page.addAndMakeVisible (opEnvView);

    for (int i = 0; i < 4; ++i)
    {
        auto& r = rateNumbers[(size_t) i];
        auto& l = levelNumbers[(size_t) i];
        r.setName ("rateNumber" + juce::String (i + 1));
        l.setName ("levelNumber" + juce::String (i + 1));
        // The index is worked out at each use. With operator 3 selected (selectedOp = 2), the
        // second rate is 38 + 44 + 1 = 83 and the second level 42 + 44 + 1 = 87.
        binder.nombre (r, [this, i] { return 38 + 22 * selectedOp + i; },
                       "Rate " + juce::String (i + 1) + ": 99 = instant, 0 = very slow" + clickSuffix);
        binder.nombre (l, [this, i] { return 42 + 22 * selectedOp + i; }, "Level " + juce::String (i + 1) + " (0-99)" + clickSuffix);
        // j is the place of the field's parameter among the eight ghosts: i for a rate, 4 + i for
        // a level. Both lambdas depend on that order matching the one used when the ghosts were
        // bound.
        for (auto [field, j] : { std::pair<FmUI::Nombre*, int> { &r, i }, { &l, 4 + i } })
        {
            // Opens the menu of the matching ghost on the selected operator's page, so the same
            // field leads to a different slider after a change of operator.
            field->onRightClick = [this, j] { opPages[(size_t) selectedOp]->ghosts[j].menus.ouvrirMenuModulation(); };
            // Drives the small dot that the field paints in its corner when its parameter has any
            // modulation amount.
            field->isModulated = [this, j]
            { return ModulatableSlider::hasAnyAmount (engine.params.mods[(size_t) (38 + 22 * selectedOp + j)]); };
        }
    }

    keyView.setName ("keyView");
    keyView.onChange = [&binder] { binder.repaintNumbers(); };
    keyView.setTooltip ("Level across the keyboard. Drag the break key.");
    page.addAndMakeVisible (keyView);

    // With choices set, a press opens a menu and stores the item's place in the list: "+EXP"
    // writes 2. The order of the texts is therefore part of the parameter's meaning and must not
    // be changed alone.
    for (auto* c : { &curveLNumber, &curveRNumber })
    {
        c->choices = { "-LIN", "-EXP", "+EXP", "+LIN" };
        c->formatter = [] (float v) { return FmUI::nomCourbe (v); };
    }
    curveLNumber.setName ("curveLNumber");
    curveRNumber.setName ("curveRNumber");
    depthLNumber.setName ("depthLNumber");
    depthRNumber.setName ("depthRNumber");
    breakNumber.setName ("breakNumber");
    // The five keyboard scaling parameters follow the eight envelope ones: break key at 46, depths
    // at 47 and 48, curves at 49 and 50, plus 22 for each further operator. For operator 2 the
    // break key is 68.
    binder.nombre (curveLNumber, [this] { return 49 + 22 * selectedOp; }, "Left curve: -LIN -EXP +EXP +LIN");
    binder.nombre (curveRNumber, [this] { return 50 + 22 * selectedOp; }, "Right curve: -LIN -EXP +EXP +LIN");
    binder.nombre (depthLNumber, [this] { return 47 + 22 * selectedOp; }, "Left depth (0-99)");
    binder.nombre (depthRNumber, [this] { return 48 + 22 * selectedOp; }, "Right depth (0-99)");
    binder.nombre (breakNumber, [this] { return 46 + 22 * selectedOp; }, "Break key: the level changes left and right of it");
    breakNumber.formatter = [] (float v) { return FmUI::nomCle (v); };
    // Half the speed of the other fields: 4 px of drag per key instead of 2 px per step.
    breakNumber.dragSpeed = 0.25f;

    // The selection at start: operator 1.
    choisir (0);
}

// The left column is measured from c, the level and scaling column from Q, and the buttons at the
// right from Wc; the envelope between them takes the width that remains. Heights count down from
// I.
void FmOperatorCard::place (const FmColumns& k)
{
    const int Wc = k.Wc, Q = k.Q, c = k.c, I = k.I;
    opCardArea = { c, I + 64, Wc - 316 - c, std::max (I, 0) };
    for (int n = 0; n < 6; ++n)
        opCards[(size_t) n].setBounds (c + 24 + 68 * n, I + 67, 64, 24);
    rolePillArea = { c + 438, I + 69, 116, 20 };
    opOnButton.setBounds (Wc - 372, I + 67, 44, 24);
    // These are chained from right to left, each using the bounds just set, with 6 px between
    // buttons. Their order here matters.
    pasteButton.setBounds (opOnButton.getX() - 68, I + 67, 62, 24);
    copyButton.setBounds (pasteButton.getX() - 64, I + 67, 58, 24);
    pitchCaptionArea = { c + 12, I + 102, 196, 16 };
    ratioButton.setBounds (c + 12, I + 120, 98, 24);
    fixedButton.setBounds (c + 110, I + 120, 98, 24);
    readoutArea = { c + 12, I + 148, 196, 34 };
    readoutNoteArea = { c + 12, I + 182, 196, 16 };
    // All six pages get the same places, one on top of another; showPage leaves a single one
    // visible.
    for (auto& p : opPages)
    {
        p->coarsePot.setBounds (c + 10, I + 204, 64, 94);
        p->finePot.setBounds (c + 76, I + 204, 64, 94);
        p->detunePot.setBounds (c + 142, I + 204, 64, 94);
        p->rateScalingPot.setBounds (c + 10, I + 330, 64, 94);
        p->levelPot.setBounds (Q - 560, I + 116, 64, 94);
        p->velocityPot.setBounds (Q - 494, I + 116, 64, 94);
    }
    moreCaptionArea = { c + 12, I + 310, 196, 16 };
    tremoloLabelArea = { c + 82, I + 346, 126, 14 };
    for (int n = 0; n < 4; ++n)
        amsButtons[(size_t) n].setBounds (c + 82 + 31 * n, I + 362, 31, 24);
    tremoloNoteArea = { c + 82, I + 392, 140, 44 };
    envCaptionArea = { c + 232, I + 102, Q - 812 - c, 16 };
    opEnvView.setBounds (c + 232, I + 120, Q - 812 - c, 196);
    // Shares the remaining width between four columns. With c = 300 and Q = 1400, U = 240 / 4 =
    // 60: the fields are 56 px wide with 4 px between them and end at 816, just inside the
    // envelope's right edge at 820. The 48 px before the first field hold the row labels.
    const int U = (Q - 860 - c) / 4;
    for (int n = 0; n < 4; ++n)
    {
        rateNumbers[(size_t) n].setBounds (c + 280 + U * n, I + 340, U - 4, 24);
        levelNumbers[(size_t) n].setBounds (c + 280 + U * n, I + 370, U - 4, 24);
    }
    envNoteArea = { c + 232, I + 400, Q - 792 - c, 16 };
    levelCaptionArea = { Q - 556, I + 102, Wc - Q + 228, 16 };
    levelNoteArea = { Q - 422, I + 124, Wc - Q + 94, 80 };
    scalingCaptionArea = { Q - 556, I + 220, Wc - Q + 228, 16 };
    keyView.setBounds (Q - 556, I + 240, Wc - Q + 228, 86);
    curveLNumber.setBounds (Q - 516, I + 340, 66, 24);
    depthLNumber.setBounds (Q - 446, I + 340, 44, 24);
    curveRNumber.setBounds (Q - 516, I + 370, 66, 24);
    depthRNumber.setBounds (Q - 446, I + 370, 44, 24);
    breakNumber.setBounds (Wc - 392, I + 356, 64, 24);
    scalingNoteArea = { Q - 556, I + 400, Wc - Q + 228, 16 };
    // The layer starts at the page's origin, so the ghosts inside it can take the fields' bounds
    // unchanged.
    ghostLayer.setBounds (0, 0, k.W, k.H);
    // Has to come after the number fields are placed, because it copies their bounds.
    for (auto& p : opPages)
        for (int n = 0; n < 4; ++n)
        {
            p->ghosts[n].setBounds (rateNumbers[(size_t) n].getBounds());
            p->ghosts[4 + n].setBounds (levelNumbers[(size_t) n].getBounds());
        }
}

// Selects operator k, counted from 0 and clamped, so 7 selects the last one. The tab is lit
// without a click, so onOperatorChosen is not called and an owner may call this from that very
// callback.
void FmOperatorCard::choisir (int k)
{
    selectedOp = juce::jlimit (0, 5, k);
    opCards[(size_t) selectedOp].setToggleState (true, juce::dontSendNotification);
    // The envelope view holds parameter indices, not an operator number, so all eight must be
    // moved to the new block. For selectedOp = 1 the rates become 60 to 63 and the levels 64 to
    // 67.
    for (int i = 0; i < 4; ++i)
    {
        opEnvView.rateIds[(size_t) i] = 38 + 22 * selectedOp + i;
        opEnvView.levelIds[(size_t) i] = 42 + 22 * selectedOp + i;
    }
    opEnvView.repaint();
    keyView.operatorIndex = selectedOp;
}

void FmOperatorCard::copyOperator()
{
    for (int j = 0; j < 22; ++j)
        clipboard[(size_t) j] = engine.params.get (31 + 22 * selectedOp + j);
    clipboardFull = true;
    pasteButton.setEnabled (true);
}

// Every block has the same layout, so slot j of the copied operator lands on slot j of the
// selected one. Returns false, with nothing written, before a first copy. The controls are not
// refreshed here; the click handler reports the paste instead.
bool FmOperatorCard::pasteOperator()
{
    if (! clipboardFull)
        return false;
    for (int j = 0; j < 22; ++j)
        engine.params.set (31 + 22 * selectedOp + j, clipboard[(size_t) j]);
    return true;
}

// Sets the visibility of all six pages' knobs from selectedOp, so it can be called repeatedly and
// must follow choisir.
void FmOperatorCard::showPage()
{
    for (int o = 0; o < 6; ++o)
        for (auto* k : opPages[(size_t) o]->knobs())
        {
            // The shared knob ticker follows only the shown operator's knobs.
            const bool showsHand = o == selectedOp;
            k->setVisible (showsHand);
            // Every knob is taken off first, hidden or not, so a knob that stays shown is not
            // enlisted on top of its earlier entry.
            KnobTicker::retirer (k->knob);
            if (showsHand)
                KnobTicker::enrol (k->knob);
        }
}

// Covers all six operators, not just the selected one. Setting without notification keeps the
// ghosts from writing the same values back to the engine.
void FmOperatorCard::syncGhosts()
{
    for (int o = 0; o < 6; ++o)
        for (int k = 0; k < 8; ++k)
            opPages[(size_t) o]->ghosts[k].setValue (engine.params.get (38 + 22 * o + k), juce::dontSendNotification);
}

// Follows the selected operator, so it is needed after a change of selection as well as after a
// change of values. Radio groups 4803 and 4804 put out the buttons that are not named here.
void FmOperatorCard::syncState (int algo)
{
    const int s = selectedOp;
    const auto& p = engine.params;
    opOnButton.setToggleState (p.get (FmIdx::op (s + 1, FmIdx::On)) > 0.5f, juce::dontSendNotification);
    if (p.get (FmIdx::op (s + 1, FmIdx::Fixed)) > 0.5f)
        fixedButton.setToggleState (true, juce::dontSendNotification);
    else
        ratioButton.setToggleState (true, juce::dontSendNotification);
    // Rounded, then clamped to 0 to 3, so that a stray value cannot index past the four buttons.
    amsButtons[(size_t) juce::jlimit (0, 3, FmUI::arrondiLoin (p.get (FmIdx::op (s + 1, FmIdx::Ams))))].setToggleState (true, juce::dontSendNotification);
    // porteuses has one bit per operator: a value of 5 (binary 101) marks operators 1 and 3, so
    // selectedOp = 2 gives true.
    opEnvView.carrier = ((FM::algo (algo).porteuses >> s) & 1) != 0;
}

// One bit per envelope parameter of the selected operator, rates in bits 0 to 3 and levels in bits
// 4 to 7. Modulation on rate 2 and level 1 gives 2 + 16 = 18; none gives 0.
int FmOperatorCard::modMask() const
{
    int mask = 0;
    for (int k = 0; k < 8; ++k)
        if (ModulatableSlider::hasAnyAmount (engine.params.mods[(size_t) (38 + 22 * selectedOp + k)]))
            mask |= 1 << k;
    return mask;
}

void FmOperatorCard::addTo (SceneKey& k) const
{
    // paint only asks whether the pressure amount is above 0.001, so only that answer goes in:
    // moving it from 0.3 to 0.4 changes nothing in the key.
    k.add (selectedOp).add ((int) (engine.params.get (FmIdx::pressBright) > 0.001f));
    for (auto r : { opCardArea, rolePillArea, pitchCaptionArea, moreCaptionArea, tremoloLabelArea, tremoloNoteArea,
                    envCaptionArea, envNoteArea, levelCaptionArea, levelNoteArea, scalingCaptionArea, scalingNoteArea })
        k.add (r);
    // paint places LEFT, RIGHT, BREAK and LEVEL from the bounds of these four fields. The list
    // type is spelled out because the pointers are of different classes.
    for (const juce::Component* c : std::initializer_list<const juce::Component*> { &curveLNumber, &curveRNumber, &breakNumber,
                                                                                     &levelNumbers[0] })
        k.add (c->getBounds());
    for (const auto& n : rateNumbers)
        k.add (n.getBounds());
    // The tab texts count too, because paint measures them to place the dot after each one.
    for (const auto& c : opCards)
        k.add (c.getBounds()).add (c.getButtonText());
}

// Kept apart from paint because its text follows parameters that addTo does not put into the key;
// drawn into the still picture, it would go stale as the pitch changes.
void FmOperatorCard::paintReadout (juce::Graphics& g)
{
    const auto l = FmUI::lecture (engine.params, selectedOp);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (PhysiqueUI::mono (26.0f));
    g.drawText (l.value, readoutArea, juce::Justification::centredLeft, false);
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (PhysiqueUI::police (11.0f, false));
    g.drawText (l.detail, readoutNoteArea, juce::Justification::centredLeft, true);
}

// Draws the still part for algorithm A. Whether the selected operator is heard or shapes another
// decides the pill, the tremolo note, the level caption and the level note, so all of them follow
// the one flag, heard.
void FmOperatorCard::paint (juce::Graphics& g, int A)
{
    const auto u8 = [] (const char* t) { return juce::String::fromUTF8 (t); };
    const auto b105 = PhysiqueUI::police (10.5f, true);
    const auto n105 = PhysiqueUI::police (10.5f, false);
    const auto& algo = FM::algo (A);
    PhysiqueBriques::carte (g, opCardArea, {}, {}, false);
    const int s = selectedOp;
    const bool heard = ((algo.porteuses >> s) & 1) != 0;
    const auto cibles = FmUI::cibles (A, s);
    FmUI::pill (g, rolePillArea.toFloat(), heard ? juce::String ("HEARD") : "SHAPES " + cibles, heard);
    for (int k = 0; k < 6; ++k)
    {
        const auto cb = opCards[(size_t) k].getBounds();
        const float tw = PhysiqueUI::police (12.5f, true).getStringWidthFloat (opCards[(size_t) k].getButtonText());
        // The dot starts 9 px after the text and is centred on the tab: with a height of 24 it
        // covers 9 to 15 from the top. It is filled for a heard operator and hollow for a shaping
        // one.
        const juce::Rectangle<float> point ((float) cb.getX() + tw + 9.0f, (float) cb.getY() + (float) cb.getHeight() / 2.0f - 3.0f, 6.0f, 6.0f);
        if ((algo.porteuses >> k) & 1)
        {
            g.setColour (SynthUI::ACCENT);
            g.fillEllipse (point);
        }
        else
        {
            g.setColour (SynthUI::TEXT_MID);
            g.drawEllipse (point, 1.5f);
        }
    }
    PhysiqueBriques::groupe (g, pitchCaptionArea, "PITCH", 1.0f);

    PhysiqueBriques::groupe (g, moreCaptionArea, "MORE", 1.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, true));
    g.drawText ("TREMOLO", tremoloLabelArea, juce::Justification::centredLeft, false);
    g.setFont (n105);
    FmUI::fittedText (g, heard ? "on a heard operator: the volume wobbles" : "on a shaping operator: the tone wobbles (wah)",
                       tremoloNoteArea, 3);

    PhysiqueBriques::groupe (g, envCaptionArea, u8 ("ENVELOPE \xc2\xb7 drag the points"), 1.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, true));
    // Each step's name over its fields.
    static const char* const steps[4] = { "1 ATTACK", "2 DECAY", "3 SUSTAIN", "4 RELEASE" };
    for (int k = 0; k < 4; ++k)
    {
        // The names sit in a 13 px strip that ends 2 px above the fields, and they follow the
        // column width set in place.
        const auto r = rateNumbers[(size_t) k].getBounds();
        g.drawText (steps[k], r.getX(), r.getY() - 15, r.getWidth(), 13, juce::Justification::centred, false);
    }
    g.drawText ("RATE", envCaptionArea.getX(), rateNumbers[0].getY(), 44, rateNumbers[0].getHeight(), juce::Justification::centredLeft, false);
    g.drawText ("LEVEL", envCaptionArea.getX(), levelNumbers[0].getY(), 44, levelNumbers[0].getHeight(), juce::Justification::centredLeft, false);
    g.setFont (n105);
    {
        // On one line where it fits; on a narrowed card, two lines from the same top.
        const juce::String note ("Level 3 holds while the key is down. Rates: 99 = instant, 0 = very slow.");
        if (n105.getStringWidthFloat (note) <= (float) envNoteArea.getWidth())
            g.drawText (note, envNoteArea, juce::Justification::centredLeft, true);
        else
            g.drawFittedText (note, envNoteArea.withHeight (30).withTrimmedTop (2), juce::Justification::topLeft, 2, 1.0f);
    }

    PhysiqueBriques::groupe (g, levelCaptionArea, heard ? u8 ("LEVEL \xc2\xb7 volume") : u8 ("LEVEL \xc2\xb7 brightness"), 1.0f);
    // Three cases: a heard operator gets the volume text, and a shaping one the brightness text,
    // with the green pressure line added only while pressure has an effect. The threshold must
    // stay the same as in addTo, or the line would appear or vanish late.
    if (heard)
        FmUI::drawRuns (g, { { "Heard. ", b105, SynthUI::TEXT_MID }, { "LEVEL is its volume.", n105, SynthUI::TEXT_LO } },
                        levelNoteArea, 2.0f);
    else if (engine.params.get (FmIdx::pressBright) > 0.001f)
        FmUI::drawRuns (g, { { "Shapes " + cibles + ". ", b105, SynthUI::TEXT_MID },
                             { "More LEVEL = brighter, harsher sound.", n105, SynthUI::TEXT_LO },
                             { u8 ("\n\xe2\x97\x8f "), n105, FmUI::green },
                             { "pressure adds to it.", n105, SynthUI::TEXT_LO } },
                        levelNoteArea, 2.0f);
    else
        FmUI::drawRuns (g, { { "Shapes " + cibles + ". ", b105, SynthUI::TEXT_MID },
                             { "More LEVEL = brighter, harsher sound.", n105, SynthUI::TEXT_LO } },
                        levelNoteArea, 2.0f);

    PhysiqueBriques::groupe (g, scalingCaptionArea, "KEYBOARD SCALING", 1.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, true));
    // Each label takes its row from the curve field beside it; its 40 px end just where that field
    // starts.
    g.drawText ("LEFT", scalingCaptionArea.getX(), curveLNumber.getY(), 40, curveLNumber.getHeight(), juce::Justification::centredLeft, false);
    g.drawText ("RIGHT", scalingCaptionArea.getX(), curveRNumber.getY(), 40, curveRNumber.getHeight(), juce::Justification::centredLeft, false);
    {
        const auto bb = breakNumber.getBounds();
        g.drawText ("BREAK", bb.getX(), bb.getY() - 15, bb.getWidth(), 13, juce::Justification::centred, false);
    }
    g.setFont (n105);
    g.drawText (u8 ("\xe2\x88\x92 = quieter away from the break key, + = louder."), scalingNoteArea, juce::Justification::centredLeft, true);
}
