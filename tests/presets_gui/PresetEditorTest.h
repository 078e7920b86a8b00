#pragma once
// The editor in a window over an empty presets folder, for the preset tests of this area.
#include "support/EditorHarness.h"
#include "core/settings/PluginSettings.h"
#include <gtest/gtest.h>

struct PresetEditorTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        PluginSettings::getSettingsFile().deleteFile();
        folder = InstrumentService::presetsFolder();
        folder.deleteRecursively();
        h = std::make_unique<guitest::EditorHarness>();
    }
    void TearDown() override { h = nullptr; }

    OndavellProcessor& p() { return h->processor; }
    OndavellEditor& ed() { return *h->editor; }

    std::unique_ptr<guitest::EditorHarness> h;
    juce::File folder;
};
