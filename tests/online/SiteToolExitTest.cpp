// ondavell-site sync ends with 1 when a catalogue sound could not be installed, naming it and the
// reason: a script sees that the catalogue is not all in place.
#include "OnlineTest.h"

using namespace onlinetest;

namespace
{
class SiteToolExitTest : public OnlineTest
{
};
} // namespace

TEST_F (SiteToolExitTest, SyncSaysWhichSoundsWereNotInstalled)
{
    struct Case
    {
        const char* what;
        const char* list;
        int status;
        const char* said;
    };
    const Case cases[] = {
        { "an empty catalogue", "[]", 0, "catalogue: read" },
        { "a pack the server does not have",
          R"([{"id": 1, "name": "Gone", "downloadUrl": "{root}/packs/gone.ovakpack"}])", 1, "not installed: Gone: " },
        { "a sound without a pack address", R"([{"id": 2, "name": "Nowhere", "downloadUrl": ""}])", 1, "not installed: Nowhere: " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        servirListe (c.list);
        const auto run = testsupport::runProgram (ONDAVELL_SITE_BINARY, { "sync" });
        EXPECT_EQ (run.exitCode, c.status) << run.output;
        EXPECT_TRUE (run.output.contains (c.said)) << run.output;
        if (c.status != 0)
            EXPECT_TRUE (run.output.contains ("1 sound was not installed")) << run.output;
    }
    // Only the sounds delivered beside the tool were installed, none of the catalogue's.
    for (const char* name : { "Gone.xml", "Nowhere.xml" })
        EXPECT_FALSE (presets.getChildFile (name).exists()) << name;
}
