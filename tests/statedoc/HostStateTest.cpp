// The host state blob: its bytes, the round trip through the processor's state calls, every way a
// restore refuses a block, and the first start's check that a restored state takes the place of.
#include "StateDocTestSupport.h"
#include "instrument/DriverSide.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/SoundEngines.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "core/settings/Produits.h"
#include "instrument/document/HostState.h"
#include "instrument/document/PresetFile.h"
#include <limits>
#include <string>
#include <cstring>

using namespace statedoc;

namespace
{
// Saves through getStateInformation on the audio processor, the same call a host makes, so the
// tests compare the exact bytes a host would store.
juce::MemoryBlock blobOf (OndavellProcessor& p)
{
    juce::MemoryBlock blob;
    audioProcessor (p).getStateInformation (blob);
    return blob;
}

// Stands for "use the text's own length" in handBlob. The length field has 32 bits, so no length a
// case wants to write can equal this value: 0, -16 and INT_MIN all pass through as real lengths.
constexpr juce::int64 trueLength = std::numeric_limits<juce::int64>::max();

/** A blob made by hand: the magic, a length field (the text's own length unless given), the text's
    bytes as they are, a zero byte. */
juce::MemoryBlock handBlob (const std::string& text, juce::int64 length = trueLength, const char* magic = "VC2!")
{
    // A 20-byte text gives a 29-byte blob: 4 bytes of magic, 4 of length, the text and the zero.
    // The length field then holds 20, as the zero byte is not counted.
    juce::MemoryBlock blob;
    {
        // The stream may hold the block larger than what was written and trims it when destroyed,
        // so it has to go out of scope before the block is returned. Otherwise the blob could
        // carry extra bytes at its end.
        juce::MemoryOutputStream out (blob, false);
        out.write (magic, 4);
        // writeInt stores the low byte first, which is the order lengthField reads back. The cast
        // to int keeps negative lengths as they are.
        out.writeInt ((int) (length == trueLength ? (juce::int64) text.size() : length));
        out.write (text.data(), text.size());
        out.writeByte (0);
    }
    return blob;
}

// Reads bytes 4 to 7, low byte first on every machine. The result is unsigned, so it compares
// directly with a block size. The blob must hold at least 8 bytes.
juce::uint32 lengthField (const juce::MemoryBlock& blob)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (blob.getData()) + 4);
}

/** The text of a blob between its length field and its zero byte. */
juce::String textOf (const juce::MemoryBlock& blob)
{
    // The frame takes 9 bytes: 4 of magic, 4 of length and the closing zero. A blob of 109 bytes
    // thus has 100 bytes of text. The blob must have at least 9 bytes, or the count goes negative.
    return juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
}

/** A processor away from its start values in a few blocks. */
void setSomeBlocks (OndavellProcessor& p)
{
    // The side objects write through to the processor they are built on, so temporaries are enough
    // here and another side built later on the same processor reads the same values.
    SoundEngines engines (p);
    ModulationRecords records (p);
    MixerValues (p).masterVolume = 0.42f;
    engines.synthLayers[1].params.filterCutoff = 0.3f;
    // The quotes, the ampersand, the angle brackets and the two-byte letter each need correct
    // escaping or encoding to come back unchanged from an XML attribute.
    EditingSide (p).engineName[2] = juce::CharPointer_UTF8 ("Glass & \"quotes\" <\xc3\xa9>");
    // A line break inside a value is the hard case for a document that must stay on one line: it
    // has to be saved escaped, and still be a line break after the restore.
    engines.physiqueEngines[0].nomPreset = "Line\nbreak";
    records.routeSlots[0].active = true;
    records.routeSlots[0].source = 4;
    records.routeSlots[0].dest = 7;
    PerformanceSide (p).arpData.pattern = 3;
}
} // namespace

TEST (HostState, BlobBytesAreTheMagicTheLengthTheOneLineDocumentAndAZero)
{
    auto p = freshProcessor();
    setSomeBlocks (*p);
    // Both forms of the blob are checked: with no preset path, where the attribute must be absent,
    // and with one, where it must be present.
    for (const juce::String facade : { juce::String(), juce::String ("/presets/Warm pad.ondapreset") })
    {
        FrontPanelSide (*p).presetFacade = facade;
        const auto blob = blobOf (*p);
        // Stops here if there is nothing beyond the 9 bytes of the frame, since the lines below
        // subtract 9 from the size and index into the data.
        ASSERT_GT (blob.getSize(), 9u);
        const auto* bytes = static_cast<const juce::uint8*> (blob.getData());
        EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
        EXPECT_EQ (lengthField (blob), blob.getSize() - 9);
        EXPECT_EQ (bytes[blob.getSize() - 1], 0);

        const auto text = textOf (blob);
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OndavellPreset name=\"Preset\" version=\"1\""))
            << text.substring (0, 120);
        // setSomeBlocks put a line break in a preset name, so this fails if that break were
        // written raw.
        EXPECT_FALSE (text.containsAnyOf ("\r\n"));
        // The search covers the text alone, without the closing byte. A zero inside it would end
        // the text early for a reader that stops at the first zero.
        EXPECT_EQ (std::memchr (bytes + 8, 0, blob.getSize() - 9), nullptr);

        const auto root = juce::parseXML (text);
        ASSERT_NE (root, nullptr);
        // Attribute index 2 is the third one, so the path must come straight after name and
        // version.
        if (facade.isEmpty())
            EXPECT_FALSE (root->hasAttribute ("presetFacade"));
        else
            EXPECT_EQ (root->getAttributeName (2), "presetFacade");
        // getStringAttribute gives an empty string for a missing attribute, so one comparison
        // serves both turns of the loop.
        EXPECT_EQ (root->getStringAttribute ("presetFacade"), facade);

        // The document is the processor's own, named "Preset", with nothing else added.
        root->removeAttribute ("presetFacade");
        // With the path taken out, the root must match stateText character for character,
        // including the order of blocks and attributes.
        EXPECT_EQ (root->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()), stateText (*p));
    }
}

TEST (HostState, SaveAndRestoreGiveBackTheDocumentAndThePresetPath)
{
    auto a = freshProcessor();
    FrontPanelSide aFront (*a);
    setSomeBlocks (*a);
    aFront.presetFacade = "/presets/Warm pad.ondapreset";
    const auto blob = blobOf (*a);

    auto b = freshProcessor();
    DocumentSide bDoc (*b);
    FrontPanelSide bFront (*b);
    // Read before the restore, so the check below asks for exactly one step per restored blob,
    // whatever the counter starts from.
    const int counter = bDoc.stateChangeCounter.load();
    audioProcessor (*b).setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (bDoc.stateChangeCounter.load(), counter + 1);
    EXPECT_EQ (stateText (*b), stateText (*a));
    EXPECT_EQ (bFront.presetFacade, "/presets/Warm pad.ondapreset");
    EXPECT_EQ (EditingSide (*b).engineName[2], juce::String (juce::CharPointer_UTF8 ("Glass & \"quotes\" <\xc3\xa9>")));
    EXPECT_EQ (SoundEngines (*b).physiqueEngines[0].nomPreset, "Line\nbreak");
    // Exact equality is meant: the float goes out as text and must come back as the same value,
    // not a near one.
    EXPECT_EQ (MixerValues (*b).masterVolume.load(), 0.42f);

    // A blob saved without a path keeps the path the processor shows.
    aFront.presetFacade.clear();
    // An empty path is saved as no attribute at all, so the restore finds nothing to put in place
    // of the path that b got from the first blob.
    const auto noPath = blobOf (*a);
    audioProcessor (*b).setStateInformation (noPath.getData(), (int) noPath.getSize());
    EXPECT_EQ (bFront.presetFacade, "/presets/Warm pad.ondapreset");
}

TEST (HostState, RestoreRefusesBadBlocksSilentlyAndReadsWhatIsThere)
{
    auto source = freshProcessor();
    setSomeBlocks (*source);
    const auto good = blobOf (*source);
    const auto text = textOf (good).toStdString();
    const auto restoredText = stateText (*source);
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    // With 8 bytes there is a magic and a length but no text; with 9 there is just the first
    // character of the text. The length field still announces the whole text in both.
    auto firstBytes = [&] (int n) { return juce::MemoryBlock (good.getData(), (size_t) n); };
    auto withoutZero = [&] { return juce::MemoryBlock (good.getData(), good.getSize() - 1); };
    // The root name is wrong for a whole instrument, so the Mixer value of 1 must not reach the
    // processor, while the path on the same root is still taken.
    const std::string layerRoot = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OndavellLayer presetFacade=\"~/Presets/x.ondapreset\">"
                                   "<Mixer masterVolume=\"1\"/></OndavellLayer>";

    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
        // One flag covers the document, the change counter and soundbankChecked, which move
        // together. The path has its own column because a block whose document is refused can
        // still change it.
        bool restores;
        juce::String facade;   // the processor's presetFacade afterwards
    };
    // A length of zero or below is refused even though the text behind it is good (0xfffffff0 is
    // -16 as a signed number). One four times the blob's size is accepted, and the text ends where
    // the data does. For the paths, "~" becomes the home folder, a relative path is taken from the
    // working directory, a trailing separator is dropped and an empty path changes nothing.
    const Case cases[] = {
        { "empty", {}, false, "kept" },
        { "8 bytes", firstBytes (8), false, "kept" },
        { "9 bytes", firstBytes (9), false, "kept" },
        { "? for !", handBlob (text, trueLength, "VC2?"), false, "kept" },
        { "L = 0", handBlob (text, 0), false, "kept" },
        { "L negative", handBlob (text, (juce::int64) (juce::int32) 0xfffffff0), false, "kept" },
        { "L = INT_MIN", handBlob (text, (juce::int64) std::numeric_limits<juce::int32>::min()), false, "kept" },
        { "not XML", handBlob ("<?xml version=\"1.0\"?> <OndavellPreset name=\"x\""), false, "kept" },
        { "broken UTF-8", handBlob ("<OndavellPreset name=\"\xff\xfe\"/>"), false, "kept" },
        { "L beyond the data", handBlob (text, (juce::int64) good.getSize() * 4), true, "kept" },
        { "no zero byte", withoutZero(), true, "kept" },
        { "OndavellLayer root with a path", handBlob (layerRoot), false, home.getChildFile ("Presets/x.ondapreset").getFullPathName() },
        { "relative path, trailing separator", handBlob ("<OndavellLayer presetFacade=\"sub/dir/\"/>"), false,
          cwd.getChildFile ("sub/dir").getFullPathName() },
        { "empty path", handBlob ("<OndavellLayer presetFacade=\"\"/>"), false, "kept" },
    };
    for (const auto& c : cases)
    {
        // Each case gets a new processor, so nothing a former case restored can hide or cause a
        // difference.
        auto p = freshProcessor();
        DocumentSide doc (*p);
        FrontPanelSide front (*p);
        // 0.77 differs both from the 0.42 of the good blob and from the 1 in layerRoot, so a block
        // applied by mistake shows up in the comparison with the text taken before.
        MixerValues (*p).masterVolume = 0.77f;
        front.presetFacade = "kept";
        const auto before = stateText (*p);
        const int counter = doc.stateChangeCounter.load();
        audioProcessor (*p).setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_EQ (stateText (*p), c.restores ? restoredText : before) << c.what;
        EXPECT_EQ (doc.stateChangeCounter.load(), counter + (c.restores ? 1 : 0)) << c.what;
        EXPECT_EQ (front.presetFacade, c.facade) << c.what;
        EXPECT_EQ (DriverSide (*p).soundbankChecked, c.restores) << c.what;
    }
}

TEST (HostState, AStateStoredBeforeTheFirstPickLeavesThatPickToCome)
{
    // A quit in the first seconds of the first start stores a state before the front panel picked
    // a sound: the next start must still pick one. Any other restored state is the player's sound.
    struct Case { const char* what; bool started; const char* facade; bool olderBlob; bool startedAfter; };
    // facadeStarted comes back false in one case alone: the mark says 0 and no preset is named. A
    // preset path, or a blob with no mark, counts as started.
    const Case cases[] = {
        { "stored before the first pick", false, "", false, false },
        { "stored after the first pick", true, "", false, true },
        { "naming the preset it plays", false, "/presets/Acid Thread.xml", false, true },
        { "an older blob without the mark", false, "", true, true },
    };
    // Any other processor's blob (a renderer's, a tool's) carries no mark.
    EXPECT_FALSE (textOf (blobOf (*freshProcessor())).contains ("facadeStarted"));
    for (const auto& c : cases)
    {
        auto source = freshProcessor();
        // Without this the blob would have no mark, as the check above the loop shows for a fresh
        // processor, and the first case would be read like an older blob.
        DriverSide (*source).writesSettings = true;   // the application's own processor
        FrontPanelSide (*source).facadeStarted = c.started;
        FrontPanelSide (*source).presetFacade = c.facade;
        auto blob = blobOf (*source);
        // Taking the mark out shortens the text by 18 bytes, so the blob is built again by
        // handBlob, which counts the length anew.
        if (c.olderBlob)
            blob = handBlob (textOf (blob).replace (" facadeStarted=\"0\"", "").toStdString());
        auto p = freshProcessor();
        ASSERT_TRUE (HostState::restore (*p, blob.getData(), (int) blob.getSize())) << c.what;
        EXPECT_EQ (FrontPanelSide (*p).facadeStarted, c.startedAfter) << c.what;
        // Holds in the first case too: a restored state settles the soundbank check even when the
        // front panel's pick is still to come.
        EXPECT_EQ (DriverSide (*p).soundbankChecked, true) << c.what;
    }
}

TEST (HostState, ABlockCarriedWithTextIsSavedWithoutTheText)
{
    // A newer version's block with text between its elements (an element after text, one with
    // children, one with long attributes): the framework's one-line writer crashed on the blob
    // (found by a fuzz target).
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?> <OndavellPreset name="Preset" version="1">)"
                             R"(<Later a="1"><One/>words<Two b="2"><Three/></Two>more)"
                             R"(<Four c="attribute values long enough for the writer to wrap the line"/></Later></OndavellPreset>)";
    auto p = freshProcessor();
    DocumentSide state (*p);
    // Later is a block this processor does not know. It has to be carried from the restore to the
    // next save rather than dropped.
    const auto blob = handBlob (text);
    ASSERT_TRUE (HostState::restore (*p, blob.getData(), (int) blob.getSize()));
    const auto saved = blobOf (*p);
    const auto doc = juce::parseXML (textOf (saved));
    ASSERT_NE (doc, nullptr);
    const auto* later = doc->getChildByName ("Later");
    ASSERT_NE (later, nullptr);
    // The words between the elements are gone, while the elements, their order, their nesting and
    // their attributes are as they were read.
    EXPECT_EQ (later->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               R"(<Later a="1"><One/><Two b="2"><Three/></Two>)"
               R"(<Four c="attribute values long enough for the writer to wrap the line"/></Later>)");
    // The processor keeps the block as read, and the saved blob restores to the same blob.
    ASSERT_EQ (state.carriedElements.size(), 1);
    // "words" and "more" are still in the element held by the processor, so saving has to strip a
    // copy and leave the held one alone.
    EXPECT_EQ (state.carriedElements[0]->getAllSubText(), "wordsmore");
    auto q = freshProcessor();
    ASSERT_TRUE (HostState::restore (*q, saved.getData(), (int) saved.getSize()));
    // Compares whole blobs byte for byte. The first save dropped the text, so q never reads any,
    // and saving again must change nothing more.
    EXPECT_EQ (blobOf (*q), saved);
}

TEST (HostState, RandomAndMutatedBlocksNeverHarmTheProcessor)
{
    auto source = freshProcessor();
    const auto good = blobOf (*source);
    auto p = freshProcessor();
    // A fixed seed makes each run produce the same 120 blocks, so a failing round can be reached
    // again.
    juce::Random r (1102);
    // The same processor goes through all rounds, so a block that is accepted leaves its effects
    // for the next ones. Nothing is compared inside the loop: a round shows trouble by crashing or
    // hanging, and the check of the state comes at the end.
    for (int round = 0; round < 120; ++round)
    {
        juce::MemoryBlock blob;
        if (round % 2 == 0)
        {
            // Random bytes, half of them behind the magic and a plausible length.
            blob.setSize ((size_t) r.nextInt (300));
            r.fillBitsRandomly (blob.getData(), blob.getSize());
            // Every fourth round, 30 of the 120, gets a header. The size has to be checked first,
            // because nextInt (300) gives 0 to 299 and the header needs 8 bytes.
            if (round % 4 == 0 && blob.getSize() >= 8)
            {
                std::memcpy (blob.getData(), "VC2!", 4);
                // Up to 599 while the block has at most 299 bytes, so lengths that fit and lengths
                // that reach past the data both occur. The loop below writes the low byte first:
                // 300 becomes 2C 01 00 00.
                const auto length = (juce::uint32) r.nextInt (600);
                for (int b = 0; b < 4; ++b)
                    static_cast<juce::uint8*> (blob.getData())[4 + b] = (juce::uint8) (length >> (8 * b));
            }
        }
        else
        {
            // A real blob cut short or with a few bytes changed.
            blob = good;
            if (r.nextBool())
                blob.setSize ((size_t) r.nextInt ((int) good.getSize()));
            // Counting down to zero inclusive gives one to four writes. The size test is needed
            // because the cut above can leave an empty block, and nextInt must not be asked for a
            // number below zero or zero.
            for (int k = r.nextInt (4); k >= 0 && blob.getSize() > 0; --k)
                static_cast<juce::uint8*> (blob.getData())[r.nextInt ((int) blob.getSize())] = (juce::uint8) r.nextInt (256);
        }
        audioProcessor (*p).setStateInformation (blob.getData(), (int) blob.getSize());
    }
    // Whatever was applied, the processor still saves a blob that restores.
    const auto after = blobOf (*p);
    // The comparison is with what p holds now, not with the source, since some of the changed
    // blobs may have been applied.
    auto q = freshProcessor();
    audioProcessor (*q).setStateInformation (after.getData(), (int) after.getSize());
    EXPECT_EQ (stateText (*q), stateText (*p));
}

TEST (HostState, ARestoredStateOrAStartUpPresetTakesThePlaceOfTheFirstStartSoundbank)
{
    const auto timgm = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! timgm.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont missing";
    // Puts a real SoundFont where the first start looks for one. With an empty folder, layer 0
    // would stay empty in all three starts and the test would prove nothing.
    const auto folder = Produits::sousDossier ("Soundbank");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (timgm.copyFileTo (folder.getChildFile ("TimGM6mb.sf2")));

    auto source = freshProcessor();
    MixerValues (*source).masterVolume = 0.5f;
    const auto good = blobOf (*source);
    // The same document behind a wrong magic, so the refused start differs from the restored one
    // by the mark alone.
    const auto refused = handBlob (textOf (good).toStdString(), trueLength, "VC2?");
    const auto presetFile = testsupport::testHome().getChildFile ("hoststate-start.ondapreset");
    ASSERT_TRUE (PresetFile::ecrire (*source, presetFile, "Start").wasOk());

    enum class Start { restored, refused, presetAtPrepare };
    for (const auto start : { Start::restored, Start::refused, Start::presetAtPrepare })
    {
        auto p = freshProcessor();
        DriverSide driver (*p);
        SoundEngines engines (*p);
        // The preset start is given the refused blob too, so whatever replaces the soundbank there
        // can only come from the start-up step.
        const auto& blob = start == Start::restored ? good : refused;
        audioProcessor (*p).setStateInformation (blob.getData(), (int) blob.getSize());
        int steps = 0;
        // prepareToPlay runs the step, and it must do so before the soundbank check, or layer 0
        // would already have its SoundFont. The captured references stay valid because both calls
        // are made inside this turn of the loop.
        if (start == Start::presetAtPrepare)
            driver.startupStep = [&steps, &p, &presetFile]
            {
                ++steps;
                juce::String reason;
                EXPECT_TRUE (HostState::loadAtStart (*p, presetFile, reason)) << reason;
            };
        audioProcessor (*p).prepareToPlay (44100.0, 256);
        audioProcessor (*p).prepareToPlay (44100.0, 256);   // the step runs once
        const bool replaced = start != Start::refused;
        // After a refused blob the first start goes on as usual and layer 0 names a SoundFont; in
        // the other two starts it must name none.
        EXPECT_EQ (engines.samplerLayers[0].sf2.isEmpty(), replaced) << engines.samplerLayers[0].sf2;
        EXPECT_EQ (MixerValues (*p).masterVolume.load() == 0.5f, replaced);
        EXPECT_EQ (steps, start == Start::presetAtPrepare ? 1 : 0);
        // The step is emptied once it has run, which is why the second prepareToPlay leaves the
        // count at 1.
        EXPECT_FALSE (driver.startupStep);
    }
    folder.deleteRecursively();
    presetFile.deleteFile();
}

TEST (HostState, AStartUpPresetFileIsAppliedWithItsPathOrReportedAndIgnored)
{
    const auto dir = testsupport::testHome().getChildFile ("hoststate-presets");
    ASSERT_TRUE (dir.createDirectory());
    auto source = freshProcessor();
    setSomeBlocks (*source);
    const auto file = dir.getChildFile ("Bright.ondapreset");
    ASSERT_TRUE (PresetFile::ecrire (*source, file, "Bright").wasOk());
    const auto broken = dir.getChildFile ("Broken.ondapreset");
    // The tags are left open, so the parser fails and there is no document to apply.
    ASSERT_TRUE (broken.replaceWithText ("<OndavellPreset name=\"x\"><Mixer"));

    auto p = freshProcessor();
    DriverSide driver (*p);
    FrontPanelSide front (*p);
    MixerValues (*p).masterVolume = 0.9f;
    front.presetFacade = "/old.ondapreset";
    const auto before = stateText (*p);
    juce::String reason;
    EXPECT_FALSE (HostState::loadAtStart (*p, broken, reason));
    EXPECT_TRUE (reason.contains (broken.getFullPathName())) << reason;
    // A failed load leaves the sounds, the shown path and soundbankChecked as they were, so the
    // first start can still load its soundbank.
    EXPECT_EQ (stateText (*p), before);
    EXPECT_EQ (front.presetFacade, "/old.ondapreset");
    EXPECT_FALSE (driver.soundbankChecked);

    ASSERT_TRUE (HostState::loadAtStart (*p, file, reason)) << reason;
    // The file was written under the name "Bright", but stateText writes both documents anew under
    // the same name, so the preset's name plays no part here.
    EXPECT_EQ (stateText (*p), stateText (*source));
    EXPECT_EQ (front.presetFacade, file.getFullPathName());
    EXPECT_TRUE (driver.soundbankChecked);
    dir.deleteRecursively();
}

TEST (HostState, RendererWritesAndRestoresBlobsBeforeItsOtherOptions)
{
    const auto dir = testsupport::testHome().getChildFile ("hoststate-render");
    ASSERT_TRUE (dir.createDirectory());
    const auto preset = dir.getChildFile ("in.xml");
    // Two blocks with one value each are enough: one is to stay through the whole test and the
    // other is to be changed by an option.
    ASSERT_TRUE (preset.replaceWithText ("<OndavellPreset name=\"in\"><Mixer masterVolume=\"0.5\"/><Arp pattern=\"2\"/></OndavellPreset>"));
    const auto first = dir.getChildFile ("first.blob"), second = dir.getChildFile ("second.blob");

    auto r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--preset-file", preset.getFullPathName(),
                                                               "--save-state-blob", first.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    // The size the renderer prints must be that of the file on disk.
    EXPECT_TRUE (r.output.contains ("state blob: " + juce::String (first.getSize()) + " bytes")) << r.output;
    juce::MemoryBlock blob;
    ASSERT_TRUE (first.loadFileAsData (blob));
    auto p = freshProcessor();
    MixerValues mixer (*p);
    PerformanceSide perf (*p);
    // The blob was written by another process, so this shows that it depends on nothing held in
    // the renderer's memory.
    ASSERT_TRUE (HostState::restore (*p, blob.getData(), (int) blob.getSize()));
    EXPECT_EQ (mixer.masterVolume.load(), 0.5f);
    EXPECT_EQ (perf.arpData.pattern.get(), 2);

    // Restored first, so an option goes over it; without the option the blob comes back unchanged.
    r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--state-blob", first.getFullPathName(),
                                                           "--save-state-blob", second.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (second.loadFileAsString(), first.loadFileAsString());
    // The blob brings pattern 2 and the option asks for 4. Finding 4 below, with the volume still
    // at 0.5, shows that the option was applied after the restore and changed nothing else checked
    // here.
    r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--state-blob", first.getFullPathName(), "--arp-set", "pattern=4",
                                                           "--save-state-blob", second.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    blob.reset();   // loadFileAsData appends
    ASSERT_TRUE (second.loadFileAsData (blob));
    ASSERT_TRUE (HostState::restore (*p, blob.getData(), (int) blob.getSize()));
    EXPECT_EQ (mixer.masterVolume.load(), 0.5f);
    EXPECT_EQ (perf.arpData.pattern.get(), 4);

    // A file that is no blob, or a blob cut in half, restores nothing and fails the run with the
    // reason; a missing one fails it too.
    const auto half = dir.getChildFile ("half.blob");
    // The header stays whole, so the mark is accepted and the refusal has to come from the text,
    // which stops midway.
    half.replaceWithData (blob.getData(), blob.getSize() / 2);
    struct Refused { juce::File file; const char* reason; };
    // The preset file is good XML but has no magic, so it must fail at the mark. The two files
    // thus reach two different reasons.
    for (const auto& [file, reason] : { Refused { preset, "The state does not begin with the instrument's mark" },
                                        Refused { half, "The state is cut off: " } })
    {
        r = testsupport::runProgramErrors ({ ONDAVELL_RENDER_BINARY, "--state-blob", file.getFullPathName(),
                                             "--save-state-blob", second.getFullPathName() });
        EXPECT_EQ (r.exitCode, 1) << r.output;
        // The message must name the option, the file and the reason, in that order, so a user who
        // passed several files can tell which one failed.
        EXPECT_TRUE (r.output.contains ("--state-blob: " + file.getFullPathName() + ": no instrument state restored: " + reason))
            << r.output;
    }
    r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--state-blob", dir.getChildFile ("none.blob").getFullPathName(),
                                                           "--save-state-blob", second.getFullPathName() });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (r.output.contains ("none.blob")) << r.output;
    dir.deleteRecursively();
}
