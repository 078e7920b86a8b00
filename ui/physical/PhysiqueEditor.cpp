/*
 * Hosts a page and an effect-chain editor for each physical model, plus a key-by-key page for the
 * two pianos, and shows one of them under a header row. The pages are built once in the
 * constructor; after that, switching changes visibility. The processor's modelShown decides which
 * model is up: appliquerModele() brings the header and pages in line with it, and syncFromParams()
 * reloads the values. A timer tick compares modelShown with modeleApplique, so changes made
 * elsewhere are picked up as well.
 */
#include "ui/physical/PhysiqueEditor.h"
#include "ui/kit/Showing.h"
#include "ui/physical/epiano/PageEPiano.h"
#include "ui/physical/piano/PagePianoAc.h"
#include "ui/physical/sculpt/PageSculpt.h"
#include "engines/physical/ModeleCouche.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/operations/PhysicalPresets.h"
#include "instrument/operations/PhysicalStrip.h"
#include "state/generators/NommagePhysique.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/ChoixModele.h"
#include "ui/bricks/Selecteur.h"
#include "ui/physical/guitar/PageGuitare.h"
#include "ui/physical/sax/PageSaxo.h"
#include "ui/physical/wind/PageVent.h"
#include "ui/style/Palette.h"
#include "ui/style/SynthUI.h"
#include <stdexcept>
#include <string>

namespace
{
// One group id makes the three header tabs exclusive, so turning one on turns the others off.
constexpr int groupeOnglets = 4201;
// In milliseconds, so about 15 ticks a second.
constexpr int periodeMs = 66;

} // namespace

std::unique_ptr<juce::Component> PhysiqueEditor::pageDuModele (int k)
{
    // Every model has its page: a model added to the enumeration without one is a build error
    // (the switch warns) or, for a number outside the models, a thrown error, never a stand-in.
    static_assert (MoteursPhysiques::nombre == ModelePhysique::guitar + 1, "a page for every physical model");
    // The index is clamped so that this reference is valid before the switch has judged k: -1
    // takes engine 0 here and then reaches the throw below.
    auto& engine = physical.physiqueEngines[(size_t) juce::jlimit (0, MoteursPhysiques::nombre - 1, k)];
    switch (static_cast<ModelePhysique> (k))
    {
        case ModelePhysique::objects:
        {
            auto o = std::make_unique<PageObjets> (engine);
            o->surChangement = [this] { majEtat(); };
            // A plain pointer kept for the calls that only this page has. Ownership goes to
            // pagesModele through the return value.
            objets = o.get();
            return o;
        }
        case ModelePhysique::epiano: return std::make_unique<PageEPiano> (engine);
        case ModelePhysique::piano:  return std::make_unique<PagePianoAc> (engine);
        case ModelePhysique::flute:  return std::make_unique<PageVent> (engine, false);
        case ModelePhysique::brass:  return std::make_unique<PageVent> (engine, true);
        case ModelePhysique::guitar: return std::make_unique<PageGuitare> (engine);
        case ModelePhysique::sax:    return std::make_unique<PageSaxo> (engine);
    }
    throw std::out_of_range ("no page for physical model " + std::to_string (k));
}

PhysiqueEditor::PhysiqueEditor (OndavellProcessor& p, const ChainEditorMaker& makeChainEditor) : processor (p), physical (p)
{
    setName ("physicalPage");
    setOpaque (true);   // paint() starts with an opaque fill of the whole tab
    setLookAndFeel (&laf);

    for (auto* onglet : { &ongletPhysique, &ongletSculpt, &ongletFx })
    {
        onglet->setRadioGroupId (groupeOnglets);
        onglet->setClickingTogglesState (true);
        addAndMakeVisible (onglet);
    }
    ongletPhysique.setName ("physicalPageTab");
    ongletFx.setName ("physicalFxTab");
    ongletSculpt.setName ("physicalSculptTab");
    ongletSculpt.setTooltip ("Key by key: draw one setting of the piano across the 88 keys");
    // The tab that the group turns off gets a click too. Without the toggle test, leaving a tab
    // would show its page again.
    ongletSculpt.onClick = [this] { if (ongletSculpt.getToggleState()) montrerSculpt(); };
    ongletPhysique.setTooltip ("The model's own page");
    ongletFx.setTooltip ("The model's effect chain");
    ongletPhysique.onClick = [this] { if (ongletPhysique.getToggleState()) montrer (true); };
    ongletFx.onClick = [this] { if (ongletFx.getToggleState()) montrer (false); };
    // Silent, because the handler calls montrer(), which walks the pages and effect editors that
    // are created further down.
    ongletPhysique.setToggleState (true, juce::dontSendNotification);

    PhysiqueBriques::styleOn (boutonOn);
    boutonOn.setName ("physOnButton");
    boutonOn.setTooltip ("Turn the physical model on: it plays every note, together with SAMPLER and SYNTH");
    boutonOn.onClick = [this]
    {
        shownEngine().params.set (PhysIdx::enabled, boutonOn.getToggleState() ? 1.0f : 0.0f);
        // The strip's dots and the button's ON or OFF text both come from the value just stored,
        // so both are refreshed here.
        layerStrip.majCouches();
        majEtat();
    };
    addAndMakeVisible (boutonOn);

    capsule.setTooltip ("Choose the physical model this tab plays");
    capsule.modeleCourant = [this] { return modele(); };
    capsule.onClick = [this] { ouvrirChoixModele(); };
    addAndMakeVisible (capsule);

    layerStrip.addTo (*this, [this]
    {
        // The edited layer has already changed, so modele() is the new model: a generator open for
        // another model closes, one for this model stays.
        presetRow.closePlimUnless (modele());
        appliquerModele();
        syncFromParams();
    });
    presetRow.afterChange = [this] (bool charge)
    {
        // A load may have switched the model, so the header and pages are applied again before the
        // values. A save or NEW needs the values alone.
        if (charge)
            appliquerModele();
        syncFromParams();
    };
    presetRow.addTo (*this);

    // Pages and effect editors are added hidden and live as long as the tab, so changing the model
    // destroys none of them.
    for (int k = 0; k < MoteursPhysiques::nombre; ++k)
    {
        const auto& row = PhysicalPresets::row (k);
        editeursFx[(size_t) k] = makeChainEditor (physical.physiqueEngines[(size_t) k].fx);
        auto& fx = editeurFx (k);
        fx.setName (juce::String (row.fxPrefix) + "page");
        fx.getProperties().set ("macroPrefixe", row.fxPrefix);
        addChildComponent (fx);

        auto page = pageDuModele (k);
        page->setName ("physModelPage" + juce::String (PhysiqueEngine::nomModele (k)));
        addChildComponent (*page);
        pagesModele[(size_t) k] = std::move (page);
    }

    // The order matters: the key-by-key pages look up the pages built above, the first refresh
    // touches all of them, and the timer joins last so that a tick finds a complete tab.
    construireSculpts();
    appliquerModele();
    syncFromParams();
    PollTicker::join (*this, periodeMs);
}

// Creates the key-by-key pages, slot 0 for the piano and slot 1 for the electric piano, and links
// each to its model's page in both directions. The links are plain pointers, which hold because
// this editor owns both ends.
void PhysiqueEditor::construireSculpts()
{
    for (bool ep : { false, true })
    {
        const int m = ep ? ModelePhysique::epiano : ModelePhysique::piano;
        auto& moteur = physical.physiqueEngines[(size_t) m];
        auto sculpt = std::make_unique<PageSculpt> (moteur, ep);
        auto* page = dynamic_cast<PageClavier*> (pagesModele[(size_t) m].get());
        auto* s = sculpt.get();
        // A page of another type leaves the key-by-key page unlinked, but it is still added below.
        if (page != nullptr)
        {
            page->onNote = [s] (int note) {
                s->chosenKey = note;
                s->repaint();
            };
            // The tab's mark can change while the key-by-key page is hidden, so it is updated in
            // any case; the repaint is for a page on screen.
            page->onPropres = [this, s] {
                majMarqueSculpt();
                if (s->isShowing())
                    s->repaint();
            };
            s->onChange = [this, page] {
                majMarqueSculpt();
                page->syncFromParams();
            };
            s->onKeyClick = [page] (int note) { page->choisirNote (note); };
        }
        addChildComponent (*s);
        sculpts[ep ? 1 : 0] = std::move (sculpt);
    }
}

// Marks the SCULPT tab when any key of the shown piano has its own settings. It tests the 88 keys
// from note 21 to 108 and stops at the first that is not neutral: if 60 is the lowest edited key,
// the search ends there. For other models the mark is cleared.
void PhysiqueEditor::majMarqueSculpt()
{
    const int m = modele();
    bool marque = false;
    if (m == ModelePhysique::epiano || m == ModelePhysique::piano)
        for (int k = 21; k <= 108 && ! marque; ++k)
            marque = ! physical.physiqueEngines[(size_t) m].parNote.noteNeutre (k);
    if (marque != ongletSculpt.marque)
    {
        ongletSculpt.marque = marque;
        ongletSculpt.repaint();
    }
}

PhysiqueEditor::~PhysiqueEditor()
{
    // Leaves the timer first, so no tick reaches the tab while it is being taken down.
    PollTicker::leave (*this);
    presetRow.closePlimUnless (-1);
    setLookAndFeel (nullptr);
}

int PhysiqueEditor::modele() const { return PhysicalPresets::known (physical.modelShown.load()); }

PhysiqueEngine& PhysiqueEditor::shownEngine() const { return PhysicalPresets::shownEngine (processor); }

PagePhysique* PhysiqueEditor::pageMontree() const { return dynamic_cast<PagePhysique*> (pagesModele[(size_t) modele()].get()); }

void PhysiqueEditor::appliquerModele()
{
    // Keeps the number as stored, not the one known() returns, because the tick and
    // syncFromParams() compare it with the stored value. With the mapped number, a value that
    // known() changes would differ at each tick and be applied again and again.
    modeleApplique = physical.modelShown.load();
    const auto& row = PhysicalPresets::row (modele());
    presetRow.appliquerModele();
    boutonOn.setToggleState (shownEngine().params.get (PhysIdx::enabled) > 0.5f, juce::dontSendNotification);
    capsule.getProperties().set ("model", row.caption);
    capsule.repaint();
    const bool piano = modele() == ModelePhysique::epiano || modele() == ModelePhysique::piano;
    // The SCULPT tab takes 74 px of the header with its gap, and only while visible, so a change
    // of visibility needs a new layout.
    if (piano != ongletSculpt.isVisible())
    {
        ongletSculpt.setVisible (piano);
        resized();
    }
    // Stays on the tab that was open. For a model without a key-by-key page, montrerSculpt() falls
    // back to the main page.
    if (ongletSculpt.getToggleState())
        montrerSculpt();
    else
        montrer (ongletPhysique.getToggleState());
}

// Shows the model's own page (true) or its effect chain (false), and hides the other models' pages
// and the key-by-key pages.
void PhysiqueEditor::montrer (bool principal)
{
    const int m = modele();
    if (objets != nullptr)
        objets->volets.fermer();
    auto& onglet = principal ? ongletPhysique : ongletFx;
    // Callers other than a tab click arrive with another tab lit. It is set silently, so the tab's
    // handler does not call back into this method.
    if (! onglet.getToggleState())
        onglet.setToggleState (true, juce::dontSendNotification);
    for (int k = 0; k < MoteursPhysiques::nombre; ++k)
    {
        editeurFx (k).setVisible (k == m && ! principal);
        pagesModele[(size_t) k]->setVisible (k == m && principal);
    }
    for (auto& s : sculpts)
        if (s != nullptr)
            s->setVisible (false);
    // Reloads the chain from its state as it comes into view.
    if (! principal)
        editeursFx[(size_t) m]->refreshFromState();
    repaint();
}

void PhysiqueEditor::montrerSculpt()
{
    const int m = modele();
    // Reached when SCULPT was open and the model changed to one that is not a piano, or when a
    // sub-page was asked for by name.
    if (m != ModelePhysique::epiano && m != ModelePhysique::piano)
    {
        montrer (true);
        return;
    }
    ongletSculpt.setToggleState (true, juce::dontSendNotification);
    for (int k = 0; k < MoteursPhysiques::nombre; ++k)
    {
        editeurFx (k).setVisible (false);
        pagesModele[(size_t) k]->setVisible (false);
    }
    sculpts[0]->setVisible (m == ModelePhysique::piano);
    sculpts[1]->setVisible (m == ModelePhysique::epiano);
    majMarqueSculpt();
    repaint();
}

void PhysiqueEditor::choisirModele (int a)
{
    // Choosing the model already shown does nothing, so its generator stays open and its values
    // are not reloaded.
    if (a == physical.modelShown.load())
        return;
    // Closes a generator open for another model before the switch; one already open for the new
    // model is kept.
    presetRow.closePlimUnless (a);
    PhysicalPresets::chooseModel (processor, a, layerStrip.getCouches().changerModele);
    appliquerModele();
    syncFromParams();
}

// Prefers a layer that already plays the model, and the first match wins: with layers holding 0,
// 2, 2, 1, asking for 2 edits the second layer. If no layer has it, the edited layer's model is
// changed. Numbers outside the models are ignored.
void PhysiqueEditor::montrerModele (int m)
{
    if (m < 0 || m >= MoteursPhysiques::nombre)
        return;
    for (int i = 0; i < 4; ++i)
        if (physical.layerPhysModel[(size_t) i].load() == m)
        {
            PhysicalStrip::editPhysicalLayer (processor, i);
            appliquerModele();
            syncFromParams();
            return;
        }
    choisirModele (m);
}

// Refreshes what can change between full syncs. The result is the OBJECTS page's own answer, false
// for the other models, and frameTick() hands it on to the timer.
bool PhysiqueEditor::majEtat()
{
    // The style may have changed since the last refresh.
    presetRow.restyle();
    const juce::String on (shownEngine().params.get (PhysIdx::enabled) > 0.5f ? "ON" : "OFF");
    if (boutonOn.getButtonText() != on)
        boutonOn.setButtonText (on);
    if (objets != nullptr && modele() == ModelePhysique::objects)
        return objets->majEtat();
    if (auto* page = pageMontree())
        page->majEtat();
    return false;
}

// Reloads the values into the header and into all pages, hidden ones included, so a page is
// current when it is shown later. appliquerModele() does not call back here, so the two cannot
// loop.
void PhysiqueEditor::syncFromParams()
{
    if (physical.modelShown.load() != modeleApplique)
        appliquerModele();
    layerStrip.majCouches();
    boutonOn.setToggleState (shownEngine().params.get (PhysIdx::enabled) > 0.5f, juce::dontSendNotification);
    presetRow.refreshName();
    for (auto& fx : editeursFx)
        fx->refreshFromState();
    objets->syncFromParams();
    for (auto& page : pagesModele)
        if (auto* p = dynamic_cast<PagePhysique*> (page.get()))
            p->syncFromParams();
    for (auto& sculpt : sculpts)
        if (sculpt != nullptr)
            sculpt->repaint();
    majMarqueSculpt();
    capsule.repaint();
    majEtat();
}

void PhysiqueEditor::ouvrirChoixModele()
{
    auto choix = std::make_unique<PhysiqueBriques::ChoixModele>();
    choix->setSize (PhysiqueBriques::ChoixModele::largeur, PhysiqueBriques::ChoixModele::hauteur);
    choix->modele = modele();
    choix->nombrePresets = [] (int m) { return PhysicalPresets::count (m); };
    // The choice comes after this method has returned, when the tab or the box may be gone, so
    // both are held by safe pointers.
    juce::Component::SafePointer<PhysiqueEditor> moi (this);
    auto* brut = choix.get();
    auto& boite = juce::CallOutBox::launchAsynchronously (std::move (choix), capsule.getScreenBounds(), nullptr);
    juce::Component::SafePointer<juce::CallOutBox> boiteSure (&boite);
    // Set after the launch because the handler needs the box. The plain pointer still reaches the
    // chooser, which the box now owns.
    brut->choisir = [moi, boiteSure] (int m)
    {
        if (moi != nullptr)
            moi->choisirModele (m);
        if (boiteSure != nullptr)
            boiteSure->dismiss();
    };
}

// Opens a page by name. "fx" shows the effect chain of the current model; other names are split at
// the first slash. "objects/output" gives model 0 and sub-page 2, while "piano/sculpt" selects the
// piano and then its key-by-key page. A name without a slash has an empty sub-page and shows the
// model's main page.
void PhysiqueEditor::showSubPage (const juce::String& sub)
{
    if (sub == "fx")
    {
        montrer (false);
        return;
    }
    // epiano/sculpt, piano/sculpt: the model's key-by-key page; objects/play and objects/output:
    // the OBJECTS page with that sub-page of its MPE / PLAY / OUTPUT card.
    const bool sculpte = sub.endsWith ("/sculpt");
    const auto modele = sub.upToFirstOccurrenceOf ("/", false, false);
    const auto sousPage = sculpte ? juce::String() : sub.fromFirstOccurrenceOf ("/", false, false);
    const int m = PhysiqueEngine::modeleDuNom (modele);
    // A negative number leaves the shown model as it is, and the page asked for opens on that
    // model.
    if (m >= 0)
        montrerModele (m);
    if (sculpte)
    {
        montrerSculpt();
        return;
    }
    montrer (true);
    // "output" is 2, "play" is 1 and any other non-empty name is 0.
    if (m == 0 && objets != nullptr && sousPage.isNotEmpty())
        objets->showSubPage (sousPage == "output" ? 2 : sousPage == "play" ? 1 : 0);
}

bool PhysiqueEditor::frameTick()
{
    // A hidden tab does no work. A model change made meanwhile is caught at the first tick after
    // it shows again, since modeleApplique still holds the old number.
    if (! Showing::now (*this))
        return false;
    if (physical.modelShown.load() != modeleApplique)
    {
        appliquerModele();
        syncFromParams();
    }
    layerStrip.majCouches();
    return majEtat();
}

void PhysiqueEditor::paint (juce::Graphics& g)
{
    // A shown sculpt page is one card: its body covers what the fill would paint under it.
    juce::Rectangle<int> carteSculpt;
    // montrerSculpt() shows one of the two at most. With none visible the rectangle stays empty
    // and leaves nothing out of the fill.
    for (auto& s : sculpts)
        if (s != nullptr && s->isVisible())
            carteSculpt = s->getBounds();
    PhysiqueBriques::paintBehindCards (g, SynthUI::PAGE, { carteSculpt });
    g.setColour (SynthUI::CARD);
    // The header is painted after the background, over its top strip, and the border line takes
    // the header's last pixel row.
    g.fillRect (getLocalBounds().removeFromTop (hauteurEnTete));
    g.setColour (SynthUI::BORDER);
    g.fillRect (0, hauteurEnTete - 1, getWidth(), 1);
}

void PhysiqueEditor::resized()
{
    auto tete = getLocalBounds().removeFromTop (hauteurEnTete).reduced (8, 7);
    ongletPhysique.setBounds (tete.removeFromLeft (84));
    tete.removeFromLeft (4);
    // A hidden SCULPT tab gets zero width and no gap. Up to the layer strip the header uses 438 px
    // with the tab and 364 px without it.
    ongletSculpt.setBounds (tete.removeFromLeft (ongletSculpt.isVisible() ? 70 : 0));
    tete.removeFromLeft (ongletSculpt.isVisible() ? 4 : 0);
    ongletFx.setBounds (tete.removeFromLeft (48));
    tete.removeFromLeft (10);
    boutonOn.setBounds (tete.removeFromLeft (50));
    tete.removeFromLeft (8);
    capsule.setBounds (tete.removeFromLeft (150));
    tete.removeFromLeft (10);
    // Takes the row by reference and removes its 384 px, so the preset row gets what is left and
    // fills it from the right.
    layerStrip.place (tete);
    presetRow.place (tete);

    const auto corps = getLocalBounds().withTrimmedTop (hauteurEnTete);
    // Hidden pages get their bounds too, so showing one needs no new layout.
    for (int k = 0; k < MoteursPhysiques::nombre; ++k)
    {
        editeurFx (k).setBounds (corps);
        pagesModele[(size_t) k]->setBounds (corps);
    }
    // The 8 px inset leaves the page background visible around the card, which paint() has to
    // fill.
    for (auto& s : sculpts)
        s->setBounds (corps.reduced (8));
}
