// The MIXER tab in the editor's real window: the strips' identifiers and titles, the gang drag,
// the scrolling against centring, EDIT on each kind of strip, the global override column
// re-read after a state change, and a render whose mute, solo, on/off and group were set on
// the page.
#include "modulation_gui/WidgetTestSupport.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "support/TestSupport.h"
#include "support/KeptPicture.h"
#include "instrument/MixerStrips.h"
#include "ui/mixer/MixerEditor.h"
#include "ui/style/SynthUI.h"

namespace
{
struct MixerPageTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        harness = std::make_unique<guitest::EditorHarness>();
        harness->editor->switchTab (2);
        page = dynamic_cast<MixerEditor*> (harness->find ("mixerPage"));
        ASSERT_NE (page, nullptr);
    }
    void TearDown() override { harness = nullptr; }

    ChannelStrip& strip (int s) { return page->strips[(size_t) s]; }
    SoundEngines engines() { return harness->processor; }
    MixerValues mixer() { return harness->processor; }
    EditingSide editing() { return harness->processor; }
    PhysicalSide physical() { return harness->processor; }

    void clickIn (ChannelStrip& s, juce::Rectangle<int> r, juce::ModifierKeys mods = {})
    {
        const auto at = r.getCentre().toFloat();
        widgettest::glisser (s, at, at, mods);
        widgettest::relacher (s, at);
    }

    std::unique_ptr<guitest::EditorHarness> harness;
    MixerEditor* page = nullptr;
};

/** The output while a note is held for `seconds` on MPE member channel 2; a second after its
    release follows, unheard, so that the next note starts from silence. */
juce::AudioBuffer<float> heldNote (OndavellProcessor& p, int key, double seconds)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, key, (juce::uint8) 100), 0);
    auto out = testsupport::render (audioProcessor (p), midi, 48000.0, 512, seconds);
    midi.clear();
    midi.addEvent (juce::MidiMessage::noteOff (2, key), 0);
    testsupport::render (audioProcessor (p), midi, 48000.0, 512, 1.0);
    return out;
}

float notePeak (OndavellProcessor& p)
{
    return testsupport::peakAbs (heldNote (p, 60, 0.5));
}
} // namespace

TEST_F (MixerPageTest, EveryControlCarriesItsMacroIdentifier)
{
    const std::pair<int, const char*> ids[] = { { 0, "mix_s1" }, { 3, "mix_s4" }, { 4, "mix_m1" }, { 8, "mix_phys" },
                                                { 9, "mix_phys2" }, { 12, "mix_dna" }, { 13, "mix_master" },
                                                { 14, "mix_groupA" }, { 15, "mix_groupB" } };
    for (auto [s, id] : ids)
    {
        EXPECT_EQ (strip (s).fader.paramId, juce::String (id) + "_vol") << s;
        if (s < MixerStrips::groupA)
            EXPECT_EQ (strip (s).panKnob.paramId, juce::String (id) + "_pan") << s;
        else
            EXPECT_FALSE (strip (s).panKnob.isVisible()) << "a group has no pan";
        EXPECT_EQ (strip (s).getName(), "strip" + juce::String (s + 1));
    }
    // The modulation records are the processor's.
    EXPECT_EQ (strip (8).fader.target->amounts, &mixer().physVolumeMod[0]);
    EXPECT_EQ (strip (14).fader.target->amounts, &mixer().groupAVolumeMod);
}

TEST_F (MixerPageTest, TitlesFollowNamesPresetsAndModels)
{
    EXPECT_EQ (strip (0).title, "L1");
    EXPECT_EQ (strip (5).title, "SYNTH L2");
    engines().samplerLayers[1].parser.presets.push_back ({ "Warm Pad", 0, 0, {} });
    engines().samplerLayers[1].preset = 0;
    editing().engineName[2] = "Bass Lead";
    physical().layerPhysModel[0] = 6;
    physical().layerPhysModel[1] = -1;
    page->refreshLayerLabels();
    EXPECT_EQ (strip (1).title, "Warm Pad");
    EXPECT_EQ (strip (6).title, "Bass Lead");
    EXPECT_EQ (strip (8).title, "GUITAR");
    EXPECT_EQ (strip (9).title, "OBJECTS");
    EXPECT_EQ (strip (8).getProperties()["title"].toString(), "GUITAR");

    // Renaming: an empty answer keeps the title; confirming the shown title keeps it as the user's name.
    guitest::FakeDialogs dialogs;
    dialogs.name = "   ";
    page->promptRenameStrip (1, false);
    EXPECT_TRUE (mixer().layerName[1].isEmpty());
    dialogs.name = "Warm Pad";
    page->promptRenameStrip (1, false);
    EXPECT_EQ (mixer().layerName[1], "Warm Pad");
    engines().samplerLayers[1].parser.presets[0].name = "Other";
    page->refreshLayerLabels();
    EXPECT_EQ (strip (1).title, "Warm Pad") << "the user's name wins";
    dialogs.name = "Lead";
    page->promptRenameStrip (2, true);
    EXPECT_EQ (mixer().moogName[2], "Lead");
    EXPECT_EQ (strip (6).title, "Lead");
    EXPECT_EQ (dialogs.asked.back().text, "Bass Lead") << "the prompt starts from the shown title";
}

TEST_F (MixerPageTest, SelectedStripsMoveTheirFadersTogether)
{
    mixer().moogVolume[1] = 0.3f;
    mixer().layerVolume[1] = 0.4f;
    clickIn (strip (0), strip (0).titleRect, juce::ModifierKeys::commandModifier);
    clickIn (strip (5), strip (5).titleRect, juce::ModifierKeys::commandModifier);
    ASSERT_TRUE (strip (0).selected && strip (5).selected);

    auto& s1 = strip (0);
    const auto f = s1.faderRect;
    const juce::Point<float> grab ((float) f.getCentreX(), (float) f.getY() + 0.5f * (float) f.getHeight());
    const juce::Point<float> to (grab.x, grab.y - 0.2f * (float) f.getHeight());
    widgettest::glisser (s1, grab, to);
    widgettest::relacher (s1, to);
    EXPECT_NEAR (mixer().layerVolume[0].load(), 0.7f, 0.01f);
    EXPECT_NEAR (mixer().moogVolume[1].load(), 0.5f, 0.01f) << "M2 rises by the same 0.2 from its grab";
    EXPECT_FLOAT_EQ (mixer().layerVolume[1].load(), 0.4f) << "an unselected strip stays";

    // A drag of an unselected strip moves it alone.
    auto& s2 = strip (1);
    widgettest::glisser (s2, grab, to);
    widgettest::relacher (s2, to);
    EXPECT_NEAR (mixer().layerVolume[1].load(), 0.7f, 0.01f);
    EXPECT_NEAR (mixer().moogVolume[1].load(), 0.5f, 0.01f);

    // A click on the page's empty part clears the selection.
    widgettest::souris (*page, { 200.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier);
    widgettest::souris (*page, { 200.0f, 20.0f }, {});
    EXPECT_FALSE (strip (0).selected || strip (5).selected);
}

TEST_F (MixerPageTest, StripsFitTheDefaultWidthScrollWhenNarrowerAndGrowWhenWide)
{
    // The page at the window's default size: every strip in view, MASTER and the groups whole.
    page->setSize (1492, 850);
    EXPECT_EQ (page->content.getWidth(), page->viewport.getWidth());
    EXPECT_EQ (page->viewport.getHorizontalScrollBar().isVisible(), false);
    EXPECT_GE (strip (13).getX(), 0);
    EXPECT_LE (strip (13).getRight(), page->viewport.getWidth()) << "MASTER in view";
    EXPECT_LE (strip (15).getRight(), page->perfPanel.getX()) << "GROUP B beside the performance column";
    EXPECT_GE (strip (0).getWidth(), 76);

    const int sw = MixerEditor::minimumStripWidth;
    page->setSize (1300, 600);
    EXPECT_EQ (strip (0).getWidth(), sw);
    EXPECT_EQ (page->content.getWidth(), MixerEditor::stripsWidthFor (sw));
    EXPECT_LT (page->viewport.getWidth(), page->content.getWidth());
    EXPECT_EQ (strip (0).getX(), 0);
    EXPECT_EQ (strip (13).getX(), 13 * (sw + MixerEditor::stripGap));
    EXPECT_EQ (strip (14).getParentComponent(), page) << "the groups stay beside the viewport";
    EXPECT_EQ (page->perfPanel.getRight(), 1300 - 6);
    // Scrolling, the view shows whole strips only: none is cut at its edge against the groups,
    // wherever the scroll bar is let go.
    const int pitch = sw + MixerEditor::stripGap;
    EXPECT_EQ ((page->viewport.getWidth() + MixerEditor::stripGap) % pitch, 0) << page->viewport.getWidth();
    EXPECT_LE (page->viewport.getRight(), strip (14).getX());
    for (const int to : { 17, pitch / 2 + 3, 2 * pitch - 5, 10000 })
    {
        page->viewport.getHorizontalScrollBar().setCurrentRangeStart (to, juce::sendNotificationSync);
        EXPECT_EQ (page->viewport.getViewPositionX() % pitch, 0) << "scrolled to " << to;
        EXPECT_LE (page->viewport.getViewPositionX() + page->viewport.getViewWidth(), page->content.getWidth());
    }

    // Wide: the strips grow to their full width and stand centred.
    page->setSize (2400, 600);
    const int v = page->viewport.getWidth();
    EXPECT_EQ (strip (0).getWidth(), MixerEditor::maximumStripWidth);
    EXPECT_EQ (page->content.getWidth(), v);
    EXPECT_EQ (strip (0).getX(), (v - MixerEditor::stripsWidthFor (MixerEditor::maximumStripWidth)) / 2);
    EXPECT_EQ (page->perfPanel.getBounds(), juce::Rectangle<int> (2400 - 136, 36, 130, 560));
}

TEST_F (MixerPageTest, EditOpensTheLayersOwnPage)
{
    auto* ed = harness->editor;
    const std::tuple<int, int, int> cases[] = { { 2, 0, 2 }, { 5, 1, 1 }, { 9, 9, -1 }, { 12, 10, -1 } };
    for (auto [s, tab, layer] : cases)
    {
        ed->switchTab (2);
        guitest::runFor (20);
        page->viewport.setViewPosition (strip (s).getX(), 0);
        clickIn (strip (s), strip (s).editRect);
        EXPECT_EQ (ed->getCurrentTab(), tab) << "strip " << s + 1;
        if (tab == 0)
            EXPECT_EQ (editing().editLayer.load(), layer);
        if (tab == 1)
            EXPECT_EQ (editing().editSynthLayer.load(), layer);
        if (tab == 9)
            EXPECT_EQ (editing().physEditLayer.load(), 1);
    }
}

TEST_F (MixerPageTest, TheGlobalColumnWritesThroughAndFollowsAStateChange)
{
    auto& g = mixer().globalPerf;
    auto& panel = page->perfPanel;
    guitest::click (panel.globalButton);
    guitest::click (panel.monoButton);
    EXPECT_TRUE (g.enabled.load());
    EXPECT_TRUE (g.mono.load());
    EXPECT_EQ (panel.knobs[0].paramId, "global_glide");
    EXPECT_EQ (panel.knobs[1].paramId, "global_tune");
    EXPECT_EQ (panel.knobs[2].paramId, "global_fine");
    EXPECT_NEAR (panel.knobs[0].proportionOfLengthToValue (0.5), 200.0, 0.5) << "200 ms at half travel";
    panel.knobs[1].setValue (7.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (g.tuneSemis.load(), 7.0f);

    // A state load changes the record: the column shows it, so GLOBAL cannot store a stale value back.
    g.enabled = false;
    g.legato = true;
    g.tuneSemis = -3.0f;
    harness->editor->refreshAllFromState (true);
    EXPECT_FALSE (panel.globalButton.getToggleState());
    EXPECT_TRUE (panel.legatoButton.getToggleState());
    EXPECT_FLOAT_EQ ((float) panel.knobs[1].getValue(), -3.0f);
    guitest::click (panel.globalButton);
    EXPECT_TRUE (g.enabled.load());
    EXPECT_TRUE (g.legato.load());
}

TEST_F (MixerPageTest, ARenderFollowsTheSwitchesSetOnThePage)
{
    auto& p = harness->processor;
    // Only synth layer 1 plays: the others are switched off on their strips.
    for (int s : { 5, 6, 7 })
        clickIn (strip (s), strip (s).activeRect);
    ASSERT_FALSE (mixer().moogActive[1].load());
    const float open = notePeak (p);
    ASSERT_GT (open, 0.01f);

    clickIn (strip (4), strip (4).muteRect);
    EXPECT_EQ (notePeak (p), 0.0f) << "muted";
    clickIn (strip (4), strip (4).muteRect);

    // A solo on a part that cannot sound counts for nothing; a solo on another part that can sound silences it.
    clickIn (strip (5), strip (5).soloRect);
    EXPECT_NEAR (notePeak (p), open, open * 0.05f) << "synth layer 2 is off: its solo does not count";
    mixer().moogVolume[1] = 0.0f;
    clickIn (strip (5), strip (5).activeRect);
    EXPECT_EQ (notePeak (p), 0.0f) << "synth layer 2 is on and solo (and silent at volume 0)";
    clickIn (strip (5), strip (5).soloRect);
    clickIn (strip (5), strip (5).activeRect);

    // Group A at half volume halves the layer.
    clickIn (strip (4), strip (4).groupRect);
    ASSERT_EQ (mixer().moogGroup[0].load(), 1);
    mixer().groupAVolume = 0.5f;
    EXPECT_NEAR (notePeak (p), open * 0.5f, open * 0.05f);
    clickIn (strip (4), strip (4).groupRect);
    EXPECT_EQ (mixer().moogGroup[0].load(), 2) << "group B at unity";
    EXPECT_NEAR (notePeak (p), open, open * 0.05f);
}

TEST_F (MixerPageTest, GlobalOverridesEveryLayersPerformanceUntilSwitchedOff)
{
    auto& p = harness->processor;
    auto& panel = page->perfPanel;
    for (int s : { 5, 6, 7 })
        clickIn (strip (s), strip (s).activeRect);
    // Sampler layer 1 plays a SoundFont, muted, so that the pitch heard is the synth layer's.
    const juce::File bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    ASSERT_TRUE (bank.existsAsFile()) << "scripts/setup-deps.sh installs timgm6mb-soundfont";
    juce::String error;
    ASSERT_TRUE (engines().samplerLayers[0].loadSF2 (bank, error)) << error;
    clickIn (strip (0), strip (0).muteRect);
    auto pitch = [&p]
    {
        const auto out = heldNote (p, 57, 0.6);
        const int from = 9600;
        return testsupport::peakFrequency (out.getReadPointer (0) + from, out.getNumSamples() - from, 48000.0);
    };
    const double own = pitch();
    ASSERT_GT (own, 100.0);

    panel.knobs[1].setValue (12.0, juce::sendNotificationSync);
    guitest::click (panel.monoButton);
    guitest::click (panel.legatoButton);
    guitest::click (panel.globalButton);
    EXPECT_NEAR (pitch() / own, 2.0, 0.03) << "the transpose of the override";
    // The layers that played took the override's mono and legato (and the sampler its transpose).
    EXPECT_TRUE (engines().synthLayers[0].synth.monoMode.load());
    EXPECT_TRUE (engines().synthLayers[0].synth.legatoMode.load());
    EXPECT_FLOAT_EQ (engines().samplerLayers[0].performance.effTuneSemis.load(), 12.0f);
    EXPECT_TRUE (engines().samplerLayers[0].synth.monoMode.load());

    guitest::click (panel.globalButton);
    EXPECT_NEAR (pitch() / own, 1.0, 0.02) << "the layer's own setting is back";
    EXPECT_FALSE (engines().synthLayers[0].synth.monoMode.load());
    EXPECT_FLOAT_EQ (engines().samplerLayers[0].performance.effTuneSemis.load(), 0.0f);
}

TEST_F (MixerPageTest, KeptBackdropShowsEveryChange)
{
    // The backdrop, header and frame around the strips are kept as a picture: after each change
    // (each kept from the change before) the page shows what drawing it afresh shows.
    const auto inset = SynthUI::INSET, text = SynthUI::TEXT_LO;
    auto switchMeters = [this] (bool leftRight)
    {
        page->meterModeButton.setToggleState (leftRight, juce::dontSendNotification);
        page->meterModeButton.onClick();
        ASSERT_EQ (page->meterModeLR, leftRight);
    };
    const std::vector<guitest::Change> changes {
        { "as opened", [] {} },
        { "peak and loudness meters", [&] { switchMeters (false); } },
        { "left and right again", [&] { switchMeters (true); } },
        { "another style's backdrop", [&] { SynthUI::INSET = juce::Colour (0xff30343a); } },
        { "another caption colour", [&] { SynthUI::TEXT_LO = juce::Colour (0xff9aa0b0); } },
        { "narrower", [&] { page->setSize (1000, 640); } },
        { "wider than the strips", [&] { page->setSize (2400, 600); } },
    };
    for (float scale : { 1.0f, 0.8f, 1.6f })
    {
        page->setSize (1400, 700);
        SynthUI::INSET = inset;
        SynthUI::TEXT_LO = text;
        guitest::expectKeptShowsEveryChange (*page, scale, changes, [&] { page->forgetPicture(); });
    }
    SynthUI::INSET = inset;
    SynthUI::TEXT_LO = text;
}

// The application's own window at its default size, with a SoundFont: the whole of every strip
// up to MASTER lies in the viewport, which does not scroll.
TEST (MixerBatch, EveryStripInViewAtTheDefaultSize)
{
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! bank.existsAsFile())
        GTEST_SKIP() << "no TimGM6mb.sf2";
    const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "mixer", "--sf2", bank.getFullPathName() });
    ASSERT_EQ (run.code, 0) << run.out;
    auto bounds = [&] (const char* name)
    {
        const auto node = guitest::treeNode (run.tree, name);
        const auto* b = node["bounds"].getArray();
        return b != nullptr && b->size() == 4 ? juce::Rectangle<int> ((*b)[0], (*b)[1], (*b)[2], (*b)[3]) : juce::Rectangle<int>();
    };
    const auto page = bounds ("mixerPage"), content = bounds ("mixerContent"), first = bounds ("strip1"),
               master = bounds ("strip14"), groupA = bounds ("strip15");
    ASSERT_FALSE (page.isEmpty() || master.isEmpty() || groupA.isEmpty());
    EXPECT_GE (first.getX(), page.getX());
    EXPECT_GE (master.getX(), content.getX());
    EXPECT_LE (master.getRight(), groupA.getX()) << "MASTER ends before the groups beside the viewport";
    EXPECT_LE (content.getRight(), groupA.getX()) << "the strips do not scroll";
    EXPECT_EQ (guitest::treeNode (run.tree, "strip14")["props"]["title"].toString(), "MASTER");
}

// A narrow page: the strips scrolled out of the view are hidden (no strip lies under the groups),
// and scrolling brings every one of them into view and out again.
TEST_F (MixerPageTest, StripsOutOfTheViewAreHiddenUntilScrolledIn)
{
    page->setSize (1000, 600);
    ASSERT_LT (page->viewport.getWidth(), page->content.getWidth());
    auto shown = [&] (int s) { return strip (s).isVisible() && page->viewport.getViewArea().intersects (strip (s).getBounds()); };
    for (const int to : { 0, 10000 })
    {
        page->viewport.setViewPosition (to, 0);
        for (int s = 0; s <= 13; ++s)
            EXPECT_EQ (strip (s).isVisible(), page->viewport.getViewArea().intersects (strip (s).getBounds()))
                << "strip " << s + 1 << " with the view at " << page->viewport.getViewPositionX();
    }
    EXPECT_TRUE (shown (13)) << "MASTER scrolled into view";
    EXPECT_FALSE (strip (0).isVisible()) << "the first strip scrolled out";
    page->viewport.setViewPosition (0, 0);
    EXPECT_TRUE (shown (0));
    EXPECT_FALSE (strip (13).isVisible());
}

// The application's window at three sizes: no two strips the tree shows visible overlap.
TEST (MixerBatch, NoTwoVisibleStripsOverlapAtThreeSizes)
{
    for (const char* size : { "1000x700", "1202x908", "1920x1080" })
    {
        SCOPED_TRACE (size);
        const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "mixer", "--size", size });
        ASSERT_EQ (run.code, 0) << run.out;
        std::vector<std::pair<juce::String, juce::Rectangle<int>>> visible;
        for (int s = 1; s <= 16; ++s)
        {
            const auto node = guitest::treeNode (run.tree, "strip" + juce::String (s));
            const auto* b = node["bounds"].getArray();
            ASSERT_TRUE (b != nullptr && b->size() == 4) << s;
            if ((bool) node["visible"])
                visible.push_back ({ node["name"].toString(), { (*b)[0], (*b)[1], (*b)[2], (*b)[3] } });
        }
        EXPECT_GE (visible.size(), 9u) << "most strips in view";
        for (size_t i = 0; i < visible.size(); ++i)
            for (size_t j = i + 1; j < visible.size(); ++j)
                EXPECT_FALSE (visible[i].second.intersects (visible[j].second))
                    << visible[i].first << " " << visible[i].second.toString() << " over " << visible[j].first << " " << visible[j].second.toString();
    }
}
