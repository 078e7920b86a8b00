/*
 * Checks how names are worked out when a try is kept: keptFileFor looks for a free name in a
 * folder, and referenceNameOf finds which reference a try came from.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/TriesActions.h"

using namespace generatorstest;

class Keep : public Fixture {};

TEST_F (Keep, KeptNamesAndReferenceNames)
{
    EXPECT_EQ (PlimTrap::keptFileFor (folder, "Kick PT01"), folder.getChildFile ("Kick PT01.xml"));
    folder.getChildFile ("Kick PT01.xml").replaceWithText ("x");
    EXPECT_EQ (PlimTrap::keptFileFor (folder, "Kick PT01"), folder.getChildFile ("Kick PT01 (2).xml"));
    folder.getChildFile ("Kick PT01 (2).pmeta").replaceWithText ("x");   // a stray sidecar is never overwritten
    EXPECT_EQ (PlimTrap::keptFileFor (folder, "Kick PT01"), folder.getChildFile ("Kick PT01 (3).xml"));

    const auto fallback = folder.getChildFile ("Window Ref.xml");
    // Digits after PT are optional, but letters there or an empty name before it give the
    // fallback. Only the last suffix is cut.
    struct Case { const char* tryName; const char* reference; } cases[] = {
        { "Kick PT03", "Kick" }, { "Big Reese PT12", "Big Reese" }, { "Kick PT", "Kick" }, { "Kick PTx", "Window Ref" },
        { " PT03", "Window Ref" }, { "Kick", "Window Ref" }, { "A PT01 PT02", "A PT01" } };
    for (const auto& c : cases)
        EXPECT_EQ (PlimTrap::referenceNameOf (folder.getChildFile (juce::String (c.tryName) + ".xml"), fallback), c.reference) << c.tryName;
    // This name has no PT suffix, so the answer can only come from the sidecar.
    folder.getChildFile ("Odd.pmeta").replaceWithText ("<PluginPresetMeta reference=\"Snare\"/>");
    EXPECT_EQ (PlimTrap::referenceNameOf (folder.getChildFile ("Odd.xml"), fallback), "Snare");
}
