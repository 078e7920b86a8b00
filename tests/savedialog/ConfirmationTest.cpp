/*
 * Checks what a preset dialog settles on confirmation: the stored tag text, the framing text, and
 * whether another preset's name calls for a question. In the tag test one PresetTagOrder does both
 * load and collect, since the edited families in between do not say how tags of different families
 * were interleaved.
 */
#include "state/naming/PresetTagOrder.h"
#include "state/naming/SaveConfirmation.h"
#include "library/TagStore.h"
#include <gtest/gtest.h>

namespace
{
/** Ticks, family by family, what `load` sorted, then applies the changes a user makes. */
PresetTagOrder::Families ticks (PresetTagOrder::Families loaded, const juce::String& untick, const juce::String& tick)
{
    // Case is ignored, and an empty `untick` matches no real tag, so rows without a change pass
    // through intact.
    for (auto& row : loaded)
        row.removeString (untick, true);
    // The clamp keeps the index valid: a negative family would otherwise become a huge size_t.
    if (tick.isNotEmpty())
        loaded[(size_t) juce::jlimit (0, 3, TagStore::familyOf (tick, {}))].add (tick);
    return loaded;
}
} // namespace

TEST (SaveConfirmation, StoredTagsKeepTheirOrderAndForeignTagsComeBackAsWritten)
{
    ASSERT_EQ (TagStore::canonical ("plim trap"), "");
    ASSERT_EQ (TagStore::familyOf ("Pad", {}), 0);

    struct Case { const char* stored; const char* untick; const char* tick; const char* collected; };
    // In the second row Pad leaves and Bells joins at the end, behind the foreign tag.
    const Case cases[] = {
        { "Warm, plim trap, Pad", "", "", "Warm, plim trap, Pad" },
        { "Warm, plim trap, Pad", "Pad", "Bells", "Warm, plim trap, Bells" },
        { "warm, pad", "", "", "Warm, Pad" },        // canonical spelling
        { "mpe, Pad, Pressure", "", "", "MPE, Pad, Pressure" },
        { "", "", "", "" },
    };
    for (const auto& c : cases)
    {
        PresetTagOrder order;
        const auto loaded = order.load (c.stored);
        const auto collected = order.collect (ticks (loaded, c.untick, c.tick));
        EXPECT_EQ (collected, c.collected) << c.stored;
    }
}

TEST (SaveConfirmation, FramingIsEmptyAtTheDefaultAndThreeDecimalsOtherwise)
{
    struct Case { bool valid; double x, y, zoom; const char* text; };
    // The default is 0.5, 0.27, 0.5. An offset of 0.0009 still counts as default although it would
    // print as 0.501; an offset of 0.002 is written.
    const Case cases[] = {
        { true, 0.4124, 0.3, 0.75, "0.412,0.300,0.750" },
        { true, 0.5, 0.27, 0.5, "" },
        { true, 0.5009, 0.2691, 0.5005, "" },
        { true, 0.502, 0.27, 0.5, "0.502,0.270,0.500" },
        { false, 0.4124, 0.3, 0.75, "" },       // a picture that cannot be read
    };
    for (const auto& c : cases)
        EXPECT_EQ (SaveConfirmation::framingText (c.valid, c.x, c.y, c.zoom), c.text) << c.x << " " << c.y << " " << c.zoom;
}

TEST (SaveConfirmation, SavingUnderAnotherPresetsNameAsksFirst)
{
    const juce::StringArray taken { "Warm Keys", "Night Drive" };
    EXPECT_EQ (SaveConfirmation::nameToReplace (true, "Night Drive", "Warm Keys", taken), "Night Drive");
    EXPECT_EQ (SaveConfirmation::nameToReplace (true, "Warm Keys", "Warm Keys", taken), "");    // its own name
    EXPECT_EQ (SaveConfirmation::nameToReplace (true, "Fresh", "Warm Keys", taken), "");
    EXPECT_EQ (SaveConfirmation::nameToReplace (false, "Night Drive", "Warm Keys", taken), "");  // edit mode: the owner renames
    EXPECT_EQ (SaveConfirmation::replaceQuestion ("Night Drive"), "Replace \"Night Drive\"?");
}
