// The browser's preview service: peaks, picture crops, and take previews fetched from the local
// catalogue server into the private cache, by a worker that sleeps while nothing is asked.
#include "online/ApercusSons.h"
#include "OnlineTest.h"
#include <sys/stat.h>

namespace
{
using Apercu = ApercusSons::Apercu;

/** Pumps the message loop until the condition holds (at most ms). */
bool pomper (const std::function<bool()>& condition, int ms = 20000)
{
    // Preview deliveries arrive through the message loop, so a plain sleep would never see them;
    // the wait has to run messages between checks of the condition.
    return testsupport::waitUntil (condition, ms, testsupport::WhileWaiting::runMessages);
}

// The cache folder is deleted on both sides of a test. What an interrupted run left behind would
// otherwise answer a request that is meant to reach the server.
class PreviewService : public onlinetest::OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        dossier = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("preview-cache");
        dossier.deleteRecursively();
    }
    void TearDown() override
    {
        dossier.deleteRecursively();
        OnlineTest::TearDown();
    }

    // Writes a real tone into the folder the local server serves and returns its address. The
    // default of 4410 frames gives 0.1 s, the duration the download test expects.
    juce::String servi (const juce::String& nom, int frames = 4410)
    {
        serveur->dossier.getChildFile ("previews").createDirectory();
        testsupport::writeSineWav (serveur->dossier.getChildFile ("previews/" + nom), 440.0, frames);
        return serveur->url ("/previews/" + nom);
    }

    /** Asks one take of the sound `nom` and waits for its delivery. */
    Apercu obtenir (ApercusSons& s, const juce::String& nom, const juce::String& url)
    {
        // The decoded samples are not copied out of the delivery, so `audio` in the returned value
        // stays empty and says nothing about what was delivered.
        Apercu recu;
        bool arrive = false;
        // Set before the request, so that the delivery cannot be missed. The lambda holds
        // references to locals of this function, which is why it is removed again before
        // returning.
        s.surApercu = [&] (const Apercu& a)
        {
            recu.cle = a.cle;
            recu.ok = a.ok;
            recu.pics = a.pics;
            recu.duree = a.duree;
            arrive = true;
        };
        // The `true` asks for a delivery even when the key was already fetched, so calling this
        // helper again for the same sound still ends. With `false`, a known failed key stays
        // silent.
        s.demander (nom, { 1, {}, url }, true);
        // A timeout marks the test as failed but does not stop it: the caller then receives a
        // result with its default values.
        EXPECT_TRUE (pomper ([&] { return arrive; }));
        s.surApercu = nullptr;
        return recu;
    }

    juce::File dossier;
};
} // namespace

TEST (PreviewPeaks, BinsSilenceShortFilesAndTheCap)
{
    // 960 frames over 96 bins is 10 frames a bin. The left channel is silent, so the peaks must
    // come from the louder channel; they are then scaled by the overall peak: 0.5 / 0.5 = 1 in the
    // first half and 0.25 / 0.5 = 0.5 in the second.
    juce::AudioBuffer<float> stereo (2, 960);
    stereo.clear();
    for (int i = 0; i < 960; ++i)
        stereo.setSample (1, i, i < 480 ? 0.5f : 0.25f);
    const auto p = ApercusSons::pics (stereo, 960);
    ASSERT_EQ (p.size(), 96u);
    EXPECT_FLOAT_EQ (p[0], 1.0f);
    EXPECT_FLOAT_EQ (p[95], 0.5f);

    // Scaling by a peak of zero would give NaN, which is not equal to 0 and would fail here.
    juce::AudioBuffer<float> silence (1, 500);
    silence.clear();
    for (auto v : ApercusSons::pics (silence, 500))
        EXPECT_EQ (v, 0.0f);

    // With 10 samples for 96 bins most bins cover less than one sample, yet none may be empty. The
    // last sample is 1.0, so the scaling leaves the values as they are.
    juce::AudioBuffer<float> court (1, 10);
    for (int i = 0; i < 10; ++i)
        court.setSample (0, i, (float) (i + 1) / 10.0f);
    const auto c = ApercusSons::pics (court, 10);
    ASSERT_EQ (c.size(), 96u);
    EXPECT_FLOAT_EQ (c[0], 0.1f);   // bin 0 reads sample 0 alone
    EXPECT_FLOAT_EQ (c[95], 1.0f);

    const auto home = testsupport::testHome();
    // 180 s are written but 120 s are reported: decoding stops at the cap. With `false` the peaks
    // are computed and the samples are not handed back.
    const auto long3min = testsupport::writeSineWav (home.getChildFile ("long.wav"), 220.0, 8000 * 180, 1, 8000.0);
    const auto a = ApercusSons::decoder (long3min, false);
    EXPECT_TRUE (a.ok);
    EXPECT_DOUBLE_EQ (a.duree, 120.0);
    EXPECT_EQ (a.pics.size(), 96u);
    EXPECT_EQ (a.audio.getNumSamples(), 0);
    EXPECT_FALSE (ApercusSons::decoder (home.getChildFile ("missing.wav"), false).ok);
}

TEST (PreviewPeaks, ThumbnailSquareAndStripCrop)
{
    // The square takes the shorter side and is centred on the longer one: (300 - 200) / 2 = 50
    // across, and (250 - 100) / 2 = 75 down.
    EXPECT_EQ (ApercusSons::carre (300, 200), juce::Rectangle<int> (50, 0, 200, 200));
    EXPECT_EQ (ApercusSons::carre (100, 250), juce::Rectangle<int> (0, 75, 100, 100));

    // The crop has the full width of 1000 and the strip's proportions, so its height is 1000 * 256
    // / 700 = 365.7. The asked position would leave the picture: x is held at 0 and y at 500 -
    // 365.7 = 134.3.
    const auto r = ApercusSons::recadrage (1000, 500, { -0.2f, 0.5f }, 1.0f, 700, 256);
    EXPECT_FLOAT_EQ (r.getX(), 0.0f);
    EXPECT_NEAR (r.getHeight(), 365.7f, 0.05f);
    EXPECT_NEAR (r.getY(), 134.3f, 0.05f);
    EXPECT_EQ (r.toNearestInt(), juce::Rectangle<int> (0, 134, 1000, 366));
    // The width factor has limits: 0 still gives a twentieth of the picture, 50 of 1000, and 2
    // gives no more than the whole width.
    EXPECT_FLOAT_EQ (ApercusSons::recadrage (1000, 500, {}, 0.0f, 100, 10).getWidth(), 50.0f);
    EXPECT_FLOAT_EQ (ApercusSons::recadrage (1000, 500, {}, 2.0f, 100, 10).getWidth(), 1000.0f);
    // These proportions would need a height of 10000, so the height is held at the picture's 500.
    EXPECT_FLOAT_EQ (ApercusSons::recadrage (1000, 500, {}, 1.0f, 100, 1000).getHeight(), 500.0f);
    EXPECT_EQ (ApercusSons::cle ("Glass Choir", 2), "Glass Choir#2");
    // The `#` of the key becomes `_` in the file name.
    EXPECT_EQ (ApercusSons::fichierCache (juce::File ("/c"), "Glass Choir#2").getFileName(), "Glass Choir_2.wav");
}

TEST_F (PreviewService, DownloadsOnceThenServesTheCache)
{
    ApercusSons s (dossier);
    const auto url = servi ("glass.wav");
    const auto a = obtenir (s, "Glass", url);
    EXPECT_TRUE (a.ok);
    EXPECT_EQ (a.cle, "Glass#1");
    EXPECT_NEAR (a.duree, 0.1, 1e-6);
    ASSERT_TRUE (ApercusSons::fichierCache (dossier, "Glass#1").existsAsFile());
    ASSERT_NE (s.apercu ("Glass#1"), nullptr);
    // What the service keeps after the delivery has no decoded samples, even though the take was
    // asked for with `true`.
    EXPECT_EQ (s.apercu ("Glass#1")->audio.getNumSamples(), 0);

    serveur->dossier.getChildFile ("previews/glass.wav").deleteFile();   // only the cache has it now
    EXPECT_TRUE (obtenir (s, "Glass", url).ok);
    struct stat st {};
    ASSERT_EQ (::stat (dossier.getFullPathName().toRawUTF8(), &st), 0);
    EXPECT_EQ (st.st_mode & 0777, 0700u);
}

TEST_F (PreviewService, BadBodiesAreNeverCached)
{
    ApercusSons s (dossier);
    const struct
    {
        const char* nom;
        const char* faute;
    } cas[] = { { "absent", R"({"status": 404, "body": "not here"})" },
                { "cut", R"({"cut": 100})" },
                { "html", R"({"status": 200, "type": "text/html", "body": "<html>sorry</html>"})" },
                { "huge", R"({"length": 70000000})" } };
    for (const auto& c : cas)
    {
        // A valid file is served first, so that the fault alone can make the request fail.
        const auto url = servi (juce::String (c.nom) + ".wav");
        fauteSur ("/previews/" + juce::String (c.nom) + ".wav", c.faute);
        const auto a = obtenir (s, c.nom, url);
        EXPECT_FALSE (a.ok) << c.nom;
        EXPECT_TRUE (a.pics.empty()) << c.nom;
        EXPECT_TRUE (s.aEchoue (a.cle)) << c.nom;
    }
    // The search is recursive and also sees names that begin with a dot, so a partial download
    // left behind would count as well.
    EXPECT_TRUE (dossier.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no).isEmpty());

    // A failed key is not asked again for its waveform until the failures are forgotten.
    int livraisons = 0;
    s.surApercu = [&] (const Apercu&) { ++livraisons; };
    s.demander ("absent", { 1, {}, serveur->url ("/previews/absent.wav") }, false);
    // The request was dropped, not queued. That is why a single delivery is expected after the
    // failures are forgotten, whether or not that one succeeds.
    EXPECT_FALSE (s.enAttente ("absent#1"));
    s.oublierEchecs();
    s.demander ("absent", { 1, {}, serveur->url ("/previews/absent.wav") }, false);
    EXPECT_TRUE (pomper ([&] { return livraisons == 1; }));
}

TEST_F (PreviewService, OffOriginAndEmptyTakesFailAndAPlantedLinkIsLeftAlone)
{
    ApercusSons s (dossier);
    const auto victime = testsupport::testHome().getChildFile ("victim.txt");
    victime.replaceWithText ("keep me");
    dossier.createDirectory();
    // The link sits at the temporary name used while downloading `Near#1`. Writing through it
    // would replace the victim's text, so the download has to succeed without following it.
    ASSERT_TRUE (victime.createSymbolicLink (dossier.getChildFile (".Near_1.part"), true));
    EXPECT_TRUE (obtenir (s, "Near", servi ("near.wav")).ok);
    EXPECT_EQ (victime.loadFileAsString(), "keep me");
    EXPECT_FALSE (obtenir (s, "Far", "http://127.0.0.2:9/previews/x.wav").ok);
    // A take with neither file nor address must still be delivered, as a failure; silence would
    // leave the caller waiting.
    EXPECT_FALSE (obtenir (s, "Nothing", {}).ok);
    EXPECT_FALSE (ApercusSons::fichierCache (dossier, "Far#1").exists());

    const auto url = servi ("both.wav");
    // The two sources differ in length, 441 frames (0.01 s) on disk against 4410 (0.1 s) on the
    // server, so the duration tells which was used. The local file wins and nothing is cached for
    // it.
    const auto local = testsupport::writeSineWav (testsupport::testHome().getChildFile ("local.wav"), 220.0, 441);
    Apercu recu;
    s.surApercu = [&] (const Apercu& a) { recu.ok = a.ok, recu.duree = a.duree; };
    s.demander ("Both", { 3, local.getFullPathName(), url }, false);
    EXPECT_TRUE (pomper ([&] { return recu.ok; }));
    EXPECT_NEAR (recu.duree, 0.01, 1e-6);
    EXPECT_FALSE (ApercusSons::fichierCache (dossier, "Both#3").exists());
}

TEST_F (PreviewService, QueuesOncePerKeyAndIgnoresDeliveriesAfterDestruction)
{
    auto s = std::make_unique<ApercusSons> (dossier);
    int livraisons = 0;
    s->surApercu = [&] (const Apercu&) { ++livraisons; };
    const auto url = servi ("twice.wav");
    s->demander ("T", { 1, {}, url }, false);
    s->demander ("T", { 1, {}, url }, false);
    EXPECT_TRUE (pomper ([&] { return livraisons == 1 && ! s->enAttente ("T#1"); }));
    // Leaves time for a wrong second delivery to be posted and run before the count is read.
    juce::Thread::sleep (200);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (livraisons, 1);
    // With `true` requests are not merged: both are delivered, which takes the count from 1 to 3.
    s->demander ("T", { 1, {}, url }, true);
    s->demander ("T", { 1, {}, url }, true);
    EXPECT_TRUE (pomper ([&] { return livraisons == 3; }));

    s->demander ("T", { 2, {}, servi ("late.wav", 44100) }, true);
    s.reset();   // the job may still run; its delivery must do nothing
    // The sleep lets the worker finish and post; the loop afterwards runs whatever was posted for
    // the destroyed service.
    juce::Thread::sleep (300);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_EQ (livraisons, 3);
}

/** The voluntary context switches of this process's thread named `name` (-1 when none): each one
    is a sleep that ended in a wake-up. */
static long long wakeUps (const juce::String& name)
{
    // Linux cuts thread names to 15 characters in `comm`, so a longer name would never match. The
    // test on the start of the line also keeps out `nonvoluntary_ctxt_switches`.
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        if (task.getChildFile ("comm").loadFileAsString().trim() == name)
            for (const auto& line : juce::StringArray::fromLines (task.getChildFile ("status").loadFileAsString()))
                if (line.startsWith ("voluntary_ctxt_switches:"))
                    return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    return -1;
}

TEST_F (PreviewService, TheWorkerSleepsBetweenRequestsAndWakesForTheNext)
{
    ApercusSons s (dossier);
    EXPECT_TRUE (obtenir (s, "Calm", servi ("calm.wav")).ok);
    const auto before = wakeUps ("ApercusSons");
    ASSERT_GE (before, 0) << "the worker thread is named after the service";
    // Longer than one second, so a worker that polled every second or faster would be counted at
    // least once.
    juce::Thread::sleep (1200);
    EXPECT_EQ (wakeUps ("ApercusSons"), before) << "an idle worker woke to look for work";
    const auto a = obtenir (s, "Next", servi ("next.wav"));
    EXPECT_TRUE (a.ok);
    EXPECT_EQ (a.cle, "Next#1");
}

TEST_F (PreviewService, TheUserCacheIsPrivateAndTrimmedOldestFirst)
{
    const auto d = ApercusSons::dossierUtilisateur();
    EXPECT_TRUE (d.getFullPathName().endsWith (".cache/Tactivane/Previews"));
    d.createDirectory();
    const auto now = juce::Time::getCurrentTime();
    // The files are 4, 3, 2 and 1 hours old and total 4000 bytes. Under a limit of 2500, removing
    // f0 leaves 3000 and removing f1 leaves 2000, so trimming stops with the two newest.
    for (int i = 0; i < 4; ++i)
    {
        auto f = d.getChildFile ("f" + juce::String (i) + ".wav");
        f.replaceWithData (juce::MemoryBlock (1000).getData(), 1000);
        f.setLastModificationTime (now - juce::RelativeTime::hours (4 - i));
    }
    ApercusSons::tailler (d, 2500);
    EXPECT_FALSE (d.getChildFile ("f0.wav").exists());
    EXPECT_FALSE (d.getChildFile ("f1.wav").exists());
    EXPECT_TRUE (d.getChildFile ("f2.wav").exists());
    EXPECT_TRUE (d.getChildFile ("f3.wav").exists());

    {
        // The folder already exists with ordinary permissions, so the 0700 checked below has to be
        // set by the service itself.
        ApercusSons s;
        juce::Thread::sleep (200);
    }
    struct stat st {};
    ASSERT_EQ (::stat (d.getFullPathName().toRawUTF8(), &st), 0);
    EXPECT_EQ (st.st_mode & 0777, 0700u);
    d.deleteRecursively();
}
