#pragma once
// A bank panel on a layer whose preset list is made up here, with a bank file of its own in a
// fresh folder of the test home (so its .ondameta lies beside it).
#include "ui/bank/PresetBrowserPanel.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SF2Records.h"
#include "core/settings/PluginSettings.h"
#include <gtest/gtest.h>

struct BankPanelFixture : ::testing::Test
{
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                     .getChildFile ("banks-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
        folder.createDirectory();
        bank = folder.getChildFile ("Fake.sf2");
        bank.replaceWithText ("not read");
        layer = std::make_unique<SamplerEngine>();
        layer->sf2 = bank.getFullPathName();
    }
    void TearDown() override
    {
        panel = nullptr;
        layer = nullptr;
        folder.deleteRecursively();
    }

    /** A fresh "Presets" folder made the main presets folder. */
    bool usePresetsFolder()
    {
        presetsFolder = folder.getChildFile ("Presets");
        presetsFolder.createDirectory();
        return PluginSettings::setMainPresetsFolder (presetsFolder);
    }

    /** Presets named in list order, programs 0, 1, 2 ... of bank 0. */
    void presets (std::initializer_list<const char*> names)
    {
        layer->parser.presets.clear();
        int program = 0;
        for (auto* n : names)
        {
            SF2Preset p;
            p.name = n;
            p.program = program++;
            layer->parser.presets.push_back (p);
        }
    }
    PresetMeta& meta (int index)
    {
        return store.entries[PresetMetaStore::key (layer->parser.presets[(size_t) index])];
    }
    /** Saves the records made with meta() and builds the panel on the layer. */
    PresetBrowserPanel& build()
    {
        store.save (bank);
        panel = std::make_unique<PresetBrowserPanel> (layer.get());
        panel->setSize (360, 600);
        return *panel;
    }
    juce::StringArray shown() const
    {
        juce::StringArray names;
        for (const int i : panel->sf2Page.getRowTable())
            names.add (layer->parser.presets[(size_t) i].name);
        return names;
    }
    PresetMeta saved (int index) const
    {
        PresetMetaStore reread;
        reread.load (bank);
        const auto* m = reread.find (layer->parser.presets[(size_t) index]);
        return m != nullptr ? *m : PresetMeta {};
    }

    juce::ScopedJuceInitialiser_GUI gui;
    juce::File folder, bank, presetsFolder;
    std::unique_ptr<SamplerEngine> layer;
    PresetMetaStore store;
    std::unique_ptr<PresetBrowserPanel> panel;
};
