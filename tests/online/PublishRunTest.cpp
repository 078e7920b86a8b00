/*
 * Runs the upload script as a real process and checks how its output, its end and its failures
 * become an outcome. `readOutput` and `commandLine` are tested alone first, then `run` with small
 * scripts that hang, flood or inspect their password file, then `PublishRuns`, which runs in the
 * background. The second half installs the shipped script and publishes to a local catalogue
 * server, reading back what that server lists. State on disk carries from one run to the next
 * inside a test: the pack, the password kept by the script and the log. The fixtures clear it
 * before each test.
 */
#include "PublishTest.h"
#include "online/publication/PublishRun.h"
#include "online/publication/PublishRuns.h"
#include "online/publication/EtatsDev.h"
#include "online/publication/PasswordFile.h"
#include "online/ClientSite.h"
#include "support/ServeurCatalogue.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "core/xml/XmlLecture.h"
#include "library/DemoTakes.h"
#include <csignal>
#include <sys/stat.h>

using namespace publishtest;
namespace CP = PublishRun;

namespace
{
/** True while a process of this id exists and is not a zombie. */
bool alive (int pid)
{
    // The line reads "pid (name) state ...", and the name may itself contain spaces or brackets,
    // so the state is taken after the last `)`. A missing process gives an empty text. A zombie
    // has ended and merely waits to be collected, so it counts as gone.
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    return stat.isNotEmpty() && stat.fromLastOccurrenceOf (")", false, false).trim()[0] != 'Z';
}

class PublishRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These folders hold the presets and packs, the password files, and the installed script
        // with the password it kept. A kept password would let a later test publish where it
        // expects to be asked for one.
        for (const auto& d : { Produits::documents(), Produits::donnees(), home().getChildFile (".cache/Tactivane"),
                               home().getChildFile ("kestruma") })
            d.deleteRecursively();
    }

    /** A request for a fresh preset, with a script of the test folder. */
    CP::Request request (const juce::String& name, const juce::File& scriptFile)
    {
        // Only the preset and the script are set; node and the time limit keep their defaults
        // unless a test changes them.
        CP::Request d;
        d.preset = preset (name, "tempo='120'");
        d.settings.script = scriptFile;
        return d;
    }
};
} // namespace

TEST_F (PublishRunTest, TheResultLinesReadAsTheProtocolSays)
{
    const juce::String tail = " It shows in the catalogue and in the explorer's Cloud tab.";
    struct Case
    {
        const char* output;
        CP::End end;
        juce::String message;
    };
    // The last line that begins with `RESULT` decides, whichever line ending is used: an error
    // followed by ok is a success, and ok followed by an error is a failure. An unknown word after
    // it is a failure without a reason. The indented `RESULT ok` is not a result line, so it is
    // treated like other output, whose last non-blank line becomes the reason.
    const std::vector<Case> cases {
        { "uploading\nRESULT ok\n", CP::End::success, "Keys is online." + tail },
        { "RESULT ok updated", CP::End::success, "Keys is online (updated)." + tail },
        { "RESULT error first\r\nRESULT ok\r\n", CP::End::success, "Keys is online." + tail },
        { "RESULT ok\rRESULT error late reason\r", CP::End::failure, "Publishing failed: late reason" },
        { "RESULT error the site said no", CP::End::failure, "Publishing failed: the site said no" },
        { "RESULT nope", CP::End::failure, "Publishing failed: " },
        { "progress\nlast words\n\n  \n", CP::End::failure, "Publishing failed: last words" },
        { "", CP::End::failure, "Publishing failed: no output" },
        { " \n\t\n", CP::End::failure, "Publishing failed: no output" },
        { "  RESULT ok", CP::End::failure, "Publishing failed: RESULT ok" },
        { "RESULT NEED_PASSWORD", CP::End::password, CP::passwordRequestText },
        { "RESULT BAD_PASSWORD", CP::End::password, CP::wrongPasswordText },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.output);
        const auto b = CP::readOutput (c.output, "Keys");
        EXPECT_EQ (b.end, c.end);
        EXPECT_EQ (b.message, c.message);
    }
}

TEST_F (PublishRunTest, TheCommandLineAndNodesPlace)
{
    const juce::File scriptFile ("/home/dev/kestruma/scripts/publish-onda-presets.mjs");
    // `env` gives node a fixed PATH, whatever the host program was started with. The sound's name
    // is one argument of its own, so its space needs no quoting.
    const juce::StringArray expected { "/usr/bin/env", "PATH=/usr/local/bin:/opt/homebrew/bin:/usr/bin:/bin:/usr/sbin:/sbin",
                                       "/usr/bin/node", scriptFile.getFullPathName(), "--produit", "tactivane", "--only",
                                       "Warm Keys", "--non-interactive" };
    EXPECT_EQ (CP::commandLine ("/usr/bin/node", scriptFile, "Warm Keys", {}), expected);
    // The command line carries the path of a file and not the password, because other processes
    // can read command lines. Later tests rely on the path being the last argument.
    const auto withPassword = CP::commandLine ("node", scriptFile, "K", juce::File ("/p/pw.txt"));
    EXPECT_EQ (withPassword[withPassword.size() - 2], "--password-file");
    EXPECT_EQ (withPassword[withPassword.size() - 1], "/p/pw.txt");

    const auto bin = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bin");
    // Only the second candidate exists, so the first existing place is chosen and not simply the
    // first listed. With none, the bare name `node` is left for PATH to resolve.
    bin.getChildFile ("b/node").create();
    EXPECT_EQ (CP::node ({ bin.getChildFile ("a/node"), bin.getChildFile ("b/node"), bin.getChildFile ("c/node") }),
               bin.getChildFile ("b/node").getFullPathName());
    EXPECT_EQ (CP::node ({ bin.getChildFile ("a/node") }), "node");
    EXPECT_EQ (CP::nodePlaces()[2], juce::File ("/usr/bin/node"));
}

TEST_F (PublishRunTest, RunsThatCannotStartSayWhy)
{
    // No script: nothing is run.
    auto d = request ("Keys", home().getChildFile ("kestruma/scripts/publish-onda-presets.mjs"));
    // A password is given on purpose, so that the check below shows that a run which never starts
    // leaves no password file.
    d.password = "secret";
    auto b = CP::run (d);
    EXPECT_EQ (b.end, CP::End::stopped);
    EXPECT_EQ (b.message, "The site project is not at ~/kestruma.");
    EXPECT_TRUE (b.arguments.isEmpty());
    EXPECT_TRUE (PasswordFile::folder().findChildFiles (juce::File::findFiles, false).isEmpty());
    // The pack was made before.
    EXPECT_TRUE (Produits::sousDossier ("CloudExports").getChildFile ("Keys.ovakpack").existsAsFile());

    // No node.
    d = request ("Keys", script ("ok.mjs", "console.log('RESULT ok')"));
    // `env` is the program that is launched, so a missing node does not stop the launch itself:
    // `env` starts and then fails. An absolute path and a bare name must both give the same
    // message.
    d.settings.node = "/nowhere/node";
    EXPECT_EQ (CP::run (d).message, "Publishing failed: could not start node");
    d.settings.node = "no-such-node-program";
    EXPECT_EQ (CP::run (d).message, "Publishing failed: could not start node");

    // A name that begins with "-" would be read as an option: refused before anything is made.
    d = request ("-rf", script ("ok.mjs", "console.log('RESULT ok')"));
    b = CP::run (d);
    EXPECT_EQ (b.message, "Rename the sound: a name that starts with - cannot be published.");
    EXPECT_TRUE (b.arguments.isEmpty());
    // The refusal comes before the pack is made, unlike the missing script above, where the pack
    // already exists.
    EXPECT_FALSE (Produits::sousDossier ("CloudExports").getChildFile ("-rf.ovakpack").exists());

    // A sound that came from an incomplete pack.
    d = request ("Keys", script ("ok.mjs", "console.log('RESULT ok')"));
    d.preset = preset ("Partial", "ovakpackIncomplete='1'");
    EXPECT_EQ (CP::run (d).message, "Some samples were missing - the pack would be incomplete.");
}

TEST_F (PublishRunTest, AHangingScriptIsKilledWithItsGroupAtTheLimit)
{
    const auto pids = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pids.txt");
    // The script starts a child that outlives it and notes both process ids. Killing node alone
    // would leave the `sleep` running for five minutes. Its output is ignored, so it does not hold
    // the script's pipe open.
    auto d = request ("Keys", script ("hang.mjs",
        "import { spawn } from 'node:child_process'; import fs from 'node:fs';\n"
        "const c = spawn('sleep', ['300'], { stdio: 'ignore' });\n"
        "fs.writeFileSync('" + pids.getFullPathName() + "', process.pid + ' ' + c.pid);\n"
        "console.log('working'); setInterval(() => {}, 1000);\n"));
    d.settings.limitMs = 2000;
    d.password = "pw";
    const auto start = juce::Time::getMillisecondCounter();
    const auto b = CP::run (d);
    // The limit is 2 s; the rest is room for a slow machine.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 10000u);
    EXPECT_EQ (b.message, "Publishing failed: the upload script did not finish");
    EXPECT_FALSE (b.passwordFile.exists());
    const auto ids = juce::StringArray::fromTokens (pids.loadFileAsString(), " ", "");
    // Without two ids the loop below would have nothing to check and would pass.
    ASSERT_EQ (ids.size(), 2);
    for (const auto& id : ids)
    {
        // A killed process may take a moment to disappear, so it is given up to 100 * 20 ms = 2 s.
        for (int i = 0; i < 100 && alive (id.getIntValue()); ++i)
            juce::Thread::sleep (20);
        EXPECT_FALSE (alive (id.getIntValue())) << "process " << id << " still runs";
    }
}

TEST_F (PublishRunTest, TenMegabytesOfOutputStopAtTheCap)
{
    // `RESULT ok` comes after the ten megabytes. Reading stops at 1024 * 1024 characters, so that
    // line is never seen and the run cannot pass for a success.
    auto d = request ("Keys", script ("loud.mjs", "process.stdout.write('x'.repeat(10 * 1024 * 1024)); console.log('\\nRESULT ok');"));
    const auto b = CP::run (d);
    EXPECT_EQ (b.output.length(), 1024 * 1024);
    EXPECT_EQ (b.end, CP::End::failure);
    EXPECT_EQ (b.message, "Publishing failed: the upload script wrote more than 1024 KB");
}

TEST_F (PublishRunTest, ThePasswordFileIsPrivateExactAndGoneAfterTheRun)
{
    const auto seen = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("seen.txt");
    // The script records what it sees while it runs, since the file is gone once `run` returns:
    // the mode of the file, the mode of its folder, and the exact text between brackets.
    auto d = request ("Keys", script ("look.mjs",
        "import fs from 'node:fs';\n"
        "const f = process.argv[process.argv.indexOf('--password-file') + 1];\n"
        "const s = fs.statSync(f), dir = fs.statSync(f.substring(0, f.lastIndexOf('/')));\n"
        "fs.writeFileSync('" + seen.getFullPathName() + "', (s.mode & 0o777).toString(8) + ' ' + (dir.mode & 0o777).toString(8) + ' [' + fs.readFileSync(f, 'utf8') + ']');\n"
        "console.log('RESULT ok');\n"));
    // The accented letter and the final space would show any re-encoding or trimming. A hex escape
    // takes all the hex digits that follow it; `s` is not one, so `\xa4` ends where it should.
    d.password = juce::String (juce::CharPointer_UTF8 ("p\xc3\xa4ss word "));
    const auto b = CP::run (d);
    EXPECT_EQ (b.end, CP::End::success);
    EXPECT_EQ (seen.loadFileAsString(), juce::String (juce::CharPointer_UTF8 ("600 700 [p\xc3\xa4ss word ]")));
    EXPECT_TRUE (b.passwordFile.isAChildOf (home().getChildFile (".cache/Tactivane/Publication")));
    EXPECT_FALSE (b.passwordFile.exists());
    // The outcome still names the deleted file, which lets the test tie it to the path the script
    // was given.
    EXPECT_EQ (b.arguments[b.arguments.size() - 1], b.passwordFile.getFullPathName());

    // Leftovers of a crashed run go when the first window of a run of the program opens.
    const auto left = PasswordFile::create ("old", PasswordFile::folder());
    ASSERT_TRUE (left.existsAsFile());
    PasswordFile::emptyOnce();
    EXPECT_FALSE (left.exists());
}

TEST_F (PublishRunTest, ARunWhoseWindowWentAwayStillDeletesThePasswordAndLogsNothing)
{
    // Slow enough for the run to be seen as still going just after `start`.
    auto d = request ("Keys", script ("slow.mjs", "setTimeout(() => console.log('RESULT ok'), 700);"));
    d.password = "pw";
    std::atomic<bool> ended { false };
    juce::File used;
    PublishRuns owner;
    // This thread only sleeps and pumps no messages, so the callback must come from another
    // thread. It sets `ended` last: once the loop sees the atomic flag, `used` is complete and can
    // be read.
    owner.start (d, {}, [&] (CP::Outcome b) { used = b.passwordFile; ended = true; });   // the result is dropped
    EXPECT_TRUE (owner.running());
    for (int i = 0; i < 500 && ! ended; ++i)
        juce::Thread::sleep (20);
    ASSERT_TRUE (ended);
    EXPECT_FALSE (used.exists());
    // Finishing a run does not write the log by itself.
    EXPECT_FALSE (EtatsDev::carnet().exists());

    // At shutdown a run still going is killed and joined.
    auto hang = request ("Hang", script ("hang2.mjs", "setInterval(() => {}, 1000);"));
    owner.start (hang, {}, {});
    // Gives the script time to start, so that `shutdown` meets a live process. It never ends on
    // its own, so returning within 3 s means it was stopped.
    juce::Thread::sleep (300);
    const auto start = juce::Time::getMillisecondCounter();
    owner.shutdown();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 3000u);
    EXPECT_FALSE (owner.running());
}

//==============================================================================
// The shipped upload script against the local catalogue server's admin side.
namespace
{
// Adds a catalogue server with an admin password and the installed upload script. The base set-up
// has to run first, because it deletes the folder the script is installed into.
class PublishServerTest : public PublishRunTest
{
protected:
    void SetUp() override
    {
        PublishRunTest::SetUp();
        const auto pw = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("admin-password");
        // The file ends with a newline but the tests send the password without one, so the server
        // must not count the line end as part of it.
        pw.replaceWithText ("right horse\n");
        serveur = std::make_unique<testsupport::ServeurCatalogue> (juce::StringArray { "--admin-password-file", pw.getFullPathName() });
        // A fatal failure here also skips the test body, which would otherwise run against a
        // server that is not there.
        ASSERT_TRUE (serveur->pret());
        ASSERT_TRUE (ClientSite::setRoot (serveur->racine));
        const auto installer = juce::File (ONDAVELL_SITE_SCRIPT).getSiblingFile ("install-publisher.sh");
        ASSERT_EQ (testsupport::runProgram ({ "/bin/sh", installer.getFullPathName() }).exitCode, 0);
        ASSERT_TRUE (CP::Settings::defaults().script.existsAsFile());
    }

    /** The served catalogue's entry of this name (a null var when absent). */
    juce::var served (const juce::String& name)
    {
        // Fetched again at each call, so a test can compare the list before and after a
        // publication.
        const auto json = juce::JSON::parse (juce::URL (serveur->url ("/api/public/onda-presets")).readEntireTextStream());
        if (auto* list = json["presets"].getArray())
            for (const auto& item : *list)
                if (item["name"].toString() == name)
                    return item;
        return {};
    }

    /** A sound with a sidecar, a cover and one take with its preview. */
    juce::File sound (const juce::String& name)
    {
        // The preview is dated after its take (20 against 10), so it counts as up to date.
        const auto take = writeTake (Produits::sousDossier ("MIDI").getChildFile (name + "_take1.mid"));
        const auto p = preset (name, "demoMidiPath1='" + take.getFullPathName() + "' demoListen='1'");
        writeSidecar (p, "A test bell", "bell, test");
        const auto images = p.getParentDirectory().getChildFile ("Images");
        images.createDirectory();
        images.getChildFile (name + ".png").replaceWithText ("PNG");
        const auto w = PresetPreviewRenderer::previewWavFileFor (p, 0);
        writeWav (w);
        setModified (take, 10);
        setModified (w, 20);
        return p;
    }

    std::unique_ptr<testsupport::ServeurCatalogue> serveur;
};

/** The command-line publisher, with `stdinText` (when not empty) as its standard input. */
testsupport::ProgramRun sitePublish (const juce::StringArray& args, const juce::String& stdinText = {})
{
    // The shell receives the text as `$1`, drops it with `shift`, and pipes it with a newline into
    // what remains, the publisher and its arguments. Passing it as an argument keeps quotes and
    // spaces in it from being read as shell code.
    juce::StringArray all;
    if (stdinText.isNotEmpty())
        all = { "/bin/sh", "-c", "p=\"$1\"; shift; printf '%s\\n' \"$p\" | \"$@\"", "sh", stdinText };
    all.add (ONDAVELL_SITE_BINARY);
    all.addArray (args);
    return testsupport::runProgram (all, 120000);
}
} // namespace

TEST_F (PublishServerTest, APasswordIsAskedTypedKeptAndTheSoundIsServed)
{
    const auto p = sound ("Bell");

    // No password known: the script asks for one; the command line ends with --non-interactive.
    CP::Request d;
    d.preset = p;
    // Slots count from 0, so this is the take stored as `demoMidiPath1`.
    d.takes = { 0 };
    auto b = CP::run (d);
    EXPECT_EQ (b.end, CP::End::password) << b.output;
    EXPECT_EQ (b.message, CP::passwordRequestText);
    EXPECT_EQ (b.arguments, CP::commandLine (CP::node(), CP::Settings::defaults().script, "Bell", {}));
    EXPECT_EQ (b.arguments[b.arguments.size() - 1], "--non-interactive");

    // A wrong password typed into the command-line publisher.
    const auto wrong = sitePublish ({ "publish", p.getFullPathName(), "--password-stdin" }, "wrong horse");
    // A refused password leaves nothing behind: no password file and no log.
    EXPECT_EQ (wrong.exitCode, 1) << wrong.output;
    EXPECT_TRUE (wrong.output.contains (CP::wrongPasswordText)) << wrong.output;
    EXPECT_TRUE (PasswordFile::folder().findChildFiles (juce::File::findFiles, false).isEmpty());
    EXPECT_FALSE (EtatsDev::carnet().exists());

    // The right one, through a node that first notes what the password file is like.
    const auto seen = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("seen-password.txt");
    // Stands in for node: it walks through the arguments, and when the previous one was
    // `--password-file` it notes that file's mode and content. The final `exec` replaces the shell
    // with the real node, which gets the same arguments.
    const auto wrapper = script ("node-wrapper.sh",
        "#!/bin/sh\nprev=\nfor a in \"$@\"; do\n  if [ \"$prev\" = --password-file ]; then\n"
        "    { stat -c '%a' \"$a\"; cat \"$a\"; } > '" + seen.getFullPathName() + "'\n  fi\n  prev=$a\ndone\n"
        "exec /usr/bin/node \"$@\"\n");
    wrapper.setExecutePermission (true);
    d.settings.node = wrapper.getFullPathName();
    d.password = "right horse";
    b = CP::run (d);
    EXPECT_EQ (b.end, CP::End::success) << b.output;
    EXPECT_EQ (b.message, "Bell is online. It shows in the catalogue and in the explorer's Cloud tab.");
    // The text ends right after the password, so no newline was added to the file.
    EXPECT_EQ (seen.loadFileAsString(), "600\nright horse");
    EXPECT_FALSE (b.passwordFile.exists());
    EXPECT_TRUE (PasswordFile::folder().findChildFiles (juce::File::findFiles, false).isEmpty());
    const auto item = served ("Bell");
    ASSERT_TRUE (item.isObject());
    EXPECT_EQ (item["description"].toString(), "A test bell");
    EXPECT_EQ (item["tags"].toString(), "bell, test");
    EXPECT_TRUE (item["imageUrl"].toString().endsWith ("/images/Bell.png"));
    EXPECT_EQ (item["previews"].size(), 1);
    // Kept to be compared after the second publication, which has to store its pack under another
    // value.
    const auto packAt = item["packAt"].toString();
    EXPECT_EQ (packAt.length(), 32);

    // The script kept the password that worked (0600), so a republish needs no typing. Through the
    // command-line publisher: its checks, its status, the log, and an update with a new pack.
    const auto kept = home().getChildFile ("kestruma/.admin-password");
    EXPECT_EQ (kept.loadFileAsString(), "right horse");
    struct stat info {};
    ASSERT_EQ (::stat (kept.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);
    writeSidecar (p, "A brighter bell", "bell");
    // Changes the preset itself and not just its sidecar, so the second pack differs from the
    // first.
    p.replaceWithText (p.loadFileAsString().replace ("tempo='120'", "tempo='121'"));
    const auto run = sitePublish ({ "publish", p.getFullPathName(), "--limit", "60" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("[ok] Sound complete - 0 sample files found")) << run.output;
    EXPECT_TRUE (run.output.contains ("[ok] Cover: Bell.png")) << run.output;
    EXPECT_TRUE (run.output.contains ("Bell is online (updated). It shows in the catalogue and in the explorer's Cloud tab.")) << run.output;
    EXPECT_NE (served ("Bell")["packAt"].toString(), packAt);
    EXPECT_EQ (served ("Bell")["description"].toString(), "A brighter bell");
    const auto log = XmlLecture::parseFile (EtatsDev::carnet());
    ASSERT_NE (log, nullptr);
    EXPECT_EQ (log->getChildElement (0)->getStringAttribute ("nom"), "Bell");
    // The fingerprint is computed after the edit, so the log must describe the version sent last.
    EXPECT_EQ (log->getChildElement (0)->getStringAttribute ("empreinte"), EtatsDev::empreinte (p));
}

TEST_F (PublishServerTest, TheSoundGoesOutWithThePlayersRatingAndDesigner)
{
    // The player set their name in the settings; a sound the application delivered is credited to
    // "Tactivane" in its sidecar, one of their own to the name they typed.
    ASSERT_TRUE (PluginSettings::modifier ([] (juce::XmlElement& root) { root.setAttribute ("designer", "Ana Lune"); }));
    // The published author is the sidecar's designer, except when that is empty or the
    // application's own name: then the name from the settings is used. "Typed" shows that another
    // name is not overridden.
    struct Case { const char* name; const char* designer; int stars; const char* author; };
    for (const auto& c : { Case { "Delivered", "Tactivane", 4, "Ana Lune" }, Case { "Typed", "Bob Field", 2, "Bob Field" },
                           Case { "Unsigned", "", 0, "Ana Lune" } })
    {
        const auto p = sound (c.name);
        PluginPresetMeta meta;
        // Loaded before being changed, so that saving keeps the description and tags written by
        // `sound`.
        meta.load (p);
        meta.designer = c.designer;
        meta.stars = c.stars;
        ASSERT_TRUE (meta.save (p));
        CP::Request d;
        d.preset = p;
        d.takes = { 0 };
        d.password = "right horse";
        const auto b = CP::run (d);
        ASSERT_EQ (b.end, CP::End::success) << c.name << "\n" << b.output;
        const auto item = served (c.name);
        ASSERT_TRUE (item.isObject()) << c.name;
        EXPECT_EQ (item["author"].toString(), c.author) << c.name;
        EXPECT_EQ ((int) item["rating"], c.stars) << c.name;
    }
}

TEST_F (PublishServerTest, TheAdminSideRefusesWrongPasswordsAndIsOffWithoutItsFile)
{
    auto put = [] (const juce::String& url, const juce::String& password) {
        // Stays 0 when the server gives no answer at all, which matches none of the expected
        // codes.
        int status = 0;
        juce::URL (url).withPOSTData ("x").createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inPostData)
                                                                  .withHttpRequestCmd ("PUT")
                                                                  .withExtraHeaders ("X-Admin-Password: " + password)
                                                                  .withConnectionTimeoutMs (10000)
                                                                  .withStatusCode (&status));
        return juce::String (status);
    };
    // A wrong password gives 401. The right one gives 200, but still 400 for a file name that
    // begins with dots. A server started without a password file answers 403 even to the right
    // password.
    EXPECT_EQ (put (serveur->url ("/api/admin/files/packs/a.ovakpack"), "nope"), "401");
    EXPECT_EQ (put (serveur->url ("/api/admin/files/packs/a.ovakpack"), "right horse"), "200");
    EXPECT_EQ (put (serveur->url ("/api/admin/files/packs/..hidden"), "right horse"), "400");
    testsupport::ServeurCatalogue closed;
    ASSERT_TRUE (closed.pret());
    EXPECT_EQ (put (closed.url ("/api/admin/files/packs/a.ovakpack"), "right horse"), "403");
}

TEST_F (PublishServerTest, PublishingOverAnotherDevelopersSoundAsksFirst)
{
    // alice's "Shared" is online; bob publishes a sound of the same name.
    const auto alice = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("alice/Shared.ovakpack");
    alice.getParentDirectory().createDirectory();
    // The server only stores and lists this file, so it need not be a real pack.
    alice.replaceWithText ("alice's pack");
    ASSERT_TRUE (serveur->ajouter (alice, "Shared", { "--author", "alice" }));
    const auto p = sound ("Shared");
    PluginPresetMeta meta;
    meta.load (p);
    // The designer becomes the author of what is sent, which is what makes this sound collide with
    // alice's.
    meta.designer = "bob";
    ASSERT_TRUE (meta.save (p));

    CP::Request d;
    d.preset = p;
    d.takes = { 0 };
    d.password = "right horse";
    auto b = CP::run (d);
    EXPECT_EQ (b.end, CP::End::otherAuthor) << b.output;
    EXPECT_EQ (b.author, "alice");
    EXPECT_EQ (b.message, "Shared is already published by alice. Replace their sound with yours?");
    // Asking happens before anything is replaced: both the author and the checksum are still those
    // of alice's file.
    EXPECT_EQ (served ("Shared")["author"].toString(), "alice");
    EXPECT_EQ (served ("Shared")["sha256"].toString(), ClientSite::sha256 (alice));

    // The command-line publisher says so and fails; with --replace it replaces.
    auto run = sitePublish ({ "publish", p.getFullPathName() });
    // No password is passed, yet the run gets as far as the question about the author: the script
    // kept the one from the first run. The replacement below relies on it too, after clearing
    // `d.password`.
    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_TRUE (run.output.contains ("Shared is already published by alice. Nothing was published; add --replace to replace it."))
        << run.output;
    EXPECT_EQ (served ("Shared")["author"].toString(), "alice");

    d.replace = true;
    d.password = {};
    b = CP::run (d);
    EXPECT_EQ (b.end, CP::End::success) << b.output;
    // Replacing someone else's sound is reported as an update, not as a new entry.
    EXPECT_TRUE (b.updated);
    EXPECT_EQ (served ("Shared")["author"].toString(), "bob");
    // The catalogue lists the checksum of what bob sent, which the site checked on arrival.
    EXPECT_EQ (served ("Shared")["sha256"].toString(), ClientSite::sha256 (Produits::sousDossier ("CloudExports").getChildFile ("Shared.ovakpack")));
}

TEST_F (PublishServerTest, ARedirectingSiteIsToldApartFromAFailedFetch)
{
    // The fault is set on the pack's upload address alone, so the run gets that far before it is
    // redirected.
    serveur->fautes ("{\"/api/admin/files/packs/Bell.ovakpack\": {\"redirect\": \"https://elsewhere.example/x\", \"status\": 301}}");
    CP::Request d;
    d.preset = sound ("Bell");
    d.takes = { 0 };
    d.password = "right horse";
    const auto b = CP::run (d);
    EXPECT_EQ (b.end, CP::End::failure) << b.output;
    // The message names the request, the status and the target, so that the site root can be
    // corrected from it.
    EXPECT_EQ (b.message, "Publishing failed: the site redirected PUT /api/admin/files/packs/Bell.ovakpack (HTTP 301) to "
                          "https://elsewhere.example/x; set the site root to the address that answers");
    // The pack never arrived, so the sound must not be listed either.
    EXPECT_FALSE (served ("Bell").isObject());
}
