// One knob binding over a row of each kind of parameter table: the FM, physical and DNA engines'
// tables, an effect slot's knob table, the modulation pages', the sampler layer's, the synth layer's,
// the mixer strips' and the arpeggiator's tables. The knob sits in a real window and is driven through the
// window's peer.
#include "WidgetTestSupport.h"
#include "core/modulation/MacroManager.h"
#include "core/modulation/ModEnvData.h"
#include "core/modulation/ModLfoData.h"
#include "effects/FxSlotParams.h"
#include "engines/dna/DNAParams.h"
#include "engines/fm/FmParams.h"
#include "engines/physical/PhysiqueParams.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogParams.h"
#include "instrument/MixerStrips.h"
#include "instrument/OwnedProcessor.h"
#include "sequencing/ArpData.h"
#include "effects/FxKnobRows.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/modulation/MacroRegistration.h"

namespace
{
using namespace widgettest;

struct Case
{
    const char* table;
    std::function<ParamRef()> ref;
    double lo, hi, def, step;
    const char* text;       ///< the value box at `shown` (UTF-8: the FM transpose writes the minus sign U+2212)
    double shown;
    const char* typed;      ///< typed text read back as `typedValue`
    double typedValue;
    const char* depthUnit;
    float depthRange;       ///< 0: the row has no modulation record
};

TEST (KnobBinding, EveryKindOfTable)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    FmParams fm;
    PhysiqueParams physical;
    DNALayerParams dna;
    FxSlotParams slot;
    ModEnvData env;
    ModLfoData lfo;
    auto sampler = std::make_unique<SamplerEngine>();
    ArpData arp;
    MoogParams synth;
    OwnedProcessor owned;
    const auto& compressor = FxKnobRows::type (8);

    const Case cases[] = {
        { "fm cutoff", [&] { return fm.ref (FmIdx::cutoff); }, 20, 20000, 20000, 0, "1.23 kHz", 1234, "2.5k", 2500, "Hz", 19980 },
        { "fm transpose", [&] { return fm.ref (FmIdx::transpose); }, -24, 24, 0, 1, "\xe2\x88\x92" "7 st", -7, "5", 5, nullptr, 0 },
        { "physical release", [&] { return physical.ref (3); }, (double) 0.02f, 10, 0.4, 0, "400 ms", 0.4, "250 ms", 0.25, "s", 9.98f },
        { "dna output", [&] { return dna.ref (DNALayerParams::output); }, -40, 12, 0, 0, "-6.5 dB", -6.5, "3", 3, "dB", 52 },
        { "dna release", [&] { return dna.ref (DNALayerParams::release); }, 10, 3000, 120, 0, "1.50 s", 1500, "2 s", 2000, "ms", 2990 },
        { "fx attack", [&] { return FxKnobRows::ref (slot, compressor.knobs[2]); }, 0.1, 200, 10, 0, "20 ms", 20, "12", 12, "ms", 200 },
        { "mod env attack", [&] { return env.ref (ModEnvData::attackStage); }, 0.001, 15, 0.01, 0, "0.010 s", 0.01, "1.2 s", 1.2, "s", 15 },
        { "lfo rate", [&] { return lfo.ref (ModLfoData::rateValue); }, 0.01, 20, 1, 0.001, "1.50 Hz", 1.5, "2.5", 2.5, "Hz", 20 },
        { "sampler release", [&] { return sampler->ref (SamplerEngine::envRelease); }, 0.001, 15, 0.3, 0, "2.25 s", 2.25, "250 ms", 0.25, "s", 15 },
        { "synth detune", [&] { return synth.ref (SynthIdx::unisonDetune); }, 0, 50, 12, 0, "12.5 c", 12.5, "30", 30, "c", 50 },
        { "synth osc2 semis", [&] { return synth.ref (SynthIdx::osc2Semis); }, -24, 24, 0, 1, "-7 st", -7, "5", 5, "st", 48 },
        { "mixer master pan", [&] { return MixerStrips::ref (*owned, MixerStrips::master, MixerStrips::pan); },
          -1, 1, 0, 0, "0.25", 0.25, "-0.5", -0.5, "", 2 },
        { "arp rate", [&] { return arp.ref (ArpData::rateValue); }, 0.1, 20, 4, 0, "7.5 Hz", 7.5, "12", 12, "Hz", 20 },
        { "fx ratio", [&] { return FxKnobRows::ref (slot, compressor.knobs[1]); }, 1, 20, 4, 0, "4.5:1", 4.5, "8", 8, "", 19 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.table);
        const ParamRef ref = c.ref();
        ModulatableSlider knob;
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
        knob.setSize (140, 120);
        int changes = 0;
        bindKnob (knob, ref, juce::String ("bound_") + ref.desc.id, [&changes] { ++changes; });

        // Range, step and the value the record holds.
        EXPECT_DOUBLE_EQ (knob.getMinimum(), c.lo);
        EXPECT_DOUBLE_EQ (knob.getMaximum(), c.hi);
        EXPECT_DOUBLE_EQ (knob.getInterval(), c.step);
        EXPECT_DOUBLE_EQ (knob.getValue(), (double) ref.read());

        // Text in the row's unit, and typed text read back.
        EXPECT_EQ (knob.getTextFromValue (c.shown), juce::String::fromUTF8 (c.text));
        EXPECT_NEAR (knob.getValueFromText (juce::String::fromUTF8 (c.typed)), c.typedValue, 1e-9);

        // A move writes the record; a double-click through the peer brings the default back.
        guitest::TestWindow w (knob, 140, 120);
        knob.setValue (c.lo, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (ref.read(), (float) c.lo);
        EXPECT_GT (changes, 0);
        const juce::Point<float> body (70.0f, 50.0f);
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        for (int click = 0; click < 2; ++click)
        {
            souris (knob, body, left);
            souris (knob, body, {});
        }
        EXPECT_FLOAT_EQ (ref.read(), (float) c.def);

        // Modulation: the row's label, depth unit and reach on the reference's record, drawn as a
        // ring once a depth is set.
        if (c.depthRange == 0.0f)
        {
            EXPECT_EQ (knob.target, nullptr);
        }
        else
        {
            ASSERT_NE (knob.target, nullptr);
            EXPECT_STREQ (knob.target->name, ref.desc.label);
            EXPECT_STREQ (knob.target->unit, c.depthUnit);
            EXPECT_FLOAT_EQ (knob.target->modMax, c.depthRange);
            EXPECT_FLOAT_EQ (knob.target->modMin, -c.depthRange);
            EXPECT_EQ (knob.target->amounts, ref.amounts);
            ref.amounts->pressure.store (0.5f);
            guitest::paint (knob);
            EXPECT_FALSE (knob.depthRings.rings.empty());
        }

        // Macro target: stored under the given id, named by the row's label where it has a
        // modulation record.
        registerAllMacroTargets (knob);
        MacroManager::get().addSliderMapping (0, knob.macroHandle(), 0.0, 1.0);
        juce::XmlElement saved ("T");
        MacroManager::get().saveToXml (saved);
        EXPECT_TRUE (saved.toString().contains ("\"bound_" + juce::String (ref.desc.id) + "\"")) << saved.toString();
        bool named = false;
        for (const auto& row : MacroManager::get().getAllConnections())
            named = named || (row.knob.lock() == knob.macroHandle() && (c.depthRange == 0.0f || row.target == ref.desc.label));
        EXPECT_TRUE (named);
        MacroManager::get().removeSlider (0, knob.macroHandle());
    }
}
} // namespace
