// The DNA tab on a fixture instrument: selection and the analysis reader, the knob writes and
// their delays (on the panel's clock), the A/B pair's rebuilds and the jobs' lifetime.
#include "DnaFixture.h"
#include "support/GuiTestSupport.h"
#include "support/KeptPicture.h"
#include "core/system/SystemeFichiers.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "instrument/EcouteHote.h"
#include "ui/bricks/Carte.h"
#include "ui/dna/DNAPanel.h"
#include "sampler_gui/PeerDrag.h"
#include "ui/style/SynthUI.h"

namespace
{
// Each test gets its instrument folder made again on disk, an engine loaded from it and a panel on
// that engine. As the tests use it, zone 0 (the fixture's note, mf) is analysed, zone 1 (seven
// semitones up) is ready but not analysed, and zone 2 has no DNA. Checks compare three places an
// edit can be in: the panel's pending state, the instrument the engine publishes, and
// instrument.json.
struct DnaTab : ::testing::Test
{
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("dna-tab/Steel");
        note = dnafixture::make (folder);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a
        // panel that was not built; TearDown still runs, and resetting null pointers does nothing.
        ASSERT_GT (note, 0) << "lmms-common's steel guitar note is needed";
        engine = std::make_unique<DNAEngine> (false);
        dnafixture::load (*engine, folder);
        panel = std::make_unique<DNAPanel> (*engine, hote);
        // The panel's delays run on this clock: time passes for them when a test adds to now, and
        // a test then calls tick() to have the elapsed delay acted on.
        panel->horloge = [this] { return now; };
        panel->setSize (1200, 900);
    }
    void TearDown() override
    {
        // The panel was built on a reference to the engine, so it must go first.
        panel.reset();
        engine.reset();
    }
    /** Runs the message loop until the panel's jobs are done. */
    bool settle() { return guitest::runUntil ([this] { return ! panel->occupe(); }, 60000); }
    // Parses the file again at each call, so it shows what has really been written and not what
    // the engine holds in memory.
    juce::var zones() const { return juce::JSON::parse (folder.getChildFile ("instrument.json"))["zones"]; }
    // The lookup's result is dereferenced unchecked: the name must be that of a model slider the
    // panel has.
    ModulatableSlider& knob (const juce::String& name) { return *guitest::child<ModulatableSlider> (*panel, "dna_model_" + name); }

    // Declared first, so destroyed last: JUCE's message manager must outlive the panel and the
    // engine.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File folder;
    int note = 0;
    // In milliseconds, the unit of the panel's delays.
    double now = 10000.0;
    EcouteHote hote;
    std::unique_ptr<DNAEngine> engine;
    std::unique_ptr<DNAPanel> panel;
};
} // namespace

TEST_F (DnaTab, SelectionReadsOnlyChangedFilesAndFindsItsCellAgain)
{
    // No cell has been chosen yet: opening the panel selects zone 0 by itself and starts reading
    // its analysis, which this waits for.
    ASSERT_TRUE (settle());
    EXPECT_EQ (panel->zoneChoisie, 0);
    EXPECT_TRUE (panel->inspecteur.analysed);
    EXPECT_EQ (panel->analysisReader.analysisReads, 1);
    EXPECT_FALSE (panel->inspecteur.samples.empty());

    panel->choisir (0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (panel->analysisReader.analysisReads, 1);   // unchanged files: nothing read again
    EXPECT_TRUE (panel->inspecteur.analysed);

    // The sound data stays the same and just the file's time moves, so the new read comes from the
    // time stamp. Five seconds is also more than the step of coarse file systems, which could
    // swallow a smaller change.
    const auto sample = folder.getChildFile ("samples/note_mf.wav");
    sample.setLastModificationTime (sample.getLastModificationTime() + juce::RelativeTime::seconds (5));
    panel->choisir (0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (panel->analysisReader.analysisReads, 2);   // a touched sample is read again
    // No settle() before the check: for a cell without analysis the message is there as soon as
    // choisir returns.
    panel->choisir (1);
    EXPECT_EQ (panel->inspecteur.message, "This zone is not analysed yet: click Analyze.");

    // A reload finds the cell by (note, layer), else zone 0, else none.
    panel->choisir (1);
    // The engine loads the file first, then the panel is told; the panel looks its cell up in what
    // the engine has just loaded.
    engine->watcher.charger();
    panel->instrumentChange();
    EXPECT_EQ (panel->zoneChoisie, 1);
    // Moving zone 1 to note 90 removes the (note + 7, layer) pair that was selected, so the choice
    // falls back to zone 0. The replacement relies on the file's exact spacing after the colon; if
    // it matched nothing, zone 1 would stay selected and the check would fail.
    auto text = folder.getChildFile ("instrument.json").loadFileAsString();
    folder.getChildFile ("instrument.json").replaceWithText (text.replace ("\"note\": " + juce::String (note + 7), "\"note\": 90"));
    engine->watcher.charger();
    panel->instrumentChange();
    EXPECT_EQ (panel->zoneChoisie, 0);
    // text still holds the first version, since replace returned a new string. Cutting at the
    // zones key and closing with an empty array keeps the JSON valid with no cell left to select.
    folder.getChildFile ("instrument.json").replaceWithText (text.upToFirstOccurrenceOf ("\"zones\"", false, false) + "\"zones\": []}");
    engine->watcher.charger();
    panel->instrumentChange();
    EXPECT_EQ (panel->zoneChoisie, -1);
    EXPECT_EQ (panel->inspecteur.message, "Select a zone.");
}

TEST_F (DnaTab, TheReadersReasonsReachTheInspector)
{
    ASSERT_TRUE (settle());
    struct Cas { juce::MemoryBlock bytes; const char* reason; };
    juce::MemoryBlock version2;
    // An eight-byte file: the right four letters, then a version number of 2. Nothing follows, so
    // the reader must refuse on the version before it needs more data.
    version2.append ("DNAB", 4);
    const int v = 2;
    version2.append (&v, 4);
    const Cas cases[] { { version2, "analysis file version 2 is unknown" }, { juce::MemoryBlock ("NOPE", 4), "not a DNA analysis file" } };
    for (const auto& c : cases)
    {
        folder.getChildFile ("analysis/note_mf.dnab").replaceWithData (c.bytes.getData(), c.bytes.getSize());
        // Passing through zone 1 puts another message in the inspector, so the text checked below
        // cannot be left over from the previous case.
        panel->choisir (1);
        panel->choisir (0);
        ASSERT_TRUE (settle());
        EXPECT_EQ (panel->inspecteur.message, "Cannot read analysis/note_mf.dnab: " + juce::String (c.reason) + ". Analyze again.");
        EXPECT_FALSE (panel->inspecteur.analysed);
    }
    folder.getChildFile ("analysis/note_mf.dnab").deleteFile();
    panel->choisir (1);
    panel->choisir (0);
    ASSERT_TRUE (settle());
    EXPECT_TRUE (panel->inspecteur.message.contains ("analysis file not found"));
}

TEST_F (DnaTab, AKnobEditIsWrittenOnceAfter400msAndGuardedFor1500ms)
{
    ASSERT_TRUE (settle());
    // Kept to show that writing zone 0 leaves the other two zones' JSON as it was.
    const auto before = zones();
    ASSERT_TRUE (panel->reglages.moveKnob ("decayScale", 2.0));
    EXPECT_DOUBLE_EQ (engine->slot.courant()->zoneParams[0].decayScale, 2.0);   // heard at once
    // 300 ms after the move is under the 400 ms delay, so this tick writes nothing; the next one
    // comes at 500 ms and writes.
    now += 300.0;
    panel->tick();
    EXPECT_FALSE (zones()[0]["calibratedParams"].isObject());
    now += 200.0;
    panel->tick();
    const auto after = zones();
    EXPECT_DOUBLE_EQ ((double) after[0]["calibratedParams"]["decayScale"], 2.0);
    EXPECT_EQ (juce::JSON::toString (after[1]), juce::JSON::toString (before[1]));
    EXPECT_EQ (juce::JSON::toString (after[2]), juce::JSON::toString (before[2]));
    EXPECT_FALSE (panel->reglages.reglagesModifies);

    // Re-selecting the cell within 1500 ms of the move keeps the knob where the hand put it.
    knob ("decayScale").setValue (3.0, juce::dontSendNotification);
    // The slider shows 3.0 without any notification, while the engine and the file hold 2.0, so
    // its value tells whether choisir refilled it. This call comes 500 ms after the move, inside
    // the 1500 ms guard; the one after it comes at 1600 ms, and the stored 2.0 returns.
    panel->choisir (0);
    EXPECT_DOUBLE_EQ (knob ("decayScale").getValue(), 3.0);
    now += 1100.0;
    panel->choisir (0);
    EXPECT_DOUBLE_EQ (knob ("decayScale").getValue(), 2.0);
}

TEST_F (DnaTab, InvalidJsonKeepsTheWritesPendingUntilItParses)
{
    ASSERT_TRUE (settle());
    const auto file = folder.getChildFile ("instrument.json");
    const auto good = file.loadFileAsString();
    ASSERT_TRUE (panel->reglages.moveKnob ("hardness", 0.25));
    // Stands for a file caught half saved in an outside editor. The due write must leave it byte
    // for byte as it is and keep the cell in the pending set, so the edit is not lost.
    file.replaceWithText ("{\"zones\": [");
    now += 500.0;
    panel->tick();
    EXPECT_TRUE (panel->reglages.reglagesModifies);
    EXPECT_EQ (panel->reglages.casesModifiees.size(), 1u);
    EXPECT_TRUE (panel->texteScoreModele.contains ("wait"));
    EXPECT_EQ (file.loadFileAsString(), "{\"zones\": [");
    file.replaceWithText (good);
    // No new knob move is needed: the pending edit is tried again on a later tick, once the file
    // parses.
    now += 500.0;
    panel->tick();
    EXPECT_FALSE (panel->reglages.reglagesModifies);
    EXPECT_DOUBLE_EQ ((double) zones()[0]["calibratedParams"]["hardness"], 0.25);
}

TEST_F (DnaTab, ResetWritesNullAndAKnobOnAnUnreadyCellPublishesNothing)
{
    ASSERT_TRUE (settle());
    // Puts real settings into the file and loads them back, so the reset has something to clear.
    ASSERT_TRUE (panel->reglages.moveKnob ("decayScale", 2.0));
    now += 500.0;
    panel->tick();
    engine->watcher.charger();
    panel->instrumentChange();
    panel->reglages.remettre();
    // Both checks are needed: a missing property would also read as void, so hasProperty shows
    // that the key stays and holds null. The reset reaches the file at once, without a tick.
    EXPECT_TRUE (zones()[0].hasProperty ("calibratedParams"));
    EXPECT_TRUE (zones()[0]["calibratedParams"].isVoid());

    panel->choisir (2);   // no DNA: the knobs hide, a move publishes nothing
    // The same pointer afterwards means that no new instrument was published. The handler is
    // called directly because the hidden knob cannot be turned.
    const auto published = engine->slot.courant();
    EXPECT_FALSE (knob ("decayScale").isVisible());
    panel->reglages.onModelKnobChanged();
    EXPECT_EQ (engine->slot.courant(), published);
    EXPECT_FALSE (panel->reglages.reglagesModifies);
}

TEST_F (DnaTab, GlobalEditsMoveEveryReadyCellAndResetAllAsksFirst)
{
    ASSERT_TRUE (settle());
    // Must be in place before remettre() asks its question: it records the dialog, and the reset
    // then goes ahead without a user.
    guitest::FakeDialogs dialogs;
    panel->reglages.setScope (1);
    EXPECT_EQ (panel->reglages.scopeName(), "global");
    const float start = (float) knob ("levelDb").getValue();
    ASSERT_TRUE (panel->reglages.moveKnob ("levelDb", start + 3.0));
    const auto ins = engine->slot.courant();
    EXPECT_NEAR (ins->zoneParams[0].levelDb, start + 3.0f, 1e-3f);
    EXPECT_NEAR (ins->zoneParams[1].levelDb, start + 3.0f, 1e-3f);
    // Two and not three: zone 2 has no DNA, so a global edit leaves it out. The question's count
    // below is 2 for the same reason.
    EXPECT_EQ (panel->reglages.casesModifiees.size(), 2u);
    now += 500.0;
    panel->tick();
    engine->watcher.charger();
    panel->instrumentChange();
    panel->reglages.remettre();
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Reset every cell?");
    EXPECT_TRUE (dialogs.asked.back().text.contains (" 2 cell(s)"));
    EXPECT_TRUE (zones()[0]["calibratedParams"].isVoid());
    EXPECT_TRUE (zones()[1]["calibratedParams"].isVoid());
}

TEST_F (DnaTab, AnUndoThatWroteDnaSettingsDropsPendingEditsAndRebuildsAPlayingPair)
{
    ASSERT_TRUE (settle());
    engine->ab.playing.store (true);
    ASSERT_TRUE (panel->reglages.moveKnob ("hardness", 0.3));
    // Cleared by hand, so that finding it true below can come from afterSettingsApplied() alone
    // and not from the knob move.
    panel->listenCard.abARefaire = false;
    panel->afterSettingsApplied();
    EXPECT_FALSE (panel->reglages.reglagesModifies);
    EXPECT_TRUE (panel->reglages.casesModifiees.empty());
    EXPECT_TRUE (panel->listenCard.abARefaire);
    EXPECT_EQ (panel->zoneChoisie, 0);
    engine->ab.playing.store (false);
}

TEST_F (DnaTab, ThreeQuickCellClicksBuildThePairOnce)
{
    ASSERT_TRUE (settle());
    engine->ab.playing.store (true);
    // Clicks at 0, 30 and 60 ms, with the last tick of the loop at 90 ms: still too soon to build.
    // The tick at 240 ms, 180 ms after the last click, builds one pair for all three.
    for (int zone : { 1, 0, 1 })
    {
        panel->grille.onCell (zone);
        now += 30.0;
        panel->tick();
    }
    EXPECT_EQ (panel->listenCard.pairsPublished, 0);
    now += 150.0;
    panel->tick();
    ASSERT_TRUE (settle());
    EXPECT_EQ (panel->listenCard.pairsPublished, 1);
    const auto paire = engine->ab.slot.courant();
    ASSERT_NE (paire, nullptr);
    EXPECT_EQ (paire->reference.getNumChannels(), 2);
    // The score arrives after the pair is published, so it has its own wait.
    ASSERT_TRUE (guitest::runUntil ([this] { return panel->listenCard.texteScoreAB.startsWith ("score B vs A "); }, 60000));
    engine->ab.playing.store (false);
}

TEST_F (DnaTab, TheTabDestroyedBeforeAScoreArrivesLeavesNothingRunning)
{
    ASSERT_TRUE (settle());
    // Starts a pair build and a model playback, so work is under way when the panel goes.
    ASSERT_TRUE (panel->listenCard.construireAB());
    panel->listenCard.jouerModele();
    panel.reset();   // joins the job runner; results still on their way find no panel
    // The message loop must run here so that late results are delivered while the panel is gone; a
    // crash is what would fail this test.
    guitest::runFor (300);
    SUCCEED();
}

TEST_F (DnaTab, ShowFolderHandsTheNameOverAsOneArgument)
{
    // A shell given this name would run the touch and leave a file called x; passed on as a plain
    // argument, it is just an odd folder name.
    const auto odd = folder.getParentDirectory().getChildFile ("a$(touch x)b");
    odd.createDirectory();
    engine->watcher.folder = odd;
    juce::StringArray seen;
    // Records the arguments and still launches for real. It holds a reference to the local seen,
    // so it is taken out again before the test ends.
    SystemeFichiers::installerLanceur ([&seen] (const juce::StringArray& args) { seen = args; return SystemeFichiers::lancer (args); });
    panel->folders.showFolder();
    SystemeFichiers::installerLanceur ({});
    // Gives the launched process time to act before the search for x.
    guitest::runFor (500);
    ASSERT_FALSE (seen.isEmpty());
    EXPECT_EQ (seen[seen.size() - 1], odd.getFullPathName());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("x").exists());
    EXPECT_FALSE (odd.getParentDirectory().getChildFile ("x").exists());
}

TEST_F (DnaTab, FollowJumpsToTheCellHeardMostOnceTheKnobsRest)
{
    ASSERT_TRUE (settle());
    panel->reglages.setScope (2);
    EXPECT_EQ (panel->reglages.scopeName(), "follow");
    ASSERT_TRUE (panel->reglages.moveKnob ("hardness", 0.6));
    // The note sits in the low byte and a counter from bit 16 up. The counter makes a repeat of
    // the same note a different value, which is how the second store below is noticed.
    engine->lastNote.store ((1u << 16) | (100u << 8) | (uint32_t) (note + 7));
    now += 300.0;
    panel->tick();   // within 600 ms of the knob move: no jump yet
    EXPECT_EQ (panel->zoneChoisie, 0);
    // The jump is held back, not dropped: at 700 ms after the knob move the next tick carries it
    // out.
    EXPECT_TRUE (panel->reglages.suiviEnAttente);
    now += 400.0;
    panel->tick();
    EXPECT_EQ (panel->zoneChoisie, 1);
    EXPECT_EQ (panel->grille.followedNote, note + 7);
    // The same note played again follows again (a new counter).
    panel->choisir (0);
    engine->lastNote.store ((2u << 16) | (100u << 8) | (uint32_t) (note + 7));
    now += 100.0;
    panel->tick();
    EXPECT_EQ (panel->zoneChoisie, 1);
}

TEST_F (DnaTab, CalibrateAllQueuesTheReadyCellsAndStopEmptiesTheQueue)
{
    ASSERT_TRUE (settle());
    panel->calibrationControls.calibrateAll();
    EXPECT_EQ (panel->calibrationControls.totalCalibration, 2);
    EXPECT_EQ (panel->texteScoreModele, "Calibrate all: 1 / 2 (" + DNAInstrumentLoader::nomNote (note) + " mf)");
    // Two cells are ready: the first is already being calibrated, so one is left waiting.
    EXPECT_EQ (panel->calibrationControls.fileCalibration.size(), 1u);
    EXPECT_FALSE (panel->calibrationControls.boutonCalibrerTout.isEnabled());
    panel->calibrationControls.boutonStop.onClick();
    EXPECT_TRUE (panel->calibrationControls.fileCalibration.empty());
    // Stop empties the queue at once, but the calibration already running ends in its own time, so
    // the test waits for it.
    ASSERT_TRUE (guitest::runUntil ([this] { return ! engine->calibration.etat().running; }, 60000));
}

TEST_F (DnaTab, AShortWindowStillLaysOutEveryControl)
{
    ASSERT_TRUE (settle());
    // Too low for the cards. Areas may shrink to nothing but must not turn negative or pass the
    // bottom edge; the inspector is left with no height at all.
    panel->setSize (1200, 200);
    for (const auto& r : { panel->headerArea, panel->zonesArea, panel->modelArea, panel->playArea, panel->outputArea,
                           panel->abArea, panel->inspectorArea })
    {
        EXPECT_GE (r.getHeight(), 0);
        EXPECT_LE (r.getBottom(), 200);
    }
    EXPECT_EQ (panel->inspectorArea.getHeight(), 0);
    guitest::paint (*panel);   // paints without a fault at zero-height cards
    // Laid out by the page in a 1200 x 900 area: the tab is as high as its cards need.
    panel->layoutPage ({ 0, 0, 1200, 900 });
    EXPECT_GT (panel->inspecteur.getHeight(), 100);
}

TEST_F (DnaTab, HiddenAndIdleTheHeartbeatStopsAndAPendingWriteKeepsIt)
{
    ASSERT_TRUE (settle());
    ASSERT_TRUE (panel->reglages.moveKnob ("hardness", 0.4));
    // The clock has not moved since the edit, so its write is still waiting.
    panel->tick();   // a write waits: the heartbeat goes on while hidden
    EXPECT_FALSE (panel->isAsleep());
    now += 500.0;
    panel->tick();   // written, nothing else waits, nothing shows
    EXPECT_TRUE (panel->isAsleep());
    // Being shown wakes the panel at once, without waiting for a tick that a stopped heartbeat
    // would not give.
    panel->setPageShown (true);
    EXPECT_FALSE (panel->isAsleep());
}

TEST_F (DnaTab, SampleStopsTheLoopAndAMissingSampleSaysWhy)
{
    ASSERT_TRUE (settle());
    guitest::FakeDialogs dialogs;
    engine->ab.playing.store (true);
    panel->listenCard.playSample();
    // The sample is played from a job, so the owner and the dialogs can be checked once the jobs
    // are done.
    ASSERT_TRUE (settle());
    EXPECT_FALSE (engine->ab.playing.load());
    EXPECT_EQ (hote.getOwner(), panel.get());
    EXPECT_TRUE (dialogs.asked.empty());
    panel->listenCard.stopSound();
    EXPECT_FALSE (hote.isPlaying());

    folder.getChildFile ("samples/note_mf.wav").deleteFile();
    panel->listenCard.playSample();
    ASSERT_TRUE (settle());
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Cannot play");
    EXPECT_EQ (dialogs.asked.back().text, "Sample not found: " + folder.getChildFile ("samples/note_mf.wav").getFullPathName());
}

TEST_F (DnaTab, KeptPictureShowsEveryChange)
{
    // The cards and their texts are kept as a picture: after each change (each kept from the
    // change before) the tab shows what drawing it afresh shows.
    ASSERT_TRUE (settle());
    // SynthUI::CARD is shared by the whole program and one change below overwrites it. It is put
    // back before each scale and at the end, so that later tests draw with the right colour.
    const auto card = SynthUI::CARD;
    const auto json = folder.getChildFile ("instrument.json");
    const auto text = json.loadFileAsString();
    // The order counts, since each picture is kept from the step before. Several steps set a field
    // directly and tell the panel nothing, so the kept picture has to notice the difference
    // itself.
    const std::vector<guitest::Change> changes {
        { "as opened", [] {} },
        { "the fifth up chosen", [&] { panel->choisir (1); } },
        { "a cell that cannot play", [&] { panel->choisir (2); } },
        { "the first cell again", [&] { panel->choisir (0); } },
        { "the whole keyboard", [&] { panel->reglages.setScope (1); } },
        { "following the played note", [&] { panel->reglages.setScope (2); } },
        { "a note played", [&] { panel->reglages.derniereNote = note + 3; panel->reglages.derniereVelocite = 0.7f; } },
        { "one cell", [&] { panel->reglages.setScope (0); } },
        { "recordings hovering", [&] { panel->dropHover = true; } },
        { "they left", [&] { panel->dropHover = false; } },
        { "a model score", [&] { panel->texteScoreModele = "score 0.42 -> 0.18"; } },
        { "an A/B score", [&] { panel->listenCard.texteScoreAB = "A/B 0.31"; } },
        { "the loop on A", [&] { engine->ab.position = 0.25f; engine->ab.playing = true; } },
        { "the loop further", [&] { engine->ab.position = 0.7f; } },
        { "the loop on B", [&] { engine->ab.modelSide = true; } },
        { "the loop stopped", [&] { engine->ab.playing = false; engine->ab.modelSide = false; } },
        { "renamed and reloaded", [&] {
              json.replaceWithText (text.replace ("\"name\": \"Steel\"", "\"name\": \"Nylon\""));
              engine->watcher.charger();
              panel->instrumentChange(); } },
        { "a broken file", [&] { json.replaceWithText ("{"); engine->watcher.charger(); } },
        { "another style's card colour", [&] { SynthUI::CARD = juce::Colour (0xff30343a); } },
        { "resized", [&] { panel->setSize (1100, 820); } },
    };
    for (float scale : { 1.0f, 0.8f, 1.6f })
    {
        // The previous pass ended with a broken file, another card colour and a smaller panel;
        // each scale has to start from the same state.
        json.replaceWithText (text);
        engine->watcher.charger();
        panel->instrumentChange();
        panel->setSize (1200, 900);
        SynthUI::CARD = card;
        // The last argument drops the kept picture, which gives the fresh drawing to compare with.
        guitest::expectKeptShowsEveryChange (*panel, scale, changes, [&] { panel->forgetPicture(); });
    }
    SynthUI::CARD = card;
}

TEST_F (DnaTab, AnOffFilterDrawsItsKnobsFaintAndLeavesThemUsable)
{
    ASSERT_TRUE (settle());
    auto& cards = panel->layerCards;
    // JUCE stores a component's opacity in eight bits, so a value can come back up to one step of
    // 1/255 away.
    const auto near = [] (float a, float b) { return std::abs (a - b) <= 1.0f / 255.0f; };
    const auto filterKnobsAt = [&] (float alpha)
    {
        for (auto& k : cards.potsFiltre)
            if (! near (k->getAlpha(), alpha) || ! k->isEnabled() || ! k->slider.isEnabled())
                return false;
        return true;
    };
    engine->params.value[DNALayerParams::outFilter].store (0.0f);
    // Storing the parameter does not touch the cards; this call brings them in line with it.
    panel->refreshFromState();
    EXPECT_TRUE (filterKnobsAt (0.4f)) << "filter OFF: CUTOFF and RESO at 0.4 and enabled";
    EXPECT_TRUE (cards.potsFiltre[0]->getProperties().contains (PhysiqueBriques::dimmedMark));

    // Dimmed, they still take a turn: the cutoff is set before a filter is chosen.
    guitest::TestWindow window (*panel, 1200, 900);
    auto& cutoff = *cards.potsFiltre[0];
    auto& reso = *cards.potsFiltre[1];
    cutoff.slider.setValue (500.0, juce::sendNotificationSync);
    EXPECT_EQ (engine->params.value[DNALayerParams::outCutoff].load(), 500.0f);
    const float resoBefore = engine->params.value[DNALayerParams::outReso].load();
    const auto centre = reso.slider.getBounds().getCentre();
    // Upwards, since y grows downwards: 40 pixels up must raise the value.
    samplertest::drag (reso, centre, centre - juce::Point<int> (0, 40));
    EXPECT_GT (engine->params.value[DNALayerParams::outReso].load(), resoBefore) << "a drag on the dimmed RESO moves it";
    EXPECT_TRUE (filterKnobsAt (0.4f));

    // Choosing LP brings them back to full opacity, the values kept.
    ASSERT_TRUE (guitest::click (*cards.boutonsFiltre[1]));
    // The button's index is also the filter's value: button 1 stores 1.0.
    EXPECT_EQ (engine->params.value[DNALayerParams::outFilter].load(), 1.0f);
    EXPECT_TRUE (filterKnobsAt (1.0f));
    EXPECT_FALSE (cards.potsFiltre[0]->getProperties().contains (PhysiqueBriques::dimmedMark));
    EXPECT_EQ (engine->params.value[DNALayerParams::outCutoff].load(), 500.0f);

    // Half-way filter values round to the nearest mode: 0.4 is OFF, 0.6 is LP.
    engine->params.value[DNALayerParams::outFilter].store (0.4f);
    panel->refreshFromState();
    EXPECT_TRUE (filterKnobsAt (0.4f));
    engine->params.value[DNALayerParams::outFilter].store (0.6f);
    panel->refreshFromState();
    EXPECT_TRUE (filterKnobsAt (1.0f));
}

TEST_F (DnaTab, ModelSlidersReadTheirNumberABlankAndTheirUnitAndTheFaderItsDoubleClick)
{
    // Two decimals but for the noise colour and length, which read whole; a row with no unit
    // keeps the lone blank.
    struct Case { const char* name; double value; const char* text; };
    // The values pin the rounding: -12.346 gives -12.35 with two decimals, while 120.4 gives 120
    // and 2499.5 goes up to 2500 in the whole-number rows. The text for hardness ends in a blank
    // because the blank is added even with no unit after it.
    const Case cases[] { { "fineCents", -12.346, "-12.35 ct" }, { "decayScale", 1.0, "1.00 x" }, { "hardness", 0.5, "0.50 " },
                         { "levelDb", -6.0, "-6.00 dB" }, { "noiseT60Ms", 120.4, "120 ms" },
                         { "noiseColorHz", 12000.0, "12000 Hz" }, { "noiseColorHz", 2499.5, "2500 Hz" } };
    for (const auto& c : cases)
        EXPECT_EQ (knob (c.name).getTextFromValue (c.value), juce::String (c.text)) << c.name << " " << c.value;
    // The two escaped bytes are a middle dot in UTF-8, hence fromUTF8. The space after them also
    // ends the escape: a d straight after it would be read as one more hex digit.
    EXPECT_EQ (panel->layerCards.faderSortie.slider.getTooltip(),
               juce::String::fromUTF8 ("The DNA layer's output level (before its Mixer strip) \xc2\xb7 double-click: back to 0 dB "
                                       "\xc2\xb7 right-click: LFO, Envelope, Play controls, Macro"));
}
