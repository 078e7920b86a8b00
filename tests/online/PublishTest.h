#pragma once
#include "core/settings/Produits.h"
#include "library/PluginPresetMeta.h"
#include "render/RenderRun.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

namespace publishtest
{
/** Sets a file's modification time to whole seconds `seconds` after a fixed day. */
inline void setModified (const juce::File& f, int seconds)
{
    ASSERT_TRUE (f.setLastModificationTime (juce::Time (2026, 0, 10, 12, 0, 0) + juce::RelativeTime::seconds (seconds)));
}

/** A MIDI take with one note. */
inline juce::File writeTake (const juce::File& f)
{
    f.getParentDirectory().createDirectory();
    f.deleteFile();
    return rendertest::writeMidi (f);
}

inline juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

/** A small upload script in the test folder, run by node. */
inline juce::File script (const juce::String& name, const juce::String& text)
{
    const auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("scripts").getChildFile (name);
    f.getParentDirectory().createDirectory();
    f.replaceWithText (text, false, false, "\n");
    return f;
}

/** A preset in the main presets folder with this root element's attributes and children. */
inline juce::File preset (const juce::String& name, const juce::String& attributes = {}, const juce::String& body = {})
{
    const auto f = Produits::sousDossier ("Presets").getChildFile (name + ".xml");
    f.getParentDirectory().createDirectory();
    f.replaceWithText ("<?xml version=\"1.0\"?>\n<OndavellPreset " + attributes + ">" + body + "</OndavellPreset>\n");
    return f;
}

inline void writeSidecar (const juce::File& presetFile, const juce::String& comment, const juce::String& tags)
{
    PluginPresetMeta meta;
    meta.comment = comment;
    meta.tags = tags;
    ASSERT_TRUE (meta.save (presetFile));
}

/** A small real WAV file. */
inline void writeWav (const juce::File& f)
{
    f.getParentDirectory().createDirectory();
    f.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (f), 44100.0, 1, 16, {}, 0));
    ASSERT_NE (writer, nullptr);
    juce::AudioBuffer<float> b (1, 441);
    for (int i = 0; i < 441; ++i)
        b.setSample (0, i, 0.5f * std::sin (0.06f * (float) i));
    writer->writeFromAudioSampleBuffer (b, 0, 441);
}
} // namespace publishtest
