// The mixer strips' parameter rows: each names the attribute its value is stored under in the
// `Mixer` element, starts at the processor's value, writes its own field and record, and the
// volume and pan carry the macro ids presets map macros to.
#include "instrument/MixerStrips.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/MixerXml.h"
#include <gtest/gtest.h>
#include <set>

TEST (MixerStrips, EveryStoredValueHasARowWrittenUnderItsAttribute)
{
    OwnedProcessor owned;
    OndavellProcessor& processor = *owned;
    // The addresses of the records seen so far; insert reports false for a second strip value that
    // shares a record.
    std::set<const ModAmounts*> records;
    int rows = 0;
    for (int s = 0; s < MixerStrips::numStrips; ++s)
        for (int v = 0; v < MixerStrips::numValues; ++v)
        {
            // The strip and value numbers form a full grid, but some pairs have no row, such as
            // the pan of a group.
            if (! MixerStrips::has (s, v))
                continue;
            ++rows;
            const auto ref = MixerStrips::ref (processor, s, v);
            const auto& d = ref.desc;
            SCOPED_TRACE (d.id);
            EXPECT_FLOAT_EQ (ref.read(), (float) d.defaultValue) << "a fresh processor holds the row's default";
            // The two ways of asking whether a value can be modulated must agree: the row's flag
            // and the presence of a record.
            EXPECT_EQ (d.modulatable, ref.amounts != nullptr);
            if (ref.amounts != nullptr)
                EXPECT_TRUE (records.insert (ref.amounts).second) << "one record per value";

            // A value away from the default, written through the row, is what the document stores.
            const double x = d.wholeNumbers() ? (d.maximum > d.defaultValue ? d.maximum : d.minimum)
                                              : d.minimum + 0.3 * d.span();
            // A whole-number row is tried at its maximum, or at its minimum when the maximum is
            // the default already: a switch that starts at 1 is written as 0. Other rows go to 30
            // percent of their span.
            ref.write ((float) x);
            EXPECT_FLOAT_EQ (ref.read(), (float) x);
            // A new root for each row, so the attribute found below was written with this row's
            // value.
            juce::XmlElement root ("State");
            MixerXml::write (root, processor);
            const auto* mixer = root.getChildByName ("Mixer");
            ASSERT_NE (mixer, nullptr);
            ASSERT_TRUE (mixer->hasAttribute (d.id));
            // The value passed through a float on its way to the document, hence the tolerance.
            EXPECT_NEAR (mixer->getDoubleAttribute (d.id), x, 1e-6);
            // Put back so that later rows still meet a processor at its defaults.
            ref.write ((float) d.defaultValue);
        }
    EXPECT_EQ (rows, 16 + 14 + 9 + 8 + 8) << "volumes, pans, mutes, on/off switches, groups";
    const MixerValues m (processor);
    const std::set<const ModAmounts*> expected {
        &m.layerVolumeMod[2], &m.moogPanMod[3], &m.physVolumeMod[0], &m.physPanMod[3],
        &m.dnaVolumeMod, &m.dnaPanMod, &m.masterVolumeMod, &m.masterPanMod,
        &m.groupAVolumeMod, &m.groupBVolumeMod };
    // 30 is the 16 volumes plus the 14 pans; mutes, switches and groups add no record.
    EXPECT_EQ ((int) records.size(), 30);
    // The count alone would accept 30 wrong records, so a sample is checked by address against the
    // processor's own fields.
    for (const auto* r : expected)
        EXPECT_EQ (records.count (r), 1u);
}

TEST (MixerStrips, IdentifiersAndRowsOfEachKindOfStrip)
{
    using namespace MixerStrips;
    const struct
    {
        int strip, value;
        // Empty when the strip has no such value. The numbering differs by kind: sampler and synth
        // attributes count from 0 while their macros count from 1, and the first physical strip
        // carries no number at all.
        const char* id;
        const char* macro;
    } cases[] = {
        { sampler1, volume, "layerVolume0", "mix_s1_vol" },
        { sampler1 + 3, pan, "layerPan3", "mix_s4_pan" },
        { synth1 + 1, volume, "moogVolume1", "mix_m2_vol" },
        { synth1 + 2, group, "moogGroup2", "" },
        { physical1, pan, "physPan", "mix_phys_pan" },
        { physical1 + 1, volume, "physVolume2", "mix_phys2_vol" },
        { dna, pan, "dnaPan", "mix_dna_pan" },
        { master, muted, "masterMuted", "" },
        { master, volume, "masterVolume", "mix_master_vol" },
        { groupB, volume, "groupBVolume", "mix_groupB_vol" },
        { groupA, pan, "", "" },
        { physical1 + 2, muted, "", "" },
        { dna, active, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (identifier (c.strip) + " " + juce::String (c.value));
        EXPECT_STREQ (desc (c.strip, c.value).id, c.id);
        // A row exists exactly when its id is not empty.
        EXPECT_EQ (has (c.strip, c.value), *c.id != '\0');
        EXPECT_EQ (macroId (c.strip, c.value), juce::String (c.macro));
    }
    EXPECT_STREQ (desc (master, pan).label, "Pan");
    // A pan can be modulated over a range of 2, a volume over 1.
    EXPECT_DOUBLE_EQ (desc (master, pan).depthRange(), 2.0);
    EXPECT_DOUBLE_EQ (desc (groupA, volume).depthRange(), 1.0);

    OwnedProcessor owned;
    OndavellProcessor& processor = *owned;
    // A pair without a row still gives a usable reference: writing does nothing, reading gives 0
    // and there is no record, so a caller need not ask has() first.
    auto none = ref (processor, groupA, pan);
    none.write (0.7f);
    EXPECT_EQ (none.read(), 0.0f);
    EXPECT_EQ (none.amounts, nullptr);
    // Whole-number rows round: 1.6 becomes 2, where cutting off the fraction would give 1.
    ref (processor, synth1 + 1, group).write (1.6f);
    EXPECT_EQ (MixerValues (processor).moogGroup[1].load(), 2);
    // A switch also rounds: 0.2 is off, although a plain conversion of a non-zero float to bool
    // would be true.
    ref (processor, sampler1 + 2, active).write (0.2f);
    EXPECT_FALSE (MixerValues (processor).layerActive[2].load());
}
