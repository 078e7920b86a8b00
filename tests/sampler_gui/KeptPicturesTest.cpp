// The sampler page's views that keep their drawing as a picture: after a change of what they show,
// made without a repaint, their next paint is pixel for pixel that of a new view painting the same
// for the first time, at the editor's scales and with the view off the device's pixel grid.
#include "support/GuiTestSupport.h"
#include "core/metering/PitchAnalyzer.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SamplerSide.h"
#include "ui/sampler/ADSREditor.h"
#include "ui/sampler/LoopFinderView.h"
#include "ui/sampler/MergeSF2Dialog.h"
#include "ui/sampler/TunerLUFSView.h"
#include "ui/sampler/RegionMap.h"
#include "ui/sampler/SF2RegionVisualiser.h"
#include "ui/sampler/SampleTable.h"
#include "ui/sampler/SampleWaveform.h"
#include "ui/sampler/SamplerEditor.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
/** Paints `c` as the editor does: scaled, its corner on a fraction of a device pixel; with its
    children, or only its own paint (for views whose children keep states a new view lacks). */
juce::Image paintAt (juce::Component& c, float scale, bool withChildren = true)
{
    // Two spare pixels make room for the shift below: a view 401 wide at scale 0.8 ends at 320.8 +
    // 0.4 = 321.2, inside the 323 pixels given. The image starts cleared, so pixels that no paint
    // reaches are equal in both pictures.
    juce::Image image (juce::Image::ARGB, (int) std::ceil ((float) c.getWidth() * scale) + 2,
                       (int) std::ceil ((float) c.getHeight() * scale) + 2, true);
    juce::Graphics g (image);
    // The shift is applied after the scale, so it stays 0.4 and 0.7 of a device pixel at any
    // scale.
    g.addTransform (juce::AffineTransform::scale (scale).translated (0.4f, 0.7f));
    if (withChildren)
        c.paintEntireComponent (g, true);
    else
        c.paint (g);
    return image;
}

/** A zone over keys lo..hi and velocities vlo..vhi playing `sample`, its root in the middle. */
SF2Zone zone (int lo, int hi, int vlo, int vhi, int sample, int layer)
{
    SF2Zone z;
    z.keyLo = lo;
    z.keyHi = hi;
    z.velLo = vlo;
    z.velHi = vhi;
    z.sampleIndex = sample;
    z.layerIndex = layer;
    // Whole-number division: keys 48 to 71 give 59.
    z.rootKey = (lo + hi) / 2;
    return z;
}

/** A change of what a view shows, and the view's kind. */
template <typename View>
struct Change
{
    // Names the change in the message of a failed comparison.
    const char* what;
    // May change the view itself or the engine or processor behind it; in the second case the view
    // has to notice by itself at its next paint.
    std::function<void (View&)> apply;
};

/** For each change and scale: paints a kept view, applies the change to it, and expects its next
    paint to equal that of a view made by `fresh` after the change. `fresh` sees the changes made
    so far (they stay applied). */
template <typename View>
void expectPicturesFollow (View& kept, const std::function<std::unique_ptr<View>()>& fresh, const std::vector<Change<View>>& changes,
                           bool withChildren = true)
{
    // The scales run inside the changes, so each change is applied three times. One that adds to a
    // value moves it further at each scale; one that sets a value has its effect at the first
    // scale, and the other two then check the same content at a new scale.
    for (const auto& change : changes)
        for (float scale : { 1.0f, 0.8f, 2.0f })
        {
            // Makes the view keep a picture of the old state at this scale. Without it the paint
            // after the change would have nothing stale to reuse, and the test would prove
            // nothing.
            paintAt (kept, scale, withChildren);
            change.apply (kept);
            const auto shown = paintAt (kept, scale, withChildren);
            // Made after the change, since fresh reads the state of the kept view and of the
            // shared engine as they are now.
            auto other = fresh();
            EXPECT_EQ (guitest::differingPixels (shown, paintAt (*other, scale, withChildren)), 0) << change.what << " at scale " << scale;
        }
}

/** A translucent panel over a page of one colour, as it floats over the SAMPLER page. */
template <typename Panel>
struct PanelOnPage : juce::Component
{
    template <typename... Args>
    explicit PanelOnPage (Args&... args) : panel (args...)
    {
        // The page is larger than the panel's offset needs, so the panel can be moved and resized
        // by the changes while the page colour still shows around it.
        setSize (520, 360);
        addAndMakeVisible (panel);
        panel.setTopLeftPosition (37, 41);
    }
    /** The same page and panel, drawn for the first time. */
    template <typename... Args>
    std::unique_ptr<PanelOnPage> fresh (Args&... args) const
    {
        // The new panel is built from the same arguments, so what it reads from a shared processor
        // is already equal. The page colour and the panel's bounds belong to this object and have
        // to be copied.
        auto other = std::make_unique<PanelOnPage> (args...);
        other->colour = colour;
        other->panel.setBounds (panel.getBounds());
        return other;
    }
    // The page paints before its child, so this colour lies under the translucent panel and is
    // part of what the panel's picture must match.
    void paint (juce::Graphics& g) override { g.fillAll (colour); }

    Panel panel;
    juce::Colour colour { 0xff2a3344 };
};

// Gives the tests an engine with three samples and three zones, filled directly and without
// loading a bank. The tests change this engine between paints, and the kept and the new view both
// read it.
struct KeptPictures : ::testing::Test
{
    void SetUp() override
    {
        // The skip returns from SetUp() and the test body is not run, but TearDown() still is.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // The samples differ in length (4000, 5000 and 6000 frames) and in pitch, and their level
        // climbs from zero again every 700 frames, so that their waveforms can be told apart. The
        // loop ends at 3000, inside the shortest one.
        for (int i = 0; i < 3; ++i)
        {
            LoadedSample s;
            s.index = i;
            s.name = "Sample " + std::to_string (i);
            s.audio.setSize (1, 4000 + 1000 * i);
            for (int f = 0; f < s.audio.getNumSamples(); ++f)
                s.audio.setSample (0, f, 0.8f * std::sin ((float) f * 0.01f * (float) (i + 1)) * (float) (f % 700) / 700.0f);
            s.loopStart = 500;
            s.loopEnd = 3000;
            s.hasLoop = true;
            engine.layerSamples.push_back (std::move (s));
        }
        // Zones 1 and 2 share keys 48 to 71 but split at velocity 90, so the map has areas above
        // one another as well as side by side. Naming the tuple in the first entry lets the other
        // braces take its type.
        for (auto [lo, hi, vlo, vhi, sample] : { std::tuple { 0, 47, 0, 127, 0 }, { 48, 71, 0, 90, 1 }, { 48, 90, 91, 127, 2 } })
            engine.layerZones.push_back (zone (lo, hi, vlo, vhi, sample, 0));
    }
    // The style is shared by the whole program and several tests switch it, so it is set back to 0
    // for the test that follows.
    void TearDown() override { Styles::appliquer (0); }

    SamplerEngine engine;
};
} // namespace

TEST_F (KeptPictures, RegionMapFollowsZonesSelectionNamesAndStyle)
{
    // With like null this sets up the kept view at its starting size; otherwise it makes a new
    // view equal to the kept one. The setups in the other tests work in the same way.
    const auto setUp = [this] (RegionMap& map, const RegionMap* like)
    {
        map.engine = &engine;
        map.setSize (like != nullptr ? like->getWidth() : 530, like != nullptr ? like->getHeight() : 203);
        map.refreshLayers();
        if (like != nullptr)
        {
            // Copied after refreshLayers(), so that these values are the ones in place when the
            // new map is painted.
            map.selectedZones = like->selectedZones;
            map.focusedZone = like->focusedZone;
            map.shownLayer = like->shownLayer;
        }
    };
    RegionMap kept;
    setUp (kept, nullptr);
    // The changes build on one another. Zone 1 ends at key 76, 81 and then 86 over the three
    // scales, three zones are added in place of one, and layer 1 has a zone to show because the
    // change before it moved zone 2 there.
    expectPicturesFollow<RegionMap> (kept, [&] { auto m = std::make_unique<RegionMap>(); setUp (*m, &kept); return m; },
        { { "a zone's key range", [this] (RegionMap&) { engine.layerZones[1].keyHi += 5; } },
          { "a zone's velocities", [this] (RegionMap&) { engine.layerZones[2].velLo -= 20; } },
          { "a zone's root", [this] (RegionMap&) { engine.layerZones[0].rootKey += 3; } },
          { "a zone's sample renamed", [this] (RegionMap&) { engine.layerSamples[1].name = "Renamed"; } },
          { "a zone played on release", [this] (RegionMap&) { engine.layerZones[0].releaseMode = true; } },
          { "the selection", [] (RegionMap& m) { m.selectedZones = { 1, 2 }; } },
          { "the focused zone", [] (RegionMap& m) { m.focusedZone = 2; } },
          { "a zone added", [this] (RegionMap&) { engine.layerZones.push_back (engine.layerZones[0]); engine.layerZones.back().keyLo = 100; engine.layerZones.back().keyHi = 127; } },
          { "a second SoundFont layer (tabs)", [this] (RegionMap& m) { engine.layerZones[2].layerIndex = 1; m.refreshLayers(); } },
          { "the shown layer", [] (RegionMap& m) { m.shownLayer = 1; } },
          { "the size", [] (RegionMap& m) { m.setSize (501, 180); } },
          { "the style", [] (RegionMap& m) { Styles::appliquer (1); m.sendLookAndFeelChange(); } } });
}

TEST_F (KeptPictures, WaveformFollowsAudioLoopAndStyle)
{
    const auto setUp = [this] (SampleWaveform& w, const SampleWaveform* like)
    {
        w.setSize (like != nullptr ? like->getWidth() : 401, like != nullptr ? like->getHeight() : 97);
        if (like == nullptr)
        {
            w.show (engine.layerSamples[0].audio);
            return;
        }
        // The audio comes from the kept view, not from the engine, because the changes put another
        // sample in it and later clear it. The loop marks follow show(), so that they are the last
        // values set.
        w.show (like->audio);
        w.loopStart = like->loopStart;
        w.loopEnd = like->loopEnd;
        w.crossfade = like->crossfade;
        w.loopOn = like->loopOn;
    };
    SampleWaveform kept;
    setUp (kept, nullptr);
    // The loop is on before it is moved and before the crossfade is set, and the clearing comes
    // last so that the other changes are checked with a waveform present.
    expectPicturesFollow<SampleWaveform> (kept, [&] { auto w = std::make_unique<SampleWaveform>(); setUp (*w, &kept); return w; },
        { { "the loop switched on", [] (SampleWaveform& w) { w.loopOn = true; w.loopStart = 400; w.loopEnd = 3000; } },
          { "the loop moved", [] (SampleWaveform& w) { w.loopStart = 900; } },
          { "the crossfade", [] (SampleWaveform& w) { w.crossfade = 300; } },
          { "another sample", [this] (SampleWaveform& w) { w.show (engine.layerSamples[2].audio); } },
          { "the size", [] (SampleWaveform& w) { w.setSize (377, 90); } },
          { "the style", [] (SampleWaveform& w) { Styles::appliquer (2); w.sendLookAndFeelChange(); } },
          { "cleared", [] (SampleWaveform& w) { w.clear(); } } });
}

TEST_F (KeptPictures, RegionViewFollowsThePreset)
{
    SF2Preset first, second;
    // The third value serves as both sample and layer: the two lower zones play "Low" in layer 0,
    // the upper one plays "High" in layer 1.
    for (auto [lo, hi, layer] : { std::tuple { 0, 40, 0 }, { 41, 80, 0 }, { 81, 127, 1 } })
        first.zones.push_back (zone (lo, hi, 0, 127, layer, layer));
    second.zones = { first.zones[0] };
    std::vector<SF2Sample> samples (2);
    samples[0].name = "Low";
    samples[1].name = "High";
    // Declared after the presets and the samples, so it is destroyed before the data it was given.
    SF2RegionVisualiser kept;
    kept.setSize (430, 190);
    kept.setPreset (&first, samples);
    // Remembers which preset the kept view was given last, so that a new view can be given the
    // same. A change that calls setPreset() has to update it too.
    const SF2Preset* shown = &first;
    // The change of size first puts the full preset back, as the change before it left the view
    // with none.
    expectPicturesFollow<SF2RegionVisualiser> (kept, [&]
        {
            auto v = std::make_unique<SF2RegionVisualiser>();
            v->setSize (kept.getWidth(), kept.getHeight());
            v->setPreset (shown, samples);
            return v;
        },
        { { "another preset", [&] (SF2RegionVisualiser& v) { shown = &second; v.setPreset (shown, samples); } },
          { "no preset", [&] (SF2RegionVisualiser& v) { shown = nullptr; v.setPreset (shown, samples); } },
          { "the size", [&] (SF2RegionVisualiser& v) { shown = &first; v.setPreset (shown, samples); v.setSize (400, 170); } } });
}

TEST_F (KeptPictures, LoopFinderFollowsLoopViewAndAudio)
{
    const auto setUp = [this] (LoopFinderView& v, const LoopFinderView* like)
    {
        v.setSize (900, 620);
        // The audio is not copied from the kept view: a new view gets it from the shared engine by
        // sample index. The case of the faded audio thus also needs the fade to have reached the
        // engine's sample.
        v.loadZone (like != nullptr ? like->sampleIndex : 0);
        if (like != nullptr)
        {
            // Set after loadZone(), so that the kept view's loop and view range are what the new
            // view paints.
            v.loopStart = like->loopStart;
            v.loopEnd = like->loopEnd;
            v.view = like->view;
            v.quality = like->quality;
        }
    };
    LoopFinderView kept (engine);
    setUp (kept, nullptr);
    // Each scale moves the loop start again and fades the audio again, so the kept picture is out
    // of date each time.
    expectPicturesFollow<LoopFinderView> (kept, [&] { auto v = std::make_unique<LoopFinderView> (engine); setUp (*v, &kept); return v; },
        { { "the loop start", [] (LoopFinderView& v) { v.adjustStart (37); } },
          { "the loop view", [] (LoopFinderView& v) { v.frameLoop(); } },
          { "the audio faded in place", [] (LoopFinderView& v) { v.fade (true); } },
          { "another sample", [] (LoopFinderView& v) { v.loadZone (2); } },
          { "the style", [] (LoopFinderView& v) { Styles::appliquer (1); v.sendLookAndFeelChange(); } } });
}



TEST_F (KeptPictures, TableRowsFollowZonesNamesSoloAndSelection)
{
    const auto setUp = [this] (SampleTable& t, const SampleTable* like)
    {
        t.engine = &engine;
        t.setSize (340, 160);
        // The engine is set first, so the row count is read from its data and the row selected
        // below exists.
        t.table.updateContent();
        if (like != nullptr)
            t.table.selectRow (like->table.getSelectedRow(), true, true);
    };
    SampleTable kept;
    setUp (kept, nullptr);
    // Keys, names and solo are changed in the engine without telling the table; the selection
    // belongs to the table and is the one thing the setup copies.
    expectPicturesFollow<SampleTable> (kept, [&] { auto t = std::make_unique<SampleTable>(); setUp (*t, &kept); return t; },
        { { "a zone's keys", [this] (SampleTable&) { engine.layerZones[1].keyLo = 50; } },
          { "a sample renamed", [this] (SampleTable&) { engine.layerSamples[2].name = "Renamed"; } },
          { "a sample soloed", [this] (SampleTable&) { engine.soloSample.store (1); } },
          { "a row selected", [] (SampleTable& t) { t.table.selectRow (0); } },
          { "another row selected", [] (SampleTable& t) { t.table.selectRow (2); } },
          { "the style", [] (SampleTable& t) { Styles::appliquer (1); t.sendLookAndFeelChange(); } } });
}

TEST_F (KeptPictures, SamplerPageBackdropFollowsTitleLayoutAndStyle)
{
    // Declared before the page, so the processor outlives the views built on it.
    OwnedProcessor owned;
    OndavellProcessor& processor = *owned;
    const auto setUp = [] (SamplerEditor& page, const SamplerEditor* like)
    {
        page.setSize (like != nullptr ? like->getWidth() : 1233, like != nullptr ? like->getHeight() : 635);
        // The two pages have the same size here, so a map with other bounds means the kept page
        // has its map over the page. The comparison would say nothing before setSize().
        if (like != nullptr && like->regionMap.getBounds() != page.regionMap.getBounds())
            page.setMapFullscreen (true);
    };
    SamplerEditor kept (processor);
    setUp (kept, nullptr);
    // The name is written through a temporary SamplerSide into the processor, where both pages
    // find it. Children are left out, so the comparison covers the page's own paint.
    expectPicturesFollow<SamplerEditor> (kept, [&] { auto p = std::make_unique<SamplerEditor> (processor); setUp (*p, &kept); return p; },
        { { "the layer's name in the title", [&] (SamplerEditor&) { SamplerSide (processor).layerName[0] = "Warm strings"; } },
          { "the narrow layout", [] (SamplerEditor& p) { p.setSize (900, 700); } },
          { "the style", [] (SamplerEditor& p) { Styles::appliquer (2); p.sendLookAndFeelChange(); } },
          { "the map over the page", [] (SamplerEditor& p) { p.setMapFullscreen (true); } } },
        false);
    // Painted again with nothing changed, the backdrop is copied.
    paintAt (kept, 1.6f, false);
    // The scale 1.6 was not used above, so the first paint may have to make a new backdrop. The
    // second has the same scale and content, and the flag read below is about that one.
    paintAt (kept, 1.6f, false);
    EXPECT_FALSE (kept.backdropWasRemade());
}

TEST_F (KeptPictures, EnvelopeViewFollowsValuesModeHoverSizeAndStyle)
{
    // Zone 0 carries an envelope of its own: shown by the knobs, then as the ghost.
    engine.layerZones[0].attack = 0.3f;
    engine.layerZones[0].decay = 0.8f;
    engine.layerZones[0].release = 1.5f;
    // Starts with the layer's envelope off, so that the first change, which turns it on, also
    // changes which envelope is drawn as the ghost.
    engine.env.enabled = false;
    const auto setUp = [] (ADSREditor& e, const ADSREditor* like)
    {
        e.setSize (like != nullptr ? like->getWidth() : 986, like != nullptr ? like->getHeight() : 125);
        if (like != nullptr)
            e.hoveredHandle = like->hoveredHandle;
    };
    const auto layerEnvelope = [this] (float decay, float sustain, bool on)
    {
        // The values are captured by copy, since the returned function runs long after the
        // parameters are gone.
        return [this, decay, sustain, on] (ADSREditor& e)
        {
            engine.env.decay = decay;
            engine.env.sustain = sustain;
            engine.env.enabled = on;
            // Called once the three values are set, so the view does not refresh from a
            // half-changed envelope.
            e.rafraichir();
        };
    };
    ADSREditor kept (engine);
    setUp (kept, nullptr);
    // The second change differs from the first in the sustain alone, 0.4 for 0.7, and the fourth
    // turns the layer's envelope off with its values unchanged, so each cause of a new picture is
    // tried by itself.
    expectPicturesFollow<ADSREditor> (kept, [&] { auto e = std::make_unique<ADSREditor> (engine); setUp (*e, &kept); return e; },
        { { "the layer's own envelope, the zone's as the ghost", layerEnvelope (2.5f, 0.7f, true) },
          { "a value of the layer's envelope", layerEnvelope (2.5f, 0.4f, true) },
          { "a hovered handle", [] (ADSREditor& e) { e.hoveredHandle = 2; } },
          { "back to the zones' envelopes", layerEnvelope (2.5f, 0.4f, false) },
          { "the tall size", [] (ADSREditor& e) { e.setSize (1100, 330); } },
          { "the style", [] (ADSREditor& e) { Styles::appliquer (1); e.sendLookAndFeelChange(); } } },
        false);
    paintAt (kept, 1.6f, false);
    paintAt (kept, 1.6f, false);
    EXPECT_FALSE (kept.pictureWasRemade());
}

TEST_F (KeptPictures, FloatingPanelsFollowTheirReadingsThePageUnderAndTheirPlace)
{
    OwnedProcessor owned;
    OndavellProcessor& processor = *owned;
    SamplerSide side (processor);
    auto& analyser = side.pitchAnalyzer;
    using Tuner = PanelOnPage<TunerLUFSView>;
    Tuner tuner (processor);
    // The note and the readings live in the processor, which the kept and the new panel share. The
    // second reading relies on the first having set valid, as it changes the cents alone. Children
    // have to be painted here, because the panel is a child of the page.
    expectPicturesFollow<Tuner> (tuner, [&] { return tuner.fresh (processor); },
        { { "nothing (copied back)", [] (Tuner&) {} },
          { "a note played", [&] (Tuner&) { side.samplerLayers[0].lastNote = 69; } },
          { "a reading", [&] (Tuner&) { analyser.cents = 30.0f; analyser.valid = true; } },
          { "another reading", [&] (Tuner&) { analyser.cents = -2.0f; } },
          { "the page under it", [] (Tuner& t) { t.colour = juce::Colour (0xff443322); } },
          { "moved", [] (Tuner& t) { t.panel.setTopLeftPosition (101, 63); } },
          { "resized", [] (Tuner& t) { t.panel.setSize (300, 190); } } });
    // The first paint at this new scale lets the panel make its picture; the second, with the same
    // page under it and the same place, is the one expected to copy it.
    paintAt (tuner, 1.6f);
    paintAt (tuner, 1.6f);
    EXPECT_TRUE (tuner.panel.panelWasCopied());

    using Merge = PanelOnPage<MergeSF2Dialog>;
    Merge merge;
    // The dialog takes no processor, so what can change here is the page under it and its place.
    expectPicturesFollow<Merge> (merge, [&] { return merge.fresh(); },
        { { "nothing (copied back)", [] (Merge&) {} },
          { "the page under it", [] (Merge& m) { m.colour = juce::Colour (0xff334422); } },
          { "moved", [] (Merge& m) { m.panel.setTopLeftPosition (120, 90); } } });
    paintAt (merge, 1.6f);
    paintAt (merge, 1.6f);
    EXPECT_TRUE (merge.panel.panelWasCopied());
}
