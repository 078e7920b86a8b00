/*
 * Builds the E.PIANO page: knob cells are gathered into cards, cards into tabbed groups, and the
 * buttons, sliders and drawings are tied to the same engine parameters. A button writes the
 * parameters first; syncFromParams then reloads the controls where several values may have moved.
 * refreshOwnState derives the lit buttons, inactive cells, tab marks and opacity from the
 * parameters and ends in majVisibilites, which shows what belongs to the open cards. The card and
 * tab numbers used in these methods and in the layout follow the order of the addCard calls in the
 * constructor, so the two must change together.
 */
#include "ui/physical/epiano/PageEPiano.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/physical/EPianoRules.h"
#include "ui/bricks/Liaison.h"
#include "ui/bricks/Selecteur.h"
#include "ui/style/Palette.h"
#include <cmath>
#include <iomanip>
#include <sstream>

using PhysiqueBriques::Cellule;
namespace ToneStrip = PhysiqueBriques::ToneStrip;

namespace
{
// The arrow is UTF-8, which a juce::String does not accept from a plain char pointer. The trailing
// space separates it from the next word; the MECH button trims it off.
const juce::String fleche = juce::CharPointer_UTF8 ("\xe2\x80\xba ");
// A name's position is the number stored in epBarColor, so reordering the names would change the
// meaning of stored values. The tooltips below follow the same order.
const char* const nomsCouleur[PageEPiano::nombreBoutons] = { "CLASSIC", "ROUND", "WARM", "WOOD", "DEEP" };
const char* const aidesCouleur[PageEPiano::nombreBoutons] = { "As before: the bar adds the fundamental alone", "A softer, rounder fundamental",
                                                             "The bar's own low partials ring along", "A short, dry knock of the bar under the note",
                                                             "More weight under the note" };
// The position here is the type handed to EPianoRules::appliquerCloche, and the lower-cased name
// ends up in the button's component name.
const char* const nomsCloche[PageEPiano::nombreBoutons] = { "CLASSIC", "GLASS", "CHIME", "STEEL", "MELLOW" };
const char* const aidesCloche[PageEPiano::nombreBoutons] = { "As before: the second vibration of the tine", "Purer and longer, higher",
                                                            "Two bells a hair apart: it shimmers", "Harder, lower, more partials above it",
                                                            "Softer and lower, the ding rounded off" };
} // namespace

// The order of the steps matters: the cells are made before the cards that take them, and the
// groups before the callbacks and refreshes that use their pointers.
PageEPiano::PageEPiano (PhysiqueEngine& engine)
    : PageClavier (engine, Regles { "ep_", {}, true, true, true, false }, true, "E.PIANO")
{
    setOpaque (true);   // paint() starts with an opaque fill of the whole page
    using namespace PhysIdx;
    std::vector<Cellule*> cMarteau, bruit, velocite, cEtouffoir, meca, relache, cLame, barre, cloche, cMicro, cTremolo, cMix, ton;
    cellule (cMarteau, "HARD", malletStiff, -1, "The hammer tip: soft felt (left) to hard (right)");
    cellule (cMarteau, "VEL", malletVel, -1, "How much velocity hardens the hammer");
    cellule (cMarteau, "STRIKE", aHit, -1, "Where the hammer hits the tine: near the clamp (left) to near the tip (right)");
    cellule (cMarteau, epForce);
    cellule (bruit, "NOISE", malletNoise, -1, "The knock of the hammer: the noise of the impact, inside the tine");
    cellule (bruit, epNoisePitch);
    cellule (bruit, epNoiseDecay);
    cellule (velocite, epVelCurve);
    cellule (velocite, epVelMin);
    cellule (velocite, epVelMax);
    cellule (cEtouffoir, "DAMPER", release, 0.5, "How long the tine rings once the felt damper lands on it, when you lift the key");
    cellule (cEtouffoir, epPedal);
    cellule (cEtouffoir, epDampBite);
    // This is a second cell on malletNoise, beside NOISE in the hammer group. Several parameters
    // have such twins (epBar has two cells and a fader), so a change made in one place has to be
    // read back in the others.
    cellule (meca, "HAMMER", malletNoise, -1, "The knock of the hammer on the tine (the same as HAMMER > NOISE)");
    cellule (meca, epMechPress);
    cellule (meca, epKeyOff);
    cellule (meca, epThump);
    cellule (meca, epPedalNoise);
    // The layout puts the first five cells of this card in an upper row and the last four, from
    // here on, in a lower one. Adding or moving a cell means changing those counts in resized().
    cellule (meca, epDampTone);
    cellule (meca, epMechTrack);
    cellule (meca, epDampAttRel);
    cellule (meca, epMechTing);
    cellule (relache, epRelLevel);
    cellule (relache, epRelAttack);
    cellule (relache, epRelDecay);
    cellule (relache, epRelCurve);
    cellule (relache, epRelBell);
    // The six cells of this card set the width of the tine section's right-hand column: 6 x 64 =
    // 384 px.
    cellule (cLame, epTineLevel);
    cellule (cLame, "DECAY", aDecay, 1.5, "How long the note sings");
    cellule (cLame, "BELL", aTone, -1, "How loud the bell of the attack is (dark to bright)");
    cellule (cLame, "RING", aMaterial, -1, "How long the bell and the highs ring");
    cellule (cLame, "BAR", epBar, -1, "The tone bar (TINE) or the reed's own body (REED): how much fundamental it adds");
    cellule (cLame, "BAR DEC", epBarDecay, 2.0, "How long the fundamental holds, in times DECAY (x2 = as before)");
    cellule (barre, "LEVEL", epBar, -1, "How much fundamental the bar adds (the same as BAR on the TINE page)");
    cellule (barre, "DECAY", epBarDecay, 2.0, "How long the bar holds, in times DECAY: x2.0 = as before (the same as BAR DEC), up to x16");
    cellule (barre, epBarTune);
    cellule (barre, epBarBloom);
    cellule (cloche, epBellLevel);
    cellule (cloche, epBellPitch);
    cellule (cloche, epBellDecay);
    cellule (cloche, epBellBright);
    // The pointer is kept because the BARK pressure row repaints this cell when its slider moves.
    bark = cellule (cMicro, "BARK", pickupBark, -1, "Round when soft, it barks when you play hard (0 = no pickup)");
    cellule (cMicro, "VOICING", pickupVoicing, -1, "Centred: bell-like. Off-centre: more growl");
    cellule (cMicro, epHollow);
    cellule (cMicro, epMagnet);
    rateLibre = cellule (cTremolo, ampRate);
    cellule (cTremolo, ampDepth);
    cellule (cTremolo, ampStereo);
    cellule (cTremolo, ampShape);
    // The tempo division goes into a list of its own and not into the tremolo card: it shares the
    // place of the free rate, and majVisibilites shows one or the other.
    std::vector<Cellule*> division;
    celluleDivision = cellule (division, ampDiv);
    cellule (cMix, ToneStrip::cell (gain));
    toneCells (ton);

    // The first card of a group has index 0. For example, MECH is card and tab 1 of the DAMPER
    // group and RELEASE is 2, which is how versMeca and refreshOwnState address them.
    marteau = &groupe ("HAMMER");
    addCard (*marteau, "HAMMER", cMarteau);
    addCard (*marteau, "NOISE", bruit);
    addCard (*marteau, "VELOCITY", velocite);
    lame = &groupe ("TINE");
    addCard (*lame, "TINE", cLame);
    addCard (*lame, "BAR", barre);
    addCard (*lame, "BELL", cloche);
    micro = &groupe ("PICKUP");
    addCard (*micro, {}, cMicro);
    etouffoir = &groupe ("DAMPER");
    addCard (*etouffoir, "DAMPER", cEtouffoir);
    addCard (*etouffoir, "MECH", meca);
    addCard (*etouffoir, "RELEASE", relache);
    tremolo = &groupe ("TREMOLO");
    addCard (*tremolo, {}, cTremolo);
    mix = &groupe ("MIX");
    addCard (*mix, "MIX", cMix);
    addCard (*mix, "TONE", ton);

    buildPlayAndOutput();
    cellule (cellulesGlisse, epStretch);
    construireRangeeBark();
    // The left text gives the cutoff left without pressure, worked out from the current depth by
    // texteOuverture; full pressure reads as open.
    glissiere (rangeeBright, pressBright, "PRESSURE " + fleche, "BRIGHT", {}, valeur2 (pressBright),
               [this] { return "no pressure: " + texteOuverture (moteur.params.get (pressBright)); },
               [] { return juce::String ("full: open"); },
               true, "Pressure opens the sound; light touch is darker");
    glissiere (rangeeStrike, timbreHit, "SLIDE " + fleche, "STRIKE", {}, valeur2 (timbreHit),
               [] { return juce::String ("slide up = toward the tip"); }, {}, true,
               "Sliding up (timbre) moves the hammer toward the tip of the tine");
    mpeCard.push_back (&rangeeBark);
    mpeCard.push_back (&rangeeBright);
    mpeCard.push_back (&rangeeStrike);

    for (auto [b, reed] : { std::pair { &kindTine, false }, std::pair { &kindReed, true } })
    {
        styleButton (*b);
        b->setRadioGroupId (4301);
        b->setClickingTogglesState (true);
        // A radio group also sends a click to the button it switches off. The test lets just the
        // button that is now on change the kind.
        b->onClick = [this, b, r = reed] {
            if (b->getToggleState())
                voix (r);
        };
        addAndMakeVisible (b);
    }
    kindTine.setName ("ep_kind_tine");
    kindReed.setName ("ep_kind_reed");
    kindTine.setConnectedEdges (juce::Button::ConnectedOnRight);
    kindReed.setConnectedEdges (juce::Button::ConnectedOnLeft);
    // A bar colour sets only its index; a bell type sets the four bell values too.
    auto rangeeBoutons = [this] (std::array<juce::TextButton, nombreBoutons>& boutons, const char* const* noms,
                                 const char* const* aides, int radio, const juce::String& prefixe, std::function<void (int)> choisir) {
        for (int k = 0; k < nombreBoutons; ++k)
        {
            auto& b = boutons[(size_t) k];
            styleButton (b);
            b.setClickingTogglesState (true);
            b.setButtonText (noms[k]);
            b.setTooltip (aides[k]);
            b.setRadioGroupId (radio);
            b.setName (prefixe + juce::String (noms[k]).toLowerCase());
            // The reference to b stays valid after the loop because it points into the page's own
            // array, while k is copied. As above, the test ignores the button being switched off.
            b.onClick = [k, &b, choisir] {
                if (b.getToggleState())
                    choisir (k);
            };
            // Added hidden, unlike the kind buttons: majVisibilites shows a row when its card, BAR
            // or BELL, is open.
            addChildComponent (b);
        }
    };
    // No knob value changes with the colour, so refreshing the state is enough here.
    rangeeBoutons (couleursBarre, nomsCouleur, aidesCouleur, 4311, "ep_barcolor_", [this] (int k) {
        moteur.params.set (PhysIdx::epBarColor, (float) k);
        majEtat();
    });
    // The type also moves the knobs of the BELL card and the BELL fader, so the controls must be
    // read again, or they would go on showing the old values.
    rangeeBoutons (typesCloche, nomsCloche, aidesCloche, 4312, "ep_belltype_", [this] (int k) {
        EPianoRules::appliquerCloche (moteur.params, k);
        syncFromParams();
    });

    // The faders share parameters with cells on other cards, so a move reloads the whole page. The
    // reload sets the faders without notification, which ends the chain there.
    mixFaders.addTo (*this, regles.prefixe, [this] { syncFromParams(); });
    styleButton (versMeca);
    versMeca.setButtonText ("MECH " + fleche.trimEnd());
    versMeca.setName ("ep_to_mech");
    versMeca.setTooltip ("Open the mechanics (DAMPER > MECH)");
    // The tab is switched without notification, so its click handler does not run; the open card
    // is therefore set by hand and majPages called to show it.
    versMeca.onClick = [this] {
        etouffoir->courante = 1;
        etouffoir->onglets[1]->setToggleState (true, juce::dontSendNotification);
        majPages();
    };
    addAndMakeVisible (versMeca);

    PhysiqueBriques::styleOn (sync);
    sync.setName ("ep_ampSync");
    sync.setTooltip ("Lock the tremolo to the host's tempo");
    sync.onClick = [this] {
        // The switch is stored as 1 or 0 and read back elsewhere as on above 0.5.
        moteur.params.set (PhysIdx::ampSync, sync.getToggleState() ? 1.0f : 0.0f);
        majEtat();
    };
    addAndMakeVisible (sync);

    kindTine.setTooltip ("A tine piano: a thin steel tine beside a heavy tone bar, a magnetic pickup, a soft felt hammer");
    kindReed.setTooltip ("A reed piano: a steel reed and its electrostatic pickup (it barks on one side), harder hammer, shorter ring");

    vueLame.ePiano = true;
    // The last value is the starting visibility. It is lasting for the three views marked true,
    // which majVisibilites does not touch; the other six are shown or hidden there according to
    // the open card.
    for (auto [vue, nom, visible] : { std::tuple<juce::Component*, const char*, bool> { &vueBaguette, "vueBaguette", false },
                                      { &vueEtouffoir, "vueEtouffoirEP", false }, { &vueRelache, "vueRelache", false },
                                      { &vueLame, "vueObjetEPiano", true }, { &vueTon, "vueTon", false },
                                      { &vueVelocite, "vueVelocite", false }, { &vueMeca, "vueMeca", false },
                                      { &vueMicro, "vueMicro", true }, { &vueTremolo, "vueTremolo", true } })
        addView (*vue, nom, visible);
    // The views hold a pointer into the engine's parameters rather than a copy, so the engine has
    // to outlive the page.
    vueBaguette.params = vueEtouffoir.params = vueRelache.params = vueLame.params = vueTon.params = &moteur.params;
    vueVelocite.params = vueMeca.params = vueMicro.params = vueTremolo.params = &moteur.params;

    bindKeys();
    finishSetup();
}

// The cutoff falls exponentially with the depth: f = 20 x 1000^(1 - 0.55 x depth). Depth 0 gives
// 20000 Hz, read as "open"; 0.5 gives about 2992 Hz, "3.0 kHz"; 1 gives about 447.7 Hz, "448 Hz".
juce::String PageEPiano::texteOuverture (float pressBright)
{
    const double f = 20.0 * std::pow (1000.0, 1.0 - 0.55 * (double) pressBright);
    // A depth below about 0.0067 still counts as open.
    if (f >= 19500.0)
        return "open";
    if (f >= 10000.0)
    {
        // Six significant digits with trailing zeros dropped, which juce::String's fixed number of
        // decimals would not give: a depth of 0.15 reads "11.3118 kHz".
        std::ostringstream o;
        o << std::setprecision (6) << f / 1000.0;
        return juce::String (o.str()) + " kHz";
    }
    if (f >= 1000.0)
        return juce::String (f / 1000.0, 1) + " kHz";
    return juce::String (juce::roundToInt (f)) + " Hz";
}

void PageEPiano::voix (bool reed)
{
    // When choisir returns true the controls are read again from the parameters; otherwise a
    // refresh of the page's state is enough.
    if (voixSauvees.choisir (moteur.params, reed))
        syncFromParams();
    else
        majEtat();
}

// The slider edits the pressure depth stored in the modulation entry of pickupBark, not a
// parameter value. That is why syncFromParams has to load it separately.
void PageEPiano::construireRangeeBark()
{
    // The pressure depth of BARK, shown as a row of its own.
    static constexpr ParamDesc pressBark { "pressBark", "Pressure > Bark", "", 0.4, 0.0, 1.0 };
    auto& r = rangeeBark;
    auto& s = r.slider;
    // A reference, so the slider works on the engine's own value; a copy would leave the sound
    // unchanged.
    auto& depth = moteur.params.mods[(size_t) PhysIdx::pickupBark].pressure;
    r.captionBefore = "PRESSURE " + fleche;
    r.caption = "BARK";
    r.paramIndex = PhysIdx::pickupBark;
    r.valueText = [&s] { return s.getTextFromValue (s.getValue()); };
    r.leftText = [] { return juce::String ("press = it barks"); };
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    KnobOptions options;
    options.tooltip = "How much pressure makes the pickup bark (the same as BARK, right-click, Play controls, Pressure)";
    options.text = [] (double v) { return juce::String (v, 2); };
    // The BARK cell is repainted along with the row because the two concern the same parameter.
    bindKnob (s, ParamRef::of (pressBark, depth, nullptr), {}, [this] {
        rangeeBark.repaint();
        if (bark != nullptr)
            bark->repaint();
    }, std::move (options));
    s.offerMacroMenu = false;
    s.setName ("ep_pressBark");
    r.addAndMakeVisible (s);
    addAndMakeVisible (r);
}

// The BARK row and the MIX faders are loaded here, before the base class does its own part. The
// slider is set without notification so that loading a value does not count as a move by the user.
void PageEPiano::syncFromParams()
{
    rangeeBark.slider.setValue (moteur.params.mods[(size_t) PhysIdx::pickupBark].pressure.load(), juce::dontSendNotification);
    mixFaders.syncFromParams();
    PageClavier::syncFromParams();
}

void PageEPiano::majPages()
{
    // The base class goes first so that majVisibilites has the last word, notably on rateLibre,
    // which is a cell of the tremolo card yet must stay hidden while the tempo is locked.
    PageClavier::majPages();
    majVisibilites();
}

// Works purely from ampSync and the open card of the groups, so it can be called again at no risk
// of drifting. HAMMER and NOISE (cards 0 and 1) share one drawing, VELOCITY (card 2) has its own.
void PageEPiano::majVisibilites()
{
    const bool synced = moteur.params.get (PhysIdx::ampSync) > 0.5f;
    rateLibre->setVisible (! synced);
    celluleDivision->setVisible (synced);
    for (int k = 0; k < nombreBoutons; ++k)
    {
        couleursBarre[(size_t) k].setVisible (lame->courante == 1);
        typesCloche[(size_t) k].setVisible (lame->courante == 2);
    }
    mixFaders.setVisible (mix->courante == 0);
    vueBaguette.setVisible (marteau->courante < 2);
    vueVelocite.setVisible (marteau->courante == 2);
    vueEtouffoir.setVisible (etouffoir->courante == 0);
    vueMeca.setVisible (etouffoir->courante == 1);
    vueRelache.setVisible (etouffoir->courante == 2);
    vueTon.setVisible (mix->courante == 1);
    versMeca.setVisible (mix->courante == 0);
    // The section captions, the explanation list and the stereo legend are painted by the page
    // itself and depend on the open cards, so they must be redrawn too.
    repaint();
}

void PageEPiano::refreshOwnState()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    // Set without notification: a click message here would call voix and swap the saved voicing
    // during a mere refresh.
    const bool reed = VoixEPiano::estReed (p);
    (reed ? kindReed : kindTine).setToggleState (true, juce::dontSendNotification);
    // With BARK at zero its neighbours are inactive, but BARK itself is left alone so that the
    // pickup can be turned up again. paint() uses the same 0.001 limit for the section's mark.
    const bool sansMicro = p.get (pickupBark) < 0.001f;
    for (auto* c : micro->cartes[0])
        if (c->paramIndex != pickupBark)
            setInactive (*c, sansMicro);
    // Only stereo and shape go inactive without depth; the rate and the depth stay as they are.
    // The 0.01 limit matches the AMP mark in paint().
    const bool sansTremolo = p.get (ampDepth) < 0.01f;
    for (auto* c : tremolo->cartes[0])
        if (c->paramIndex == ampStereo || c->paramIndex == ampShape)
            setInactive (*c, sansTremolo);
    const bool sansRelache = p.get (epRelLevel) < 0.001f;
    for (auto* c : etouffoir->cartes[2])
        if (c->paramIndex != epRelLevel)
            setInactive (*c, sansRelache);
    sync.setToggleState (p.get (ampSync) > 0.5f, juce::dontSendNotification);

    // The marks sit on the second and third tabs of three groups. A tab is repainted only when its
    // mark changes.
    const auto m = EPianoRules::marques (p);
    const std::pair<PhysiqueBriques::OngletCarte*, bool> marques[] = {
        { marteau->onglets[1].get(), m.bruit },    { marteau->onglets[2].get(), m.velocite },
        { etouffoir->onglets[1].get(), m.meca },   { etouffoir->onglets[2].get(), m.relache },
        { lame->onglets[1].get(), m.barre },       { lame->onglets[2].get(), m.cloche } };
    for (auto [onglet, marque] : marques)
        if (onglet->marque != marque)
        {
            onglet->marque = marque;
            onglet->repaint();
        }
    // The result indexes the array directly, so litButton has to return 0 to 4. The radio group
    // then switches the previous button off.
    couleursBarre[(size_t) EPianoRules::litButton (p.get (epBarColor))].setToggleState (true, juce::dontSendNotification);
    typesCloche[(size_t) EPianoRules::litButton (p.get (epBellType))].setToggleState (true, juce::dontSendNotification);

    // The page's opacity is passed on to these children one by one; what the page draws itself
    // takes the same value in paint().
    const float a = pageOpacity();
    for (auto* c : std::initializer_list<juce::Component*> { &keyStrip, &kindTine, &kindReed, &sync, &versMeca, &rangeeBark })
        applyOpacity (*c, a);
    for (int k = 0; k < nombreBoutons; ++k)
    {
        applyOpacity (couleursBarre[(size_t) k], a);
        applyOpacity (typesCloche[(size_t) k], a);
    }
    mixFaders.setOpacity (a);
    majVisibilites();
}
