// The OBJECTS page's excitation, body and noise sections: panels, state rules, value texts,
// selectors and menus, and the write contract of every cell.
#include "Contrat.h"
#include "ObjectsPageFixture.h"
#include "core/settings/Produits.h"
#include "core/system/SystemeFichiers.h"
#include "instrument/operations/ObjectNames.h"
#include "ui/front/Aide.h"
#include <set>

using namespace PhysIdx;
using PhysiqueBriques::Cellule;

namespace
{
// The sections keep their cells in groups of pointers, so the lookup takes a group and not a card.
// It throws if the parameter is not in that group.
Cellule& cellule (const std::vector<Cellule*>& groupe, int param)
{
    for (auto* c : groupe)
        if (c->paramIndex == param)
            return *c;
    throw std::runtime_error ("no cell");
}
} // namespace

// The page has one openPanel pointer for the panels of both sections. The test follows it through
// opening, replacing, a second click, a layout and a change of view.
TEST_F (ObjectsPageTest, OnePanelOpensAtATimeAndLayoutOrAnotherModelClosesIt)
{
    auto& ex = *page->excitation;
    auto& en = *page->entourage;
    ex.plusFrappe.triggerClick();
    // triggerClick posts its click, so the message loop must run before the panel's state can be
    // read. The same pause follows each click below.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page->volets.openPanel, &ex.voletFrappe);
    EXPECT_TRUE (ex.voletFrappe.isVisible());
    EXPECT_TRUE (ex.plusFrappe.getToggleState());

    // Opening the bow's panel while the strike's is open must close the first and release its
    // button as well.
    ex.plusArchet.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (ex.voletFrappe.isVisible());
    EXPECT_FALSE (ex.plusFrappe.getToggleState());
    EXPECT_EQ (page->volets.openPanel, &ex.voletArchet);
    // The panel's right edge lies 8 px right of its button's, inside the page.
    EXPECT_EQ (ex.voletArchet.getRight(), std::min (ex.plusArchet.getRight() + 8, page->contenu.getWidth() - 8));

    ex.plusArchet.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page->volets.openPanel, nullptr) << "a second click closes its panel";
    EXPECT_FALSE (ex.voletArchet.isVisible());

    en.plusTaraf.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page->volets.openPanel, &en.voletTaraf);
    EXPECT_EQ (en.voletTaraf.getWidth(), 280);
    EXPECT_EQ (en.voletTaraf.getHeight(), 240);
    // The width has to change: JUCE lays a component out again only when its size really differs.
    page->setSize (page->getWidth() - 10, page->getHeight());
    EXPECT_EQ (page->volets.openPanel, nullptr) << "a layout closes the panel";
    EXPECT_FALSE (en.plusTaraf.getToggleState());

    en.plusSitar.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // The panel must be open here, otherwise the nullptr check after montrer would pass without
    // testing anything.
    ASSERT_EQ (page->volets.openPanel, &en.voletSitar);
    tab->montrer (false);
    EXPECT_EQ (page->volets.openPanel, nullptr) << "showing the FX chain closes the panel";
    EXPECT_FALSE (en.voletSitar.isVisible());
}

TEST_F (ObjectsPageTest, ValueTextsOfTheMalletAndTheBodyMaterial)
{
    // Pairs each boundary with a value just under it: the name changes at 0.2, 0.45 and 0.7, and
    // each boundary already belongs to the harder name.
    const std::pair<float, const char*> maillets[] = { { 0.19f, "FELT" },   { 0.2f, "YARN" },   { 0.44f, "YARN" },
                                                      { 0.45f, "RUBBER" }, { 0.69f, "RUBBER" }, { 0.7f, "WOOD" },
                                                      { 1.0f, "WOOD" } };
    for (auto [v, nom] : maillets)
        EXPECT_EQ (ObjectNames::mallet (v), nom) << v;
    // Only the ends have names. From 0.25 to 0.75 the text is the number with two decimals, which
    // shows that the material is a continuous scale and not a choice.
    const std::pair<float, const char*> matieres[] = { { 0.2f, "WOOD" }, { 0.25f, "0.25" }, { 0.5f, "0.50" },
                                                       { 0.75f, "0.75" }, { 0.8f, "METAL" } };
    for (auto [v, nom] : matieres)
        EXPECT_EQ (EntourageObjets::materialName (v), nom) << v;
    // COLOR has no tooltip of its own: the right-click end alone.
    EXPECT_EQ (cellule (page->excitation->cellulesBruit, noiseColor).slider.getTooltip(), "right-click: LFO, Envelope, Play controls, Macro");
}

TEST_F (ObjectsPageTest, CellsOfRowsOnlyThisPageShowsReadTheirRow)
{
    // The caption, the value at half travel and the tooltip come from the row; a row the pianos
    // share (HARDNESS) keeps the page's own words.
    auto& ex = *page->excitation;
    // halfTravel is the value in the middle of the slider's course. One number thus checks the
    // range and the curve of the control together.
    struct CellCase { const std::vector<Cellule*>* groupe; int index; const char* caption; double halfTravel; const char* tooltip; };
    // The first element names the type, which lets the others be plain braces. Each row gives the
    // group that holds the cell, because the lookup does not search across groups.
    for (auto c : { CellCase { &ex.cellulesArchetPlus, bowAttack, "ATTACK", 0.3, "Bow attack" },
                    { &ex.cellulesArchet, bowForce, "FORCE", 0.5, "How hard the bow presses: light and airy (left) to gritty (right)" },
                    { &page->entourage->cellulesTaraf, sympDecay, "DECAY", 6.0, "How long the sympathetic strings ring (a raga tuning only)" },
                    { &ex.cellulesFrappe, malletStiff, "HARDNESS", 0.5, "What strikes: felt, yarn, rubber or wood (soft to hard)" } })
    {
        auto& cell = cellule (*c.groupe, c.index);
        EXPECT_EQ (cell.caption, c.caption);
        EXPECT_NEAR (cell.slider.proportionOfLengthToValue (0.5), c.halfTravel, 1e-9) << c.caption;
        // Only the beginning is compared: the slider's tooltip may go on after the row's own
        // words.
        EXPECT_TRUE (cell.slider.getTooltip().startsWith (c.tooltip)) << cell.slider.getTooltip();
    }
}

// Goes through the rules that decide which cells act and which buttons carry a mark, first through
// whole refreshes, then through a knob turned by hand.
TEST_F (ObjectsPageTest, StateRulesGreyAndMarkTheSections)
{
    auto& ex = *page->excitation;
    auto& en = *page->entourage;
    auto& voicing = cellule (ex.cellulesMicro, pickupVoicing);

    // The first fields say that a group acts, so the loop compares them with the negation of
    // inactive. Those beginning with marque say whether the button that opens a panel shows its
    // mark.
    struct Cas
    {
        std::vector<std::pair<int, float>> valeurs;
        bool archet, voicingActif, marqueFrappe, caisse, tarafSa, tarafBuzz, sitar, marqueTaraf, marqueSitar;
    };
    // Later rows set only what changes and keep the rest. BARK at 0.001 already wakes VOICING, but
    // the mark needs 0.002. A sitar mark needs buzzKind 0, some buzz and a nose above 0.001: row
    // two has all three, row three loses it by its kind and row four by its nose.
    const Cas cas[] = {
        { { { aType, 5 }, { pickupBark, 0 }, { bodyType, 0 }, { sympTuning, 0 }, { buzzKind, 0 }, { buzz, 0 } },
          false, false, false, false, false, true, true, false, false },
        { { { aType, 0 }, { pickupBark, 0.001f }, { bodyType, 3 }, { sympTuning, 1 }, { buzzKind, 0 }, { buzz, 0.5f }, { buzzNose, 0.6f } },
          true, true, false, true, true, true, true, true, true },
        { { { pickupBark, 0.002f }, { buzzKind, 1 }, { buzz, 0.5f }, { buzzNose, 0.6f } },
          true, true, true, true, true, true, false, true, false },
        { { { buzzKind, 0 }, { buzzNose, 0.001f } }, true, true, true, true, true, true, true, true, false },
    };
    for (size_t k = 0; k < std::size (cas); ++k)
    {
        const auto& c = cas[k];
        regler (c.valeurs);
        for (auto* g : { &ex.cellulesArchet, &ex.cellulesArchetPlus })
            for (auto* cell : *g)
                EXPECT_EQ (cell->inactive, ! c.archet) << k << " " << cell->caption;
        EXPECT_EQ (voicing.inactive, ! c.voicingActif) << k;
        EXPECT_EQ (ex.plusFrappe.marque, c.marqueFrappe) << k;
        for (auto* cell : en.cellulesCaisse)
            EXPECT_EQ (cell->inactive, ! c.caisse) << k << " " << cell->caption;
        // Only the first three cells depend on a tuning being chosen. The fourth, checked on its
        // own below, stays active in every row.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (en.cellulesTaraf[i]->inactive, ! c.tarafSa) << k << " " << en.cellulesTaraf[i]->caption;
        EXPECT_EQ (en.cellulesTaraf[3]->inactive, ! c.tarafBuzz) << k;
        for (auto* cell : en.cellulesSitar)
            EXPECT_EQ (cell->inactive, ! c.sitar) << k << " " << cell->caption;
        EXPECT_EQ (en.plusTaraf.marque, c.marqueTaraf) << k;
        EXPECT_EQ (en.plusSitar.marque, c.marqueSitar) << k;
    }

    // Turning BARK refreshes the state at once: VOICING and the panel's mark follow.
    regler ({ { pickupBark, 0 } });
    ASSERT_TRUE (voicing.inactive);
    // The slider is moved directly and no refresh follows, so the new state can only come from the
    // control's own callback.
    cellule (ex.cellulesMicro, pickupBark).slider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_FALSE (voicing.inactive);
    EXPECT_TRUE (ex.plusFrappe.marque);

    // The body chip follows bodyType; everything dims with the engine.
    regler ({ { bodyType, 5 } });
    // The body chips are indexed by the value of bodyType, so value 5 lights chip 5 and releases
    // chip 0.
    EXPECT_TRUE (en.boutonsCaisse[5]->getToggleState());
    EXPECT_FALSE (en.boutonsCaisse[0]->getToggleState());
    regler ({ { enabled, 0 } });
    for (juce::Component* c : { (juce::Component*) &ex.filtreBruit, (juce::Component*) en.boutonsCaisse[2].get(),
                                (juce::Component*) &en.sorteGrincement, (juce::Component*) &en.accordTaraf,
                                (juce::Component*) &en.sourceShift, (juce::Component*) &voicing })
        EXPECT_EQ (juce::roundToInt (c->getAlpha() * 255.0f), juce::roundToInt (0.42f * 255.0f)) << c->getName();
}

// Checks both directions: a click or a menu choice reaches the parameter, and a parameter set from
// elsewhere shows on the right chip or menu entry.
TEST_F (ObjectsPageTest, ChipsMenusAndSelectorsWriteTheirParameter)
{
    auto& ex = *page->excitation;
    auto& en = *page->entourage;
    ex.filtreBruit.buttons[1]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (objets().params.get (noiseMode), 1.0f);

    en.boutonsCaisse[3]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (objets().params.get (bodyType), 3.0f);
    EXPECT_FALSE (en.cellulesCaisse[0]->inactive);

    // A ComboBox reserves id 0 for no selection, so ids are the parameter's value plus one: id 2
    // writes 1, and id 11 below writes 10.
    en.sorteGrincement.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (objets().params.get (squeakType), 1.0f);
    // The menu's name and its help property follow the chosen entry, so the help shown is about
    // that squeak and not about the menu in general.
    EXPECT_EQ (en.sorteGrincement.getName(), "phys_squeak_ribbed");
    EXPECT_EQ (en.sorteGrincement.getProperties()["aide"].toString(), "phys_squeak_ribbed");

    en.accordTaraf.setSelectedId (11, juce::sendNotificationSync);
    EXPECT_EQ (objets().params.get (sympTuning), 10.0f) << "MARWA";
    EXPECT_TRUE (en.plusTaraf.marque);

    // A load shows the menus and selectors it brings, and their help ids.
    regler ({ { squeakType, 7 }, { sympTuning, 1 }, { buzzKind, 2 }, { noiseMode, 2 } });
    // Value 7 shows MEEND and value 1 shows BILAWAL. The menu's help id must change on a load just
    // as it does on a choice by hand.
    EXPECT_EQ (en.sorteGrincement.getText(), "MEEND");
    EXPECT_EQ (en.sorteGrincement.getName(), "phys_squeak_meend");
    EXPECT_EQ (en.accordTaraf.getText(), "BILAWAL");
    EXPECT_TRUE (en.sorteFrise.buttons[2]->getToggleState());
    EXPECT_TRUE (ex.filtreBruit.buttons[2]->getToggleState());
}

TEST_F (ObjectsPageTest, SamplesOpensAnEmptyFretNoisesFolderOnly)
{
    std::vector<juce::StringArray> lances;
    // Replaces the launcher that opens folders by one that records its arguments, so no file
    // manager starts during the test.
    SystemeFichiers::installerLanceur ([&] (const juce::StringArray& a) { lances.push_back (a); return true; });
    const auto dossier = Produits::sousDossier ("FretNoises");
    // The test needs to begin without the folder, because it checks that the click creates it.
    dossier.deleteRecursively();
    auto& samples = *page->entourage->sourceShift.buttons[1];
    auto& synth = *page->entourage->sourceShift.buttons[0];

    samples.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (objets().params.get (shiftSource), 1.0f);
    EXPECT_TRUE (dossier.isDirectory());
    ASSERT_EQ (lances.size(), 1u);
    EXPECT_TRUE (lances[0].contains (dossier.getFullPathName())) << lances[0].joinIntoString (" ");

    // Going through SYNTH makes the next click on SAMPLES a real change of source and not a
    // repeat.
    synth.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (lances.size(), 1u) << "SYNTH opens nothing";
    // The file's content is not sound: a recording's name in the folder is enough to keep it from
    // being opened.
    dossier.getChildFile ("slide.flac").replaceWithText ("x");
    samples.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (lances.size(), 1u) << "a folder with a recording is not opened";
    // The recording launcher refers to the local list lances, so it is taken out before that list
    // goes out of scope.
    SystemeFichiers::installerLanceur ({});
    dossier.deleteRecursively();
}

TEST_F (ObjectsPageTest, EverySectionCellWritesOnlyItsParameterAndSyncWritesNothing)
{
    std::vector<std::pair<juce::Slider*, int>> controles;
    for (auto* c : page->cellules.toutes)
        controles.push_back ({ &c->slider, c->paramIndex });
    // 47 cells, counted group by group before the other card's controls join the list. A cell
    // added to a section without being registered in toutes would escape the write check, and this
    // total has to be updated with any new one.
    EXPECT_EQ (controles.size(), 4u + 2 + 4 + 4 + 3 + 3 + 5 + 4 + 4 + 6 + 3 + 2 + 3);
    // The MPE / PLAY / OUTPUT card's cells, rows and fader.
    for (auto* c : page->jeu->toutesCellules)
        controles.push_back ({ &c->slider, c->paramIndex });
    for (auto* r : page->jeu->rangees)
        controles.push_back ({ &r->slider, r->paramIndex });
    // The output fader is neither a cell nor a row, so it is added by hand with its parameter.
    controles.push_back ({ &page->jeu->fader.slider, outLevel });
    std::set<juce::String> ids;
    // ids starts empty and is shared by the whole run. The loop after it looks up a help row for
    // each id found there.
    contrat::verifier (objets(), controles, "phys_", ids);
    for (const auto& id : ids)
        EXPECT_NE (Aide::chercher (id), nullptr) << id;

    const auto avant = contrat::bits (objets());
    // After all these writes, a refresh has every control to update. If one of them wrote back, it
    // would appear in the list of differences.
    tab->syncFromParams();
    EXPECT_EQ (contrat::ecarts (avant, contrat::bits (objets())), std::vector<int> {});
}

TEST_F (ObjectsPageTest, PageScrollsToItsLowestSection)
{
    page->setSize (1172, 700);
    EXPECT_EQ (page->contenu.getHeight(), PageObjets::minHeight);
    // Cells inside a panel have the panel as parent and coordinates of their own, so only the
    // direct children of the content are measured against the page's height.
    for (auto* c : page->cellules.toutes)
        if (c->getParentComponent() == &page->contenu)
            EXPECT_LE (c->getBottom(), PageObjets::minHeight) << c->caption;
    EXPECT_LE (page->entourage->tuileBruits.getBottom(), PageObjets::minHeight);
    EXPECT_LE (page->entourage->plusSitar.getRight(), page->contenu.getWidth());
    EXPECT_LE (page->jeu->getBottom(), PageObjets::minHeight);

    // At the editor's narrowest the page scrolls sideways rather than cut the rattle off.
    page->setSize (880, 700);
    // The content keeps its minimum width although the page is only 880 wide: the viewport scrolls
    // over the difference.
    EXPECT_EQ (page->contenu.getWidth(), PageObjets::minWidth);
    EXPECT_LE (page->entourage->sorteFrise.getRight(), page->entourage->tuileBruits.getRight());
    EXPECT_LE (page->entourage->plusSitar.getRight(), page->entourage->tuileBruits.getRight());
    EXPECT_FALSE (page->entourage->plusSitar.getBounds().intersects (page->entourage->sorteFrise.getBounds()));
}

TEST_F (ObjectsPageTest, PlayAndOutputSubPages)
{
    auto& jeu = *page->jeu;
    // One control stands for each sub-page: the first MPE row, the MONO button and the output
    // fader. Only the sub-page on show may have its control visible.
    EXPECT_TRUE (jeu.rangeesMpe[0].isVisible()) << "MPE first";
    EXPECT_FALSE (jeu.mono.isVisible());
    jeu.ongletPlay.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (jeu.mono.isVisible());
    EXPECT_EQ (jeu.cellulesGlisse.size(), 3u) << "GLIDE, STROKE, CHANGE";
    EXPECT_FALSE (jeu.rangeesMpe[0].isVisible());
    jeu.mono.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (objets().params.get (playMono), 1.0f);

    jeu.ongletOutput.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (jeu.fader.isVisible());
    // The filter buttons are indexed by the value of outFilter, so button 2 writes 2, the
    // band-pass.
    jeu.filtres[2]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (objets().params.get (outFilter), 2.0f);
    EXPECT_EQ (jeu.filtres[2]->getProperties()["aide"].toString(), "phys_outfilter_bp");

    // The text has three forms: open at zero, whole hertz for low cutoffs, and kilohertz with one
    // decimal for higher ones.
    const std::pair<float, const char*> clartes[] = { { 0.0f, "no pressure: open" }, { 1.0f, "no pressure: 448 Hz" },
                                                      { 0.5f, "no pressure: 3.0 kHz" } };
    for (auto [v, texte] : clartes)
        EXPECT_EQ (JeuObjets::brightnessText (v), texte) << v;
    // The sub-pages' notes follow the parameters.
    regler ({ { aHit, 0.2f }, { timbreHit, 0.4f }, { playMono, 0 }, { outFilter, 1 } });
    // With timbreHit at 0.4 the note gives the point really struck, 0.36, beside the stored 0.20,
    // so the reader sees why POINT alone does not tell where A is hit.
    const auto mpe = JeuObjets::mpeText (objets().params, 1.0f).getText();
    EXPECT_TRUE (mpe.contains ("A is struck at 0.36, not at POINT 0.20.\nAny knob")) << mpe;
    EXPECT_EQ (JeuObjets::playText (objets().params), "Polyphonic: every finger plays its own note.");
    // MONO without legato has a sentence of its own, because each new note then strikes again.
    regler ({ { playMono, 1 }, { playLegato, 0 } });
    EXPECT_EQ (JeuObjets::playText (objets().params), "One note at a time. Each note is struck again.");
    EXPECT_EQ (JeuObjets::texteFiltre (objets().params), "LP: cuts the highs.\nThe sound gets darker.");
}

TEST (ObjectsPageBatch, SubPagesAndPanelsFromOutside)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    // The sub-page is the last part of the page's path, so the application opens directly on
    // OUTPUT.
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects/output" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "ongletOutput")["toggle"]);
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "fader")["visible"]) << "scrolled into view";
    EXPECT_FALSE ((bool) guitest::treeNode (r.tree, "mono")["visible"]);

    // The actions run in the order given: the body type is set first, then the click opens the
    // panel that the tree must show.
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects/play", "--do", "physical-set:bodyType=3",
                                                  "--do", "click:plusTaraf" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "mono")["visible"]);
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "phys_body_cello")["toggle"]);
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "plusTaraf")["toggle"]) << "the panel is open";
    // This control lives inside the panel, so its being visible proves that the panel is open and
    // not just that its button is lit.
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "phys_sympTuning")["visible"]);
}

TEST (ObjectsPageBatch, PhysicalKnobMovesTheKnobWithThatParamId)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    // The knobs are named by parameter id and not by position. The second one is in a panel that
    // no action opens, so the command must reach hidden controls too.
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects", "--do", "physical-set:bodyType=2", "--do",
                                                       "physical-knob:phys_bodyMix=0.3", "--do", "physical-knob:phys_sympRoot=4" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_NEAR ((double) guitest::treeNode (r.tree, "phys_bodyMix")["value"], 0.3, 1e-6);
    EXPECT_EQ ((double) guitest::treeNode (r.tree, "phys_sympRoot")["value"], 4.0) << "a knob inside a closed panel";

    // An unknown id must end in an error with the command's syntax. Otherwise a mistyped script
    // would appear to work.
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects", "--do", "physical-knob:phys_nothing=1" });
    EXPECT_NE (r.code, 0);
    EXPECT_TRUE (r.out.contains ("physical-knob: ID=VALUE")) << r.out;
}

TEST_F (ObjectsPageTest, LegatoAndAnOffFilterDimAndStayUsable)
{
    auto& jeu = *page->jeu;
    // Opacity as a byte, the form in which JUCE keeps it. byte below rounds the expected value the
    // same way, so the two compare exactly.
    const auto alpha = [] (const juce::Component& c) { return juce::roundToInt (c.getAlpha() * 255.0f); };
    const auto byte = [] (float a) { return juce::roundToInt (a * 255.0f); };
    // legato and filterCells are the expected opacities. glideActive says whether GLIDE accepts
    // input at all.
    struct Cas
    {
        const char* what;
        float enabled, mono, filter;
        float legato, filterCells;
        bool glideActive;
    };
    // LEGATO multiplies its two reasons: engine off and polyphonic give 0.42 * 0.45 = 0.189, byte
    // 48. The filter's knobs do not: without a filter they stay at 0.4, byte 102, engine on or
    // off, and with one they follow the engine.
    const Cas cases[] = {
        { "on, poly, no filter", 1, 0, 0, 0.45f, 0.4f, false },
        { "off, poly, no filter", 0, 0, 0, 0.42f * 0.45f, 0.4f, false },
        { "off, mono, LP", 0, 1, 1, 0.42f, 0.42f, true },
        { "on, mono, LP", 1, 1, 1, 1.0f, 1.0f, true },
    };
    for (const auto& c : cases)
    {
        // Adds the case's name to any failure in this pass, so the checks need no message of their
        // own.
        SCOPED_TRACE (c.what);
        regler ({ { enabled, c.enabled }, { playMono, c.mono }, { outFilter, c.filter } });
        EXPECT_EQ (alpha (jeu.legato), byte (c.legato));
        EXPECT_EQ (alpha (*jeu.cutoff), byte (c.filterCells));
        EXPECT_EQ (alpha (*jeu.reso), byte (c.filterCells));
        // Dimmed, still usable: LEGATO and the filter's knobs can be set first.
        EXPECT_TRUE (jeu.legato.isEnabled());
        EXPECT_TRUE (jeu.cutoff->isEnabled() && jeu.cutoff->slider.isEnabled());
        EXPECT_TRUE (jeu.reso->isEnabled() && jeu.reso->slider.isEnabled());
        // GLIDE (the first PLAY cell) acts only in MONO.
        EXPECT_EQ (jeu.cellulesGlisse.front()->slider.isEnabled(), c.glideActive);
    }
}

