#include "instrument/document/StoredSettings.h"
#include "core/files/DamagedFiles.h"
#include <juce_data_structures/juce_data_structures.h>
#include "core/xml/XmlLecture.h"
#include "instrument/document/HostState.h"
#include <climits>
#include <cstring>

namespace StoredSettings
{
namespace
{
constexpr const char* stateKey = "filterState";

/** The framework's base-64 memory form, "<byte count>.<characters>": its alphabet and the number
    of characters it writes for a count. */
constexpr const char* alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
juce::int64 charactersFor (juce::int64 bytes) { return (bytes * 8 + 5) / 6; }

/** The stored state's bytes from its text, as the framework's holder decodes them, or the reason
    the text is none: a byte count that is not one (the holder would reserve it whatever it
    reads: a negative count or one past 2^31 ends the program), characters outside the alphabet,
    fewer characters than the count needs (cut off) or more (a count that does not match). */
juce::Result decodeState (const juce::String& text, juce::MemoryBlock& blob)
{
    blob.reset();
    const int dot = text.indexOfChar ('.');
    if (dot < 0)
        return juce::Result::fail ("The stored state is not base-64 text (it has no byte count)");
    const auto count = text.substring (0, dot);
    if (count.isEmpty() || count.length() > 10 || ! count.containsOnly ("0123456789") || count.getLargeIntValue() > INT_MAX)
        return juce::Result::fail ("The stored state has a bad size (\"" + count.substring (0, 24) + "\" is not a byte count)");
    const auto bytes = count.getLargeIntValue();
    // The characters after the dot, walked once (the text is ASCII when it is whole).
    juce::int64 present = 0;
    for (auto c = text.getCharPointer() + (dot + 1); ! c.isEmpty(); ++c, ++present)
        if (*c > 127 || std::strchr (alphabet, (int) *c) == nullptr)
            return juce::Result::fail ("The stored state is not base-64 text (a foreign character at character "
                                       + juce::String (dot + 2 + present) + ")");
    if (present < charactersFor (bytes))
        return juce::Result::fail ("The stored state is cut off: " + juce::String (bytes) + " bytes announced, "
                                   + juce::String (present * 6 / 8) + " present");
    if (present > charactersFor (bytes))
        return juce::Result::fail ("The stored state has a bad size: " + juce::String (bytes) + " bytes announced, "
                                   + juce::String (present * 6 / 8) + " present");
    if (bytes > 0 && ! blob.fromBase64Encoding (text))
        return juce::Result::fail ("The stored state is not base-64 text");
    return juce::Result::ok();
}
} // namespace

namespace
{
/** The settings as the framework's holder opens them (its own reader, its own rules for a value). */
juce::PropertiesFile::Options frameworkOptions()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = -1;
    return options;
}

/** Whether `text` is a stored state's text: a byte count and base-64 text whose bytes begin with
    the instrument's mark (what a damaged name or tag hides from the framework). */
bool holdsState (const juce::String& text)
{
    juce::MemoryBlock blob;
    return decodeState (text, blob).wasOk() && blob.getSize() >= 4 && std::memcmp (blob.getData(), "VC2!", 4) == 0;
}

/** The keys of the framework's settings whose value is a stored state under another name. */
juce::StringArray stateUnderOtherKeys (juce::PropertiesFile& props)
{
    juce::StringArray keys;
    const auto& all = props.getAllProperties();
    for (int i = 0; i < all.size(); ++i)
        if (all.getAllKeys()[i] != stateKey && holdsState (all.getAllValues()[i]))
            keys.add (all.getAllKeys()[i]);
    return keys;
}
} // namespace

juce::Result check (const juce::File& file, bool& stateOnly)
{
    stateOnly = false;
    if (file.getSize() == 0)
        return juce::Result::fail ("The file is empty");
    // The guarded reader first (the framework's parser is not safe on a hostile file), then the
    // framework's own reading, which is what the holder restores from.
    juce::String error;
    const auto root = XmlLecture::parseFile (file, &error);
    if (root == nullptr)
        return juce::Result::fail (error);
    if (root->getTagName() != "PROPERTIES")
        return juce::Result::fail ("The file is not a settings file (its root is " + root->getTagName() + ")");
    const juce::PropertiesFile props (file, frameworkOptions());
    if (! props.isValidFile())
        return juce::Result::fail ("The file is not readable as settings");

    // A state the framework would not see: under a damaged name, tag or attribute.
    stateOnly = true;
    for (const auto* child : root->getChildIterator())
        if (! (child->getTagName() == "VALUE" && child->getStringAttribute ("name") == stateKey))
            for (int i = 0; i < child->getNumAttributes(); ++i)
                if (holdsState (child->getAttributeValue (i)))
                    return juce::Result::fail ("The stored state is not under its name (it lies in <" + child->getTagName()
                                               + (child->hasAttribute ("name") ? " name=\"" + child->getStringAttribute ("name").substring (0, 40) + "\"" : juce::String())
                                               + ">)");
    if (! props.containsKey (stateKey))
        return stateOnly = false, juce::Result::ok();

    juce::MemoryBlock blob;
    if (const auto decoded = decodeState (props.getValue (stateKey), blob); decoded.failed())
        return decoded;
    // An empty state is none: the framework restores nothing from it, and nothing was lost.
    if (blob.getSize() > 0)
        if (const auto state = HostState::check (blob.getData(), (int) blob.getSize()); state.failed())
            return state;
    stateOnly = false;
    return juce::Result::ok();
}

namespace
{
/** Writes the settings back without their stored state (nor a state under another name), as the
    framework writes them; false when the file could not be written. */
bool dropState (const juce::File& file)
{
    juce::PropertiesFile props (file, frameworkOptions());
    if (! props.isValidFile())
        return false;
    for (const auto& key : stateUnderOtherKeys (props))
        props.removeValue (key);
    props.removeValue (stateKey);
    // Elements the framework does not read are not written again either.
    return props.save();
}
} // namespace

juce::File keepDamagedAside (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    bool stateOnly = false;
    const auto r = check (file, stateOnly);
    if (r.wasOk())
        return {};
    // Whatever the framework would read of a damaged state (a bad size ends the program) is gone
    // from the live file before it reads it: the copy keeps it, once.
    // The reader's reason may quote a long run of the damaged text: a line's worth is enough.
    auto reason = r.getErrorMessage();
    if (reason.length() > 240)
        reason = reason.substring (0, 240) + "...";
    const auto aside = DamagedFiles::keepAside (file, reason, stateOnly,
                                                "the instrument starts on its first sound");
    // When the file cannot be written again, it goes: the copy holds all of it.
    if (aside != juce::File() && stateOnly && ! dropState (file) && ! file.deleteFile())
        DamagedFiles::report ("The file " + file.getFullPathName() + " could not be written without its damaged state");
    return aside;
}
} // namespace StoredSettings
