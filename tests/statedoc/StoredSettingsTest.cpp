// The settings file's check before the framework's holder reads it: a settings file damaged
// anywhere either gives its sound back as the holder restores it, or is kept aside once with a
// word, and the holder is then left nothing it cannot read (a bad size would end the program).
#include "StateDocTestSupport.h"
#include "core/files/DamagedFiles.h"
#include "instrument/DriverSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/MixerValues.h"
#include "instrument/document/HostState.h"
#include "instrument/document/StoredSettings.h"
#include <juce_data_structures/juce_data_structures.h>

using namespace statedoc;

namespace
{
/** The settings the application writes: a device setup, the stored state, one more value. */
juce::MemoryBlock soundSettings (const juce::File& file)
{
    auto p = freshProcessor();
    MixerValues (*p).masterVolume = 0.42f;
    FrontPanelSide (*p).presetFacade = "/home/player/Documents/Tactivane/Presets/Acid Thread.xml";
    juce::MemoryBlock blob;
    audioProcessor (*p).getStateInformation (blob);
    file.deleteFile();
    {
        juce::PropertiesFile props (file, testsupport::settingsFileOptions());
        juce::XmlElement setup ("DEVICESETUP");
        setup.setAttribute ("deviceType", "ALSA");
        setup.setAttribute ("audioOutputDeviceName", "default");
        props.setValue ("audioSetup", &setup);
        props.setValue ("filterState", blob.toBase64Encoding());
        props.setValue ("shouldMuteInput", true);
    }
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

/** What the holder does with the settings at start (the framework's reading and decoding):
    "abort" when it would reserve a size it cannot, "restored" when the whole sound came back
    without the first pick to come, else "nothing". */
juce::String holderStart (const juce::File& file, OndavellProcessor& p)
{
    juce::PropertiesFile props (file, testsupport::settingsFileOptions());
    const auto text = props.getValue ("filterState");
    if (text.containsChar ('.'))
        if (const auto count = text.upToFirstOccurrenceOf (".", false, false).getIntValue(); count < 0 || count > (1 << 26))
            return "abort";
    DriverSide (p).soundbankChecked = false;
    FrontPanelSide (p).facadeStarted = false;
    juce::MemoryBlock data;
    if (data.fromBase64Encoding (text) && data.getSize() > 0)
        audioProcessor (p).setStateInformation (data.getData(), (int) data.getSize());
    return DriverSide (p).soundbankChecked && FrontPanelSide (p).facadeStarted ? "restored" : "nothing";
}

juce::Array<juce::File> copies (const juce::File& file)
{
    return file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".*.damaged");
}
} // namespace

TEST (StoredSettings, ADamagedFileRestoresItsSoundOrIsKeptAsideOnceWithAWord)
{
    const auto folder = testsupport::testHome().getChildFile ("stored-settings");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Tactivane.settings");
    const auto sound = soundSettings (file);
    auto p = freshProcessor();
    ASSERT_EQ (holderStart (file, *p), "restored");
    ASSERT_TRUE (copies (file).isEmpty());

    // Every kind of damage at seeded places: a byte replaced (any byte, or one of the characters
    // that matter to the format), a byte dropped, a byte added, the file cut.
    juce::Random random (120);
    const char specials[] = "<>\"&=./-+0123456789 aZ\x01\xff";
    const auto* text = static_cast<const char*> (sound.getData());
    for (int n = 0; n < 400; ++n)
    {
        std::string bytes (text, sound.getSize());
        const auto at = (size_t) random.nextInt ((int) bytes.size());
        const auto kind = n % 4;
        const char c = random.nextBool() ? (char) random.nextInt (256) : specials[random.nextInt ((int) sizeof (specials) - 1)];
        if (kind == 0)
            bytes[at] = c;
        else if (kind == 1)
            bytes.erase (at, 1);
        else if (kind == 2)
            bytes.insert (at, 1, c);
        else
            bytes.resize (at);
        const auto what = "case " + std::to_string (n) + ", kind " + std::to_string (kind) + " at " + std::to_string (at);
        SCOPED_TRACE (what);
        for (const auto& f : copies (file))
            f.deleteFile();
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        DamagedFiles::takeNotices();

        const auto aside = StoredSettings::keepDamagedAside (file);
        const auto notices = DamagedFiles::takeNotices();
        const auto start = holderStart (file, *p);
        ASSERT_NE (start, "abort");
        if (start != "restored")
        {
            // Nothing dropped without its copy and a word.
            ASSERT_NE (aside, juce::File());
            EXPECT_EQ (notices.size(), 1) << notices.joinIntoString ("\n");
            EXPECT_TRUE (notices[0].endsWith ("; the instrument starts on its first sound")) << notices[0];
            juce::MemoryBlock kept;
            aside.loadFileAsData (kept);
            EXPECT_TRUE (kept == juce::MemoryBlock (bytes.data(), bytes.size()));
        }
        // Kept aside once: the next start finds nothing to keep.
        if (aside != juce::File())
        {
            EXPECT_EQ (StoredSettings::keepDamagedAside (file), juce::File());
            EXPECT_EQ (copies (file).size(), 1);
        }
        EXPECT_TRUE (DamagedFiles::takeNotices().isEmpty());
    }
}

TEST (StoredSettings, TheReasonNamesTheCause)
{
    const auto folder = testsupport::testHome().getChildFile ("stored-settings-reasons");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Tactivane.settings");
    soundSettings (file);
    juce::PropertiesFile reference (file, testsupport::settingsFileOptions());
    const auto text = reference.getValue ("filterState");
    juce::MemoryBlock blob;
    ASSERT_TRUE (blob.fromBase64Encoding (text));
    const auto body = text.fromFirstOccurrenceOf (".", false, false);
    // The blob with its last closing mark gone: whole, but its document does not parse.
    juce::MemoryBlock unparsable (blob);
    auto* b = static_cast<char*> (unparsable.getData());
    for (auto i = (int) unparsable.getSize() - 1; i > 8; --i)
        if (b[i] == '>')
        {
            b[i] = ' ';
            break;
        }
    // A length field past the data and a document damaged inside: not cut off either.
    juce::MemoryBlock longField (unparsable);
    static_cast<char*> (longField.getData())[5] = 0x7f;

    struct Case
    {
        const char* what;
        juce::String val;
        juce::String reason;
    };
    const Case cases[] = {
        { "size -5", "-5.", "The stored state has a bad size (\"-5\" is not a byte count)" },
        { "size -1", "-1." + body, "The stored state has a bad size (\"-1\" is not a byte count)" },
        { "size 2^31", "2147483648." + body, "The stored state has a bad size (\"2147483648\" is not a byte count)" },
        { "size 2^32 - 1", "4294967295.", "The stored state has a bad size (\"4294967295\" is not a byte count)" },
        { "size past the text", juce::String ((int) blob.getSize() * 2) + "." + body, "The stored state is cut off: " },
        { "size short of the text", juce::String ((int) blob.getSize() / 2) + "." + body, "The stored state has a bad size: " },
        { "text cut", text.substring (0, text.length() / 2), "The stored state is cut off: " },
        { "no byte count", "QUJDRA", "The stored state is not base-64 text (it has no byte count)" },
        { "foreign character", text.replaceSection (text.length() / 2, 1, "*"), "The stored state is not base-64 text (a foreign character" },
        { "blob cut", juce::MemoryBlock (blob.getData(), blob.getSize() / 2).toBase64Encoding(), "The state is cut off: " },
        { "document that does not parse", unparsable.toBase64Encoding(), "The state's document is not a readable document (" },
        { "length past the data, document damaged", longField.toBase64Encoding(), "The state's document is not a readable document (" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        file.deleteFile();
        {
            juce::PropertiesFile props (file, testsupport::settingsFileOptions());
            props.setValue ("filterState", c.val);
        }
        bool stateOnly = false;
        const auto r = StoredSettings::check (file, stateOnly);
        EXPECT_TRUE (r.getErrorMessage().startsWith (c.reason)) << r.getErrorMessage();
        EXPECT_TRUE (stateOnly);
        if (! c.reason.contains ("cut off"))
            EXPECT_FALSE (r.getErrorMessage().contains ("cut off")) << r.getErrorMessage();
    }

    // A state under a damaged name is the framework's no state: it is not dropped unsaid.
    file.deleteFile();
    {
        juce::PropertiesFile props (file, testsupport::settingsFileOptions());
        props.setValue ("filterStatf", text);
    }
    bool stateOnly = false;
    EXPECT_EQ (StoredSettings::check (file, stateOnly).getErrorMessage(),
               "The stored state is not under its name (it lies in <VALUE name=\"filterStatf\">)");
    EXPECT_TRUE (stateOnly);
}
