// The loop finder in the editor's real window on a real engine: opened by FIND on the shown zone's
// sample, its steppers, snaps, views and sample edits written to the engine, AUTO FIND on its
// worker (found, stopped, unable to start, or on a recording that fades out), the markers dragged and the wheel turned through
// the peer, the audition, the seam plots, and a layer switch re-pointing it.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "OnSamplerPage.h"
#include "PeerDrag.h"
#include "core/system/SystemeFichiers.h"
#include "engines/sampler/ExternalSampleEditor.h"
#include "engines/sampler/LoopSearch.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/SliderBinding.h"
#include "ui/sampler/SamplerEditor.h"
#include "ui/inspect/ComponentTree.h"
#include <gtest/gtest.h>
#include <optional>
#include <system_error>
#include "ui/sampler/SamplerPage.h"

namespace
{
// Drives one shared window, held in `finder`, through clicks, key fields and peer events, and
// compares what the window holds with what the layer's engine holds. The fixture's path is import,
// zone, page refresh, zone selection, then FIND; a test opens a sample this way before it touches
// the finder. From there an edit travels from a control or a committed field into the layer's
// sample record, which `sample()` reads back. Searches, held buttons and file watching finish
// later, so those tests run the message loop until a condition holds.
struct LoopFinder : samplertest::OnSamplerPage
{
    void SetUp() override
    {
        OnSamplerPage::SetUp();
        // The base set-up can leave `page` null; `finder` then stays null too instead of pointing
        // into a page that does not exist.
        if (page != nullptr)
            finder = &page->loopFinder;
    }

    /** Imports a sine of `frames` frames (period 64 frames at 44.1 kHz) into layer `i` with a
        zone over every key, shows that zone and opens the loop finder on it. */
    int openOnSine (int frames, int i = 0, const juce::String& name = "sine.wav")
    {
        // 44100 / 64 = 689.0625 Hz, so a period is a whole number of frames. Tests can then judge
        // a snapped or found loop with `% 64`.
        const auto file = testsupport::writeSineWav (testsupport::testHome().getChildFile (name), 44100.0 / 64.0, frames);
        const int index = openOnFile (file, 60, i);
        guitest::runFor (20);
        return index;
    }

    /** Imports `file` into layer `i` with a zone over every key (its root given, else the
        sample's), shows that zone and opens the loop finder on it. */
    int openOnFile (const juce::File& file, std::optional<int> root = {}, int i = 0)
    {
        // This function returns a value, so it cannot use ASSERT, which returns nothing. A failed
        // import is therefore reported but still carries on and returns the negative index; a
        // caller that needs to stop checks the index itself.
        const int index = layer (i).importSampleFile (file);
        EXPECT_GE (index, 0);
        SF2Zone zone;
        zone.sampleIndex = index;
        if (root)
            zone.rootKey = *root;
        layer (i).addZone (zone);
        page->refreshFromEngine();
        // The zone just added is the last one in the layer, hence size - 1. The page is refreshed
        // first so that the selection refers to a list that already has it.
        page->selectZone ((int) layer (i).layerZones.size() - 1);
        // Tests that need two samples call this again with the window already open, so FIND is
        // clicked just for the first one.
        if (! page->isLoopFinderOpen())
            guitest::click (page->findButton);
        return index;
    }

    // Reads the engine's record at the moment of the call, not the finder's copy. The index is not
    // checked here, so it must come from a successful import.
    const LoadedSample& sample (int index, int i = 0) { return layer (i).layerSamples[(size_t) index]; }

    // Sets both ends before the single commit, so the engine never receives a new start paired
    // with the old end. Assigning the fields alone would change the window and leave the engine as
    // it was.
    void setLoop (int start, int end)
    {
        finder->loopStart = start;
        finder->loopEnd = end;
        finder->commitLoop();
    }

    // Borrowed: it points at a member of the page and lives no longer than the page does.
    LoopFinderView* finder = nullptr;
};
} // namespace

TEST_F (LoopFinder, FindOpensItOverThePageOnTheShownSampleAndTheHeaderClosesIt)
{
    const int s = openOnSine (20000);
    EXPECT_TRUE (finder->isShowing());
    EXPECT_EQ (finder->getBounds(), page->getLocalBounds());
    EXPECT_EQ (finder->sampleIndex, s);
    EXPECT_EQ (finder->loopEnd, sample (s).loopEnd);
    EXPECT_TRUE (page->findButton.getToggleState());

    guitest::click (*finder, { 40, 10 });   // the header band, away from the close button
    EXPECT_FALSE (page->isLoopFinderOpen());
    EXPECT_FALSE (finder->isVisible());
    EXPECT_FALSE (page->findButton.getToggleState());
}

TEST_F (LoopFinder, SteppersSnapsAndLoopWriteTheEngine)
{
    const int s = openOnSine (20000);
    setLoop (300, 2000);
    // 300 - 1000 would be -700; the step stops at frame 0 instead.
    guitest::click (finder->startSteppers[0]);   // -1k
    EXPECT_EQ (finder->loopStart, 0);
    guitest::click (finder->startSteppers[7]);   // +1k
    // Continues from the clamped 0: 0 + 1000 + 1 = 1001. Had the clamp kept the missing 700 frames
    // as a debt, the sum would come out lower.
    guitest::click (finder->startSteppers[4]);   // +1
    EXPECT_EQ (finder->loopStart, 1001);
    guitest::click (finder->endSteppers[2]);     // -10
    EXPECT_EQ (finder->loopEnd, 1990);
    // No commit is called after the clicks, so these two lines show that the steppers write to the
    // engine themselves.
    EXPECT_EQ (sample (s).loopStart, 1001);
    EXPECT_EQ (sample (s).loopEnd, 1990);

    // ZX: the loop start onto a rising crossing (every 64 frames), the end too.
    guitest::click (finder->startSnapButton);
    // 1001 lies between the crossings at 960 and 1024, and the end, 1990, between 1984 and 2048.
    // The modulo accepts either neighbour, so the test does not fix the direction of the snap.
    EXPECT_EQ (finder->loopStart % 64, 0);
    guitest::click (finder->endSnapButton);
    EXPECT_EQ (finder->loopEnd % 64, 0);
    // With both ends on multiples of 64 the loop length is a multiple too, so the wave has the
    // same phase on both sides of the join.
    EXPECT_GT (finder->quality, 0.99f) << "whole periods join";
    EXPECT_EQ (sample (s).loopStart, finder->loopStart);

    guitest::click (finder->loopButton);
    EXPECT_EQ (sample (s).hasLoop, finder->loopOn);
    // The flag the import left is not assumed: the engine is compared with the window after one
    // click, and a second click must flip it.
    const bool was = finder->loopOn;
    guitest::click (finder->loopButton);
    EXPECT_NE (finder->loopOn, was);
    EXPECT_EQ (sample (s).hasLoop, finder->loopOn);

    // The synchronous notification runs the knob's listeners before `setValue` returns, so the
    // engine can be checked on the next line without running the message loop.
    finder->crossfadeKnob.setValue (300.0, juce::sendNotificationSync);
    EXPECT_EQ (sample (s).xfadeLen, 300);
    // The crossfade knob is bound to its row: whole frames up to 8192, the unit in its text, 64 on
    // a double-click (the crossfade a sample read without one starts with).
    EXPECT_EQ (finder->crossfadeKnob.getTextFromValue (300.0), "300 smp");
    EXPECT_EQ (finder->crossfadeKnob.getMaximum(), 8192.0);
    EXPECT_EQ (finder->crossfadeKnob.getInterval(), 1.0);
    ASSERT_TRUE (finder->crossfadeKnob.isDoubleClickReturnEnabled());
    EXPECT_EQ (finder->crossfadeKnob.getDoubleClickReturnValue(), 64.0);
    ASSERT_NE (boundRow (finder->crossfadeKnob), nullptr);
    EXPECT_STREQ (boundRow (finder->crossfadeKnob)->desc.id, "xfadeLen");
    // Combo box ids start at 1 because JUCE keeps 0 for "nothing selected", while the engine's
    // curves start at 0: id 3 is stored as curve 2.
    finder->curveBox.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (sample (s).xfadeCurve, 2);
}

TEST_F (LoopFinder, AHeldStepperRepeatsOnlyAfterItsDelay)
{
    openOnSine (20000);
    setLoop (5000, 15000);
    auto& plusOne = finder->startSteppers[4];
    guitest::press (plusOne, plusOne.getLocalBounds().getCentre());
    // 200 ms is well inside the 350 ms delay, so the count must still be the one step made by the
    // press itself.
    guitest::runFor (200);
    EXPECT_EQ (finder->loopStart, 5001) << "one step at once, none before 350 ms";
    // 5004 means at least three repeats after the first step. The comparison is >= because more
    // repeats can arrive between two polls.
    EXPECT_TRUE (guitest::runUntil ([&] { return finder->loopStart >= 5004; }, 3000)) << "then it repeats";
    // The button is held down until here; the release ends the press before the fixture is torn
    // down.
    guitest::release (plusOne, plusOne.getLocalBounds().getCentre());
}

TEST_F (LoopFinder, LoopViewFitAndTrimLoopSetTheView)
{
    const int s = openOnSine (20000);
    setLoop (1000, 2000);
    guitest::click (finder->loopViewButton);
    // The view leaves 100 frames on either side of the loop: it starts at 1000 - 100 = 900 and is
    // 1000 + 2 * 100 = 1200 long.
    EXPECT_DOUBLE_EQ (finder->view.start, 900.0);
    EXPECT_DOUBLE_EQ (finder->view.length, 1200.0);
    EXPECT_GT (finder->view.verticalZoom, 1.0);
    guitest::click (finder->fitButton);
    // A length of 0 is the stored form of "whole sample", not an empty view. It needs no update
    // when the sample's length changes.
    EXPECT_EQ (finder->view.length, 0.0);

    // Zooms in again so that the trim has a view to reset. Left alone, the view from 900 to 2100
    // would run past the 1000 frames that remain.
    guitest::click (finder->loopViewButton);
    guitest::click (finder->trimLoopButton);
    EXPECT_EQ (sample (s).audio.getNumSamples(), 1000);
    EXPECT_EQ (finder->loopStart, 0);
    EXPECT_EQ (finder->sampleEnd, 1000);
    EXPECT_EQ (finder->view.length, 0.0) << "the whole, shorter sample";
    EXPECT_EQ (finder->view.verticalZoom, 1.0);
}

TEST_F (LoopFinder, ApplyToAllCountsTheLoopedSamplesAndSaysSo)
{
    guitest::FakeDialogs dialogs;
    const int a = openOnSine (20000, 0, "a.wav");
    const int b = openOnSine (20000, 0, "b.wav");
    // The last argument is the loop flag. Sample b differs from a just in that flag, so a change
    // to b would show that the flag was ignored.
    layer().setLoopEdit (a, 100, 5000, 64, true);
    layer().setLoopEdit (b, 100, 5000, 64, false);
    // Sample b was opened last and is the one shown. A notification here would write 0 into b
    // through the knob's own edit and spoil the "untouched" check, so the values are left to APPLY
    // TO ALL.
    finder->crossfadeKnob.setValue (0.0, juce::dontSendNotification);
    finder->curveBox.setSelectedId (2, juce::dontSendNotification);   // Linear
    guitest::click (finder->applyToAllButton);
    EXPECT_EQ (sample (a).xfadeLen, 0);
    EXPECT_EQ (sample (a).xfadeCurve, 1);
    EXPECT_EQ (sample (b).xfadeLen, 64) << "not looped: untouched";
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "X-FADE global applique");
    // The message carries the number of samples changed, 1, and the crossfade length applied, 0.
    EXPECT_EQ (dialogs.asked.back().text, "1 sample(s) avec boucle mis a jour (0 smp).");

    // With a's flag cleared too, the layer has no looped sample left, which leads to the other
    // message.
    layer().setLoopEdit (a, 100, 5000, 64, false);
    guitest::click (finder->applyToAllButton);
    EXPECT_EQ (dialogs.asked.back().text, "Aucun sample boucle trouve dans ce layer.");
}

TEST_F (LoopFinder, MarkersDragAndTheWheelZoomsThroughThePeer)
{
    const int s = openOnSine (20000);
    setLoop (5000, 15000);
    const auto r = finder->layout.waveRect;
    // Converts a frame to a whole pixel on the waveform's middle line. Call it again after a zoom,
    // since it goes through the finder's current view.
    const auto at = [&] (int frame) { return juce::Point<int> ((int) finder->frameToX (frame, r), r.getCentreY()); };

    samplertest::drag (*finder, at (5000), at (8000));
    // A pixel covers many frames when 20000 are shown, and `at` drops the fraction, so the landing
    // point is checked within 40 frames. The window and the engine must still agree exactly.
    EXPECT_NEAR (finder->loopStart, 8000, 40);
    EXPECT_EQ (sample (s).loopStart, finder->loopStart);
    samplertest::drag (*finder, at (15000), at (2000));
    EXPECT_EQ (finder->loopEnd, finder->loopStart + 1) << "an end dragged left of the start stays after it";

    setLoop (5000, 15000);
    guitest::click (finder->lockButton);
    // The grab at 10000 is midway between the markers, far from both. Moving by 2000 takes the
    // loop from 5000..15000 to about 7000..17000.
    samplertest::drag (*finder, at (10000), at (12000));
    EXPECT_EQ (finder->loopEnd - finder->loopStart, 10000) << "locked: the whole loop moves";
    EXPECT_NEAR (finder->loopStart, 7000, 40);
    EXPECT_EQ (sample (s).loopEnd, finder->loopEnd);

    auto* peer = finder->getPeer();
    ASSERT_NE (peer, nullptr);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    // The peer takes positions relative to the window's top-level component, so the centre of the
    // waveform is converted from the finder's coordinates first.
    const auto pos = finder->getTopLevelComponent()->getLocalPoint (finder, r.getCentre()).toFloat();
    // The number of turns is generous on purpose: the view must reach its limit and stay there,
    // whatever a single turn is worth.
    for (int i = 0; i < 60; ++i)
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, pos, juce::Time::currentTimeMillis(), wheel);
    guitest::runFor (20);
    EXPECT_DOUBLE_EQ (finder->view.length, 64.0) << "zoom in stops at 64 frames";
    wheel.deltaY = -1.0f;
    for (int i = 0; i < 60; ++i)
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, pos, juce::Time::currentTimeMillis(), wheel);
    guitest::runFor (20);
    EXPECT_EQ (finder->view.length, 0.0) << "zoom out back to the whole sample";
}

TEST_F (LoopFinder, PlayLoopAuditionsUntilTheWindowHides)
{
    const int s = openOnSine (20000);
    guitest::click (finder->playLoopButton);
    // The request holds the index of the sample to audition, and -1 when there is none.
    EXPECT_EQ (layer().auditionRequest.load(), s);
    guitest::click (finder->playLoopButton);
    EXPECT_EQ (layer().auditionRequest.load(), -1);
    // Starts the audition again so that closing the window, not the button, is what has to stop
    // it.
    guitest::click (finder->playLoopButton);
    page->setLoopFinderOpen (false);
    EXPECT_EQ (layer().auditionRequest.load(), -1) << "hidden: the audition stops";
    EXPECT_FALSE (finder->playLoopButton.getToggleState());
}

TEST_F (LoopFinder, TheSeamPlotsShowBothSidesOfTheJoin)
{
    openOnSine (20000);
    setLoop (5000, 15000);
    const auto image = guitest::paint (*finder);
    const auto r = finder->layout.seamRect;
    // Counts the pixels of `area` close to `colour`; the tolerance of 40 accepts shades that are
    // not an exact match.
    const auto count = [&] (juce::Rectangle<int> area, juce::Colour colour)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += guitest::near (image.getPixelAt (x, y), colour, 40) ? 1 : 0;
        return n;
    };
    // The plot is split down the middle, where the join is: the end of the loop to the left, its
    // start to the right. The strips cut from the top and bottom are not counted.
    const auto left = r.withWidth (r.getWidth() / 2).withTrimmedTop (18).withTrimmedBottom (16);
    const auto right = r.withTrimmedLeft (r.getWidth() / 2).withTrimmedTop (18).withTrimmedBottom (16);
    EXPECT_GT (count (left, juce::Colour (0xfff72585)), 100) << "the frames before the end";
    EXPECT_GT (count (right, juce::Colour (0xff4ade80)), 100) << "the frames after the start";
    // Without this check a plot that drew both curves across the full width would pass the two
    // above.
    EXPECT_LT (count (left, juce::Colour (0xff4ade80)), 10);
}

TEST_F (LoopFinder, AutoFindAppliesItsResultAndRestoresTheButton)
{
    const int s = openOnSine (44100);
    // The length, 39123, is 611 periods and 19 frames. The loop does not join as it stands, so the
    // modulo check below fails if the search changes nothing.
    setLoop (1000, 40123);
    guitest::click (finder->autoFindButton);
    // Waits for both signs, because the end of the search and the return of the button can come at
    // different moments.
    EXPECT_TRUE (guitest::runUntil ([&] { return ! finder->isSearching() && finder->autoFindButton.isEnabled(); }, 10000));
    EXPECT_EQ (finder->autoFindButton.getButtonText(), "AUTO FIND");
    EXPECT_EQ (sample (s).loopStart, finder->loopStart);
    EXPECT_EQ (sample (s).loopEnd, finder->loopEnd);
    EXPECT_EQ ((finder->loopEnd - finder->loopStart) % 64, 0) << "whole periods of the sine";
    EXPECT_GT (finder->quality, 0.95f);
}

TEST_F (LoopFinder, AutoFindOnARecordingThatFadesOutLoopsItsSustainAndShowsOneFigure)
{
    // A fresh import of an organ note that holds 11.5 s, then fades: its loop spans the whole
    // recording, the fade included. AUTO FIND loops the held part and the MATCH bar shows the
    // applied loop's figure.
    const auto organ = testsupport::systemFile ("/usr/share/lmms/samples/instruments/church_organ01.ogg");
    if (organ == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
    const int index = openOnFile (organ);
    ASSERT_GE (index, 0);
    const int n = sample (index).audio.getNumSamples();
    for (const int item : { 1, 4 })   // "Free", then "4 cyc"
    {
        // Each round starts again from the whole recording; otherwise the second would begin with
        // the good loop found by the first.
        setLoop (0, n);
        finder->cyclesBox.setSelectedId (item, juce::sendNotificationSync);
        guitest::click (finder->autoFindButton);
        ASSERT_TRUE (guitest::runUntil ([&] { return ! finder->isSearching() && finder->autoFindButton.isEnabled(); }, 20000))
            << "the search ends";
        // An empty note means that the found loop was applied rather than refused.
        EXPECT_TRUE (finder->autoFind.refusedNote.isEmpty()) << item << ": " << finder->autoFind.refusedNote;
        EXPECT_LT (finder->loopEnd, n - 12000) << item << ": the loop ends before the fade";
        EXPECT_EQ (sample (index).loopEnd, finder->loopEnd) << item;
        EXPECT_GE (finder->quality, LoopSearch::minQuality) << item;
        // Computes the figure afresh from the engine's first channel and the applied loop, so a
        // bar still showing an earlier loop's figure would fail.
        EXPECT_FLOAT_EQ (finder->quality, LoopSearch::loopQuality (sample (index).audio.getReadPointer (0), n, finder->loopStart,
                                                                    finder->loopEnd)) << item << ": the bar's figure is the applied loop's";
    }
}

TEST_F (LoopFinder, AStoppedSearchChangesNoLoopAndRestoresTheButton)
{
    // A minute of sine: the search is stopped by showing the sample again.
    const int s = openOnSine (60 * 44100);
    // The minute is 2,646,000 frames long, enough for the search to be still running at the checks
    // that follow the click.
    setLoop (1000, 2000000);
    guitest::click (finder->autoFindButton);
    EXPECT_TRUE (finder->isSearching());
    EXPECT_FALSE (finder->autoFindButton.isEnabled());
    finder->loadZone (s);
    // Checked straight after `loadZone`, with no message loop in between: the call itself must end
    // the search. The button comes back later, hence the wait below.
    EXPECT_FALSE (finder->isSearching()) << "joined";
    EXPECT_TRUE (guitest::waitFor ("the auto-find button enabled again", [&] { return finder->autoFindButton.isEnabled(); }));
    EXPECT_EQ (finder->autoFindButton.getButtonText(), "AUTO FIND");
    EXPECT_EQ (sample (s).loopStart, 1000);
    EXPECT_EQ (sample (s).loopEnd, 2000000);
    EXPECT_EQ (finder->loopEnd, 2000000);
}

TEST_F (LoopFinder, ALoopThatWouldClickIsNotAppliedAndTheWindowSaysSo)
{
    // Noise has no loop that joins: the search's best loop is refused and the previous one stays.
    const auto file = testsupport::testHome().getChildFile ("noise.wav");
    {
        juce::AudioBuffer<float> noise (1, 30000);
        // The fixed seed gives the same noise in every run, so the outcome of the search does not
        // vary.
        juce::Random random (5);
        for (int i = 0; i < noise.getNumSamples(); ++i) noise.setSample (0, i, random.nextFloat() - 0.5f);
        // The writer takes over the stream and is destroyed at the end of this block. That
        // completes and closes the file before it is imported below.
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            new juce::FileOutputStream (file), 44100.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (noise, 0, noise.getNumSamples());
    }
    const int index = openOnFile (file);
    ASSERT_GE (index, 0);
    setLoop (2000, 25000);
    // The loop is not set again between rounds, unlike in the organ test: a refused search must
    // leave 2000..25000 in place for the next one.
    for (const int item : { 1, 4 })   // "Free", then "4 cyc"
    {
        finder->cyclesBox.setSelectedId (item, juce::sendNotificationSync);
        guitest::click (finder->autoFindButton);
        ASSERT_TRUE (guitest::runUntil ([&] { return ! finder->isSearching() && finder->autoFindButton.isEnabled(); }, 10000))
            << "the search ends";
        // One figure: the bar's, the kept loop's match; the note names only the match it needs.
        EXPECT_EQ (finder->autoFind.refusedNote, "No seamless loop found (none reaches 60 %): the loop is kept");
        EXPECT_TRUE (finder->autoFind.refusedNote.endsWith ("the loop is kept")) << finder->autoFind.refusedNote;
        EXPECT_EQ (finder->loopStart, 2000);
        EXPECT_EQ (finder->loopEnd, 25000);
        EXPECT_EQ (sample (index).loopStart, 2000);
        EXPECT_EQ (sample (index).loopEnd, 25000);
    }
    // Showing another sample clears the note.
    finder->loadZone (openOnSine (44100));
    EXPECT_TRUE (finder->autoFind.refusedNote.isEmpty()) << "another sample shown";
}

TEST_F (LoopFinder, AWorkerThatCannotStartLeavesTheWindowIdle)
{
    openOnSine (20000);
    // Throws what the `std::thread` constructor throws when the system has no thread to give. The
    // return type is spelled out because a lambda without a return statement would be deduced as
    // void.
    finder->autoFind.search.makeThread = [] (std::function<void()>) -> std::unique_ptr<std::thread>
    { throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again)); };
    guitest::click (finder->autoFindButton);
    EXPECT_FALSE (finder->isSearching());
    EXPECT_TRUE (finder->autoFindButton.isEnabled());
    EXPECT_EQ (finder->autoFindButton.getButtonText(), "AUTO FIND");
}

TEST_F (LoopFinder, ALayerSwitchPointsItAtTheOtherLayer)
{
    openOnSine (20000);
    h->editor->getSamplerPage().layerBar.switchEditLayer (1);
    guitest::runFor (20);
    // Compares addresses: the finder must refer to the other layer's engine itself, not to one
    // with equal contents.
    EXPECT_EQ (&finder->getEngine(), &layer (1));
    h->editor->getSamplerPage().layerBar.switchEditLayer (0);
    EXPECT_EQ (&finder->getEngine(), &layer (0));
}

TEST_F (LoopFinder, OpenExternalExportsAndTheWatchReloadsIntoTheLayerItCameFrom)
{
    guitest::FakeDialogs dialogs;
    std::vector<juce::StringArray> launched;
    SystemeFichiers::installerLanceur ([&] (const juce::StringArray& a) { launched.push_back (a); return true; });

    // Sample 0 of layers 1 and 2, taken as if from a SoundFont (no file of their own).
    const int s = openOnSine (20000, 0, "one.wav");
    openOnSine (30000, 1, "two.wav");
    layer (0).layerSamples[(size_t) s].file = {};
    layer (1).layerSamples[0].file = {};
    h->editor->getSamplerPage().layerBar.switchEditLayer (0);
    page->selectZone (0);
    finder->loadZone (s);

    guitest::click (finder->openExternalButton);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "No external editor set") << "no editor chosen yet";
    EXPECT_TRUE (launched.empty());

    dialogs.file = juce::File ("/bin/true");
    guitest::click (finder->setEditorButton);
    EXPECT_EQ (finder->editorLink.editor, juce::File ("/bin/true"));
    EXPECT_EQ (ExternalSampleEditor::storedEditor(), juce::File ("/bin/true"));
    EXPECT_EQ (dialogs.lastStart, juce::File ("/usr/bin"));
    EXPECT_EQ (finder->setEditorButton.getButtonText(), "true");

    guitest::click (finder->openExternalButton);
    // `exportFile` counts layers from 1 while `layer()` counts from 0, so this is the file of
    // `layer (0)`.
    const auto exported = ExternalSampleEditor::exportFile (1, s);
    ASSERT_TRUE (exported.existsAsFile());
    ASSERT_EQ (launched.size(), 1u);
    EXPECT_EQ (launched[0].joinIntoString ("|"), "/bin/true|" + exported.getFullPathName());

    // The editor saves a longer take while layer 2 is shown: layer 1's sample takes it.
    h->editor->getSamplerPage().layerBar.switchEditLayer (1);
    // The three lengths differ, 20000 for the old sample, 30000 for layer 2's and 25000 for the
    // new take, so the length alone tells which sample was replaced.
    testsupport::writeSineWav (exported, 441.0, 25000);
    // Moves the file's time 5 s ahead, so the rewrite counts as newer even if it falls within the
    // same clock tick as the export.
    exported.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    EXPECT_TRUE (guitest::runUntil ([&] { return layer (0).layerSamples[(size_t) s].audio.getNumSamples() == 25000; }, 3000));
    EXPECT_EQ (layer (1).layerSamples[0].audio.getNumSamples(), 30000) << "the shown layer's sample is untouched";
    SystemeFichiers::installerLanceur ({});
}

TEST_F (LoopFinder, ReloadNamesAFileThatDoesNotReadAndKeepsTheSample)
{
    guitest::FakeDialogs dialogs;
    const int s = openOnSine (20000);
    layer().layerSamples[(size_t) s].file = {};
    // The path depends on the layer number and sample index, so a file left there by an earlier
    // export would be found and loaded.
    ExternalSampleEditor::exportFile (1, s).deleteFile();
    guitest::click (finder->reloadButton);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Reload");
    EXPECT_EQ (dialogs.asked.back().text, "No file found to reload. Export the sample first with OPEN EXTERNAL.");

    const auto broken = ExternalSampleEditor::exportFile (1, s);
    // Nothing was exported in this test, so the folder may not exist yet and the write would fail.
    broken.getParentDirectory().createDirectory();
    broken.replaceWithText ("not audio");
    guitest::click (finder->reloadButton);
    EXPECT_EQ (dialogs.asked.back().title, "Reload failed");
    EXPECT_EQ (dialogs.asked.back().text, "Could not read: " + broken.getFullPathName());
    EXPECT_EQ (sample (s).audio.getNumSamples(), 20000);

    // Same path, now with readable audio: the earlier failure must not prevent a later reload.
    testsupport::writeSineWav (broken, 441.0, 12000);
    guitest::click (finder->reloadButton);
    EXPECT_EQ (sample (s).audio.getNumSamples(), 12000);
    EXPECT_EQ (finder->sampleEnd, 12000) << "the window shows the reloaded sample";
}

TEST_F (LoopFinder, TheOverviewsMenuEditsThePlayedRange)
{
    const int s = openOnSine (20000);
    finder->sampleStart = 2000;
    finder->sampleEnd = 12000;
    finder->applySampleRangeEdit();
    juce::StringArray shown;
    int choice = 0;
    // Takes the place of the menu on screen: it notes the entries and answers at once with
    // `choice`. Both are held by reference, so setting `choice` before a right click decides the
    // next answer.
    MenuSeam::intercepter ([&] (const juce::PopupMenu& menu, std::function<void (int)> done)
    {
        shown = MenuSeam::lignes (menu);
        done (choice);
    });
    const auto rightClick = [&]
    {
        auto* peer = finder->getPeer();
        const auto at = finder->getTopLevelComponent()->getLocalPoint (finder, finder->layout.waveRect.getCentre()).toFloat();
        // Sends the right button down, then a state with no button held, which is the release.
        // Without the second event the next right click would not begin as a new press.
        ComponentTree::sendMouse (*peer, at, juce::ModifierKeys::rightButtonModifier);
        ComponentTree::sendMouse (*peer, at, juce::ModifierKeys());
        guitest::runFor (20);
    };

    choice = 0;   // dismissed: nothing
    rightClick();
    EXPECT_TRUE (shown.joinIntoString ("\n").contains ("Truncate to Selection (Start/End Sample)")) << shown.joinIntoString ("\n");
    EXPECT_TRUE (shown.joinIntoString ("\n").contains ("Fade Out (at End Sample, XFADE length)"));
    EXPECT_EQ (sample (s).audio.getNumSamples(), 20000);

    finder->crossfadeKnob.setValue (0.0, juce::sendNotificationSync);   // fades over 256 frames
    choice = 4;   // fade in
    rightClick();
    // The fade covers frames 2000 to 2256. The 16 frames read here are its first sixteenth, where
    // the gain has barely risen.
    EXPECT_NEAR (sample (s).audio.getMagnitude (0, 2000, 16), 0.0f, 0.1f) << "faded in from silence";
    // Frames 2400 to 2600 lie beyond the fade and span three full periods of 64, so the sine's
    // peak is among them.
    EXPECT_GT (sample (s).audio.getMagnitude (0, 2400, 200), 0.3f) << "past the fade: as it was";

    choice = 1;   // truncate to the played range
    // Gives the view a zoom first, so that the 0 checked below proves a reset and not a value that
    // was there already.
    finder->view.length = 500.0;
    rightClick();
    // 12000 - 2000 = 10000 frames remain, and the end marker moves with them.
    EXPECT_EQ (sample (s).audio.getNumSamples(), 10000);
    EXPECT_EQ (finder->sampleEnd, 10000);
    EXPECT_EQ (finder->view.length, 0.0);
    // The interceptor refers to locals of this test, so it is removed before they go out of scope.
    MenuSeam::intercepter ({});
}
