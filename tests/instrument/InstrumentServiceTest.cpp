// The whole-instrument service without an editor: presets saved, loaded and reset through it, its
// status lines, its questions and the hooks it calls, on a processor of its own.
#include "instrument/InstrumentService.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/DocumentSide.h"
#include "instrument/operations/Resets.h"
#include "core/settings/PluginSettings.h"
#include "library/PluginPresetMeta.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
/** Records every question and message; answers confirmations with `answer`. */
struct RecordedAsks : InstrumentAsks
{
    // Every call becomes one line that starts with its kind, so a test can check both which method
    // was called and with what words.
    void message (const juce::String& title, const juce::String& text) override { lines.add ("message: " + title + ": " + text); }
    void information (const juce::String& title, const juce::String& text) override
    {
        lines.add ("information: " + title + ": " + text);
    }
    void confirm (const juce::String& title, const juce::String&, const juce::String& okText,
                  std::function<void (bool)> done) override
    {
        lines.add ("confirm: " + title + " [" + okText + "]");
        // The answer is given inside the call, so whatever the service does on yes or no can be
        // checked as soon as confirmResetAll returns.
        done (answer);
    }
    // Read when the question is put, so a test sets it before the call that asks.
    bool answer = true;
    // All three kinds share this list in the order they came; a test that counts questions clears
    // it first.
    juce::StringArray lines;
};

bool runUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return testsupport::waitUntil (condition, timeoutMs, testsupport::WhileWaiting::runMessages);
}

struct InstrumentServiceTest : ::testing::Test
{
    void SetUp() override
    {
        // A preset left by an earlier test would make the checks on saved files pass without a
        // save.
        InstrumentService::presetsFolder().deleteRecursively();
        service.setAsks (&asks);
        service.onStatus = [this] (const juce::String& text) { statuses.add (text); };
        service.stateReloaded = [this] (bool) { ++reloads; };
        // The flag tells the two kinds of reset apart: true for a new preset, false for the RESET
        // button.
        service.instrumentReset = [this] (bool newPreset) { resets.add (newPreset ? "new" : "reset"); };
    }

    /** A state that differs from the init patch in places the preset keeps. */
    void makeDistinct()
    {
        // The view is const but its members stand for the processor's own values, so these
        // assignments change the processor.
        const MixerValues mixer (processor);
        mixer.masterVolume = 0.5f;
        mixer.layerVolume[2] = 0.25f;
        mixer.moogActive[3] = false;
        EditingSide (processor).engineName[1] = "Brass";
    }

    // The whole preset document as one line of text. Two states count as equal when every
    // attribute and child is written the same, in the same order.
    juce::String stateText() const
    {
        return DocumentSide (processor).createStateXml ("Preset")->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    }

    // Members are built in this order and each one leans on those above: the processor lives in
    // `owned`, and the facade and the service are bound to the processor.
    OwnedProcessor owned;
    OndavellProcessor& processor = *owned;
    // A reference to the string itself, taken through a temporary view, so a test can both set the
    // current preset's path and see the service change it.
    juce::String& presetFacade = FrontPanelSide (processor).presetFacade;
    InstrumentService service { processor };
    RecordedAsks asks;
    juce::StringArray statuses, resets;
    int reloads = 0;
};
} // namespace

TEST_F (InstrumentServiceTest, SaveThenLoadBringsTheSameStateBackAndNamesTheCurrentPreset)
{
    makeDistinct();
    const auto saved = stateText();
    ASSERT_TRUE (service.savePreset ("Night Pad", true, "pads, warm", "soft", "me"));
    const auto file = InstrumentService::presetFileFor (InstrumentService::presetsFolder(), "Night Pad");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (service.currentPresetFile(), file);
    EXPECT_EQ (service.getStatusText(), "Saved: Night Pad");
    PluginPresetMeta meta;
    // The details are read back from the file, so they must have been written and not just
    // remembered by the service.
    meta.load (file);
    EXPECT_TRUE (meta.fav);
    EXPECT_EQ (meta.tags, "pads, warm");
    EXPECT_EQ (meta.designer, "me");

    // Moves the state away from the saved one; without this the comparison after the load would
    // hold even if the load did nothing.
    service.newPreset();
    EXPECT_EQ (service.currentPresetFile(), juce::File());
    // Comparing inside EXPECT_FALSE keeps a failure from printing two whole documents.
    EXPECT_FALSE (stateText() == saved);

    service.loadPresetFromList (file);
    // The load may finish after the call returns, so its status line is awaited with messages
    // running before the state is compared.
    ASSERT_TRUE (runUntil ([&] { return service.getStatusText() == "Preset: Night Pad"; }));
    EXPECT_TRUE (stateText() == saved);
    EXPECT_EQ (service.currentPresetFile(), file);
    EXPECT_GE (reloads, 1);
}

TEST_F (InstrumentServiceTest, ResetsTellThePagesAndAskFirstOnlyForTheResetButton)
{
    struct Case
    {
        // More than a label: the last check of the loop compares it with "new preset" to decide
        // whether the current file must be gone.
        const char* what;
        std::function<void (InstrumentServiceTest&)> run;
        bool answer;
        bool resetDone;
        const char* status;
        bool asked;
    };
    const Case cases[] = {
        { "new preset", [] (InstrumentServiceTest& t) { t.service.newPreset(); }, true, true, "New preset - everything reset", false },
        { "reset confirmed", [] (InstrumentServiceTest& t) { t.service.confirmResetAll(); }, true, true,
          "Everything reset - only Synth L1 active", true },
        { "reset cancelled", [] (InstrumentServiceTest& t) { t.service.confirmResetAll(); }, false, false, "", true },
    };
    // The init patch: what the reset operation makes of a fresh processor.
    OwnedProcessor fresh;
    // Works on a second processor, so the expected text owes nothing to what the earlier cases did
    // to the fixture's own.
    Resets::resetAllLayers (*fresh);
    const auto initPatch = DocumentSide (*fresh).createStateXml ("Preset")->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    for (const auto& c : cases)
    {
        makeDistinct();
        // Any text will do here: it has to be non-empty so that a cleared path can be told from a
        // kept one.
        presetFacade = "/tmp/kept.xml";
        const auto before = stateText();
        // The answer is set and the recordings emptied after the state is prepared, so the counts
        // below belong to this case alone.
        asks.answer = c.answer;
        asks.lines.clear();
        resets.clear();
        statuses.clear();
        c.run (*this);
        EXPECT_TRUE (stateText() == (c.resetDone ? initPatch : before)) << c.what;
        EXPECT_EQ (resets.size(), c.resetDone ? 1 : 0) << c.what;
        // Joined with a bar, two status lines would give "a|b" and fail; the cancelled case
        // expects no line at all, which joins to an empty text.
        EXPECT_EQ (statuses.joinIntoString ("|"), juce::String (c.status)) << c.what;
        EXPECT_EQ (asks.lines.size(), c.asked ? 1 : 0) << c.what;
        // A new preset has no file; RESET keeps the current one.
        EXPECT_EQ (presetFacade.isEmpty(), juce::String (c.what) == "new preset") << c.what;
    }
}

TEST_F (InstrumentServiceTest, WithoutAsksTheResetButtonChangesNothing)
{
    // With nobody to put the question to, the button must act as if the answer were no.
    service.setAsks (nullptr);
    makeDistinct();
    const auto before = stateText();
    service.confirmResetAll();
    EXPECT_TRUE (stateText() == before);
    EXPECT_TRUE (resets.isEmpty());
}

TEST_F (InstrumentServiceTest, BadFilesAreToldAndChangeNothing)
{
    makeDistinct();
    const auto before = stateText();
    presetFacade = "/tmp/current.xml";

    const auto bad = testsupport::testHome().getChildFile ("broken.xml");
    // The root has the right name but its elements are left open, so the parser refuses it before
    // any layer is read.
    ASSERT_TRUE (bad.replaceWithText ("<OndavellPreset name=\"x\"><Layers>"));
    service.loadPresetFromFile (bad);
    EXPECT_EQ (service.getStatusText(), "Invalid preset file");

    // A missing file and a folder do nothing at all.
    statuses.clear();
    // The list was emptied first, so the refusal of the broken file does not count as a status of
    // these two calls.
    service.loadPresetFromFile (testsupport::testHome().getChildFile ("missing.xml"));
    service.loadPresetFromFile (testsupport::testHome());
    EXPECT_TRUE (statuses.isEmpty());

    const auto pack = testsupport::testHome().getChildFile ("broken.ovakpack");
    ASSERT_TRUE (pack.replaceWithText ("not a pack"));
    service.loadOvakpackFile (pack);
    // A pack that cannot be read is told in a message box, while a bad preset file is told in the
    // status line. The joined text also proves that nothing else was asked or said.
    EXPECT_EQ (asks.lines.joinIntoString ("|"), "message: Import failed: Could not read this .ovakpack (corrupt or wrong format).");

    EXPECT_FALSE (service.savePreset ("..", false, {}, {}, {}));
    EXPECT_EQ (service.getStatusText(), "Save failed: .. (no legal file name)");

    // Compared once at the end, this covers every refusal above, the failed save included.
    EXPECT_TRUE (stateText() == before);
    EXPECT_EQ (presetFacade, "/tmp/current.xml");
}
