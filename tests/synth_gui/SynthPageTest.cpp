// The SYNTH page on its own in a real window at 1200 x 700, and inside the editor: re-reading
// writes nothing, edits reach the bound layer only, the texts and selectors of the page, its
// layout and the envelope sketches.
#include "instrument/SoundEngines.h"
#include "ui/style/SynthUI.h"
#include <gtest/gtest.h>
#include "support/EditorHarness.h"
#include "engines/synth/MoogEngine.h"
#include "support/KeptPicture.h"
#include "support/TestSupport.h"
#include "engines/synth/FiltresSynth.h"
#include "ui/synth/EnvelopeSketch.h"
#include "ui/synth/FilterTypeMenu.h"
#include "ui/synth/SynthEditor.h"
#include "ui/synth/SynthKnobRows.h"
#include "ui/synth/SynthPage.h"

namespace
{
/** Every stored value of a synth layer the page edits, for before/after comparisons. */
std::vector<float> snapshot (MoogEngine& e)
{
    // The values go in a fixed order, so two snapshots can be compared with ==. The comparison is
    // exact on purpose: a value that went through a knob and came back slightly rounded counts as
    // a write.
    auto& p = e.params;
    std::vector<float> v;
    for (int i = 0; i < MoogParams::numValues; ++i)
        v.push_back (p.ref (i).read());
    for (int i = 0; i < MoogParams::numModRecords; ++i)
    {
        const auto& r = p.modRecord (i);
        v.push_back (r.cc74.load());
        v.push_back (r.pressure.load());
        v.push_back (r.lfo[0].load());
    }
    // Integers and switches are stored as floats so that one vector holds everything. The
    // polyphony is read from the synth because it is not among the params.
    for (int x : { p.waveform.load(), p.osc2Waveform.load(), p.filterType.load(), p.fmSource.load(), p.wtWarpMode.load(),
                   p.wt2WarpMode.load(), p.subWave.load(), p.subOctave.load(), e.getSynth().maxPolyphony.load() })
        v.push_back ((float) x);
    for (bool b : { p.enabled.load(), p.mono.load(), p.legato.load(), p.velEnabled.load(), p.wtSpectral.load(),
                    p.osc2Enabled.load(), p.subEnabled.load(), p.noiseEnabled.load() })
        v.push_back (b ? 1.0f : 0.0f);
    return v;
}

/** Moves every stored value off its default so that a stray write would show. */
void scramble (MoogEngine& e, float seed)
{
    auto& p = e.params;
    for (int i = 0; i < MoogParams::numValues; ++i)
    {
        const auto& d = MoogParams::desc (i);
        auto r = p.ref (i);
        // The fraction lies in 0..1 for a seed that is not negative, so the value stays within the
        // row's range. With seed 0.21, row 0 lands at 0.21 of its span and row 6 at 0.21 + 0.822 =
        // 1.032, which wraps to 0.032. Neighbouring rows get different fractions, so a value
        // written to the wrong row tends to show.
        r.write ((float) (d.minimum + std::fmod (seed + 0.137 * i, 1.0) * d.span()));
    }
    // The selectors, switches and polyphony take the same values whatever the seed; two scrambled
    // layers differ through the rows above.
    p.waveform = 2;
    p.osc2Waveform = 3;
    p.filterType = 7;
    p.fmSource = 2;
    p.wtWarpMode = 4;
    p.subOctave = -2;
    p.mono = true;
    p.velEnabled = false;
    e.getSynth().maxPolyphony = 12;
}

// The page starts on engine a, with b as the layer to switch to. Both engines are declared before
// the page, so they outlive it, and the page outlives the window around it.
struct SynthPageTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        page = std::make_unique<SynthEditor> (a);
        window = std::make_unique<guitest::TestWindow> (*page, 1200, 700);
        page->setBounds (0, 0, 1200, 700);
    }
    void TearDown() override
    {
        window = nullptr;
        page = nullptr;
    }

    ModulatableSlider& knob (int row) { return page->knobs[(size_t) row]; }

    MoogEngine a, b;
    std::unique_ptr<SynthEditor> page;
    std::unique_ptr<guitest::TestWindow> window;
};

TEST_F (SynthPageTest, BuildingReReadingAndSwitchingWriteNothing)
{
    // The page was built in SetUp, before this, so its controls still hold a's earlier values. If
    // setEngine wrote them back on leaving a, the snapshot would change. Different seeds make
    // values copied from one layer to the other show as well.
    scramble (a, 0.21f);
    scramble (b, 0.63f);
    const auto beforeA = snapshot (a), beforeB = snapshot (b);
    SynthEditor fresh (a);
    fresh.syncFromState();
    fresh.setEngine (b);
    page->setEngine (b);
    EXPECT_EQ (snapshot (a), beforeA);
    EXPECT_EQ (snapshot (b), beforeB);

    // After the switch a knob, a toggle and a selector edit the new layer only.
    const bool legatoBefore = b.params.legato.load();
    page->knobs[SynthIdx::filterCutoff].setValue (0.123, juce::sendNotificationSync);
    guitest::click (page->legatoButton);
    // Item id 6 stores mode 5, one less than the id.
    page->warpMode2Box.setSelectedId (6, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (b.params.filterCutoff.load(), 0.123f);
    EXPECT_EQ (b.params.wt2WarpMode.load(), 5);
    EXPECT_NE (b.params.legato.load(), legatoBefore);
    // Layer a is compared again after the edits: a control still bound to the former layer would
    // have changed it.
    EXPECT_EQ (snapshot (a), beforeA);
}

TEST_F (SynthPageTest, KnobRowsFollowTheirCases)
{
    // The knob shows a width, not the Q itself, and the cases fit Q = 10^(1 - 2 x width): width 0
    // gives 10, 0.5 gives 1 and 1 gives 0.1. A stored Q outside 0.1..10 shows at the nearer end,
    // so 100 reads as "Q 10.00" and 0.05 as "Q 0.10".
    struct WidthCase { float q; double shown; const char* text; };
    for (auto c : { WidthCase { 10.0f, 0.0, "Q 10.00" }, WidthCase { 1.0f, 0.5, "Q 1.00" }, WidthCase { 0.1f, 1.0, "Q 0.10" },
                    WidthCase { 100.0f, 0.0, "Q 10.00" }, WidthCase { 0.05f, 1.0, "Q 0.10" } })
    {
        a.params.trackBoostQ = c.q;
        page->syncFromState();
        EXPECT_NEAR (knob (SynthIdx::trackBoostQ).getValue(), c.shown, 1e-6) << c.q;
        EXPECT_EQ (knob (SynthIdx::trackBoostQ).getTextFromValue (c.shown), c.text) << c.q;
    }
    // The same curve in the other direction, from the knob to the field.
    struct StoreCase { double width; float q; };
    for (auto c : { StoreCase { 0.0, 10.0f }, StoreCase { 0.5, 1.0f }, StoreCase { 1.0, 0.1f } })
    {
        knob (SynthIdx::trackBoostQ).setValue (c.width, juce::sendNotificationSync);
        EXPECT_NEAR (a.params.trackBoostQ.load(), c.q, 1e-4f) << c.width;
    }

    // SPREAD in whole percent; every other knob the smart number, followed by the unit of a
    // time in milliseconds, a pitch or a level in decibels; the envelope times and the 0..1
    // amounts bare.
    EXPECT_EQ (knob (SynthIdx::unisonSpread).getTextFromValue (0.6), "60 %");
    // 0.004 is 0.4 percent, which rounds to zero.
    EXPECT_EQ (knob (SynthIdx::unisonSpread).getTextFromValue (0.004), "0 %");
    for (int i = 0; i < SynthIdx::count; ++i)
        if (SynthKnobRows::onPage (i) && i != SynthIdx::trackBoostQ && i != SynthIdx::unisonSpread
            && knob (i).getMinimum() == 0.0 && knob (i).getMaximum() == 1.0)
            EXPECT_EQ (knob (i).getTextFromValue (0.8), "0.80") << SynthKnobRows::caption (i);
    // The number of decimals shrinks as the value grows: 0.65 keeps two, 12.34 becomes "12.3", and
    // whole values such as 250 or -7 show none.
    struct TextCase { int row; double value; const char* text; };
    for (auto c : { TextCase { SynthIdx::filterCutoff, 0.65, "0.65" }, TextCase { SynthIdx::ampSustain, 0.155, "0.15" },
                    TextCase { SynthIdx::ampAttack, 0.4, "0.40" }, TextCase { SynthIdx::ampRelease, 12.34, "12.3" },
                    TextCase { SynthIdx::glideMs, 250.0, "250 ms" }, TextCase { SynthIdx::tuneSemis, -7.0, "-7 st" },
                    TextCase { SynthIdx::fineCents, 12.5, "12.5 c" }, TextCase { SynthIdx::trackBoostDb, 6.0, "6 dB" },
                    TextCase { SynthIdx::pan, -1.0, "-1" }, TextCase { SynthIdx::filterDrive, 1.0, "1" } })
        EXPECT_EQ (knob (c.row).getTextFromValue (c.value), c.text) << SynthKnobRows::caption (c.row);
    EXPECT_NEAR (knob (SynthIdx::filterCutoff).getValueFromText ("0.4"), 0.4, 1e-9);

    // Whole steps where the field is a semitone count or a voice count; the fine knobs are continuous.
    for (int row : { SynthIdx::tuneSemis, SynthIdx::osc2Semis, SynthIdx::subSemis, SynthIdx::trackBoostSemis,
                     SynthIdx::trackResoSemis, SynthIdx::unisonVoices })
        EXPECT_EQ (knob (row).getInterval(), 1.0) << SynthKnobRows::caption (row);
    for (int row : { SynthIdx::fineCents, SynthIdx::osc2Fine })
        EXPECT_EQ (knob (row).getInterval(), 0.0) << SynthKnobRows::caption (row);

    // Identifiers where the rows give them, and a modulation record on every knob but VOICES.
    EXPECT_EQ (knob (SynthIdx::unisonDetune).paramId, "synth_uniDetune");
    EXPECT_EQ (knob (SynthIdx::trackResoSemis).paramId, "synth_trackResoSt");
    int bound = 0;
    for (int i = 0; i < SynthIdx::count; ++i)
        if (SynthKnobRows::onPage (i) && knob (i).target != nullptr)
        {
            // The knob must point at the very record of its own row in layer a, so the addresses
            // are compared.
            EXPECT_EQ (knob (i).target->amounts, a.params.ref (i).amounts) << i;
            ++bound;
        }
    // The loop passes over knobs without a target, so a page that bound none would get through it;
    // this count catches that. Adding or removing a modulated knob on the page means changing it.
    EXPECT_EQ (bound, 45);
    EXPECT_EQ (knob (SynthIdx::filterCutoff).liveValue, &a.params.routeCutoff);
    // Live values and modulation records are pointers into one layer's params. setEngine has to
    // re-point them, or the knobs would go on showing and modulating layer a.
    page->setEngine (b);
    EXPECT_EQ (knob (SynthIdx::fineCents).liveValue, &b.params.routeFine);
    EXPECT_EQ (knob (SynthIdx::ampAttack).target->amounts, &b.params.ampAtkMod);
}

TEST_F (SynthPageTest, CaptionsAreTheRowsPageCaptions)
{
    // What the page writes under each knob, from the rows: the label in capitals where it is
    // short enough, the row's own caption otherwise (the two envelopes share theirs).
    using namespace SynthIdx;
    struct CaptionCase { int row; const char* caption; };
    // Only the first entry names its type; the braced ones after it take theirs from it.
    for (auto c : { CaptionCase { filterCutoff, "CUTOFF" }, { fltEnvAmt, "ENV AMT" }, { ampAttack, "ATK" }, { fltAttack, "ATK" },
                    { fltRelease, "REL" }, { layerGain, "VOLUME" }, { fmDepth, "FM DEP" }, { unisonVoices, "VOICES" },
                    { unisonDetune, "DETUNE" }, { wtPosition, "WT POS" }, { wtWarp, "WARP" }, { wt2Position, "WT POS 2" },
                    { osc2Semis, "TUNE 2" }, { subSemis, "SUB TUNE" }, { noiseLevel, "NSE LVL" }, { pressureThreshold, "THRESH" },
                    { filterDrive, "DRIVE" }, { trackBoostSemis, "B.PITCH" }, { trackReso, "RESO" }, { analogDrift, "DRIFT" } })
    {
        // The label on the page and the row table are checked separately, so a page that wrote its
        // own text instead of the row's would fail here.
        EXPECT_EQ (page->knobLabels[(size_t) c.row].getText(), c.caption) << MoogParams::desc (c.row).id;
        EXPECT_EQ (SynthKnobRows::caption (c.row), c.caption) << MoogParams::desc (c.row).id;
    }
    // Every knob on the page has a caption.
    for (int i = 0; i < SynthIdx::count; ++i)
        if (SynthKnobRows::onPage (i))
            EXPECT_TRUE (page->knobLabels[(size_t) i].getText().isNotEmpty()) << MoogParams::desc (i).id;
}

TEST_F (SynthPageTest, SelectorsShowAndStoreTheirValues)
{
    // Sub octave: -2 is the second item, anything else the first; choosing stores -2 or -1.
    for (auto [stored, id] : { std::pair { -1, 1 }, std::pair { -2, 2 }, std::pair { 3, 1 } })
    {
        // The stored 3 matches neither item and shows as the first one.
        a.params.subOctave = stored;
        page->syncFromState();
        EXPECT_EQ (page->subOctaveBox.getSelectedId(), id) << stored;
    }
    // The loop leaves the box on item 1, and a ComboBox notifies only when its selection changes.
    // Choosing 2 first and then 1 makes both calls real changes that reach the field.
    page->subOctaveBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (a.params.subOctave.load(), -2);
    page->subOctaveBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (a.params.subOctave.load(), -1);

    // Polyphony items, each "N voices".
    juce::Array<int> ids;
    for (int i = 0; i < page->polyBox.getNumItems(); ++i)
        ids.add (page->polyBox.getItemId (i));
    // Here the item id is the voice count itself, with no offset, so choosing id 24 stores 24.
    EXPECT_EQ (ids, juce::Array<int> ({ 1, 2, 3, 4, 6, 8, 12, 15, 16, 24, 32, 48, 64 }));
    EXPECT_EQ (page->polyBox.getItemText (0), "1 voices");
    page->polyBox.setSelectedId (24, juce::sendNotificationSync);
    EXPECT_EQ (a.getSynth().maxPolyphony.load(), 24);

    // Waveforms: a switch from WT to SAW lights SAW; an index outside 0-5 leaves the group alone.
    a.params.waveform = 5;
    page->syncFromState();
    EXPECT_TRUE (page->osc1WaveButtons[5].getToggleState());
    b.params.waveform = 0;
    page->setEngine (b);
    EXPECT_TRUE (page->osc1WaveButtons[0].getToggleState());
    EXPECT_FALSE (page->osc1WaveButtons[5].getToggleState());
    b.params.waveform = 9;
    page->syncFromState();
    // This relies on the step before: SAW was lit by the switch to b, and the index 9 must leave
    // it lit.
    EXPECT_TRUE (page->osc1WaveButtons[0].getToggleState());
    guitest::click (page->osc2WaveButtons[2]);
    EXPECT_EQ (b.params.osc2Waveform.load(), 2);

    // Filter button: the type's name and the small triangle; an unknown id shows the first type.
    const auto tail = juce::String (juce::CharPointer_UTF8 ("  \xe2\x96\xbe"));
    b.params.filterType = 999;
    page->syncFromState();
    EXPECT_EQ (page->filterTypeButton.getButtonText(), juce::String (FiltresSynth::types().front().name) + tail);
}

TEST_F (SynthPageTest, TableLabelsReadThePublishedTable)
{
    EXPECT_EQ (page->tables.wt1NameLabel.getText(), "(aucune wavetable)");
    auto table = std::make_unique<Wavetable>();
    // Four frames of 2048 samples each. Silence is enough, as only the name and the frame count
    // reach the label.
    table->loadFromFrames (std::vector<float> (2048 * 4, 0.0f), 4);
    // Named before the call below, since std::move hands the table over to the engine and leaves
    // this pointer null.
    table->name = "Pad 2";
    a.setWavetable (std::move (table), 2);
    page->syncFromState();
    EXPECT_EQ (page->tables.wt2NameLabel.getText(), "Pad 2  -  4 frames");
    // The 2 passed to setWavetable picks the second oscillator's table, so the first label must
    // keep its "none" text.
    EXPECT_EQ (page->tables.wt1NameLabel.getText(), "(aucune wavetable)");
}

TEST_F (SynthPageTest, LayoutAt1200By700)
{
    std::vector<std::pair<juce::String, int>> widths;
    for (const auto& c : page->backdrop.cards)
        widths.push_back ({ c.title, c.area.getWidth() });
    // Each row of cards spans 1184 pixels, the page less 8 at either side, if neighbours are 6
    // apart: 734 + 6 + 444 = 1184 in the first, and 497 + 224 + 177 + 268 + 3 x 6 = 1184 in the
    // third.
    const std::vector<std::pair<juce::String, int>> expected {
        { "OSCILLATOR 1", 734 }, { "WAVETABLE VISUALIZER", 444 }, { "FILTER MODULE", 355 }, { "MODULATOR ENVELOPES", 823 },
        { "OSCILLATOR 2", 497 }, { "SUB OSC", 224 }, { "NOISE", 177 }, { "OUTPUT", 268 },
        { "UNISON", 260 }, { "TRACK", 473 }, { "PRESSURE", 216 }, { "ANALOG", 217 },
    };
    // Comparing the whole list also fixes the number and order of the cards, which the indexes 1
    // and 3 further down depend on.
    EXPECT_EQ (widths, expected);
    EXPECT_EQ (page->backdrop.cards.front().area, juce::Rectangle<int> (8, 44, 734, 146));
    EXPECT_EQ (page->backdrop.cards.back().area.getBottom(), 616);
    EXPECT_EQ (page->onButton.getBounds(), juce::Rectangle<int> (8, 6, 120, 26));
    EXPECT_EQ (page->osc1WaveButtons[0].getBounds(), juce::Rectangle<int> (142, 7, 60, 24));
    // Buttons 60 wide with a gap of 4 repeat every 64 pixels, so the sixth starts at 462.
    EXPECT_EQ (page->osc1WaveButtons[5].getX(), 142 + 5 * 64);
    // The right-hand group is packed the same way: 932 + 38 + 4 = 974, then 974 + 38 + 4 = 1016.
    // The polyphony box ends at 1190, 10 short of the page's edge.
    EXPECT_EQ (page->velButton.getBounds(), juce::Rectangle<int> (932, 7, 38, 24));
    EXPECT_EQ (page->legatoButton.getBounds(), juce::Rectangle<int> (974, 7, 38, 24));
    EXPECT_EQ (page->monoButton.getBounds(), juce::Rectangle<int> (1016, 7, 44, 24));
    EXPECT_EQ (page->polyLabel.getBounds(), juce::Rectangle<int> (1072, 6, 36, 26));
    EXPECT_EQ (page->polyBox.getBounds(), juce::Rectangle<int> (1110, 7, 80, 24));
    // Label and knob share a centre line, 200 + 38 = 202 + 36 = 238, and the knob starts where the
    // label ends, at 86 + 16 = 102.
    EXPECT_EQ (page->knobLabels[SynthIdx::tuneSemis].getBounds(), juce::Rectangle<int> (200, 86, 76, 16));
    EXPECT_EQ (page->knobs[SynthIdx::tuneSemis].getBounds(), juce::Rectangle<int> (202, 102, 72, 70));

    // The envelope drawings sit inside their card, with the divider between the two halves.
    const auto& envCard = page->backdrop.cards[3].area;
    EXPECT_TRUE (envCard.contains (page->backdrop.ampEnvArea));
    EXPECT_TRUE (envCard.contains (page->backdrop.fltEnvArea));
    EXPECT_LT (page->backdrop.ampEnvArea.getRight(), page->backdrop.envDivider.getX());
    EXPECT_LT (page->backdrop.envDivider.getX(), page->backdrop.fltEnvArea.getX());
    EXPECT_EQ (page->backdrop.ampEnvArea.getHeight(), 49);

    // The wavetable view fills its card's content, and its frame is drawn at its edge.
    const auto& viewCard = page->backdrop.cards[1].area;
    // The view is inset by 10 at each side, 31 at the top, and 38 - 31 = 7 at the bottom. In the
    // 444 wide card that leaves 424.
    EXPECT_EQ (page->wavetableView.getBounds(), juce::Rectangle<int> (viewCard.getX() + 10, viewCard.getY() + 31,
                                                                     viewCard.getWidth() - 20, viewCard.getHeight() - 38));
    const auto shot = guitest::paint (*page);
    const auto v = page->wavetableView.getBounds();
    EXPECT_TRUE (guitest::near (shot.getPixelAt (v.getX() + 2, v.getCentreY()), juce::Colour (0xff1e2230), 40))
        << guitest::hex (shot.getPixelAt (v.getX() + 2, v.getCentreY()));
    // Twelve pixels in from the corner the point is clear of the frame, so the plain background is
    // expected almost exactly, with a tolerance of 2 instead of the 40 allowed on the frame.
    EXPECT_TRUE (guitest::near (shot.getPixelAt (v.getX() + 12, v.getY() + 12), juce::Colour (0xff0a0c12), 2));

    // A page too small for its layout gives nothing a negative size.
    for (auto size : { juce::Point<int> (12, 700), juce::Point<int> (1200, 30) })
    {
        // One size is too narrow and the other too flat, so the horizontal and the vertical
        // arithmetic are each driven below zero on their own.
        page->setSize (size.x, size.y);
        for (auto* c : page->getChildren())
            EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0) << c->getName();
    }
}

TEST (SynthPageInEditor, FollowsTheEditedSynthLayerAndWritesNothing)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness harness;
    auto& p = harness.processor;
    // Layer 1 is scrambled before its page is opened, and the snapshots come before the tab
    // switch. Opening the tab, switching the layer and refreshing are therefore all covered by the
    // comparison at the end.
    scramble (SoundEngines (p).synthLayers[1], 0.4f);
    std::vector<std::vector<float>> before;
    for (auto& layer : SoundEngines (p).synthLayers)
        before.push_back (snapshot (layer));
    harness.editor->switchTab (1);
    auto* page = dynamic_cast<SynthEditor*> (harness.find ("synthPage"));
    ASSERT_NE (page, nullptr);
    harness.editor->getSynthPage().layerBar.switchEditLayer (1);
    // The address is compared: the page has to edit the processor's own layer, not a copy with
    // equal values.
    EXPECT_EQ (&page->getEngine(), &SoundEngines (p).synthLayers[1]);
    EXPECT_NEAR (page->knobs[SynthIdx::filterCutoff].getValue(), SoundEngines (p).synthLayers[1].params.filterCutoff.load(), 1e-6);
    harness.editor->refreshAllFromState (true);
    // All four layers are checked, since a refresh could also write into one that is not being
    // edited.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (snapshot (SoundEngines (p).synthLayers[i]), before[i]) << i;
}

TEST (FilterTypeMenu, EveryTypeOnceUnderItsCategoryWithTheCurrentOneTicked)
{
    // The menu is built afresh with each type in turn as the current one, so the ticks are checked
    // for every type and not just the first.
    for (const auto& current : FiltresSynth::types())
    {
        auto menu = filterTypeMenu (current.id);
        int items = 0, ticked = 0;
        juce::String headers;
        for (juce::PopupMenu::MenuItemIterator top (menu); top.next();)
        {
            const auto& entry = top.getItem();
            // The header texts are joined, so a second header would make the comparison with
            // "FILTER TYPES" fail.
            if (entry.isSectionHeader)
                headers << entry.text;
            // The types sit in submenus, one per category; headers and other entries without a
            // submenu hold none to count.
            if (entry.subMenu == nullptr)
                continue;
            bool holds = false;
            for (juce::PopupMenu::MenuItemIterator it (*entry.subMenu); it.next();)
            {
                const auto& item = it.getItem();
                // Item ids are the type id plus one, because a PopupMenu returns 0 when it is
                // dismissed without a choice.
                const auto& type = FiltresSynth::type (item.itemID - 1);
                ++items;
                EXPECT_EQ (item.text, juce::String (type.name));
                EXPECT_EQ (entry.text, juce::String (type.category)) << type.name;
                if (item.isTicked)
                {
                    ++ticked;
                    holds = true;
                    EXPECT_EQ (item.itemID, current.id + 1) << current.name;
                }
            }
            // A category is ticked exactly when it holds the current type, so the type can be
            // found without opening each submenu.
            EXPECT_EQ (entry.isTicked, holds) << entry.text << " for " << current.name;
        }
        EXPECT_EQ (headers, "FILTER TYPES");
        EXPECT_EQ (items, (int) FiltresSynth::types().size()) << current.name;
        EXPECT_EQ (ticked, 1) << current.name;
    }
}

TEST (EnvelopeSketch, RampsAndPlateauFollowTheTimes)
{
    const juce::Rectangle<float> area (0, 0, 112, 62);   // inner box 100 x 50
    // Collects the end point of each path element, which is right for a shape made of straight
    // lines only. Points 0 to 4 are the start, the peak, the end of the decay, the end of the
    // plateau and the end of the release.
    auto corners = [] (const juce::Path& p)
    {
        std::vector<juce::Point<float>> pts;
        for (juce::Path::Iterator it (p); it.next();)
            pts.push_back ({ it.x1, it.y1 });
        return pts;
    };
    // Zero times: each ramp 0.03 x 0.28 of the width; sustain 1 puts the plateau at the top.
    auto quick = corners (EnvelopeSketch::shape (area, 0, 0, 1, 0));
    // Fatal, because the lines below index the points directly.
    ASSERT_EQ (quick.size(), 5u);
    // 0.28 of the 100 wide inner box is 28, and 0.03 of that is 0.84 pixels, so an instant attack
    // still has a slight slope.
    EXPECT_NEAR (quick[1].x - quick[0].x, 0.03f * 28.0f, 1e-3f);
    EXPECT_NEAR (quick[2].y, 6.0f, 1e-3f);
    // Longest times: each ramp 0.28 of the width, the plateau 0.6 x 0.14 of it.
    auto slow = corners (EnvelopeSketch::shape (area, 10, 10, 0.5f, 15));
    EXPECT_NEAR (slow[1].x - slow[0].x, 28.0f, 1e-3f);
    // 0.14 of the inner width is 14, and 0.6 of that is 8.4.
    EXPECT_NEAR (slow[3].x - slow[2].x, 8.4f, 1e-3f);
    EXPECT_NEAR (slow[4].x - slow[3].x, 28.0f, 1e-3f);
    // Sustain is clamped to 0..1.
    EXPECT_NEAR (corners (EnvelopeSketch::shape (area, 1, 1, 1.5f, 1))[2].y, 6.0f, 1e-3f);
    // The inner box runs from y 6 to y 56. On that scale an unclamped sustain of -0.2 would land
    // at 6 + 1.2 x 50 = 66, below the box.
    EXPECT_NEAR (corners (EnvelopeSketch::shape (area, 1, 1, -0.2f, 1))[2].y, 56.0f, 1e-3f);
}

TEST_F (SynthPageTest, PollFollowsOnlyWhenAllowed)
{
    // Written straight into the layer with no syncFromState call, so only the page's own polling
    // can bring it to the knob.
    a.params.filterCutoff = 0.9f;
    guitest::runFor (200);
    EXPECT_NE (knob (SynthIdx::filterCutoff).getValue(), 0.9) << "no follow predicate: never follows";
    bool follow = false;
    // The predicate reads the local flag at each call, so flipping the flag later changes the
    // answer without installing it again.
    page->followEngine = [&follow] (const MoogEngine&) { return follow; };
    guitest::runFor (200);
    EXPECT_NE (knob (SynthIdx::filterCutoff).getValue(), 0.9);
    follow = true;
    // Waits for the knob instead of sleeping a fixed time. The tolerance is needed because the
    // field is a float, and 0.9f is about 2.4e-8 away from the double 0.9.
    EXPECT_TRUE (guitest::waitFor ("the cutoff knob showing 0.9", [&] { return std::abs (knob (SynthIdx::filterCutoff).getValue() - 0.9) < 1e-6; }));
}
} // namespace

TEST_F (SynthPageTest, KeptPictureShowsEveryChange)
{
    // The cards, captions and envelope sketches are kept as a picture: after each change (each
    // kept from the change before) the page shows what drawing it afresh shows.
    const auto card = SynthUI::CARD, accent = SynthUI::ACCENT;
    // Layer b gets envelopes of its own, so that switching to it has to redraw the sketches.
    b.params.ampAttack = 2.5f;
    b.params.fltSustain = 0.1f;
    // The order matters, as each change is applied on top of those before it: the edits to layer a
    // come while the page still shows a, and the colours and the new size are then applied with b
    // on the page.
    const std::vector<guitest::Change> changes {
        { "as opened", [] {} },
        { "a longer amp attack", [&] { a.params.ampAttack = 1.2f; } },
        { "a lower amp sustain", [&] { a.params.ampSustain = 0.3f; } },
        { "a longer filter decay", [&] { a.params.fltDecay = 4.0f; } },
        { "a longer filter release", [&] { a.params.fltRelease = 9.0f; } },
        { "another layer", [&] { page->setEngine (b); } },
        { "another style's card colour", [&] { SynthUI::CARD = juce::Colour (0xff30343a); } },
        { "another accent", [&] { SynthUI::ACCENT = juce::Colour (0xff3fa7d6); } },
        { "resized", [&] { page->setBounds (0, 0, 1100, 760); } },
    };
    for (float scale : { 1.0f, 0.8f, 1.6f })
    {
        // The list ends on layer b, with other colours and another size, so each scale first puts
        // these back.
        page->setEngine (a);
        page->setBounds (0, 0, 1200, 700);
        SynthUI::CARD = card;
        SynthUI::ACCENT = accent;
        // The last argument makes the page drop its kept picture, which gives the fresh drawing
        // that the kept one is compared with.
        guitest::expectKeptShowsEveryChange (*page, scale, changes, [&] { page->forgetPicture(); });
    }
    // The colours are globals shared by everything drawn in this process; left changed, they would
    // carry over into the tests that run afterwards.
    SynthUI::CARD = card;
    SynthUI::ACCENT = accent;
}
