// The Zav AV panel and window: enablement by shape and DYNAMIC, the latency readout, knobs and
// combos writing the selected band, the solo following the selection and ending on delete and on
// close, OUTPUT held while dragged, one window per row, and the screenshot pages.
#include "ZavAvRig.h"
#include "support/TestSupport.h"
#include "ui/effects/zavav/ProEqFenetre.h"
#include "ui/style/Palette.h"
#include <set>

namespace
{
// Rig and panel are new for every test. The window test does not call open(): it gives the rig's
// EQ to a window of its own.
struct ZavAvPanelTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
    zavavtest::Rig rig;
};

// JUCE's isEnabled() also asks the parents, so a true here means the control can really be used,
// not just that its own flag is set. Taking a Component lets knobs, combos and buttons share the
// check.
bool enabled (juce::Component& c) { return c.isEnabled(); }
} // namespace

TEST_F (ZavAvPanelTest, NoBandLeavesOnlyTheEqControlsUsable)
{
    // Opened without any active band, so nothing can be selected.
    rig.open();
    auto& p = *rig.panel;
    EXPECT_EQ (p.getWidth(), 980);
    EXPECT_EQ (p.getHeight(), 600);
    EXPECT_EQ (p.selectedBand(), -1);
    EXPECT_EQ (p.titreBande.getText(), "NO BAND");
    EXPECT_EQ (p.titreBande.findColour (juce::Label::textColourId), SynthUI::TEXT_LO);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &p.choixForme, &p.choixPente, &p.choixCanal, &p.potFreq,
             &p.potGain, &p.potQ, &p.potSeuil, &p.potPlage, &p.potAttaque, &p.potRelache, &p.boutonDyn, &p.boutonBypass,
             &p.boutonSolo, &p.boutonSupprimer })
        EXPECT_FALSE (enabled (*c)) << c->getName();
    for (juce::Component* c : std::initializer_list<juce::Component*> { &p.potSortie, &p.potEchelle, &p.boutonAnalyseur,
             &p.boutonAvant, &p.choixZoom, &p.choixPhase })
        EXPECT_TRUE (enabled (*c)) << c->getName();
    EXPECT_TRUE (p.boutonAnalyseur.getToggleState());
    // The sign is given as UTF-8 bytes through CharPointer_UTF8, since a plain char literal in
    // juce::String is meant for ASCII.
    EXPECT_EQ (p.choixZoom.getText(), juce::String (juce::CharPointer_UTF8 ("\xc2\xb1")) + "12 dB");
    EXPECT_EQ (p.potEchelle.getTextFromValue (0.5), "50 %");
    EXPECT_NE (rig.p->tampons.load(), nullptr) << "the graph made the analyser rings";

    // Band knobs write nothing without a band; OUTPUT always writes.
    p.potGain.setValue (5.0, juce::sendNotificationSync);
    // sendNotificationSync runs the knob's callback before setValue returns, so the stored value
    // can be read on the next line. Band 0 is where a missing check for "no band" would be likely
    // to show.
    EXPECT_FLOAT_EQ (rig.band (0).gain.load(), 0.0f);
    p.potSortie.setValue (-3.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rig.p->sortie.load(), -3.0f);
}

TEST_F (ZavAvPanelTest, EnablementFollowsShapeAndDynamic)
{
    // The first two fields are what the band holds, the other four which controls must then be
    // enabled: slope, GAIN, the DYNAMIC button and its four knobs.
    struct Case { int forme; bool dyn; bool pente, gain, dynBouton, dynPotards; };
    // The slope is for the two cuts only; GAIN and DYNAMIC go together for Bell, shelves and tilt.
    // The dynamic knobs need both a fitting shape and dyn on: a Low Cut or a notch with dyn still
    // set keeps them disabled.
    const Case cases[] = {
        { ProEq::cloche, false, false, true, true, false },
        { ProEq::cloche, true, false, true, true, true },
        { ProEq::plateauBas, true, false, true, true, true },
        { ProEq::plateauHaut, false, false, true, true, false },
        { ProEq::inclinaison, true, false, true, true, true },
        { ProEq::coupeBas, true, true, false, false, false },
        { ProEq::coupeHaut, false, true, false, false, false },
        { ProEq::encoche, true, false, false, false, false },
        { ProEq::passeBande, false, false, false, false, false },
    };
    rig.set (3, ProEq::cloche, 500.0f);
    rig.open();
    auto& p = *rig.panel;
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((juce::String (ProEq::nomForme (c.forme)) + (c.dyn ? " dyn" : "")).toStdString());
        rig.band (3).forme.store (c.forme);
        rig.band (3).dyn.store (c.dyn);
        // Writing the band's atomics directly tells the panel nothing, so the controls have to be
        // refreshed by hand before they are read.
        p.majControles();
        EXPECT_EQ (p.titreBande.getText(), "BAND 4");
        EXPECT_EQ (p.titreBande.findColour (juce::Label::textColourId), ProEqUI::couleurBande[3]);
        // Combo ids are the shape plus one, because JUCE keeps id 0 for "nothing selected".
        EXPECT_EQ (p.choixForme.getSelectedId(), c.forme + 1);
        EXPECT_EQ (enabled (p.choixPente), c.pente);
        EXPECT_EQ (enabled (p.potGain), c.gain);
        EXPECT_EQ (enabled (p.boutonDyn), c.dynBouton);
        for (auto* pot : { &p.potSeuil, &p.potPlage, &p.potAttaque, &p.potRelache })
            EXPECT_EQ (enabled (*pot), c.dynPotards) << pot->getName();
        // FREQ and Q stay usable with every shape, also where GAIN does not.
        for (juce::Component* on : std::initializer_list<juce::Component*> { &p.choixForme, &p.choixCanal, &p.potFreq, &p.potQ,
                 &p.boutonBypass, &p.boutonSolo, &p.boutonSupprimer })
            EXPECT_TRUE (enabled (*on)) << on->getName();
    }

    // Through the controls: a Low Cut switched to Bell, then DYNAMIC on.
    rig.band (3).forme.store (ProEq::coupeBas);
    rig.band (3).dyn.store (false);
    p.majControles();
    // From here no refresh by hand: changing the shape or clicking DYNAMIC must update the
    // enablement itself.
    p.choixForme.setSelectedId (ProEq::cloche + 1, juce::sendNotificationSync);
    EXPECT_EQ (rig.band (3).forme.load(), ProEq::cloche);
    EXPECT_FALSE (enabled (p.choixPente));
    EXPECT_TRUE (enabled (p.potGain));
    EXPECT_FALSE (enabled (p.potSeuil));
    ASSERT_TRUE (guitest::click (p.boutonDyn));
    EXPECT_TRUE (rig.band (3).dyn.load());
    EXPECT_TRUE (enabled (p.potSeuil));
    EXPECT_TRUE (enabled (p.potRelache));
    ASSERT_TRUE (guitest::click (p.boutonBypass));
    EXPECT_TRUE (rig.band (3).bypass.load());
}

TEST_F (ZavAvPanelTest, KnobsAndCombosWriteTheSelectedBand)
{
    // The only active band is index 1, and the panel opens with it selected. Slope index 3 reads
    // as 24 dB/oct.
    rig.set (1, ProEq::coupeBas, 80.0f, 0.0f, 0.7071f, 3);
    rig.open();
    auto& p = *rig.panel;
    ASSERT_EQ (p.selectedBand(), 1);
    EXPECT_EQ (p.choixPente.getText(), "24 dB/oct");

    struct Write { juce::Slider* pot; double value; std::atomic<float>* field; };
    auto& b = rig.band (1);
    // Each value differs from the one the knob starts with, since a JUCE slider sends nothing when
    // its value does not change. GAIN is disabled for this Low Cut, but setValue from code still
    // goes through to the band.
    const Write writes[] = {
        { &p.potFreq, 120.0, &b.freq }, { &p.potGain, -4.5, &b.gain }, { &p.potQ, 3.0, &b.q },
        { &p.potSeuil, -40.0, &b.seuil }, { &p.potPlage, 9.0, &b.plage }, { &p.potAttaque, 50.0, &b.attaque },
        { &p.potRelache, 800.0, &b.relache }, { &p.potSortie, 6.0, &rig.p->sortie }, { &p.potEchelle, 0.5, &rig.p->echelle },
    };
    for (const auto& w : writes)
    {
        const int before = rig.changes;
        w.pot->setValue (w.value, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (w.field->load(), (float) w.value) << w.pot->getName();
        // Exactly one change per write: refreshing the panel must not send the value round again.
        EXPECT_EQ (rig.changes, before + 1) << w.pot->getName();
    }
    EXPECT_EQ (p.potEchelle.getTextFromValue (p.potEchelle.getValue()), "50 %");

    // A double-click on FREQ and on SCALE returns them to 1000 Hz and 100 %.
    for (auto* pot : { static_cast<juce::Slider*> (&p.potFreq), &p.potEchelle })
    {
        const auto centre = pot->getLocalBounds().getCentre().withY (pot->getHeight() / 3);
        // Two clicks in a row on the same point make the double-click.
        ComponentTree::cliquer (*pot, centre);
        ComponentTree::cliquer (*pot, centre);
        guitest::runFor (20);
    }
    EXPECT_FLOAT_EQ (b.freq.load(), 1000.0f);
    EXPECT_FLOAT_EQ (rig.p->echelle.load(), 1.0f);

    // The slope id is again the index plus one, so 8 stores 7.
    p.choixPente.setSelectedId (8, juce::sendNotificationSync);
    EXPECT_EQ (b.pente.load(), 7);
    p.choixCanal.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (b.canal.load(), ProEq::canalCote);
    // The zoom combo is different: its id is the range in dB itself.
    p.choixZoom.setSelectedId (36, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rig.graph().zoomDb, 36.0f);
    guitest::click (p.boutonAvant);
    EXPECT_TRUE (rig.graph().montrerAvant);

    // The FREQ, GAIN and Q knobs carry the selected band's modulation records, else stand-ins.
    ASSERT_NE (p.potFreq.target, nullptr);
    // amounts points into the selected band itself, so each change of selection has to point the
    // knobs elsewhere. Without a band, Q gets the third entry of modVides, and the pointer stays
    // usable.
    EXPECT_EQ (p.potFreq.target->amounts, &b.modFreq);
    EXPECT_EQ (p.potGain.target->amounts, &b.modGain);
    EXPECT_EQ (p.potQ.target->amounts, &b.modQ);
    EXPECT_STREQ (p.potFreq.target->unit, "oct");
    EXPECT_FLOAT_EQ (p.potGain.target->modMax, 30.0f);
    p.selectBand (-1);
    EXPECT_EQ (p.potQ.target->amounts, &p.modVides[2]);
}

TEST_F (ZavAvPanelTest, LatencyReadoutFollowsPhaseAndEngineRate)
{
    struct Case { int phase; double fs; const char* text; };
    // The phase modes 1, 2 and 3 stand for 1024, 2048 and 4096 samples: 1024 / 48000 is 21.3 ms
    // and 1024 / 44100 is 23.2 ms. With a rate of 0 the division uses 1 instead, which gives
    // 4096000.0 ms.
    const Case cases[] = {
        { 0, 48000.0, "0 ms" }, { 1, 48000.0, "21.3 ms" }, { 2, 48000.0, "42.7 ms" },
        { 3, 48000.0, "85.3 ms" }, { 1, 44100.0, "23.2 ms" }, { 3, 0.0, "4096000.0 ms" },
    };
    rig.open();
    auto& p = *rig.panel;
    for (const auto& c : cases)
    {
        rig.p->fsMoteur.store (c.fs);
        const int before = rig.changes;
        // Storing the rate sends no message; it is the phase change that rewrites the readout.
        // Neighbouring cases therefore differ in phase.
        p.choixPhase.setSelectedId (c.phase + 1, juce::sendNotificationSync);
        if (c.phase != rig.p->phase.load())
            ADD_FAILURE() << "phase not written";
        EXPECT_EQ (p.texteLatence.getText(), c.text) << c.phase << " at " << c.fs;
        // The first case selects the phase that is already set, so no change is due there.
        if (c.phase != 0)
            EXPECT_GE (rig.changes, before + 1);
    }
}

TEST_F (ZavAvPanelTest, SoloFollowsTheSelectionAndEndsOnDeleteAndClose)
{
    rig.set (1, ProEq::cloche, 300.0f, 3.0f);
    rig.set (4, ProEq::cloche, 4000.0f, -3.0f);
    rig.open();
    auto& p = *rig.panel;
    p.selectBand (1);
    ASSERT_TRUE (guitest::click (p.boutonSolo));
    EXPECT_EQ (rig.p->soloBande.load(), 1);

    // The click is on the handle of band index 4, at its own gain of -3 dB; beside it the
    // selection, and with it the solo, would stay on index 1.
    rig.click (rig.at (4000.0, -3.0));
    EXPECT_EQ (p.selectedBand(), 4);
    EXPECT_EQ (rig.p->soloBande.load(), 4) << "the solo moves with the selection";
    EXPECT_TRUE (p.boutonSolo.getToggleState());

    ASSERT_TRUE (guitest::click (p.boutonSupprimer));
    EXPECT_FALSE (rig.band (4).active.load());
    EXPECT_EQ (p.selectedBand(), -1);
    EXPECT_EQ (rig.p->soloBande.load(), -1) << "deleting the selected band ends the solo";
    EXPECT_FALSE (enabled (p.boutonSupprimer));

    // Alt-click delete ends it the same way; closing ends it too.
    rig.click (rig.at (300.0, 3.0));
    guitest::click (p.boutonSolo);
    ASSERT_EQ (rig.p->soloBande.load(), 1);
    rig.click (rig.at (300.0, 3.0), juce::ModifierKeys::altModifier);
    EXPECT_EQ (rig.p->soloBande.load(), -1);

    rig.set (2, ProEq::cloche, 1000.0f);
    rig.click (rig.at (1000.0));
    guitest::click (p.boutonSolo);
    ASSERT_EQ (rig.p->soloBande.load(), 2);
    guitest::click (p.boutonSolo);
    EXPECT_EQ (rig.p->soloBande.load(), -1) << "SOLO off";
    guitest::click (p.boutonSolo);
    // The solo lives in the EQ, which outlasts the panel. If closing left it set, the band would
    // stay soloed with no panel open to switch it off.
    rig.close();
    EXPECT_EQ (rig.p->soloBande.load(), -1);
}

TEST_F (ZavAvPanelTest, OutputHeldDownIsNotPulledBack)
{
    rig.open();
    auto& pot = rig.panel->potSortie;
    const auto centre = pot.getLocalBounds().getCentre().withY (pot.getHeight() / 3);
    // The press does not move the pointer, so the knob keeps its 0 and only counts as held.
    guitest::press (pot, centre);
    rig.p->sortie.store (7.0f);
    rig.p->echelle.store (1.5f);
    // 350 ms leave the panel's timer time to run. The values were stored straight into the EQ, so
    // the knobs can only learn of them from it.
    guitest::runFor (350);
    EXPECT_DOUBLE_EQ (pot.getValue(), 0.0) << "held: the timer leaves it";
    EXPECT_DOUBLE_EQ (rig.panel->potEchelle.getValue(), 1.5) << "SCALE not held: it follows";
    guitest::release (pot, centre);
    guitest::runFor (350);
    // Letting go must not write the old 0 back: the stored 7 is still there and the knob takes it
    // over.
    EXPECT_DOUBLE_EQ (pot.getValue(), 7.0);
}

TEST_F (ZavAvPanelTest, EditOpensOneWindowPerRowAndTheRowClosesIt)
{
    juce::Component vide;
    guitest::TestWindow hote (vide, 10, 10);   // (installs the display's error handler)
    // Held by pointer so that the row can be destroyed in the middle of the test.
    auto row = std::make_unique<ProEqUI::WindowLink>();
    int edits = 0;
    // Row index 2 is shown as FX 3 in the window's name.
    auto& f = row->ouvrir (*rig.p, 2, [&] { ++edits; });
    ASSERT_TRUE (guitest::runUntil ([&] { return f.isShowing(); }));
    EXPECT_EQ (f.getName(), "Zav AV - FX 3");
    EXPECT_TRUE (f.isAlwaysOnTop());
    ASSERT_NE (f.panneau(), nullptr);
    EXPECT_EQ (f.getContentComponent()->getWidth(), 980);
    EXPECT_EQ (f.getContentComponent()->getHeight(), 600);
    ASSERT_NE (f.getConstrainer(), nullptr);
    EXPECT_EQ (f.getConstrainer()->getMinimumWidth(), 760);
    EXPECT_EQ (f.getConstrainer()->getMaximumHeight(), 1600);

    // A second EDIT brings the same window to the front.
    auto& again = row->ouvrir (*rig.p, 2, {});
    EXPECT_EQ (&again, &f);
    // Counts the windows of this type on the whole desktop, so a second one that the row did not
    // return would be found too.
    int fenetres = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        fenetres += dynamic_cast<ProEqUI::Fenetre*> (juce::Desktop::getInstance().getComponent (i)) != nullptr;
    EXPECT_EQ (fenetres, 1);

    f.panneau()->potSortie.setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (edits, 1) << "the opener's callback";

    // The row going away closes the window, and a solo set from it ends.
    rig.set (0, ProEq::cloche, 1000.0f);
    f.panneau()->selectBand (0);
    guitest::click (f.panneau()->boutonSolo);
    ASSERT_EQ (rig.p->soloBande.load(), 0);
    // A SafePointer turns null when its component is deleted. It has to be taken before the row
    // goes, because f is a dangling reference from then on.
    juce::Component::SafePointer<ProEqUI::Fenetre> suivi (&f);
    row = nullptr;
    EXPECT_EQ (suivi.getComponent(), nullptr);
    EXPECT_EQ (rig.p->soloBande.load(), -1);

    // The close button deletes the window; the row's reference lets go.
    ProEqUI::WindowLink autre;
    // The close button deletes the window that ouvrir returned, so that reference is not kept;
    // afterwards only the link is asked.
    autre.ouvrir (*rig.p, 0, {}).closeButtonPressed();
    EXPECT_EQ (autre.window(), nullptr);
}

TEST_F (ZavAvPanelTest, ScreenshotPagesRenderThePanel)
{
    const auto dir = testsupport::testHome().getChildFile ("zavav-pages");
    dir.createDirectory();
    for (const char* page : { "fx/zavav", "fx/zavav-demo" })
    {
        // The file takes the last part of the page's name: fx/zavav-demo becomes zavav-demo.png,
        // with the control tree beside it as json.
        const auto png = dir.getChildFile (juce::String (page).fromLastOccurrenceOf ("/", false, false) + ".png");
        const auto tree = png.withFileExtension ("json");
        // The app runs as a process of its own with a limit of 60 seconds. A failed exit ends the
        // test here, before a missing picture is read.
        const auto r = testsupport::runProgram (ONDAVELL_APP_BINARY,
                                                { "--page", page, "--dump-tree", tree.getFullPathName(), "--screenshot", png.getFullPathName() }, 60000);
        ASSERT_EQ (r.exitCode, 0) << page << ": " << r.output;
        const auto image = juce::ImageFileFormat::loadFrom (png);
        ASSERT_TRUE (image.isValid()) << page;
        EXPECT_EQ (image.getWidth(), 980) << page;
        EXPECT_EQ (image.getHeight(), 600) << page;
        // Every third pixel in both directions is enough, about 65000 samples. More than 40
        // different colours rule out an empty or evenly filled picture.
        std::set<juce::uint32> colours;
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                colours.insert (image.getPixelAt (x, y).getARGB());
        EXPECT_GT (colours.size(), 40u) << page;
        const auto dump = tree.loadFileAsString();
        // The quotes belong to the search: without them "BAND 2" would also match BAND 20 to BAND
        // 24.
        if (juce::String (page) == "fx/zavav")
            EXPECT_TRUE (dump.contains ("\"NO BAND\"")) << dump.substring (0, 400);
        else
            EXPECT_TRUE (dump.contains ("\"BAND 2\"")) << dump.substring (0, 400);
    }
}

TEST_F (ZavAvPanelTest, KnobsReadTheirDecimalsAndUnit)
{
    rig.open();
    auto& p = *rig.panel;
    // FREQ, ATTACK and RELEASE whole; GAIN, Q, THRESH, RANGE and OUTPUT with two decimals; Q bare.
    struct Case { juce::Slider* knob; double value; const char* text; };
    // The values are picked to show rounding, not cutting: 12345.6 reads 12346, 0.707 reads 0.71
    // and 3.456 reads 3.46, while 0.4 ms reads 0. getTextFromValue only formats, so the knobs do
    // not move and no band is needed.
    const Case cases[] = { { &p.potFreq, 1000.0, "1000 Hz" }, { &p.potFreq, 12345.6, "12346 Hz" }, { &p.potGain, -6.0, "-6.00 dB" },
                           { &p.potQ, 0.707, "0.71" }, { &p.potSeuil, -24.0, "-24.00 dB" }, { &p.potPlage, 3.456, "3.46 dB" },
                           { &p.potAttaque, 0.4, "0 ms" }, { &p.potRelache, 1500.0, "1500 ms" }, { &p.potSortie, 0.0, "0.00 dB" },
                           { &p.potEchelle, 1.0, "100 %" } };
    for (const auto& c : cases)
        EXPECT_EQ (c.knob->getTextFromValue (c.value), juce::String (c.text)) << c.knob->getName() << " " << c.value;
}
