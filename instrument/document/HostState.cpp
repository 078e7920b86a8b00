#include "instrument/document/HostState.h"
#include "core/modulation/MacroManager.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "instrument/PluginProcessor.h"
#include "instrument/document/PresetFile.h"
#include <cstring>

namespace HostState
{
namespace
{
constexpr char magic[4] = { 'V', 'C', '2', '!' };
constexpr int headerBytes = 8;

/** Removes the text inside `element`, at every depth. */
void dropText (juce::XmlElement& element)
{
    element.deleteAllTextElements();
    for (auto* child : element.getChildIterator())
        dropText (*child);
}
}

void save (const OndavellProcessor& processor, juce::MemoryBlock& destination)
{
    auto root = processor.createStateXml ("Preset");
    // The program writes no text inside its elements; only a block carried from a newer
    // version's document can hold some, and the blob keeps that block's elements and attributes
    // without it (the framework's one-line writer, which wrote blobs before, could not write an
    // element after text, so no blob ever held such text).
    dropText (*root);
    if (processor.presetFacade.isNotEmpty())
        root->setAttribute ("presetFacade", processor.presetFacade);
    // The application's state stored before the front panel's first pick (a quit in the first
    // seconds of the first start) says so: its restore leaves the first pick to come.
    if (processor.writesSettings && ! processor.facadeStarted && processor.presetFacade.isEmpty())
        root->setAttribute ("facadeStarted", 0);

    {
        juce::MemoryOutputStream out (destination, false);
        out.write (magic, sizeof (magic));
        out.writeInt (0);
        XmlLecture::TextWriter text (juce::XmlElement::TextFormat().singleLine());
        text.write (*root);
        const auto& bytes = text.finishBytes();
        out.write (bytes.data(), bytes.size());
        out.writeByte (0);
    }
    // The length field is patched once the text's size is known.
    const auto length = (juce::uint32) (destination.getSize() - (size_t) headerBytes - 1);
    auto* bytes = static_cast<juce::uint8*> (destination.getData());
    for (int b = 0; b < 4; ++b)
        bytes[4 + b] = (juce::uint8) ((length >> (8 * b)) & 0xff);
}

namespace
{
/** The blob's document, as restore reads it (a length beyond the data reads what is there); null
    with `reason` set when there is none. */
std::unique_ptr<juce::XmlElement> readDocument (const void* data, int size, juce::String& reason)
{
    if (data == nullptr || size <= headerBytes)
        return reason = "The state is empty or shorter than its header", nullptr;
    const auto* bytes = static_cast<const char*> (data);
    if (std::memcmp (bytes, magic, sizeof (magic)) != 0)
        return reason = "The state does not begin with the instrument's mark", nullptr;
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return reason = "The state's length field is zero or negative", nullptr;

    const int available = juce::jmin ((int) length, size - headerBytes);
    if (! juce::CharPointer_UTF8::isValidString (bytes + headerBytes, available))
        return reason = "The state's text is not valid UTF-8", nullptr;
    juce::String error;
    auto root = XmlLecture::parse (juce::String::fromUTF8 (bytes + headerBytes, available), &error);
    if (root == nullptr)
    {
        // Cut off only when bytes are missing: fewer than announced, and no closing zero byte. A
        // whole blob whose document does not parse says why the document does not, never "cut
        // off" (the reader's own word for a text that does not end with a closing mark).
        const bool cut = length > size - headerBytes - 1 && bytes[size - 1] != 0;
        reason = cut ? "The state is cut off: " + juce::String (length) + " bytes announced, " + juce::String (size - headerBytes) + " present"
                     : "The state's document is not a readable document ("
                           + error.replace ("The file is cut off", "it does not end with a closing mark").replace ("The file ", "it ") + ")";
        return nullptr;
    }
    return root;
}
} // namespace

juce::Result check (const void* data, int size)
{
    juce::String reason;
    const auto root = readDocument (data, size, reason);
    if (root == nullptr)
        return juce::Result::fail (reason);
    if (! root->getTagName().equalsIgnoreCase ("OndavellPreset"))
        return juce::Result::fail ("The state holds a " + root->getTagName() + " document, not a whole instrument");
    return juce::Result::ok();
}

bool restore (OndavellProcessor& processor, const void* data, int size)
{
    juce::String reason;
    const auto root = readDocument (data, size, reason);
    if (root == nullptr)
        return false;

    const bool whole = root->getTagName().equalsIgnoreCase ("OndavellPreset");
    processor.applyStateXml (*root);
    if (whole)
    {
        processor.soundbankChecked = true;
        // A restored sound takes the place of the front panel's first pick, unless it was stored
        // before that pick.
        processor.facadeStarted = root->getBoolAttribute ("facadeStarted", true);
    }

    const auto facade = root->getStringAttribute ("presetFacade");
    if (facade.isNotEmpty())
        processor.presetFacade = absolutePath (facade);
    return whole;
}

bool loadAtStart (OndavellProcessor& processor, const juce::File& file, juce::String& reason)
{
    const auto root = PresetFile::lire (file, reason);
    if (root == nullptr)
        return false;
    MacroManager::get().loadFromXml (*root);
    processor.applyStateXml (*root);
    processor.presetFacade = file.getFullPathName();
    processor.soundbankChecked = true;
    processor.facadeStarted = true;
    return true;
}

juce::String absolutePath (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path).getFullPathName();
}
} // namespace HostState
