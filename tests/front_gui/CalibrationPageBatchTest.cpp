// The calibration page run by the application in batch mode: the knobs and read-outs in the tree
// dump, the calib-set / calib-raw actions and SET FROM RAW, clamping on load, refused arguments.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include <gtest/gtest.h>

namespace
{
using Run = guitest::BatchRun;

// Starts the application on the calibration page and passes each action as its own `--do` pair, in
// the order given. The returned Run holds the exit code, the printed output and the tree dump,
// from which `value` and `text` pick a component by name. Settings reach a later run through the
// settings file, so each test deletes that file first and reads it back afterwards to see what was
// saved.
Run runPage (const juce::StringArray& actions)
{
    juce::StringArray args { "--page", "calibration" };
    for (const auto& a : actions)
        args.addArray ({ "--do", a });
    return guitest::runBatch (ONDAVELL_APP_BINARY, args);
}

juce::var value (const Run& r, const char* name) { return guitest::treeNode (r.tree, name)["value"]; }
juce::String text (const Run& r, const char* name) { return guitest::treeNode (r.tree, name)["text"].toString(); }
} // namespace

TEST (CalibrationPage, KnobsAndReadoutsInTheTree)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    PluginSettings::getSettingsFile().deleteRecursively();
    const auto r = runPage ({ "calib-set:start=60,level=25", "calib-raw:60:90" });
    ASSERT_EQ (r.code, 0) << r.out;
    // Only start and level were set; the other five knobs must show their defaults, as no settings
    // file existed.
    const std::pair<const char*, double> knobs[] = { { "startKnob", 60 }, { "levelKnob", 25 }, { "curveKnob", 0 },
                                                     { "maxKnob", 100 }, { "velCurveKnob", 0 }, { "velMinKnob", 0 },
                                                     { "velMaxKnob", 100 } };
    for (const auto& [name, v] : knobs)
        EXPECT_EQ ((double) value (r, name), v) << name;
    EXPECT_EQ (text (r, "rawReadout"), "RAW  60/127");
    // The raw value equals START here, and 25 percent of 127 is 31.75, which rounds to 32.
    EXPECT_EQ (text (r, "outReadout"), "OUT  32");
    EXPECT_EQ (text (r, "peakReadout"), "PEAK 60");
    EXPECT_EQ (text (r, "saveStatus"), "");
    // The fallback of -1 tells a missing attribute from a stored 0.
    EXPECT_DOUBLE_EQ (PluginSettings::loadXml()->getDoubleAttribute ("pressionDebut", -1), 60.0);
}

TEST (CalibrationPage, SetFromRawClickAndClampOnLoad)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    PluginSettings::getSettingsFile().deleteRecursively();
    // Written straight to the file, past the page's own limits, so the run below has to clamp on
    // load: 127 becomes 120 and 80 becomes 60.
    ASSERT_TRUE (PluginSettings::modifier ([] (juce::XmlElement& x)
    {
        x.setAttribute ("pressionDebut", 127.0);
        x.setAttribute ("velociteMin", 80.0);
    }));
    const auto loaded = runPage ({});
    ASSERT_EQ (loaded.code, 0) << loaded.out;
    EXPECT_EQ ((double) value (loaded, "startKnob"), 120.0);
    EXPECT_EQ ((double) value (loaded, "velMinKnob"), 60.0);
    EXPECT_EQ (text (loaded, "rawReadout"), "RAW  --   play a note");

    // Actions run in order, so the raw value is there when the button is clicked: 40 + 2 = 42.
    // This run starts from the stored 127, which the click must replace.
    const auto r = runPage ({ "calib-raw:40", "click:setFromRawButton" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_EQ ((double) value (r, "startKnob"), 42.0);
    EXPECT_DOUBLE_EQ (PluginSettings::loadXml()->getDoubleAttribute ("pressionDebut", -1), 42.0);
}

TEST (CalibrationPage, RefusedArgumentsChangeNothing)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    PluginSettings::getSettingsFile().deleteRecursively();
    // The first entry pairs a valid start with an unknown key, so the action must be refused whole
    // rather than half applied; 128 is one above the highest raw value.
    for (const char* bad : { "calib-set:start=5,loud=3", "calib-set:start=", "calib-raw:128", "calib-raw:20:0", "calib-raw:x" })
    {
        const auto r = runPage ({ bad });
        EXPECT_EQ (r.code, 2) << bad;
        EXPECT_TRUE (r.out.contains ("error: bad")) << bad << ": " << r.out;
        // This also leaves the next pass a clean start, since the file is deleted only once,
        // before the loop.
        EXPECT_FALSE (PluginSettings::getSettingsFile().exists()) << bad;
    }
}
