#include "instrument/document/HostState.h"
#include "core/modulation/MacroManager.h"
#include "core/xml/XmlLecture.h"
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

bool restore (OndavellProcessor& processor, const void* data, int size)
{
    if (data == nullptr || size <= headerBytes)
        return false;
    const auto* bytes = static_cast<const char*> (data);
    if (std::memcmp (bytes, magic, sizeof (magic)) != 0)
        return false;
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return false;

    const int available = juce::jmin ((int) length, size - headerBytes);
    if (! juce::CharPointer_UTF8::isValidString (bytes + headerBytes, available))
        return false;
    const auto root = XmlLecture::parse (juce::String::fromUTF8 (bytes + headerBytes, available));
    if (root == nullptr)
        return false;

    const bool whole = root->getTagName().equalsIgnoreCase ("OndavellPreset");
    processor.applyStateXml (*root);
    if (whole)
        processor.soundbankChecked = true;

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
    return true;
}

juce::String absolutePath (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path).getFullPathName();
}
} // namespace HostState
