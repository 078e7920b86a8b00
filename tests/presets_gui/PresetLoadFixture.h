#pragma once
// The start shared by the preset-load tests: skipped without a display or without the Debian
// material they name, a clean settings file and documents folder, a fresh folder of their own
// under the test HOME, and the processor with its editor in a window.
#include "support/EditorHarness.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include <gtest/gtest.h>

struct PresetLoadFixture : ::testing::Test
{
    /** The folder's name under HOME and the Debian files the test needs. */
    PresetLoadFixture (const char* folderName, std::initializer_list<const char*> material)
        : folder (folderName), needed (material) {}

    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        for (const auto& path : needed)
            if (! testsupport::systemFile (path.toRawUTF8()).existsAsFile())
                GTEST_SKIP() << path << " missing";
        cleanLibrary();
        dir = testsupport::testHome().getChildFile (folder);
        dir.deleteRecursively();
        dir.createDirectory();
        h = std::make_unique<guitest::EditorHarness>();
    }
    void TearDown() override
    {
        h = nullptr;
        dir.deleteRecursively();
        cleanLibrary();
    }

    static void cleanLibrary()
    {
        PluginSettings::getSettingsFile().deleteFile();
        Produits::documents().getChildFile ("Presets").deleteRecursively();
        Produits::donnees().getChildFile ("Paquets").deleteRecursively();
    }

    OndavellProcessor& p() { return h->processor; }
    OndavellEditor& ed() { return *h->editor; }

    juce::String folder;
    juce::StringArray needed;
    std::unique_ptr<guitest::EditorHarness> h;
    juce::File dir;
};
