// The synth layer's parameter table: every row names a stored attribute, starts at the field's
// default, writes the field it names and carries its own modulation record.
#include "engines/synth/MoogEngine.h"
#include "engines/synth/MoogPresetIO.h"
#include <gtest/gtest.h>
#include <cmath>
#include <set>

// Walks the rows by index, each ref joining a description to the live field of this engine. The
// set gathers the record addresses of the modulatable rows, to prove that those rows and the
// records pair off one to one.
TEST (SynthParamTable, RowsMatchTheStoredFieldsDefaultsAndRecords)
{
    MoogEngine engine;
    auto& p = engine.params;
    std::set<const ModAmounts*> records;
    for (int i = 0; i < MoogParams::numValues; ++i)
    {
        const auto ref = p.ref (i);
        const auto& d = ref.desc;
        SCOPED_TRACE (d.id);
        EXPECT_FLOAT_EQ (ref.read(), (float) d.defaultValue) << "the row's default is the field's";
        EXPECT_LE (d.minimum, d.defaultValue);
        EXPECT_GE (d.maximum, d.defaultValue);
        EXPECT_EQ (d.modulatable, ref.amounts != nullptr);
        if (ref.amounts != nullptr)
            EXPECT_TRUE (records.insert (ref.amounts).second) << "a record bound to two rows";
    }
    // Equal counts alone would accept a record that is not one of the listed ones, so the loop
    // below also looks up each modRecord by address.
    EXPECT_EQ ((int) records.size(), MoogParams::numModRecords) << "every modulation record has its row";
    for (int k = 0; k < MoogParams::numModRecords; ++k)
        EXPECT_EQ (records.count (&p.modRecord (k)), 1u) << MoogParams::modRecordName (k);
    EXPECT_FALSE (MoogParams::desc (SynthIdx::unisonVoices).modulatable);
    // An index out of range is held to the nearest row: -3 gives row 0 and 500 the last.
    EXPECT_EQ (&MoogParams::desc (-3), &MoogParams::desc (0));
    EXPECT_EQ (&MoogParams::desc (500), &MoogParams::desc (MoogParams::numValues - 1));
}

// Takes each row through field and file: the value written through ref must come back from read
// and appear in the output of writeParams under the row's id. One engine serves all rows, so
// earlier writes stay in place.
TEST (SynthParamTable, AWriteThroughARowIsStoredUnderItsId)
{
    MoogEngine engine;
    for (int i = 0; i < MoogParams::numValues; ++i)
    {
        const auto ref = engine.params.ref (i);
        const auto& d = ref.desc;
        SCOPED_TRACE (d.id);
        // A point 30 % into the range, rounded for whole-number rows so that the same value can
        // come back.
        double v = d.minimum + 0.3 * d.span();
        if (d.wholeNumbers())
            v = std::round (v);
        ref.write ((float) v);
        EXPECT_NEAR (ref.read(), v, 1e-5 * std::max (1.0, std::abs (v)));

        juce::XmlElement e ("Layer");
        MoogPresetIO::writeParams (&e, engine);
        // Asserted first because getDoubleAttribute returns 0 for a missing attribute, which would
        // pass for a row whose expected value is 0.
        ASSERT_TRUE (e.hasAttribute (d.id));
        const double stored = e.getDoubleAttribute (d.id);
        // This row works in widths, but the file keeps the Q behind it: width 0.3 is stored as
        // 10^0.4 = 2.51.
        const double expected = i == SynthIdx::trackBoostQ ? std::pow (10.0, 1.0 - 2.0 * v) : v;
        EXPECT_NEAR (stored, expected, 1e-5 * std::max (1.0, std::abs (expected)));
    }
}

TEST (SynthParamTable, TheWidthRowMapsTheBellsQuality)
{
    MoogParams p;
    const auto width = p.ref (SynthIdx::trackBoostQ);
    const struct { float q, w; } cases[] = { { 10.0f, 0.0f }, { 1.0f, 0.5f }, { 0.1f, 1.0f }, { 40.0f, 0.0f }, { 0.01f, 1.0f } };
    for (const auto& c : cases)
    {
        // The Q goes straight into the field, so read has to convert it: width = (1 - log10 Q) /
        // 2, held to 0 to 1. Q 1 gives 0.5; Q 40 would give -0.3 and reads 0.
        p.trackBoostQ = c.q;
        EXPECT_NEAR (width.read(), c.w, 1e-6) << "Q " << c.q;
    }
    width.write (0.25f);
    EXPECT_NEAR (p.trackBoostQ.load(), std::sqrt (10.0), 1e-5);
    width.write (3.0f);
    EXPECT_NEAR (p.trackBoostQ.load(), 0.1, 1e-7) << "a width past the end is held to it";
}

TEST (SynthParamTable, AResetAndAnAbsentAttributeGiveEachRowItsDefault)
{
    MoogEngine fresh, moved;
    for (int i = 0; i < MoogParams::numValues; ++i)
        moved.params.ref (i).write ((float) MoogParams::desc (i).maximum);
    // These two are set directly, so the reset has to cover them whether or not a numbered row
    // does.
    moved.params.mono = true;
    moved.params.subOctave = 1;
    moved.params.resetToDefaults();
    juce::XmlElement a ("Layer"), b ("Layer");
    MoogPresetIO::writeParams (&a, fresh);
    MoogPresetIO::writeParams (&b, moved);
    // The false makes attribute order count too, so both layers must write the same attributes in
    // the same sequence.
    EXPECT_TRUE (a.isEquivalentTo (&b, false)) << b.toString();

    // A layer element with no attributes: each row's default, but the two levels older files
    // play at (volume 0.8, gain 1.0).
    for (int i = 0; i < MoogParams::numValues; ++i)
        moved.params.ref (i).write ((float) MoogParams::desc (i).maximum);
    // Every row stands at its maximum before this call, so one that readParams left alone would
    // show.
    MoogPresetIO::readParams (juce::XmlElement ("Layer"), moved, nullptr);
    for (int i = 0; i < MoogParams::numValues; ++i)
    {
        const auto ref = moved.params.ref (i);
        const double expected = i == SynthIdx::layerGain ? 0.8 : i == SynthIdx::gainVca ? 1.0 : ref.desc.defaultValue;
        EXPECT_NEAR (ref.read(), expected, 1e-6) << ref.desc.id;
    }
}

TEST (SynthParamTable, TheStoredAttributesNameTheLayerElementInOrderOnce)
{
    MoogEngine engine;
    juce::XmlElement e ("Layer");
    MoogPresetIO::writeParams (&e, engine);
    // The element may carry more attributes than the table lists, so the count is a lower bound;
    // the table's own must come first, in order.
    ASSERT_GE (e.getNumAttributes(), MoogParams::numStored());
    std::set<std::string> names;
    for (int i = 0; i < MoogParams::numStored(); ++i)
    {
        const auto& a = MoogParams::stored (i);
        EXPECT_EQ (e.getAttributeName (i), juce::String (a.desc->id)) << "attribute " << i;
        EXPECT_TRUE (names.insert (a.desc->id).second) << a.desc->id << " stored twice";
    }
    for (int i = 0; i < MoogParams::numValues; ++i)
        EXPECT_EQ (names.count (MoogParams::desc (i).id), 1u) << MoogParams::desc (i).id << " is not stored";
    EXPECT_EQ (juce::String (MoogParams::stored (MoogParams::maxPolyphonyAttribute()).desc->id), "maxPoly");
}

TEST (SynthParamTable, TheInitSoundIsEachRowsInitValueAndSurvivesASaveAndARead)
{
    MoogEngine engine;
    for (int i = 0; i < MoogParams::numValues; ++i)
        engine.params.ref (i).write ((float) MoogParams::desc (i).maximum);
    engine.params.resetToInit();
    for (int i = 0; i < MoogParams::numValues; ++i)
    {
        const auto ref = engine.params.ref (i);
        EXPECT_FLOAT_EQ (ref.read(), (float) ref.desc.initOrDefault()) << ref.desc.id;
    }
    juce::XmlElement saved ("Layer"), again ("Layer");
    MoogPresetIO::writeParams (&saved, engine);
    MoogEngine read;
    // The reading engine is new, so an init value lost on the way shows up as the row's default
    // wherever the two differ.
    MoogPresetIO::readParams (saved, read, nullptr);
    MoogPresetIO::writeParams (&again, read);
    EXPECT_TRUE (saved.isEquivalentTo (&again, false)) << again.toString();
}
