// The capture wells on the OBJECTS page: a real recording dropped on a card or a well is analysed,
// then shown by its wells and chip; a refused file changes nothing; the batch actions do the same.
#include "engines/physical/PhysiqueParams.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/physical/PhysiqueEditor.h"
#include "ObjectsPageFixture.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

using namespace PhysIdx;
using testsupport::testHome;

namespace
{
/** An lmms recording decoded and written by the test as a 16-bit mono WAV. */
juce::File enWav (const juce::String& nom)
{
    // Converted files live under the test home, so the tests that ask for the same name share one
    // conversion.
    auto d = testHome().getChildFile ("puitsPage");
    d.createDirectory();
    const auto f = d.getChildFile (nom + ".wav");
    // A file already written is reused as it is; only the first call for a name decodes the ogg.
    if (f.existsAsFile())
        return f;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> r (
        formats.createReaderFor (testsupport::systemFile (("/usr/share/lmms/samples/misc/" + nom + ".ogg").toRawUTF8())));
    // An ogg that can't be opened gives an empty File, whose existsAsFile() is false, so the
    // callers' ASSERT_TRUE stops the test with a clear failure.
    if (r == nullptr)
        return {};
    juce::AudioBuffer<float> b ((int) r->numChannels, (int) r->lengthInSamples);
    r->read (&b, 0, b.getNumSamples(), 0, true, true);
    juce::WavAudioFormat wav;
    // The writer takes ownership of the stream. Its destructor, on return, completes the WAV
    // header, so the file is ready when the caller gets it.
    std::unique_ptr<juce::AudioFormatWriter> w (
        wav.createWriterFor (new juce::FileOutputStream (f), r->sampleRate, (unsigned) b.getNumChannels(), 16, {}, 0));
    w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    return f;
}

/** 45 ms of a tone: too short to be analysed. */
juce::File tropCourt()
{
    auto d = testHome().getChildFile ("puitsPage");
    d.createDirectory();
    const auto f = d.getChildFile ("court.wav");
    // A FileOutputStream opens an existing file at its end, so without this delete a second call
    // would append to the old recording.
    f.deleteFile();
    // 1984 samples at 44100 Hz last 1984 / 44100 = 0.04499 s, just under 45 ms.
    juce::AudioBuffer<float> b (1, 1984);
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, 0.5f * std::sin ((float) i * 0.07f));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), 44100.0, 1, 16, {}, 0));
    w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    return f;
}

/** Runs the message loop until the page's analysis has finished (at most 30 s). */
void attendre (PageObjets& page)
{
    // The counter is an unsigned 32-bit value, so the difference taken below stays right even if
    // it wraps during the wait.
    const auto debut = juce::Time::getMillisecondCounter();
    // Waiting has to pump messages rather than sleep, since the page lives on this thread and gets
    // its results through the message loop.
    while (page.capture.occupe() && juce::Time::getMillisecondCounter() - debut < 30000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    // Reached on success or timeout. A failure here is recorded against the test but returns from
    // this helper only.
    ASSERT_FALSE (page.capture.occupe());
}

using CaptureWellsTest = ObjectsPageTest;
} // namespace

TEST_F (CaptureWellsTest, DropOnACardCapturesThenTheWellsShowAndTakeTheHardRecording)
{
    const auto dong = enWav ("dong01"), dong3 = enWav ("dong03");
    ASSERT_TRUE (dong.existsAsFile());
    EXPECT_FALSE (page->puitsA.isVisible()) << "no wells before a CAPTURE";
    EXPECT_TRUE (page->cardA->puces.back()->isEnabled()) << "CAPTURE asks for a recording";

    // The card's zone is in the coordinates of the page's content, while filesDropped() takes the
    // page's own, so the point is converted first.
    const auto surA = page->getLocalPoint (&page->contenu, page->cardA->zone.getCentre());
    page->filesDropped ({ dong.getFullPathName() }, surA.x, surA.y);
    // The drop starts the analysis before it returns; the refusal checked next only means
    // something while the page is busy.
    ASSERT_TRUE (page->capture.occupe());
    EXPECT_FALSE (page->puitsB.isInterestedInFileDrag ({ dong3.getFullPathName() })) << "one analysis at a time";
    attendre (*page);

    // A is a CAPTURE holding dong01: its chip is enabled and on, its wells show at the card's foot.
    EXPECT_EQ (juce::roundToInt (objets().params.get (aType)), 7);
    EXPECT_TRUE (page->cardA->puces.back()->isEnabled());
    EXPECT_TRUE (page->cardA->puces.back()->getToggleState());
    EXPECT_TRUE (page->puitsA.isShowing());
    EXPECT_TRUE (page->puitsAHard.isShowing());
    // The card lays out a rectangle for each well, puitsDoux for SOFT and puitsDur for HARD, and
    // the wells must sit exactly on them.
    EXPECT_EQ (page->puitsA.getBounds(), page->cardA->puitsDoux);
    EXPECT_EQ (page->puitsAHard.getBounds(), page->cardA->puitsDur);
    EXPECT_TRUE (page->puitsA.getNomSon().containsIgnoreCase ("dong01")) << page->puitsA.getNomSon();
    EXPECT_TRUE (page->puitsAHard.getNomSon().isEmpty());
    EXPECT_FALSE (page->puitsB.isVisible()) << "B is untouched";
    // Slot 0 holds A's SOFT recording and slot 2 its HARD one, as the end of this test shows; slot
    // 1 must stay null while only A is filled.
    EXPECT_EQ (objets().params.captures[1].load(), nullptr);

    // A HARD recording dropped on A's HARD well, then forgotten from its menu.
    ASSERT_TRUE (page->puitsAHard.isInterestedInFileDrag ({ dong3.getFullPathName() }));
    // This drop goes straight to the well, so its point is in the well's own coordinates.
    page->puitsAHard.filesDropped ({ dong3.getFullPathName() }, 2, 2);
    // Read before the loop runs again, so the well must announce the analysis at once. The bytes
    // are the UTF-8 ellipsis, which needs CharPointer_UTF8 to be decoded properly.
    EXPECT_TRUE (page->puitsAHard.texteLigne().startsWith (juce::String (juce::CharPointer_UTF8 ("Analysing\xe2\x80\xa6"))))
        << page->puitsAHard.texteLigne();
    attendre (*page);
    EXPECT_TRUE (page->puitsAHard.getNomSon().containsIgnoreCase ("dong03")) << page->puitsAHard.getNomSon();
    EXPECT_TRUE (page->puitsA.getNomSon().containsIgnoreCase ("dong01"));
    // Calling an empty std::function would throw, so the test stops here if the HARD well has no
    // Forget action.
    ASSERT_TRUE (page->puitsAHard.surOubli != nullptr);
    EXPECT_EQ (page->puitsA.surOubli, nullptr) << "SOFT has no Forget";
    // Calls the action directly, without opening the menu. It must empty the HARD slot and leave
    // the SOFT one loaded.
    page->puitsAHard.surOubli();
    EXPECT_TRUE (page->puitsAHard.getNomSon().isEmpty());
    EXPECT_EQ (objets().params.captures[2].load(), nullptr);
    EXPECT_NE (objets().params.captures[0].load(), nullptr);
}

TEST_F (CaptureWellsTest, ARefusedFileShowsTheAlertAndChangesNothing)
{
    // Has to exist before the first drop, so that every alert of this test is recorded in
    // dialogs.asked.
    guitest::FakeDialogs dialogs;
    const auto avant = objets().params.get (aType);
    // An mp3 is turned down before any analysis starts, hence false and an idle page.
    EXPECT_FALSE (page->onDrop (0, { "/tmp/verre.mp3" }));
    EXPECT_FALSE (page->capture.occupe());

    // A short WAV passes this first check, so onDrop() returns true; the refusal comes only once
    // the analysis has run.
    EXPECT_TRUE (page->onDrop (0, { tropCourt().getFullPathName() }));
    attendre (*page);
    // One alert in all: the short WAV raised it, and the mp3 raised none.
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].title, "CAPTURE");
    EXPECT_TRUE (dialogs.asked[0].text.startsWith ("court.wav: ")) << dialogs.asked[0].text;
    EXPECT_EQ (objets().params.get (aType), avant);
    EXPECT_EQ (objets().params.captures[0].load(), nullptr);
    EXPECT_FALSE (page->puitsA.isVisible());
    EXPECT_FALSE (page->cardA->puces.back()->getToggleState()) << "A is not a CAPTURE";
}

TEST (CaptureWellsBatch, CaptureActionsWaitForTheAnalysisAndFillTheWells)
{
    const auto dong = enWav ("dong01"), dong3 = enWav ("dong03"), court = tropCourt();
    ASSERT_TRUE (dong.existsAsFile());
    // The actions depend on their order: the HARD recording goes to an A that the first action has
    // made a CAPTURE, and each analysis must end before the next begins.
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects", "--do", "capture:a:" + dong.getFullPathName(),
                                                       "--do", "capture-hard:a:" + dong3.getFullPathName(), "--do",
                                                       "capture:b:" + court.getFullPathName() });
    // A refused recording is reported as an alert in the output and does not make the run fail.
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE (r.out.contains ("alert: CAPTURE: court.wav: ")) << r.out;
    EXPECT_TRUE (guitest::treeNode (r.tree, "puitsA")["text"].toString().containsIgnoreCase ("dong01")) << r.out;
    EXPECT_TRUE (guitest::treeNode (r.tree, "puitsAHard")["text"].toString().containsIgnoreCase ("dong03")) << r.out;
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "phys_type_capture")["toggle"]);
    EXPECT_FALSE ((bool) guitest::treeNode (r.tree, "puitsB")["visible"]) << "the refused file left B as it was";

    // A new run with its own state, so both recordings are loaded again before the HARD one is
    // forgotten.
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/objects", "--do", "capture:a:" + dong.getFullPathName(),
                                                  "--do", "capture-hard:a:" + dong3.getFullPathName(), "--do", "capture-forget:a" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_EQ (guitest::treeNode (r.tree, "puitsAHard")["text"].toString(), "") << r.out;
    EXPECT_TRUE (guitest::treeNode (r.tree, "puitsA")["text"].toString().containsIgnoreCase ("dong01"));
}

TEST_F (CaptureWellsTest, TheCaptureChipAsksForARecordingWhileTheObjectHasNone)
{
    const auto dong = enWav ("dong01");
    ASSERT_TRUE (dong.existsAsFile());
    guitest::FakeDialogs dialogs;
    auto& chip = *page->cardB->puces.back();
    // Guards the final check: B must not start as a CAPTURE, or becoming one would prove nothing.
    ASSERT_NE (juce::roundToInt (objets().params.get (bType)), 7);
    EXPECT_TRUE (chip.isShowing());
    EXPECT_TRUE (chip.isEnabled());
    EXPECT_TRUE (chip.getTooltip().containsIgnoreCase ("recording")) << chip.getTooltip();

    // Cancelled: nothing changes.
    dialogs.answer = false;
    guitest::click (chip);
    EXPECT_FALSE (page->capture.occupe());
    EXPECT_NE (juce::roundToInt (objets().params.get (bType)), 7);
    // The cancelled request is still recorded, and for a file chooser the recorded text is its
    // file filter.
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].text, "*.wav;*.aif;*.aiff;*.flac");

    // A recording chosen: analysed into B's SOFT well, which makes B a CAPTURE.
    dialogs.answer = true;
    dialogs.file = dong;
    // attendre() would not do here: the page is still idle until the chooser answers, so it could
    // return before the analysis has even begun.
    guitest::click (chip);
    // The chooser answers through the message loop and the analysis runs on the worker: wait for
    // both, with a bound.
    EXPECT_TRUE (guitest::runUntil ([&] { return ! page->capture.occupe() && juce::roundToInt (objets().params.get (bType)) == 7; },
                                    30000));
    EXPECT_TRUE (page->puitsB.getNomSon().containsIgnoreCase ("dong01")) << page->puitsB.getNomSon();
    EXPECT_EQ (juce::roundToInt (objets().params.get (aType)) == 7, false) << "A is untouched";
}
