#include "instrument/document/PresetFile.h"
#include "core/files/WriteFailure.h"
#include "core/modulation/MacroManager.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "instrument/document/DocumentSide.h"

namespace PresetFile
{
namespace
{
/** True for the name the framework's temporary files beside `target` take:
    "<stem>_temp<up to 8 hex digits><extension>". */
bool isTemporaryName (const juce::String& name, const juce::File& target)
{
    const auto stem = target.getFileNameWithoutExtension() + "_temp";
    const auto ext = target.getFileExtension();
    if (! name.startsWith (stem) || ! name.endsWith (ext))
        return false;
    const auto hex = name.substring (stem.length(), name.length() - ext.length());
    return hex.isNotEmpty() && hex.length() <= 8 && hex.containsOnly ("0123456789abcdef");
}
} // namespace

void clearStaleTemporaries (const juce::File& target)
{
    // A write still at work has a temporary file of a second or so.
    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (10);
    for (const auto& f : target.getParentDirectory().findChildFiles (juce::File::findFiles, false,
                                                                      target.getFileNameWithoutExtension() + "_temp*"))
        if (isTemporaryName (f.getFileName(), target) && f.getLastModificationTime() < before)
            f.deleteFile();
}

std::unique_ptr<juce::XmlElement> lire (const juce::File& file, juce::String& reason)
{
    const auto name = file.getFullPathName();
    if (! file.existsAsFile())
    {
        reason = name + ": " + (file.isDirectory() ? "is a folder, not a preset file" : "no such file");
        return {};
    }
    if (file.getSize() > maxBytes)
    {
        reason = name + ": larger than 64 MB, not a preset file";
        return {};
    }
    juce::String error;
    auto root = XmlLecture::parseFile (file, &error);
    if (root == nullptr)
    {
        reason = name + ": " + (error.isNotEmpty() ? error : juce::String ("cannot be read"));
        return {};
    }
    if (! root->getTagName().equalsIgnoreCase ("OndavellPreset"))
    {
        reason = name + ": not a preset file (root element " + root->getTagName() + ")";
        return {};
    }
    return root;
}

juce::Result ecrire (const OndavellProcessor& processor, const juce::File& file, const juce::String& name)
{
    if (file == juce::File() || file.isDirectory())
        return juce::Result::fail (file.getFullPathName() + ": not a file that can be written");
    // The view is built from a processor it could write to; writing the document only reads.
    auto root = DocumentSide (const_cast<OndavellProcessor&> (processor)).createStateXml (name);
    MacroManager::get().saveToXml (*root);

    // The library's attributes of the file being replaced (demo takes, packs) stay with it.
    if (file.existsAsFile() && file.getSize() <= maxBytes)
        if (const auto previous = XmlLecture::parseFile (file); previous != nullptr)
            for (int a = 0; a < previous->getNumAttributes(); ++a)
                if (const auto key = previous->getAttributeName (a); ! root->hasAttribute (key))
                    root->setAttribute (key, previous->getAttributeValue (a));

    if (! file.getParentDirectory().createDirectory())
        return juce::Result::fail (file.getParentDirectory().getFullPathName() + ": the folder cannot be created");
    clearStaleTemporaries (file);
    // The writer goes through a temporary file beside the target and moves it into place.
    if (! XmlLecture::writeFile (*root, file))
        return juce::Result::fail (WriteFailure::withReason (file.getFullPathName() + ": could not be written", file,
                                                             (juce::int64) XmlLecture::toText (*root).getNumBytesAsUTF8()));
    return juce::Result::ok();
}
} // namespace PresetFile
