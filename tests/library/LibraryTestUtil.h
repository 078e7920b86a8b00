#pragma once
#include "core/settings/PluginSettings.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace librarytest
{
/** The settings file as bytes and time, "absent" when there is none. */
inline juce::String settingsSnapshot()
{
    const auto f = PluginSettings::getSettingsFile();
    if (! f.existsAsFile())
        return "absent";
    return f.loadFileAsString() + "|" + juce::String (f.getLastModificationTime().toMilliseconds());
}

/** A fresh, empty folder inside the test HOME. */
inline juce::File freshFolder (const juce::String& name)
{
    static int counter = 0;
    auto f = testsupport::testHome().getChildFile ("lib").getChildFile (name + "-" + juce::String (++counter));
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

inline juce::File writeText (const juce::File& f, const juce::String& text)
{
    f.getParentDirectory().createDirectory();
    f.replaceWithText (text);
    return f;
}

inline std::unique_ptr<juce::XmlElement> parse (const juce::File& f) { return juce::parseXML (f); }

/** The attribute names of an element, in order. */
inline juce::StringArray attributeNames (const juce::XmlElement& e)
{
    juce::StringArray names;
    for (int i = 0; i < e.getNumAttributes(); ++i)
        names.add (e.getAttributeName (i));
    return names;
}

/** Makes a folder read-only for this thread for the scope's lifetime. A test run as root would
    write through the permission bits, so the thread's file-permission overrides are dropped from
    its effective capabilities too (capabilities are per thread) and restored afterwards. */
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder (const juce::File& f) : folder (f)
    {
        folder.setReadOnly (true, false);
        hdr.version = _LINUX_CAPABILITY_VERSION_3;
        hdr.pid = 0;
        if (syscall (SYS_capget, &hdr, saved) == 0)
        {
            __user_cap_data_struct lowered[2] = { saved[0], saved[1] };
            lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
            dropped = syscall (SYS_capset, &hdr, lowered) == 0;
        }
    }

    ~ReadOnlyFolder()
    {
        if (dropped)
            syscall (SYS_capset, &hdr, saved);
        folder.setReadOnly (false, false);
    }

    /** Whether writing into the folder is really refused now. */
    bool effective() const
    {
        const auto probe = folder.getChildFile (".probe");
        const bool written = probe.replaceWithText ("x");
        probe.deleteFile();
        return ! written;
    }

private:
    juce::File folder;
    __user_cap_header_struct hdr {};
    __user_cap_data_struct saved[2] {};
    bool dropped = false;
};
} // namespace librarytest
