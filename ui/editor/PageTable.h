#pragma once
#include "ui/kit/Page.h"
#include <functional>
#include <memory>
#include <vector>

class OndavellEditor;
class OndavellProcessor;
class SynthLAF;

/** What a row of the page table builds its page from. */
struct PageContext
{
    OndavellProcessor& processor;
    OndavellEditor& editor;
    /** The look of the tab row, which the chain pages take. */
    SynthLAF& look;
};

/** One row of the editor's page table: a page and its tab. The rows stand in tab index order
    (the order of `switchTab` and of `--page` names); a new page adds a row here and its own
    files, and the frame lays out, shows, detaches and refreshes it with the others. */
struct PageRow
{
    /** The page's `--page` name and the names below it ("env1" for "mod/env1"). */
    const char* name;
    std::vector<const char*> subPages;
    /** The tab button: its text, tooltip, component name and width in the tab row. */
    const char* tabText;
    const char* tabTooltip;
    const char* tabMember;
    int tabWidth;
    /** The tab's place in the tab row, counted from the left. */
    int rowPosition;
    /** The part whose solo and mute pair follows the tab in the row (0 sampler, 1 synth,
        2 physical, 3 FM), or -1. */
    int partAfter;
    /** The title of the page's own window when detached. */
    const char* windowTitle;
    /** The names of the batch actions the page answers through Page::runAction (null: none). */
    const juce::StringArray& (*actions)();
    std::function<std::unique_ptr<Page> (PageContext&)> make;
};

/** The page table, in tab index order. */
const std::vector<PageRow>& pageRows();

/** Page names of the editor's faces and the table's rows ("simple", "sampler", "sampler/fx",
    "synth", ...), for `--page`. */
const juce::StringArray& allPageNames();

/** Builds every row's page and places it in `content` (the frame's, whose look its components
    are then told of), SYNTH's components before SAMPLER's; the pages in the table's order. */
std::vector<std::unique_ptr<Page>> buildPages (PageContext&, juce::Component& content);
