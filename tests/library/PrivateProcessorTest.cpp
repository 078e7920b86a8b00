/*
 * Checks that a processor built in private-render mode neither polls for DNA changes nor leaves
 * folders or settings behind, and that it can run beside live processors without altering what
 * they play or store. The first test starts from deleted product folders and inspects them after
 * one private run. The second compares two live renders sample by sample, one of them made while
 * private processors render on other threads.
 */
#include "instrument/DriverSide.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/dna/DNAEngine.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "engines/fm/FmParams.h"
#include "LibraryTestUtil.h"
#include "ChordRender.h"
#include <thread>

using librarytest::playChord;
using librarytest::settingsSnapshot;

TEST (PrivateProcessor, StartsNothingWritesNothingAndPlays)
{
    Produits::documents().deleteRecursively();
    Produits::donnees().deleteRecursively();

    // Built, played and destroyed on a worker thread, as an offline rendering does.
    juce::AudioBuffer<float> out;
    // Starts as true so that the check below fails unless the worker really read the watcher.
    bool watched = true;
    int dnaLoads = 0;
    std::thread worker ([&]
    {
        OwnedProcessor p { ProcessorMode::privateRender };
        EXPECT_TRUE (DriverSide (*p).privateMode);
        auto& dna = SoundEngines (*p).dnaEngine;
        watched = dna.watcher.isPolling();
        dnaLoads = dna.watcher.loadCount;
        out = playChord (*p);
    });
    // The worker writes these locals by reference without a lock, so they are read only after the
    // join.
    worker.join();
    EXPECT_FALSE (watched);
    EXPECT_LE (dnaLoads, 1);
    EXPECT_TRUE (testsupport::allFinite (out));
    EXPECT_GT (testsupport::peakAbs (out), 0.001f);

    // No built-in tables or DNA instrument installed, no settings written.
    EXPECT_FALSE (Produits::sousDossier ("Tables").exists());
    EXPECT_FALSE (Produits::sousDossier ("DNA").exists());
    EXPECT_FALSE (PluginSettings::getSettingsFile().exists());
}

TEST (PrivateProcessor, BesideALiveOneLeavesItsSettingsAndItsSoundAlone)
{
    OwnedProcessor live, twin;
    EXPECT_FALSE (DriverSide (*live).privateMode);
    EXPECT_TRUE (SoundEngines (*live).dnaEngine.watcher.isPolling());
    ASSERT_TRUE (PluginSettings::setValeur ("style", "Army"));
    const auto before = settingsSnapshot();
    // The reference render is finished before any private processor exists.
    const auto alone = playChord (*twin, true);

    // A live processor built alike plays the same while two private ones render on their own threads.
    std::vector<std::thread> renders;
    std::atomic<int> played { 0 };
    for (int r = 0; r < 2; ++r)
        renders.emplace_back ([&played]
        {
            OwnedProcessor p { ProcessorMode::privateRender };
            if (testsupport::peakAbs (playChord (*p)) > 0.001f)
                ++played;
        });
    const auto beside = playChord (*live, true);
    for (auto& t : renders)
        t.join();

    // Only a render whose peak passes 0.001 is counted, so 2 means that both private processors
    // sounded.
    EXPECT_EQ (played.load(), 2);
    EXPECT_EQ (settingsSnapshot(), before);
    // The loop below indexes both buffers by the length of the first, so unequal lengths must end
    // the test here.
    ASSERT_EQ (alone.getNumSamples(), beside.getNumSamples());
    EXPECT_GT (testsupport::peakAbs (alone), 0.001f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < alone.getNumSamples(); ++i)
            ASSERT_EQ (alone.getSample (c, i), beside.getSample (c, i)) << c << " " << i;
}
