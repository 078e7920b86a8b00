// One sound's type word and tag families, as the sound browser, the explorer and the save dialog
// each work them out, agree.
#include "support/GuiTestSupport.h"
#include "ui/savedialog/PresetSaveBox.h"
#include "library/BibliothequeSons.h"
#include "library/PluginPresetMeta.h"
#include "library/TagStore.h"
#include "online/ClassementSons.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
/** The explorer's library after reading one preset carrying `tags`. */
std::unique_ptr<BibliothequeSons> explorerLibrary (const juce::String& tags)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("typeword-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    folder.createDirectory();
    const auto file = folder.getChildFile ("One.xml");
    file.replaceWithText ("<OndavellPreset/>");
    PluginPresetMeta::sidecarFor (file).replaceWithText ("<PluginPresetMeta tags=\"" + tags + "\"/>");
    auto b = std::make_unique<BibliothequeSons>();
    b->fichiers = [file] { return juce::Array<juce::File> { file }; };
    b->dossierLivres = folder.getChildFile ("none");
    b->registreCatalogue = folder.getChildFile ("sons-du-site.xml");
    b->relire();
    folder.deleteRecursively();
    return b;
}

/** The family the browser files a tag under: 1 its styles (genres), 2 or 3 its characters as
    the library's style or characteristics words, -1 none. */
int browserFamily (const juce::String& tag)
{
    if (ClassementSons::styles().contains (tag, true))
        return 1;
    if (ClassementSons::caracteres().contains (tag, true))
        return TagStore::builtInLists()[2].contains (tag, true) ? 2 : 3;
    return -1;
}
} // namespace

TEST (TypeWord, OneSoundReadsTheSameTypeAndFamiliesOnEveryPage)
{
    struct Case { const char* tags; const char* type; };
    // A type word beside a sub-type, a synonym of a type word, a type only the extra words hold,
    // several types (the vocabulary's order decides), and no type at all.
    const Case cases[] = { { "Keys, Piano, Warm, Jazz", "Keys" },
                           { "Piano, Vintage, Evolving", "Keys" },
                           { "Organ, Soft", "Organ" },
                           { "Pad, Bass, Dark", "Bass" },
                           { "Cinematic, Soft", TagStore::noType } };
    for (const auto& c : cases)
    {
        const auto tags = juce::StringArray::fromTokens (c.tags, ",", {});
        juce::StringArray trimmed;
        for (const auto& t : tags)
            trimmed.add (t.trim());

        ClassementSons::Fiche fiche;
        fiche.tags = trimmed;
        const auto browserLine = ClassementSons::typeLine (fiche);
        EXPECT_TRUE (browserLine == c.type || browserLine.startsWith (juce::String (c.type) + " ")) << c.tags << ": " << browserLine;

        const auto explorer = explorerLibrary (c.tags);
        ASSERT_EQ (explorer->sons.size(), 1u);
        const auto& son = explorer->sons[0];
        EXPECT_EQ (son.type.isNotEmpty() ? son.type : juce::String (TagStore::noType), c.type) << c.tags;

        PresetSaveBox box ("A", PluginPresetMeta(), PresetSaveBox::Mode::save, juce::StringArray(), juce::String());
        auto& page = box.getTagPage();
        page.load (c.tags);
        const auto category = page.category();
        EXPECT_EQ (category.isNotEmpty() ? category : juce::String (TagStore::noType), c.type) << c.tags;

        // Each tag sits in the same family in the dialog's rows, the explorer's vocabularies and
        // the browser's filters.
        for (const auto& tag : trimmed)
        {
            int dialogFamily = -1;
            for (int f = 0; f < 4; ++f)
                if (page.getRow (f).ticked().contains (tag, true))
                    dialogFamily = f;
            ASSERT_GE (dialogFamily, 0) << tag;
            if (dialogFamily == 0)
                continue;   // a type word: the type line above covers it
            EXPECT_EQ (browserFamily (tag), dialogFamily) << tag;
            EXPECT_TRUE (explorer->vocabulaires[(size_t) dialogFamily].contains (tag, true)) << tag;
        }
    }
}
