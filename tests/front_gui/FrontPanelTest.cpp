// The front panel: its list of sounds (and the folder count that finds what the folder's date
// hides), first start and stepping, the poster's data, the favourite,
// the live side (notes, gauges, knobs, tuning), the demo takes and the pointer, in a real window.
#include "support/EditorHarness.h"
#include "ui/front/FrontCanvas.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "sequencing/MidiFilePlayer.h"
#include "support/GuiTestSupport.h"
#include "ui/kit/SettingsPanel.h"
#include "support/TestSupport.h"
#include "ui/front/FacadeTactivane.h"
#include "ui/front/FrontSoundList.h"
#include "ui/editor/ExplorerNavigator.h"
#include "ui/editor/FrameWindows.h"
#include "ui/kit/RegleTactivane.h"
#include "ui/kit/ReglagePressionVue.h"
#include "ui/style/TactivaneCouleurs.h"
#include "ui/kit/MenuSeam.h"
#include "core/events/EditCounter.h"
#include "core/midi/MicrotonalTuning.h"
#include "core/modulation/MacroManager.h"
#include "core/settings/Produits.h"
#include "library/PluginPresetMeta.h"
#include "library/TakeSlots.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace
{
juce::File presetsFolder()
{
    return Produits::sousDossier ("Presets");
}

/** An empty presets folder for the test. */
juce::File freshFolder()
{
    auto folder = presetsFolder();
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

juce::File writePreset (const juce::String& name, const juce::String& attributes = {}, const juce::String& body = {})
{
    auto f = presetsFolder().getChildFile (name + ".xml");
    f.replaceWithText ("<OndavellPreset " + attributes + ">" + body + "</OndavellPreset>");
    return f;
}

/** A MIDI file of `notes` notes of a second each at 120 bpm (velocity 0 for a silent file). */
juce::File writeMidi (const juce::String& name, int notes, int velocity = 100)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    for (int i = 0; i < notes; ++i)
    {
        track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) velocity), i * 960.0);
        track.addEvent (juce::MidiMessage::noteOff (1, 60), (i + 1) * 960.0);
    }
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (track);
    auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name + ".mid");
    f.deleteFile();
    juce::FileOutputStream out (f);
    midi.writeTo (out);
    return f;
}

/** The panel alone on a processor, its loads recorded instead of applied. */
struct Panel
{
    /** The frame makes the panel's navigator and browser; the panel is built here without one. */
    struct Windows { Windows() { FrameWindows::installOnce(); } } windows;
    OwnedProcessor owned;
    OndavellProcessor& processor = *owned;
    FrontPanelSide front { processor };
    FacadeTactivane panel { processor };
    juce::StringArray loaded;
    Panel()
    {
        panel.ouvrirPreset = [this] (const juce::File& f) { loaded.add (f.getFileNameWithoutExtension()); };
    }
    /** Runs the fourth-tick group once and waits for the poster it asked for. */
    void slowTick()
    {
        for (int i = 0; i < 4; ++i)
            panel.tick();
        EXPECT_TRUE (guitest::runUntil ([this] { return panel.getPoster().isPosterUpToDate(); }));
    }
};

/** The panel on the first sound of the folder (without loading it), its poster read. */
bool showFirstSound (FacadeTactivane& panel)
{
    panel.ouvrirPreset = [] (const juce::File&) {};
    panel.allerA (0);
    for (int i = 0; i < 4; ++i)
        panel.tick();
    return guitest::runUntil ([&panel] { return panel.getPoster().isPosterUpToDate(); });
}

void resetMacros()
{
    auto& mm = MacroManager::get();
    for (int i = 0; i < 4; ++i)
    {
        mm.setName (i, "MACRO " + juce::String (i + 1));
        mm.setValue (i, 0.5);
    }
}
} // namespace

TEST (FrontPanel, SoundsSortedWithoutPacksFileOrSubFolders)
{
    freshFolder();
    for (const auto* n : { "Mine", "lead", "Bass" })
        writePreset (n);
    presetsFolder().getChildFile ("Packs.xml").replaceWithText ("<Packs/>");
    presetsFolder().getChildFile ("Sub").createDirectory();
    presetsFolder().getChildFile ("Sub/Other.xml").replaceWithText ("<OndavellPreset/>");
    Panel p;
    juce::StringArray names;
    for (const auto& f : p.panel.getSounds().mesPresets())
        names.add (f.getFileNameWithoutExtension());
    EXPECT_EQ (names.joinIntoString (","), "Bass,lead,Mine");

    // The list is cached: read again when the folder changes, within one look-up.
    const int reads = p.panel.getSounds().getSoundList().lectures();
    for (int i = 0; i < 20; ++i)
        p.panel.getSounds().mesPresets();
    EXPECT_EQ (p.panel.getSounds().getSoundList().lectures(), reads);
    juce::Thread::sleep (20);
    writePreset ("Added");
    EXPECT_EQ (p.panel.getSounds().mesPresets().size(), 4);
}

TEST (FrontPanel, TheFolderCountSeesASoundTheFolderDateHidesAndLeavesTheEditCounterStill)
{
    // A file system whose folder times are coarse: the sound is added, the folder's date put back.
    freshFolder();
    writePreset ("First");
    Panel p;
    ASSERT_EQ (p.panel.getSounds().mesPresets().size(), 1);
    struct stat info {};
    ASSERT_EQ (::stat (presetsFolder().getFullPathName().toRawUTF8(), &info), 0);
    writePreset ("Second");
    const struct timespec times[2] = { info.st_atim, info.st_mtim };
    ASSERT_EQ (::utimensat (AT_FDCWD, presetsFolder().getFullPathName().toRawUTF8(), times, 0), 0);
    ASSERT_EQ (p.panel.getSounds().mesPresets().size(), 1);

    // The count runs on the panel's worker every 32 ticks; it hands back nothing of the instrument,
    // so the edit history at rest has nothing to read.
    const auto edits = EditCounter::value();
    for (int i = 0; i < 32; ++i)
        p.panel.tick();
    EXPECT_TRUE (guitest::runUntil ([&p] { return p.panel.getSounds().mesPresets().size() == 2; }));
    EXPECT_EQ (EditCounter::value(), edits);
}

TEST (FrontPanel, TheFirstStartsPackSoundIsTheFirstListedWithThatExactPackName)
{
    freshFolder();
    juce::String courant;
    FrontSoundList sounds (presetsFolder(), courant);
    EXPECT_EQ (sounds.firstOfPack ("Tactivane"), -1) << "no sounds";
    for (const auto* n : { "Alpha", "Beta", "Gamma" })
        writePreset (n);
    struct Case { const char* table; int index; const char* why; };
    const Case cases[] = {
        { nullptr, -1, "no pack table" },
        { R"(<Packs><P name="Beta" pack="tactivane"/></Packs>)", -1, "the pack's name differs in case" },
        { R"(<Packs><P name="Delta" pack="Tactivane"/></Packs>)", -1, "the pack's sound is not in the folder" },
        { R"(<Packs><P name="Gamma" pack="Tactivane"/><P name="Beta" pack="Tactivane"/></Packs>)", 1, "list order, not table order" },
    };
    for (const auto& c : cases)
    {
        const auto table = presetsFolder().getChildFile ("Packs.xml");
        if (c.table == nullptr)
            table.deleteFile();
        else
            table.replaceWithText (c.table);
        sounds.findCurrent (true);
        ASSERT_EQ (sounds.mesPresets().size(), 3);
        EXPECT_EQ (sounds.firstOfPack ("Tactivane"), c.index) << c.why;
    }
}

TEST (FrontPanel, NamesFirstStartAndStepping)
{
    freshFolder();
    {
        Panel empty;
        EXPECT_EQ (empty.panel.getSounds().nomDuSon(), "No preset");
        empty.panel.demarrer();
        EXPECT_TRUE (empty.loaded.isEmpty());
        EXPECT_FALSE (empty.front.facadeStarted);
    }
    for (const auto* n : { "Alpha", "Beta", "Gamma" })
        writePreset (n);
    presetsFolder().getChildFile ("Packs.xml").replaceWithText (
        R"(<Packs><P name="Gamma" pack="Tactivane"/><P name="Alpha" pack="tactivane"/></Packs>)");
    Panel p;
    EXPECT_EQ (p.panel.getSounds().nomDuSon(), "Choose a preset");
    p.panel.demarrer();
    EXPECT_EQ (p.loaded.joinIntoString (","), "Gamma");    // the pack "Tactivane", exactly
    EXPECT_TRUE (p.front.facadeStarted);
    EXPECT_EQ (p.front.presetFacade, presetsFolder().getChildFile ("Gamma.xml").getFullPathName());
    EXPECT_EQ (p.panel.getSounds().nomDuSon(), "Gamma");
    // The first start also filters the navigator on the pack; stepping then stays in it.
    EXPECT_EQ (ExplorerNavigator::of (p.panel.getPresetNavigator())->library.filtrePack, "Tactivane");
    p.panel.pas (+1);
    EXPECT_EQ (p.panel.getSounds().nomDuSon(), "Gamma");
    ExplorerNavigator::of (p.panel.getPresetNavigator())->library.filtrePack = {};

    // A second panel on the same processor does not pick again; it follows the current sound.
    {
        FacadeTactivane second (p.processor);
        int loads = 0;
        second.ouvrirPreset = [&loads] (const juce::File&) { ++loads; };
        p.front.presetFacade = {};
        second.demarrer();
        EXPECT_EQ (loads, 0);
        p.front.presetFacade = presetsFolder().getChildFile ("Gamma.xml").getFullPathName();
    }

    p.panel.pas (+1);   // 2 -> 0
    EXPECT_EQ (p.panel.getSounds().getCurrentIndex(), 0);
    p.panel.pas (-1);   // 0 -> 2
    EXPECT_EQ (p.panel.getSounds().getCurrentIndex(), 2);

    Panel fresh;
    fresh.front.facadeStarted = true;
    fresh.panel.pas (-1);   // from none: the first
    EXPECT_EQ (fresh.panel.getSounds().getCurrentIndex(), 0);
    fresh.panel.ouvrirPreset = nullptr;
    fresh.panel.allerA (1);   // no loader: nothing
    EXPECT_EQ (fresh.panel.getSounds().getCurrentIndex(), 0);
}

TEST (FrontPanel, SteppingFollowsTheNavigatorsFavouritesFilter)
{
    freshFolder();
    for (const auto* n : { "A", "B", "C" })
        writePreset (n);
    for (const auto* n : { "A", "C" })
        presetsFolder().getChildFile (juce::String (n) + ".pmeta").replaceWithText (R"(<PluginPresetMeta fav="1"/>)");
    Panel p;
    p.front.facadeStarted = true;
    ExplorerNavigator::of (p.panel.getPresetNavigator())->library.favorisSeuls = true;
    p.panel.allerA (1);   // B, not a favourite
    p.panel.pas (+1);
    EXPECT_EQ (p.panel.getSounds().nomDuSon(), "A");
    p.panel.pas (+1);
    EXPECT_EQ (p.panel.getSounds().nomDuSon(), "C");
    p.panel.pas (+1);
    EXPECT_EQ (p.panel.getSounds().nomDuSon(), "A");   // wraps
    p.panel.allerA (1);
    p.panel.pas (-1);
    EXPECT_EQ (p.panel.getSounds().nomDuSon(), "C");

    // Alt-click on the name opens the navigator; its close hides it again.
    p.panel.getPointer().clickAt ({ 400.0f, 24.0f }, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    EXPECT_TRUE (ExplorerNavigator::of (p.panel.getPresetNavigator())->isVisible());
    ExplorerNavigator::of (p.panel.getPresetNavigator())->fermer();
    EXPECT_FALSE (ExplorerNavigator::of (p.panel.getPresetNavigator())->isVisible());
}

TEST (FrontPanel, PosterDataFromSidecarPacksAndDocument)
{
    freshFolder();
    const auto pad = writePreset ("Pad", R"(layer1Pressure="0.5" cutoffCc74="0")");
    presetsFolder().getChildFile ("Packs.xml").replaceWithText (R"(<Packs><P name="Pad" pack="Ambient Pack"/></Packs>)");
    PluginPresetMeta meta;
    meta.tags = "Pad, Ambient, pad, Warm, Dark";
    meta.comment = "First line\r\n\r\nsecond line ";
    meta.recadrage = "0.1,0.2";
    ASSERT_TRUE (meta.save (pad));

    const auto f = FicheSon::lire (pad);
    EXPECT_EQ (f.ligneTags, juce::String (juce::CharPointer_UTF8 ("PAD \xc2\xb7 AMBIENT \xc2\xb7 WARM")));
    EXPECT_EQ (f.description, "First line second line");
    EXPECT_EQ (f.pack, "Ambient Pack");
    EXPECT_FLOAT_EQ (f.cadrageX, 0.5f);   // two numbers: the default framing
    EXPECT_FLOAT_EQ (f.zoom, 0.5f);
    EXPECT_TRUE (f.repondPression);
    EXPECT_FALSE (f.repondCc74);
    EXPECT_FALSE (f.repondPitchbend);

    // Chips from every kind of attribute, nested; a sample file follows bends.
    FicheSon chips;
    const auto xml = juce::parseXML (R"(<R><A modCc74="0.3"/><B><C wheelPitchbend="-1"/></B></R>)");
    chips.parcourir (*xml);
    EXPECT_TRUE (chips.repondCc74);
    EXPECT_TRUE (chips.repondPitchbend);
    FicheSon samples;
    samples.parcourir (*juce::parseXML (R"(<R sample="Piano C4.WAV"/>)"));
    EXPECT_TRUE (samples.repondPitchbend);

    // The cover: the preset's own picture wins over the pack's.
    const auto images = presetsFolder().getChildFile ("Images");
    images.getChildFile ("Banks").createDirectory();
    images.getChildFile ("Banks/Ambient Pack.jpg").replaceWithText ("x");
    EXPECT_EQ (FicheSon::fichierPochette (pad).getFileName(), "Ambient Pack.jpg");
    images.getChildFile ("Pad.png").replaceWithText ("x");
    EXPECT_EQ (FicheSon::fichierPochette (pad).getFileName(), "Pad.png");
}

TEST (FrontPanel, FavouriteFlipsOnlyOnceWritten)
{
    freshFolder();
    writePreset ("Fav");
    Panel p;
    p.front.facadeStarted = true;
    p.panel.allerA (0);
    EXPECT_FALSE (p.panel.isFavourite());
    EXPECT_TRUE (p.panel.basculerAime());
    EXPECT_TRUE (p.panel.isFavourite());
    PluginPresetMeta meta;
    meta.load (presetsFolder().getChildFile ("Fav.xml"));
    EXPECT_TRUE (meta.fav);

    // A sidecar that cannot be written (a folder in its place): the mark stays.
    const auto sidecar = PluginPresetMeta::sidecarFor (presetsFolder().getChildFile ("Fav.xml"));
    sidecar.deleteFile();
    sidecar.createDirectory();
    EXPECT_FALSE (p.panel.basculerAime());
    EXPECT_TRUE (p.panel.isFavourite());
    sidecar.deleteRecursively();
}

TEST (FrontPanel, LiveSideNotesGaugesKnobsAndTuning)
{
    freshFolder();
    resetMacros();
    Panel p;
    auto& ch = p.front.mpeChannels;
    // Two notes: pressure 0.4 with velocity 1.0 (strength 0.5), pressure 0.6: the second wins.
    ch[1].note = 60; ch[1].pressure = 0.4f; ch[1].velocity = 1.0f; ch[1].pitchbend = 0.25f;
    ch[2].note = 64; ch[2].pressure = 0.6f; ch[2].velocity = 0.2f; ch[2].cc74 = 0.3f;
    p.panel.tick();
    p.panel.tick();
    EXPECT_TRUE (p.panel.getPlayMeters().getPlayed().noteTenue);
    EXPECT_FLOAT_EQ (p.panel.getPlayMeters().getPlayed().pression, 0.6f);
    EXPECT_FLOAT_EQ (p.panel.getPlayMeters().getPlayed().slide, 0.3f);
    EXPECT_EQ (p.panel.getPlayMeters().getPlayed().hauteurs.size(), 2);
    EXPECT_FLOAT_EQ (p.panel.getPlayMeters().getPlayed().hauteurs[0], 72.0f);   // a bend of 0.25 is +12 st

    ch[2].note = -1;
    p.panel.tick();
    p.panel.tick();
    EXPECT_FLOAT_EQ (p.panel.getPlayMeters().getPlayed().bend, 12.0f);
    for (int i = 0; i < 40; ++i)
        p.panel.tick();
    EXPECT_FLOAT_EQ (p.panel.getPlayMeters().getTilt(), 1.0f);   // tilted fully (clamped)

    // Idle: after the release, one repaint clears; then nothing at all.
    ch[1].note = -1;
    for (int i = 0; i < 40; ++i)
        p.panel.tick();
    const int before = p.panel.getRepaintCount();
    for (int i = 0; i < 200; ++i)
        p.panel.tick();
    EXPECT_EQ (p.panel.getRepaintCount(), before);

    // An unmapped knob reads its own percentage; an empty rename gives the default name.
    EXPECT_EQ (p.panel.getMacroKnobs().texteValeur (0), "50%");
    EXPECT_FALSE (FrontMacroKnobs::macroBranchee (0));
    EXPECT_FALSE (p.panel.getMacroKnobs().getKnob (0).isEnabled());
    EXPECT_NEAR (p.panel.getMacroKnobs().getKnob (0).getAlpha(), 0.35f, 0.01f);
    // A route of the matrix that reads a macro maps nothing: its knob stays unmapped.
    auto& routes = ModulationRecords (p.processor).routeSlots;
    const int slot = routes.claimSlot();
    ASSERT_GE (slot, 0);
    routes[slot].start (RoutingMatrix::srcMacro1, RoutingMatrix::dstSynthCutoff, 0.5f);
    p.slowTick();
    EXPECT_FALSE (FrontMacroKnobs::macroBranchee (0));
    EXPECT_FALSE (p.panel.getMacroKnobs().getKnob (0).isEnabled());
    routes[slot].clear();
    // A knob mapped to a control that writes its own unit shows that control's text.
    auto knob = std::make_shared<MacroKnobTarget>();
    knob->getText = [] { return juce::String ("440 Hz"); };
    MacroManager::get().addSliderMapping (1, knob, 0.0, 1.0);
    EXPECT_TRUE (FrontMacroKnobs::macroBranchee (1));
    EXPECT_EQ (p.panel.getMacroKnobs().texteValeur (1), "440 Hz");
    p.slowTick();
    EXPECT_TRUE (p.panel.getMacroKnobs().getKnob (1).isEnabled());
    MacroManager::get().removeSlider (1, knob);
    MacroManager::get().setName (2, "Pads");
    p.panel.getMacroKnobs().startRename (2);
    EXPECT_EQ (p.panel.getMacroKnobs().getNameEditor().getText(), "Pads");
    p.panel.getMacroKnobs().getNameEditor().setText ("  ", juce::dontSendNotification);
    p.panel.getMacroKnobs().finirRenommage();
    EXPECT_EQ (MacroManager::get().getName (2), "MACRO 3");
    p.panel.getMacroKnobs().startRename (2);
    EXPECT_EQ (p.panel.getMacroKnobs().getNameEditor().getText(), "");
    p.panel.getMacroKnobs().cancelRename();

    // The tuning switch shows only from 1 cent of deviation on the notes 36 to 96.
    auto& t = p.front.tuning;
    t.enabled = true;
    const auto scale = [] (const char* first)
    {
        juce::String s ("! q.scl\nnear equal\n12\n");
        s << first << "\n";
        for (int j = 2; j <= 12; ++j)
            s << j * 100 << ".0\n";
        return s;
    };
    ASSERT_TRUE (t.setSclText (scale ("100.5")));
    p.panel.getTuningSwitch().relire();
    EXPECT_FALSE (p.panel.getTuningSwitch().isOffered());   // 0.5 cent
    ASSERT_TRUE (t.setSclText (scale ("102.0")));
    p.panel.getTuningSwitch().relire();
    EXPECT_TRUE (p.panel.getTuningSwitch().isOffered());
    p.panel.getTuningSwitch().basculer (true);
    EXPECT_FALSE (t.enabled.load());
    EXPECT_TRUE (p.panel.getTuningSwitch().isOffered());   // still offered while the scale stays
    t.enabled = false;
    resetMacros();
}

TEST (FrontPanel, TakesOrderMenusAndAFailedWrite)
{
    freshFolder();
    const auto t2 = writeMidi ("take2", 65);   // 65 s
    const auto t5 = writeMidi ("take5", 3);
    const auto silent = writeMidi ("silent", 2, 0);
    const auto real = testsupport::systemFile ("/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid");
    ASSERT_TRUE (real.existsAsFile()) << "openttd-openmsx is needed";
    const auto preset = writePreset ("Takes", "demoListen=\"3,3,9\" demoDefaultTake=\"2\" demoMidiPath1=\"" + silent.getFullPathName()
                                                  + "\" demoMidiPath2=\"" + t2.getFullPathName() + "\" demoMidiPath4=\"" + real.getFullPathName()
                                                  + "\" demoMidiPath5=\"" + t5.getFullPathName() + "\"");
    // Order tried 2, 1, 0, 3, 4; slot 2 has no file, slot 0 is silent: 1, 3, 4 offered.
    auto f = FicheSon::lire (preset);
    EXPECT_EQ (f.slotsPrises, juce::Array<int> ({ 1, 3, 4 }));

    Panel p;
    p.front.facadeStarted = true;
    p.panel.allerA (0);
    p.slowTick();
    ASSERT_EQ (p.panel.getPoster().getSoundSheet().slotsPrises, juce::Array<int> ({ 1, 3, 4 }));
    juce::StringArray texts;
    for (const auto& item : guitest::items (p.panel.getDemoTakes().menuPrise (2)))
        texts.add (item.text + (item.ticked ? " [ticked]" : "") + (item.enabled ? "" : " [disabled]"));
    EXPECT_EQ (texts[0], "Player 3");
    EXPECT_EQ (texts[1], "Take 1  (empty) [disabled]");
    EXPECT_EQ (texts[2], juce::String (juce::CharPointer_UTF8 ("Take 2  \xc2\xb7  1:05")));
    EXPECT_EQ (texts[3], "Take 3  (none) [disabled]");
    EXPECT_TRUE (texts[5].endsWith ("[ticked]")) << texts[5];

    // Choosing slot 4 for the first place swaps it to the front and writes the order.
    p.panel.getDemoTakes().takeMenuAction (p.panel, 0) (5);
    EXPECT_EQ (p.panel.getPoster().getSoundSheet().slotsPrises, juce::Array<int> ({ 4, 3, 1 }));
    EXPECT_EQ (juce::parseXML (preset)->getStringAttribute ("demoListen"), "5,4,2");

    // A write that fails (the preset went away meanwhile) keeps the offered takes.
    const auto away = presetsFolder().getChildFile ("away.tmp");
    ASSERT_TRUE (preset.moveFileTo (away));
    EXPECT_FALSE (p.panel.getDemoTakes().choisirPrise (preset, 0, 1));
    EXPECT_EQ (p.panel.getPoster().getSoundSheet().slotsPrises, juce::Array<int> ({ 4, 3, 1 }));
    away.moveFileTo (preset);
    EXPECT_EQ (FicheSon::minutesSecondes (65.0), "1:05");
    EXPECT_EQ (FicheSon::minutesSecondes (750.4), "12:30");
}

TEST (FrontPanel, PointerAreasOfTheCapsule)
{
    freshFolder();
    for (const auto* n : { "A", "B", "C" })
        writePreset (n);
    Panel p;
    p.front.facadeStarted = true;
    int browser = 0;
    p.panel.openNavigator = [&browser] { ++browser; };
    p.panel.allerA (1);
    p.panel.getPointer().clickAt ({ 302.0f, 30.0f });      // previous
    EXPECT_EQ (p.panel.getSounds().getCurrentIndex(), 0);
    p.panel.getPointer().clickAt ({ 327.9f, 30.0f });      // still previous
    EXPECT_EQ (p.panel.getSounds().getCurrentIndex(), 2);
    p.panel.getPointer().clickAt ({ 328.0f, 30.0f });      // the name
    EXPECT_EQ (p.panel.getSounds().getCurrentIndex(), 2);
    EXPECT_EQ (browser, 1);
    p.panel.getPointer().clickAt ({ 465.0f, 30.0f });      // next (244 + 280 - 60 = 464)
    EXPECT_EQ (p.panel.getSounds().getCurrentIndex(), 0);
    p.panel.getPointer().clickAt ({ 260.0f, 30.0f });      // "PRESET": nothing
    EXPECT_EQ (p.panel.getSounds().getCurrentIndex(), 0);
    EXPECT_EQ (browser, 1);
}

TEST (FrontPanel, PaintedRulerPosterAndGauge)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    freshFolder();
    juce::Image image (juce::Image::ARGB, 672, 20, true);
    {
        juce::Graphics g (image);
        g.fillAll (TactivaneCouleurs::fond);
        RegleTactivane::dessiner (g, { 0, 0, 672, 20 }, 36, juce::Array<float> { 35.5f, 96.5f, 96.0f, 60.5f });
    }
    const auto accent = TactivaneCouleurs::toucher;
    // 35.5 is pinned left with an arrow pointing left (x -4 .. -8, outside); 96.5 pinned right with
    // its arrow at x 676..680 (outside); 96 sits on the last tick; 60.5 halfway between 60 and 61.
    EXPECT_TRUE (guitest::near (image.getPixelAt (0, 4), accent, 40)) << guitest::hex (image.getPixelAt (0, 4));
    EXPECT_TRUE (guitest::near (image.getPixelAt (671, 4), accent, 40));
    const int x605 = juce::roundToInt (672.0f * 24.5f / 60.0f);
    EXPECT_TRUE (guitest::near (image.getPixelAt (x605, 7), accent, 40)) << guitest::hex (image.getPixelAt (x605, 7));
    EXPECT_FALSE (guitest::near (image.getPixelAt (x605 + 6, 7), accent, 40));
    // The tall tick of C4 (note 60) and its label "C4" below it.
    const int x60 = juce::roundToInt (672.0f * 24.0f / 60.0f);
    EXPECT_FALSE (guitest::near (image.getPixelAt (x60, 5), TactivaneCouleurs::fond, 3));
    EXPECT_EQ (RegleTactivane::etiquette (60), "C4");
    EXPECT_EQ (RegleTactivane::etiquette (36), "C2");
    EXPECT_EQ (RegleTactivane::etiquette (0), "C-1");
    // A rule joins the ticks at their top, between two ticks as well (notes 40 and 41): a scale,
    // not a row of keys; below it, between the ticks, the ground.
    const int x405 = juce::roundToInt (672.0f * 4.5f / 60.0f);
    EXPECT_FALSE (guitest::near (image.getPixelAt (x405, 0), TactivaneCouleurs::fond, 3)) << guitest::hex (image.getPixelAt (x405, 0));
    EXPECT_TRUE (guitest::near (image.getPixelAt (x405, 2), TactivaneCouleurs::fond, 3)) << guitest::hex (image.getPixelAt (x405, 2));

    // The panel in a window: the poster without a cover shows the glow, with one the picture.
    writePreset ("Glow");
    guitest::FacadeHarness h;
    auto& panel = h.panel();
    ASSERT_TRUE (showFirstSound (panel));
    // Over the ruler, and its labels, the tooltip says it shows what sounds and plays nothing.
    const auto regle = FrontCanvas::boite ("pr.regle");
    for (const auto at : { regle.getCentre(), juce::Point<float> (regle.getX() + 100.0f, regle.getBottom() + 4.0f) })
    {
        panel.getPointer().hover (at);
        EXPECT_EQ (panel.getTooltip(), RegleTactivane::aide()) << at.toString();
    }
    panel.getPointer().hover ({ regle.getCentreX(), regle.getBottom() + 30.0f });
    EXPECT_NE (panel.getTooltip(), RegleTactivane::aide());
    auto shot = guitest::paint (panel);
    const auto glow = shot.getPixelAt (48 + 500, 62 + 128);
    EXPECT_GT (glow.getBlue(), TactivaneCouleurs::fond.getBlue() + 8) << guitest::hex (glow);

    // The cover comes the way a sound's cover comes: an image beside the preset, read with it.
    juce::Image red (juce::Image::RGB, 64, 32, true);
    red.clear (red.getBounds(), juce::Colours::red);
    const auto covered = writePreset ("Covered");
    const auto coverFile = covered.getParentDirectory().getChildFile ("Images").getChildFile ("Covered.png");
    ASSERT_TRUE (coverFile.getParentDirectory().createDirectory());
    {
        juce::FileOutputStream out (coverFile);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (red, out));
    }
    panel.getPoster().lirePreset (covered);
    ASSERT_TRUE (guitest::runUntil ([&panel] { return panel.getPoster().isPosterUpToDate(); }));
    ASSERT_TRUE (panel.getPoster().getPosterImage().isValid());
    shot = guitest::paint (panel);
    const auto cover = shot.getPixelAt (48 + 660, 62 + 60);
    EXPECT_GT (cover.getRed(), 150) << guitest::hex (cover);

    // A gauge moves after a published note.
    const auto gauge = [&] { return guitest::paint (panel).getPixelAt (48 + 100, 356 + 17); };
    auto& mpeChannels = FrontPanelSide (h.processor).mpeChannels;
    EXPECT_FALSE (guitest::near (gauge(), TactivaneCouleurs::toucher, 30));
    mpeChannels[1].note = 60;
    mpeChannels[1].pressure = 0.9f;
    panel.tick();
    panel.tick();
    EXPECT_TRUE (guitest::near (gauge(), TactivaneCouleurs::toucher, 30)) << guitest::hex (gauge());
    mpeChannels[1].note = -1;
}

TEST (FrontPanel, APlayingTakeShowsItsButtonAndStopsOnAClick)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    freshFolder();
    const auto take = testsupport::systemFile ("/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid");
    ASSERT_TRUE (take.existsAsFile()) << "openttd-openmsx is needed";
    writePreset ("Song", "demoMidiPath1=\"" + take.getFullPathName() + "\"");
    guitest::FacadeHarness h;
    auto& panel = h.panel();
    ASSERT_TRUE (showFirstSound (panel));
    ASSERT_EQ (panel.getPoster().getSoundSheet().prises.size(), 1);

    const auto block = [&h]
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        audioProcessor (h.processor).processBlock (audio, midi);
    };
    const auto d = FrontCanvas::boite ("pr.demos");
    const auto& demoPlayer = FrontPanelSide (h.processor).demoPlayer;
    const auto stopSquare = [&] { return guitest::paint (panel).getPixelAt ((int) d.getX() + 13, (int) d.getCentreY()); };
    EXPECT_TRUE (guitest::near (stopSquare(), TactivaneCouleurs::texteVif, 40)) << guitest::hex (stopSquare());   // the play triangle

    panel.getPointer().clickAt ({ d.getX() + 20.0f, d.getCentreY() });
    block();
    ASSERT_TRUE (demoPlayer.playing.load());
    for (int i = 0; i < 4; ++i) panel.tick();
    EXPECT_TRUE (guitest::near (stopSquare(), TactivaneCouleurs::toucher, 40)) << guitest::hex (stopSquare());

    // Clicking the playing take stops it.
    panel.getPointer().clickAt ({ d.getX() + 20.0f, d.getCentreY() });
    block();
    EXPECT_FALSE (demoPlayer.playing.load());
}

TEST (FrontPanel, TheGearOpensTheSettingsWhoseCalibrationOpensInACallOut)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    freshFolder();
    guitest::FacadeHarness h;
    const auto gear = FrontCanvas::boite ("pr.reglages").getCentre();
    h.panel().getPointer().clickAt (gear);
    auto* place = SettingsPanel::current();
    ASSERT_NE (place, nullptr);
    auto* calibration = guitest::child<juce::Button> (*place, "calibrationButton");
    ASSERT_NE (calibration, nullptr);
    calibration->triggerClick();
    juce::CallOutBox* box = nullptr;
    ASSERT_TRUE (guitest::runUntil ([&box]
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if ((box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i))) != nullptr)
                return true;
        return false;
    }));
    bool found = false;
    for (auto* c : box->getChildren())
        found = found || dynamic_cast<ReglagePressionVue*> (c) != nullptr;
    EXPECT_TRUE (found);
    box->dismiss();
    guitest::runFor (100);
    SettingsPanel::close();
}

TEST (FrontPanel, ARepaintOfTheLiveBoxesDrawsWhatAWholePaintDraws)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    freshFolder();
    resetMacros();
    writePreset ("Glow");
    Panel p;
    ASSERT_TRUE (showFirstSound (p.panel));
    // A note held with a bend, a pressure and a slide: the ruler and every gauge show something.
    auto& ch = p.front.mpeChannels;
    ch[1].note = 60; ch[1].pressure = 0.7f; ch[1].velocity = 0.9f; ch[1].pitchbend = 0.02f; ch[1].cc74 = 0.4f;
    for (int i = 0; i < 8; ++i)
        p.panel.tick();

    const auto bounds = p.panel.getLocalBounds();
    juce::Image whole (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    {
        juce::Graphics g (whole);
        p.panel.paintEntireComponent (g, false);
    }
    // The boxes the live ticks repaint, as they repaint them.
    const auto box = [] (const char* key, float dx, float dy) { return FrontCanvas::boite (key).expanded (dx, dy).getSmallestIntegerContainer(); };
    const juce::Rectangle<int> zones[] = { box ("pr.icone", 6.0f, 6.0f), box ("pr.regle", 8.0f, 10.0f), box ("pr.jauge1", 8.0f, 10.0f),
                                           box ("pr.jauge2", 8.0f, 10.0f), box ("pr.jauge3", 8.0f, 10.0f) };
    for (const auto& zone : zones)
    {
        // The whole picture with the zone emptied, then the zone painted alone.
        auto part = whole.createCopy();
        {
            const auto z = zone.getIntersection (bounds);
            juce::Image::BitmapData data (part, z.getX(), z.getY(), z.getWidth(), z.getHeight(), juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < data.height; ++y)
                for (int x = 0; x < data.width; ++x)
                    data.setPixelColour (x, y, juce::Colours::transparentBlack);
        }
        {
            juce::Graphics g (part);
            g.reduceClipRegion (zone);
            p.panel.paintEntireComponent (g, false);
        }
        // A clipped paint's anti-aliased edges differ by a level or three; a part left out by far more.
        int off = 0;
        for (int y = zone.getY(); y < zone.getBottom(); ++y)
            for (int x = zone.getX(); x < zone.getRight(); ++x)
                if (bounds.contains (x, y) && ! guitest::near (part.getPixelAt (x, y), whole.getPixelAt (x, y), 3))
                    ++off;
        EXPECT_EQ (off, 0) << zone.toString();
    }
}
