// Renaming a preset to a typed name: the file gets a plain, visible name inside its folder, and
// the player is told what the typed name lost.
#include "LibraryTestUtil.h"
#include "library/MyPresetEdits.h"

using librarytest::freshFolder;
using librarytest::writeText;

TEST (MyPresetRename, TypedNamesStayPlainAndVisible)
{
    struct Case
    {
        const char* typed;
        const char* file;   // null: refused
        const char* note;   // what the rename says on success, or a part of the refusal
    };
    const Case cases[] = {
        { "Warm Keys", "Warm Keys.xml", "" },
        { "../../old", "old.xml", "As \"old\": removed the path separators and the leading dots." },
        { ".hidden", "hidden.xml", "As \"hidden\": removed the leading dots." },
        { "two\nlines", "two lines.xml", "As \"two lines\": turned the line breaks and control characters into spaces." },
        { "..", nullptr, "\"..\" cannot be a file name (removed the leading dots)." },
        { "/", nullptr, "\"/\" cannot be a file name (removed the path separators)." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.typed).replace ("\n", "\\n").toStdString());
        const auto folder = freshFolder ("rename").getChildFile ("a/b/Presets");
        const auto preset = writeText (folder.getChildFile ("Old.xml"), "<OndavellPreset name=\"Old\"/>");
        juce::String why;
        const auto moved = MyPresetEdits::rename (preset, c.typed, why);
        EXPECT_EQ (why, juce::String (c.note));
        if (c.file == nullptr)
        {
            EXPECT_EQ (moved, juce::File());
            EXPECT_TRUE (preset.existsAsFile());
            continue;
        }
        EXPECT_EQ (moved, folder.getChildFile (c.file));
        EXPECT_TRUE (moved.existsAsFile());
        EXPECT_FALSE (preset.exists());
        // Nothing went up the folders or became hidden.
        for (const auto& f : folder.getParentDirectory().getParentDirectory().getParentDirectory()
                                   .findChildFiles (juce::File::findFiles, true, "*.xml"))
            EXPECT_TRUE (f.getParentDirectory() == folder && ! f.getFileName().startsWithChar ('.')) << f.getFullPathName();
    }
}
