#pragma once
// A library of N presets for the explorer's benchmarks, written once per size into a temporary
// folder of the system: two folders, 3 to 6 tags each, one in ten a favourite, 60 packs, and
// artwork (a small PNG in Images/) for one sound in fifty. The user's files are never touched.
#include "library/FichiersIllustration.h"
#include "library/PackStore.h"
#include <juce_graphics/juce_graphics.h>
#include <map>

namespace benchsounds
{
inline juce::Array<juce::File> library (int count)
{
    static const juce::StringArray tagWords { "Pad", "Keys", "Bass", "Lead", "Warm", "Dark", "Bright", "Ambient", "Techno", "Lo-Fi" };
    static std::map<int, juce::Array<juce::File>> made;
    auto& files = made[count];
    if (! files.isEmpty())
        return files;
    auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("ondavell-bench-sons").getChildFile (juce::String (count));
    root.deleteRecursively();
    juce::StringPairArray tables[2];
    juce::Image art (juce::Image::RGB, 64, 64, true);
    juce::Graphics (art).fillAll (juce::Colours::teal);
    juce::PNGImageFormat png;
    for (int i = 0; i < count; ++i)
    {
        const auto folder = root.getChildFile (i % 2 == 0 ? "a" : "b");
        folder.createDirectory();
        const auto name = "Sound " + juce::String (i);
        const auto f = folder.getChildFile (name + ".xml");
        f.replaceWithText ("<OndavellPreset/>");
        juce::StringArray tags;
        for (int k = 0; k < 3 + i % 4; ++k)
            tags.add (tagWords[(i + k * 3) % tagWords.size()]);
        f.withFileExtension ("pmeta").replaceWithText ("<PluginPresetMeta fav=\"" + juce::String (i % 10 == 0 ? 1 : 0)
                                                       + "\" tags=\"" + tags.joinIntoString (", ")
                                                       + "\" comment=\"A sound for the bench\" designer=\"Bench\"/>");
        tables[i % 2].set (name, "Pack " + juce::String (i % 60));
        if (i % 50 == 0)
        {
            const auto image = FichiersIllustration::dossier (folder).getChildFile (name + ".png");
            image.getParentDirectory().createDirectory();
            juce::FileOutputStream out (image);
            png.writeImageToStream (art, out);
        }
        files.add (f);
    }
    PackStore::write (root.getChildFile ("a"), tables[0], {}, false);
    PackStore::write (root.getChildFile ("b"), tables[1], {}, false);
    return files;
}
} // namespace benchsounds
