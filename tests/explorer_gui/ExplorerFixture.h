#pragma once
// A small library of sounds for the explorer tests: preset files with sidecars and a pack index,
// and an explorer on them whose callbacks log what they are asked.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/kit/MenuSeam.h"
#include <gtest/gtest.h>
#include <vector>

namespace explorertest
{
struct Sound
{
    const char* name;
    const char* tags;
    bool fav;
    const char* pack;
};

/** Writes the sounds into `folder` (emptied first): NAME.xml, NAME.pmeta and Packs.xml. */
inline void writeSounds (const juce::File& folder, std::initializer_list<Sound> sounds)
{
    folder.deleteRecursively();
    folder.createDirectory();
    juce::XmlElement packs ("Packs");
    juce::StringArray declared;
    for (const auto& s : sounds)
    {
        folder.getChildFile (juce::String (s.name) + ".xml").replaceWithText ("<?xml version=\"1.0\"?>\n<OndavellPreset/>\n");
        juce::XmlElement meta ("PluginPresetMeta");
        meta.setAttribute ("fav", s.fav ? 1 : 0);
        meta.setAttribute ("tags", s.tags);
        meta.setAttribute ("designer", "Ana");
        meta.writeTo (folder.getChildFile (juce::String (s.name) + ".pmeta"));
        if (*s.pack != 0)
        {
            if (! declared.contains (s.pack))
            {
                declared.add (s.pack);
                packs.createNewChildElement ("Pack")->setAttribute ("name", s.pack);
            }
            auto* p = packs.createNewChildElement ("P");
            p->setAttribute ("name", s.name);
            p->setAttribute ("pack", s.pack);
        }
    }
    packs.writeTo (folder.getChildFile ("Packs.xml"));
}

/** The usual library: natural order, favourites, two packs. */
inline void writeLibrary (const juce::File& folder)
{
    writeSounds (folder, { { "Warm Pad", "Pad,Warm", true, "Pads" },
                           { "Pad 10", "Pad", false, "Pads" },
                           { "Pad 2", "pad,Dark", false, "" },
                           { "Deep Bass", "Bass,Dark", false, "Low" },
                           { "Glass Bells", "Bell", true, "" } });
}

/** An explorer on a folder, with callbacks that log. */
struct LoggedExplorer
{
    explicit LoggedExplorer (const juce::File& folder, bool compact = false)
    {
        explorer = NavigateurPresets::forFolder (folder, [this] (NavigateurPresets& n)
        {
            n.courant = [this] { return current; };
            n.charger = [this] (const juce::File& f) { loaded.add (f.getFileNameWithoutExtension()); current = f; };
            n.fermer = [this] { ++closed; };
            n.renomme = [this] (const juce::File& a, const juce::File& b)
            { renamed.add (a.getFileNameWithoutExtension() + " -> " + b.getFileNameWithoutExtension()); };
        });
        if (compact)
            explorer->setCompact (true);
        window = std::make_unique<guitest::TestWindow> (*explorer, compact ? 252 : 768, compact ? 600 : 614);
        explorer->ouvrir();
    }

    juce::StringArray rows() const
    {
        juce::StringArray out;
        for (int i : explorer->library.lignes)
            out.add (explorer->library.sons[(size_t) i].nom);
        return out;
    }

    /** The centre of visible row r at horizontal position x of the list (in the explorer). */
    juce::Point<int> rowPoint (int r, int x) const
    {
        auto& l = explorer->liste;
        return { l.getX() + x, l.getY() + r * l.getRowHeight() + l.getRowHeight() / 2 };
    }

    std::unique_ptr<NavigateurPresets> explorer;
    std::unique_ptr<guitest::TestWindow> window;
    juce::File current;
    juce::StringArray loaded, renamed;
    int closed = 0;
};
/** A menu's item texts in order (section headers too). */
inline juce::StringArray texts (const juce::PopupMenu& m)
{
    juce::StringArray out;
    for (const auto& i : guitest::items (m))
        out.add (i.text);
    return out;
}

/** The full header's target of an id, or null. */
inline const ExplorerHeader::Cible* cible (const NavigateurPresets& n, int id)
{
    for (const auto& c : n.header.getTargets())
        if (c.id == id)
            return &c;
    return nullptr;
}

/** A test on the usual library in its own folder, with every menu the explorer opens caught
    (in `menus`) instead of shown. */
struct MenuTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        folder = testsupport::testHome().getChildFile ("explorer-sounds");
        writeLibrary (folder);
        MenuSeam::intercepter ([this] (const juce::PopupMenu& m, std::function<void (int)>) { menus.push_back (m); });
    }
    void TearDown() override { MenuSeam::intercepter ({}); }

    static juce::StringArray texts (const juce::PopupMenu& m) { return explorertest::texts (m); }

    juce::File folder;
    std::vector<juce::PopupMenu> menus;
};
} // namespace explorertest
