// A delivered sound loaded in the real editor: its four macros map the knobs its pack names, the
// front panel's macro knobs are live, and turning them moves those knobs' parameters exactly as
// the offline renders of the sounds test turn them, and changes what plays.
#include "support/EditorHarness.h"
#include "core/modulation/MacroManager.h"
#include "instrument/document/DocumentSide.h"
#include "instrument/operations/SoundLevels.h"
#include "library/OvakpackFormat.h"
#include "support/TestSupport.h"
#include "ui/front/FrontMacroKnobs.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
/** The delivered sounds the build made, beside the application. */
juce::File sons()
{
    return juce::File (ONDAVELL_APP_BINARY).getSiblingFile ("Sons");
}

/** Two seconds of a held four-note chord from the live processor, then two seconds to let it go. */
juce::AudioBuffer<float> playChord (OndavellProcessor& p)
{
    juce::AudioProcessor& road = audioProcessor (p);
    constexpr int block = 512, blocks = 188;
    juce::AudioBuffer<float> out (2, block * blocks / 2), buffer (2, block);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        midi.clear();
        for (int key : { 48, 55, 60, 64 })
        {
            if (b == 0) midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 90), 0);
            if (b == blocks / 2) midi.addEvent (juce::MidiMessage::noteOff (1, key), 0);
        }
        buffer.clear();
        road.processBlock (buffer, midi);
        if (b < blocks / 2)
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, b * block, buffer, c, 0, block);
    }
    return out;
}

/** The RMS of both channels. */
double rms (const juce::AudioBuffer<float>& b)
{
    const double l = testsupport::rms (b.getReadPointer (0), b.getNumSamples());
    const double r = testsupport::rms (b.getReadPointer (1), b.getNumSamples());
    return std::sqrt ((l * l + r * r) / 2.0);
}
} // namespace

TEST (DeliveredMacros, ALoadedSoundsMacrosMoveTheKnobsItsPackMapsAsTheOfflineRendersDo)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    auto& ed = *h.editor;
    auto& mm = MacroManager::get();
    auto& front = h.facade().panneau.getMacroKnobs();
    // Between them the two sounds map every knob the delivered sounds use.
    for (const juce::String name : { "Velvet Dawn", "Teak Marimba" })
    {
        SCOPED_TRACE (name.toStdString());
        const auto pack = sons().getChildFile (name + ".ovakpack");
        ASSERT_TRUE (pack.existsAsFile()) << pack.getFullPathName();
        juce::File folder;
        const auto doc = OvakpackFormat::importPresetFile (pack, folder);
        ASSERT_NE (doc, nullptr);
        ed.getService().loadOvakpackFile (pack);
        ASSERT_TRUE (guitest::runUntil ([&] { return ed.getStatusLine().getText() == "Preset: " + name; }, 10000))
            << ed.getStatusLine().getText();

        const auto* block = doc->getChildByName ("Macros");
        ASSERT_NE (block, nullptr);
        for (auto* macro : block->getChildWithTagNameIterator ("Macro"))
        {
            const int i = macro->getIntAttribute ("i");
            size_t mapped = 0;
            for (auto* slider : macro->getChildWithTagNameIterator ("Slider"))
            {
                ++mapped;
                EXPECT_NE (SoundLevels::macroKnob (slider->getStringAttribute ("id")), nullptr) << slider->toString (juce::XmlElement::TextFormat().singleLine());
            }
            ASSERT_GT (mapped, 0u) << "macro " << i;
            // Every mapping found its knob registered under the pack's identifier.
            EXPECT_EQ (mm.sliderMappings (i).size(), mapped) << "macro " << i;
            EXPECT_TRUE (FrontMacroKnobs::macroBranchee (i)) << i;
        }
        for (int t = 0; t < 4; ++t)
            h.facade().panneau.tick();
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_TRUE (front.getKnob (i).isEnabled()) << i;
            EXPECT_FLOAT_EQ (front.getKnob (i).getAlpha(), 1.0f) << i;
        }

        const auto quiet = playChord (h.processor);
        // The front panel's knobs turned up as a player turns them, and the glide let finish.
        for (int i = 0; i < 4; ++i)
            front.getKnob (i).setValue (1.0, juce::sendNotificationSync);
        ASSERT_TRUE (guitest::runUntil ([&] { return ! mm.isTimerRunning(); }, 5000));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (mm.getValue (i), 1.0) << i;

        // The knobs moved their parameters to where the offline renders put them.
        const auto state = DocumentSide (h.processor).createStateXml ("Preset");
        const auto offline = SoundLevels::withMacros (*doc, { 1.0f, 1.0f, 1.0f, 1.0f });
        for (const auto& knob : SoundLevels::macroKnobs())
        {
            const auto read = [&knob] (const juce::XmlElement& root) -> double
            {
                if (const auto* b = root.getChildByName (knob.block))
                    for (auto* e : b->getChildWithTagNameIterator (knob.element))
                        if (e->getIntAttribute ("i", -1) == knob.index)
                            return e->getDoubleAttribute (knob.attribute, -1.0);
                return -1.0;
            };
            bool used = false;
            for (auto* macro : block->getChildWithTagNameIterator ("Macro"))
                for (auto* slider : macro->getChildWithTagNameIterator ("Slider"))
                    used = used || slider->getStringAttribute ("id") == knob.id;
            if (used)
                EXPECT_NEAR (read (*state), read (*offline), 1.0e-4) << knob.id << " " << knob.attribute;
        }

        // And what plays changed.
        const auto turned = playChord (h.processor);
        auto difference = turned;
        for (int c = 0; c < 2; ++c)
            difference.addFrom (c, 0, quiet, c, 0, quiet.getNumSamples(), -1.0f);
        EXPECT_GT (SoundLevels::decibels (rms (difference) / rms (quiet)), SoundLevels::leastMacroChangeDb);
        for (int i = 0; i < 4; ++i)
            front.getKnob (i).setValue (0.0, juce::sendNotificationSync);
        ASSERT_TRUE (guitest::runUntil ([&] { return ! mm.isTimerRunning(); }, 5000));
    }
    mm.loadFromXml (juce::XmlElement ("State"));
}
