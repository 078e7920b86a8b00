#include "instrument/document/StoredSettings.h"
#include "core/files/DamagedFiles.h"
#include "core/xml/XmlLecture.h"
#include "instrument/document/HostState.h"

namespace StoredSettings
{
juce::Result check (const juce::File& file, bool& stateOnly)
{
    stateOnly = false;
    if (file.getSize() == 0)
        return juce::Result::fail ("The file is empty");
    juce::String error;
    const auto root = XmlLecture::parseFile (file, &error);
    if (root == nullptr)
        return juce::Result::fail (error);
    if (root->getTagName() != "PROPERTIES")
        return juce::Result::fail ("The file is not a settings file (its root is " + root->getTagName() + ")");

    for (const auto* value : root->getChildWithTagNameIterator ("VALUE"))
    {
        if (value->getStringAttribute ("name") != "filterState")
            continue;
        stateOnly = true;
        juce::MemoryBlock blob;
        if (! XmlLecture::decodeBase64 (value->getStringAttribute ("val"), blob))
            return juce::Result::fail ("The stored state is not readable (its base-64 text is damaged)");
        if (blob.getSize() == 0)
            return juce::Result::ok();
        const auto state = HostState::check (blob.getData(), (int) blob.getSize());
        if (state.failed())
            return state;
        stateOnly = false;
    }
    return juce::Result::ok();
}

juce::File keepDamagedAside (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    bool stateOnly = false;
    const auto r = check (file, stateOnly);
    if (r.wasOk())
        return {};
    return DamagedFiles::keepAside (file, r.getErrorMessage(), stateOnly);
}
} // namespace StoredSettings
