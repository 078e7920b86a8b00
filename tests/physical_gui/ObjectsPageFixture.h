/*
 * Opens the editor on the objects page before each test and gives the test the page, its tab and
 * the engine's parameters. The raw pointers tab and page lead into the editor that h owns, so they
 * end with TearDown. A test changes parameters through regler, which refreshes the controls only
 * after all the values are set.
 */
#pragma once
// The OBJECTS page shown in a test editor, the objects engine switched on.
#include "engines/physical/PhysiqueParams.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/PhysicalSide.h"
#include "instrument/operations/ObjectPresets.h"
#include "support/EditorHarness.h"
#include "ui/physical/PhysiqueEditor.h"
#include <gtest/gtest.h>

struct ObjectsPageTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // Presets are files that outlive a test, so the folder is emptied before the editor is
        // built.
        ObjectPresets::folder().deleteRecursively();
        h = std::make_unique<guitest::EditorHarness>();
        ASSERT_TRUE (h->editor->getPageOpener().open ("physical/objects"));
        tab = guitest::child<PhysiqueEditor> (*h->editor, "physicalPage");
        ASSERT_NE (tab, nullptr);
        page = &tab->pageObjets();
        objets().params.set (PhysIdx::enabled, 1.0f);
        tab->syncFromParams();
    }
    void TearDown() override { h = nullptr; }

    PhysiqueEngine& objets() { return PhysicalSide (h->processor).physiqueEngines[(size_t) ModelePhysique::objects]; }
    void regler (const std::vector<std::pair<int, float>>& valeurs)
    {
        for (auto [i, v] : valeurs)
            objets().params.set (i, v);
        tab->syncFromParams();
    }

    std::unique_ptr<guitest::EditorHarness> h;
    PhysiqueEditor* tab = nullptr;
    PageObjets* page = nullptr;
};

