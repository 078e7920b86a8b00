// The sampler and synth layer bars in a real editor: painting from the processor's flags, the
// S, M and D clicks, the part solos that cannot be heard, the switch of the edited layer and what
// it re-points, the row geometry, and the bars moved into a tab's own host.
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/LayerBar.h"
#include "ui/style/LayerColours.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"

namespace
{
using R = juce::Rectangle<int>;

// A juce::String made straight from a char pointer expects plain ASCII, so the circles have to be
// passed as UTF-8 explicitly.
juce::String u8 (const char* s) { return juce::String (juce::CharPointer_UTF8 (s)); }
// The leading space is part of the button text: layer 1 with a sound reads "L1", a space and the
// full circle.
const juce::String full = u8 (" \xe2\x97\x8f"), empty = u8 (" \xe2\x97\x8b");

juce::File timGm()
{
    // Comes from a system package, not from the project; loadTimGm checks that it is there.
    return testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

struct LayerBarsTest : ::testing::Test
{
    void SetUp() override
    {
        // Skipping here keeps the test body from running, so no test meets a null harness.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // Deleted before the editor is built, so it opens with default settings and not with those
        // an earlier test left.
        PluginSettings::getSettingsFile().deleteFile();
        h = std::make_unique<guitest::EditorHarness>();
    }
    // The editor and its processor go away here, after the test body and whatever local components
    // it made.
    void TearDown() override { h = nullptr; }

    OndavellProcessor& p() { return h->processor; }
    // This view and those below are made anew on each call, but they stand for the processor's own
    // values. Writing through a temporary one, or keeping the address of a flag, therefore works.
    SoundEngines engines() { return p(); }
    MixerValues mixer() { return p(); }
    EditingSide editing() { return p(); }
    PhysicalSide physical() { return p(); }
    LayerBar& samplerBar() { return h->editor->getSamplerPage().layerBar; }
    LayerBar& synthBar() { return h->editor->getSynthPage().layerBar; }

    // Returns void because ASSERT needs it. A failed ASSERT leaves this function alone; the
    // calling test goes on and fails at its own checks.
    void loadTimGm (int layer)
    {
        const auto f = timGm();
        ASSERT_TRUE (f.existsAsFile()) << "timgm6mb-soundfont missing";
        juce::String error;
        ASSERT_TRUE (engines().samplerLayers[(size_t) layer].loadSF2 (f, error)) << error;
    }

    std::unique_ptr<guitest::EditorHarness> h;
};

// The switched-off look is a property on the layer button; a button that was never painted counts
// as not switched off.
bool eteinte (juce::Button& b) { return (bool) b.getProperties().getWithDefault ("eteinte", false); }

/** A component's alpha is kept in 8 bits. */
constexpr float alphaStep = 1.0f / 255.0f;
} // namespace

TEST (PeindreCouche, StatesAsATable)
{
    // `aUnSon` says that the layer holds a sound and fills the circle; `sonne` says that it can be
    // heard and decides the solo's alpha. The fourth row separates them: it has a sound but is
    // switched off, so the circle is full and the solo faded.
    struct Case
    {
        int layer;
        bool aUnSon, editee, solo, muette, eteinte, sonne;
        // 0.45 when the solo is on but the layer cannot be heard, otherwise 1. The third row is
        // silent too, but with its solo off the button stays opaque.
        float soloAlpha;
    };
    // Played in turn on the same four buttons, so every state is also reached from another one.
    const Case cases[] = {
        { 0, false, true, true, false, false, false, 0.45f },   // an empty layer's solo cannot be heard
        { 1, true, false, true, false, false, true, 1.0f },
        { 2, true, true, false, true, true, false, 1.0f },       // switched off and muted
        { 3, true, false, true, false, true, false, 0.45f },     // soloed but switched off
        { 0, true, false, false, false, false, true, 1.0f },
    };
    // Kept outside the loop: a case that forgets to clear a state would inherit it from the row
    // before.
    juce::TextButton couche, solo, mute, off;
    for (const auto& c : cases)
    {
        peindreCouche (c.layer, c.aUnSon, c.editee, c.solo, c.muette, c.eteinte, c.sonne, couche, solo, mute, off);
        const auto label = "case L" + std::to_string (c.layer + 1) + (c.sonne ? " sounding" : " silent");
        EXPECT_EQ (couche.getButtonText(), "L" + juce::String (c.layer + 1) + (c.aUnSon ? full : empty)) << label;
        EXPECT_EQ (couche.getToggleState(), c.editee) << label;
        EXPECT_EQ (eteinte (couche), c.eteinte) << label;
        // 0.45 does not fit a step of 8 bits exactly: 0.45 times 255 is 114.75, so the value read
        // back may be off by up to one step.
        EXPECT_NEAR (solo.getAlpha(), c.soloAlpha, alphaStep) << label;
        EXPECT_EQ (solo.getToggleState(), c.solo) << label;
        EXPECT_EQ (mute.getToggleState(), c.muette) << label;
        EXPECT_EQ (off.getToggleState(), c.eteinte) << label;
    }
    // The colours do not depend on the state, so checking them once after the last case is enough.
    EXPECT_EQ (solo.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff33cc55));
    EXPECT_EQ (mute.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffcc2222));
    EXPECT_EQ (off.findColour (juce::TextButton::buttonOnColourId), SynthUI::HANDLE);
    EXPECT_EQ (off.findColour (juce::TextButton::textColourOnId), SynthUI::TEXT_HI);
    EXPECT_EQ (mute.findColour (juce::TextButton::textColourOffId), SynthUI::TEXT_LO);
}

TEST_F (LayerBarsTest, PredicatesAndTheBarsFollowTheFlagsOnTheNextTick)
{
    auto& b = samplerBar();
    // An empty active layer 1 with its solo on: empty circle, S on and faded.
    mixer().layerSolo[0] = true;
    // Runs the editor's tick at once; the bars read the flags there, so without it they would
    // still show the earlier state.
    h->editor->pollNow();
    // The predicates look at the processor directly and need no tick.
    EXPECT_FALSE (LayerStates::samplerHasSound (p(), 0));
    EXPECT_FALSE (LayerStates::samplerSounds (p(), 0));
    EXPECT_EQ (b.layerButtons[0].getButtonText(), "L1" + empty);
    EXPECT_TRUE (b.soloButtons[0].getToggleState());
    EXPECT_NEAR (b.soloButtons[0].getAlpha(), 0.45f, alphaStep);

    // A SoundFont makes the circle full and the solo opaque at the next tick.
    loadTimGm (0);
    EXPECT_TRUE (LayerStates::samplerHasSound (p(), 0));
    EXPECT_TRUE (LayerStates::samplerSounds (p(), 0));
    h->editor->pollNow();
    EXPECT_EQ (b.layerButtons[0].getButtonText(), "L1" + full);
    EXPECT_NEAR (b.soloButtons[0].getAlpha(), 1.0f, alphaStep);
    // Loading into one layer must leave its neighbour's circle empty.
    EXPECT_EQ (b.layerButtons[1].getButtonText(), "L2" + empty);

    // Switched off elsewhere (a mixer strip): it keeps its sound but no longer sounds.
    mixer().layerActive[0] = false;
    // Having a sound and sounding part ways here: the SoundFont stays loaded while the layer is
    // off.
    EXPECT_TRUE (LayerStates::samplerHasSound (p(), 0));
    EXPECT_FALSE (LayerStates::samplerSounds (p(), 0));
    h->editor->pollNow();
    EXPECT_TRUE (eteinte (b.layerButtons[0]));
    EXPECT_TRUE (b.disableButtons[0].getToggleState());
    EXPECT_NEAR (b.soloButtons[0].getAlpha(), 0.45f, alphaStep);

    // Synth layers: a named patch is a sound; the engine's own switch decides whether it sounds.
    auto& s = synthBar();
    editing().engineName[2] = "Warm Pad";
    // This is the engine's own switch, not the mixer's on flag; either one is able to silence a
    // synth layer.
    engines().synthLayers[2].params.enabled = false;
    mixer().moogMuted[2] = true;
    h->editor->pollNow();
    EXPECT_TRUE (LayerStates::synthHasSound (p(), 2));
    EXPECT_FALSE (LayerStates::synthSounds (p(), 2));
    // Synth and sampler differ in this: a synth layer without a name shows an empty circle and
    // still sounds, while an empty sampler layer does not.
    EXPECT_TRUE (LayerStates::synthSounds (p(), 1)) << "an unnamed layer that is on still sounds";
    EXPECT_EQ (s.layerButtons[2].getButtonText(), "L3" + full);
    EXPECT_EQ (s.layerButtons[1].getButtonText(), "L2" + empty);
    EXPECT_TRUE (s.muteButtons[2].getToggleState());
    EXPECT_FALSE (eteinte (s.layerButtons[2])) << "the engine's switch is not the layer's D";
    EXPECT_EQ (s.layerButtons[3].findColour (juce::TextButton::textColourOnId), layerColour (3));
}

TEST_F (LayerBarsTest, SoloMuteAndDisableClicksWriteTheFlags)
{
    // Each flag is held by its address in the processor, so the loop sees what the click wrote
    // without a tick in between.
    struct Case { bool synth; const char* name; std::atomic<bool>* flag; bool inverted; };
    const Case cases[] = {
        { false, "samplerSoloButton2", &mixer().layerSolo[1], false },  { false, "samplerMuteButton2", &mixer().layerMuted[1], false },
        { false, "samplerDisableButton2", &mixer().layerActive[1], true }, { true, "synthSoloButton2", &mixer().moogSolo[1], false },
        { true, "synthMuteButton2", &mixer().moogMuted[1], false },     { true, "synthDisableButton2", &mixer().moogActive[1], true },
    };
    for (const auto& c : cases)
    {
        // A tab's bar is laid out when the tab is shown, so the synth buttons have no size to
        // click on before this.
        h->editor->switchTab (c.synth ? 1 : 0);
        auto* button = dynamic_cast<juce::Button*> (h->find (c.name));
        ASSERT_NE (button, nullptr) << c.name;
        const bool before = c.flag->load();
        ASSERT_TRUE (guitest::click (*button)) << c.name;
        // Lit after the first click for all six: solo and mute start off, and D lights when the
        // layer goes from on to off.
        EXPECT_EQ (button->getToggleState(), true) << c.name;
        EXPECT_EQ (c.flag->load(), ! before) << c.name;
        // A second click must bring the flag back to where it started.
        ASSERT_TRUE (guitest::click (*button));
        EXPECT_EQ (c.flag->load(), before) << c.name;
    }
}

TEST_F (LayerBarsTest, DisablingTheLastSoundingLayerDimsThePartSolo)
{
    // Layer 3 is the one sampler layer that holds a sound, so switching it off silences the whole
    // part.
    loadTimGm (2);
    mixer().samplerPartSolo = true;
    h->editor->pollNow();
    auto* partSolo = h->find ("samplerSoloButton");
    ASSERT_NE (partSolo, nullptr);
    EXPECT_NEAR (partSolo->getAlpha(), 1.0f, alphaStep);

    auto& d3 = samplerBar().disableButtons[2];
    ASSERT_TRUE (guitest::click (d3));
    // The click writes the flag and repaints its own bar at once; the part's solo follows at the
    // next tick.
    EXPECT_FALSE (mixer().layerActive[2].load());
    EXPECT_TRUE (d3.getToggleState());
    EXPECT_TRUE (eteinte (samplerBar().layerButtons[2]));
    h->editor->pollNow();
    EXPECT_NEAR (partSolo->getAlpha(), 0.45f, alphaStep);
}

TEST_F (LayerBarsTest, APartSoloDimsWhenNothingOfThePartSounds)
{
    // Everything silent first.
    for (size_t i = 0; i < 4; ++i)
    {
        mixer().moogActive[i] = false;
        // -1 binds no model to the layer. The sampler needs nothing here, because its layers are
        // empty in a fresh editor.
        physical().layerPhysModel[i] = -1;
    }
    for (size_t m = 0; m < engines().physiqueEngines.size(); ++m)
        engines().physiqueEngines[m].params.set (PhysIdx::enabled, 0.0f);
    engines().fmEngine.params.set (FmIdx::enabled, 0.0f);
    // All four solos are on from here to the end, so a button's alpha depends on nothing but
    // whether its part can be heard.
    for (auto* f : { &mixer().samplerPartSolo, &mixer().synthPartSolo, &mixer().physPartSolo, &mixer().fmPartSolo })
        *f = true;
    const char* names[4] = { "samplerSoloButton", "synthSoloButton", "physicalSoloButton", "fmSoloButton" };
    // Ticks before each reading, so a flag changed on the line before is already in the alpha.
    auto alpha = [&] (int part)
    {
        h->editor->pollNow();
        return h->find (names[part])->getAlpha();
    };
    for (int part = 0; part < 4; ++part)
        EXPECT_NEAR (alpha (part), 0.45f, alphaStep) << names[part];

    // Each part made audible in its own way.
    loadTimGm (3);
    // One loaded layer out of four is enough to make the part audible.
    EXPECT_NEAR (alpha (0), 1.0f, alphaStep);
    mixer().moogActive[1] = true;
    // The layer was given no name: being switched on is enough on the synth side.
    EXPECT_NEAR (alpha (1), 1.0f, alphaStep);
    engines().fmEngine.params.set (FmIdx::enabled, 1.0f);
    EXPECT_NEAR (alpha (3), 1.0f, alphaStep);

    // Physical layers play the engine the road binds them to: none for a layer without a model.
    struct Case { std::array<int, 4> models; int engineOn; bool silent; };
    // A part is silent unless an engine that is on belongs to a model some layer holds. In the
    // last case engine 0 runs but the layers hold models 2 and 3, so nothing is heard. Model 9 is
    // brought down to 6, the last one.
    const Case cases[] = {
        { { -1, -1, -1, -1 }, 0, true },   // no model: silent, whatever the first engine does
        { { 0, -1, -1, -1 }, 0, false },
        { { -1, -1, -1, 5 }, 5, false },
        { { 9, -1, -1, -1 }, 6, false },   // above the last model: the last model
        { { 2, 3, -1, -1 }, 0, true },
    };
    for (const auto& c : cases)
    {
        // Leaves exactly one engine on, whatever the case before had set.
        for (size_t m = 0; m < engines().physiqueEngines.size(); ++m)
            engines().physiqueEngines[m].params.set (PhysIdx::enabled, (int) m == c.engineOn ? 1.0f : 0.0f);
        for (size_t i = 0; i < 4; ++i)
            physical().layerPhysModel[i] = c.models[i];
        // 2 is the physical part, the same index as in `names`; the predicate and the painted
        // button must agree.
        EXPECT_EQ (LayerStates::partSilent (p(), 2), c.silent) << c.models[0] << " engine " << c.engineOn;
        EXPECT_NEAR (alpha (2), c.silent ? 0.45f : 1.0f, alphaStep) << c.models[0] << " engine " << c.engineOn;
    }
}

TEST_F (LayerBarsTest, SwitchingTheEditedLayerClampsAndRepointsThePagesInOrder)
{
    // Layer 4 gets a preset so that the switch to it also selects one in the bank panels; the
    // empty layer 1 later shows the opposite.
    loadTimGm (3);
    auto& env4 = engines().samplerLayers[3].env;
    // Written straight to the engine, so the envelope editor can show it only by being pointed at
    // this layer.
    env4.attack = 0.7f;
    env4.enabled = true;

    std::vector<juce::String> calls;
    auto& sp = h->editor->getSamplerPage().followers;
    // The real follower is kept and called from the recording one, because the knob is checked
    // after the switch. The other followers are replaced outright.
    auto envelope = sp.envelope;
    ASSERT_TRUE ((bool) envelope) << "the envelope editor follows the edited layer";
    // Builds a follower that notes its name and the layer number, such as "envelope3", so both the
    // order and the argument can be compared.
    auto recorder = [&calls] (const char* what) { return [&calls, what] (int n) { calls.push_back (what + juce::String (n)); }; };
    sp.bankPanels = recorder ("bankPanels");
    sp.envelope = [&calls, envelope] (int n) { calls.push_back ("envelope" + juce::String (n)); envelope (n); };
    sp.samplerPage = recorder ("samplerPage");
    sp.chainEditor = recorder ("chainEditor");
    sp.bankSelection = recorder ("bankSelection");
    // Each relayout hook is wrapped too. `was` copies the old function before the new one takes
    // its place, so the call goes on to the real layout and does not come back to itself.
    for (auto* relayout : { &h->editor->getSamplerPage().relayout, &h->editor->getSynthPage().relayout })
        *relayout = [&calls, was = *relayout] { calls.push_back ("resized"); was(); };

    // The tab's preset bar reads the edited layer in its colour.
    juce::TextButton selector;
    samplerBar().presetSelector = &selector;

    // Out of range on purpose: 7 is brought down to 3, the last layer, and the followers must get
    // 3 as well.
    samplerBar().switchEditLayer (7);
    EXPECT_EQ (editing().editLayer.load(), 3);
    EXPECT_EQ (selector.getProperties()["morlixSelector"].toString(), "L4");
    // Compared as 64-bit numbers because an ARGB value with a high alpha does not fit a signed
    // 32-bit int.
    EXPECT_EQ ((juce::int64) selector.getProperties()["legendeCouleur"], (juce::int64) layerColour (3).getARGB());
    const std::vector<juce::String> toFour { "bankPanels3", "envelope3", "samplerPage3", "chainEditor3", "bankSelection3",
                                             "resized" };
    // The whole list is compared, so the order counts: the relayout comes last, once every page
    // has been pointed at the new layer.
    EXPECT_EQ (calls, toFour);
    auto* envEditor = dynamic_cast<ADSREditor*> (h->find ("envelopeEditor"));
    ASSERT_NE (envEditor, nullptr);
    // The real envelope editor shows layer 4's attack, which proves that it was re-pointed and not
    // just told.
    EXPECT_NEAR (envEditor->attackKnob.getValue(), 0.7, 1e-6);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (samplerBar().layerButtons[(size_t) i].getToggleState(), i == 3);

    // An empty layer holds no preset to select in the bank panels.
    calls.clear();
    // Below the range it goes to the first layer.
    samplerBar().switchEditLayer (-2);
    EXPECT_EQ (editing().editLayer.load(), 0);
    const std::vector<juce::String> toOne { "bankPanels0", "envelope0", "samplerPage0", "chainEditor0", "resized" };
    EXPECT_EQ (calls, toOne);
    EXPECT_EQ (selector.getProperties()["morlixSelector"].toString(), "L1");
    // The selector is local to this test and the bar lives longer, so the pointer is cleared
    // before the button goes away.
    samplerBar().presetSelector = nullptr;

    // A click edits the layer; the button never toggles itself off.
    auto& l2 = samplerBar().layerButtons[1];
    // The second round clicks a layer that is already the edited one, where a plain toggle button
    // would switch itself off.
    for (int k = 0; k < 2; ++k)
    {
        ASSERT_TRUE (guitest::click (l2, { 20, 13 }));   // on its label, clear of S, M and D
        EXPECT_EQ (editing().editLayer.load(), 1);
        EXPECT_TRUE (l2.getToggleState());
    }

    calls.clear();
    auto& yp = h->editor->getSynthPage().followers;
    yp.synthPage = recorder ("synthPage");
    yp.voiceFx = recorder ("voiceFx");
    yp.chainEditor = recorder ("chainEditor");
    // 5 is brought down to 3, as on the sampler side. The synth page's relayout was wrapped above,
    // so its call is recorded too.
    synthBar().switchEditLayer (5);
    EXPECT_EQ (editing().editSynthLayer.load(), 3);
    const std::vector<juce::String> synth { "synthPage3", "voiceFx3", "chainEditor3", "resized" };
    EXPECT_EQ (calls, synth);
    EXPECT_TRUE (synthBar().layerButtons[3].getToggleState());
    EXPECT_FALSE (synthBar().layerButtons[0].getToggleState());
    // Still the layer that the clicks above chose.
    EXPECT_EQ (editing().editLayer.load(), 1) << "the sampler side is not touched";
}

TEST_F (LayerBarsTest, RowGeometryAtFullWidthAndAt300Pixels)
{
    auto& b = samplerBar();
    // The editor's own layout at the design size: the bar in 4, 76, 1492 x 48.
    EXPECT_EQ (b.layerButtons[0].getBounds(), R (8, 87, 106, 26));
    for (size_t i = 0; i < 4; ++i)
    {
        // Each button is 106 wide with a gap of 4, so the layers start 110 apart. In a bar 48 high
        // starting at 76 they are centred: 76 + (48 - 26) / 2 = 87.
        const int x0 = 8 + 110 * (int) i;
        EXPECT_EQ (b.layerButtons[i].getBounds(), R (x0, 87, 106, 26)) << i;
        // S, M and D are 20 wide and 2 apart, and D ends 3 short of the layer button's right edge:
        // 39 + 20 + 2 + 20 + 2 + 20 = 103 of 106.
        EXPECT_EQ (b.soloButtons[i].getBounds(), R (x0 + 39, 90, 20, 20)) << i;
        EXPECT_EQ (b.muteButtons[i].getBounds(), R (x0 + 61, 90, 20, 20)) << i;
        EXPECT_EQ (b.disableButtons[i].getBounds(), R (x0 + 83, 90, 20, 20)) << i;
    }
    // The row goes on after the divider at 458: the last layer button ends at 444 and the first
    // sub-tab starts at 473.
    EXPECT_EQ (h->find ("samplerSubTabSampler")->getBounds(), R (473, 87, 92, 26));
    EXPECT_EQ (h->find ("samplerSubTabFx")->getBounds(), R (569, 87, 52, 26));
    EXPECT_EQ (h->find ("layerPresetBar")->getBounds(), R (631, 87, 372, 26));
    auto* backdrop = dynamic_cast<SynthTabBackdrop*> (h->find ("samplerBackdrop"));
    ASSERT_NE (backdrop, nullptr);
    EXPECT_EQ (backdrop->dividerX, 458);
    EXPECT_EQ (synthBar().layerButtons[0].getBounds(), R()) << "the synth bar waits for its tab";

    // 300 px: two whole buttons, the third takes what is left, the rest gets no width.
    auto& s = synthBar();
    // Returns the x where the row stops, here the full 300 because nothing is left for the fourth
    // layer.
    EXPECT_EQ (synthBar().poserBarreCouches ({ 0, 0, 300, 40 }), 300);
    EXPECT_EQ (s.layerButtons[0].getBounds(), R (4, 7, 106, 26));
    EXPECT_EQ (s.layerButtons[1].getBounds(), R (114, 7, 106, 26));
    // The third button starts at 224, and 300 - 224 leaves it 76 of its 106 pixels.
    EXPECT_EQ (s.layerButtons[2].getBounds(), R (224, 7, 76, 26));
    // The small buttons are placed from the right edge, so they move with a narrower layer: 76 - 3
    // - 64 = 9 and 224 + 9 = 233.
    EXPECT_EQ (s.soloButtons[2].getBounds(), R (233, 10, 20, 20));
    EXPECT_EQ (s.layerButtons[3].getWidth(), 0);
    for (auto* c : { &s.soloButtons[3], &s.muteButtons[3], &s.disableButtons[3] })
        EXPECT_TRUE (c->getBounds().isEmpty()) << "never over the third layer's own buttons";
    // The preset bar may be absent or have no width; either way it takes no room in a row this
    // narrow.
    EXPECT_EQ (h->find ("synthPresetBar") == nullptr ? 0 : h->find ("synthPresetBar")->getWidth(), 0);

    // Hiding a bar empties the bounds of its buttons, so they can neither be seen nor catch a
    // click.
    synthBar().cacherBarreCouches();
    for (auto* row : { &s.layerButtons, &s.soloButtons, &s.muteButtons, &s.disableButtons })
        for (auto& button : *row)
            EXPECT_TRUE (button.getBounds().isEmpty());
}

TEST_F (LayerBarsTest, ABarMovedIntoItsTabsHostIsLaidOutThere)
{
    juce::Component host;
    host.setSize (800, 700);
    auto& b = samplerBar();
    // The parent is remembered because the bar has to be given back to it at the end.
    auto* content = b.layerButtons[0].getParentComponent();
    ASSERT_NE (content, nullptr);

    samplerBar().deplacerBarreCouches (host);
    for (auto* row : { &b.layerButtons, &b.soloButtons, &b.muteButtons, &b.disableButtons })
        for (auto& button : *row)
            EXPECT_EQ (button.getParentComponent(), &host);
    // The preset bar belongs to the row and has to move along with it.
    EXPECT_EQ (b.presetBar->getParentComponent(), &host);
    // Moving one bar must not take the other one with it.
    EXPECT_EQ (synthBar().layerButtons[0].getParentComponent(), content);

    h->editor->getSamplerPage().layoutHost (host.getLocalBounds());
    // Coordinates are now relative to the host, so the row starts at 4, 7 and not at 8, 87.
    EXPECT_EQ (b.layerButtons[0].getBounds(), R (4, 7, 106, 26));
    // The fourth layer starts at 4 + 3 * 110 = 334 and its D lies 83 further on; 7 + 3 gives the
    // 10.
    EXPECT_EQ (b.disableButtons[3].getBounds(), R (334 + 83, 10, 20, 20));

    // Done before the host goes out of scope: a component that is destroyed drops its children,
    // and the bar would be left without a parent.
    samplerBar().deplacerBarreCouches (*content);
    // Moving the buttons does not place them; the editor's layout has to run before the old bounds
    // are back.
    h->editor->resized();
    EXPECT_EQ (b.layerButtons[0].getParentComponent(), content);
    EXPECT_EQ (b.layerButtons[0].getBounds(), R (8, 87, 106, 26));
}
