// The rules every page keeps, over every page in every style, at the window's own size on a
// 1920 x 1080 screen and at 1000 x 700: text (held by components or painted) at least 9 px high,
// at least 4.5:1 against what lies around it (text in a pair of colours the style table fixes is
// kept as it is and printed with its ratio), not cut and not crossing other text, a tooltip on
// every control a player can click (PageRules), and no drawing left on the window after a menu
// over the page closes. Each breach is named by size, style, rule and component path, with the
// pages it shows on. Text in colours a page's own description gives is listed in own-colours.txt
// with its reason and printed with its ratio. Breaches still being mended are listed in
// known-breaches.txt; the list may only shrink: a breach that is not listed fails, and so does a
// listed one that no longer happens (in either list).
#include "PageRules.h"
#include "ui/kit/ScreenCapture.h"
#include "support/GuiTestSupport.h"
#include "support/EditorHarness.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/MixerValues.h"
#include "instrument/SoundEngines.h"
#include "ui/editor/PageTable.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/editor/PluginEditor.h"
#include "ui/fractal/FractalView.h"
#include "ui/kit/RepaintPacer.h"
#include "ui/kit/TailleFenetre.h"
#include "ui/midi/MidiViewPages.h"
#include "ui/routing/RoutingMatrixEditor.h"
#include "ui/online/BrowserActions.h"
#include "ui/savedialog/SaveDialogPage.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include "ui/editor/CatalogueNavigator.h"

#ifndef ONDAVELL_PAGE_RULES_KNOWN
#define ONDAVELL_PAGE_RULES_KNOWN ""
#endif

namespace
{
/** The window size a run checks the pages at: the window's own (empty), or one set on it. */
juce::String sizeName (juce::Point<int> size)
{
    return size.x > 0 ? juce::String (size.x) + "x" + juce::String (size.y) : juce::String ("default");
}

juce::String key (juce::Point<int> size, int style, const juce::String& rule, const juce::String& path)
{
    return sizeName (size) + " | style " + juce::String (style) + " | " + rule + " | " + path;
}

/** The known breaches at one size, one "SIZE | style N | rule | path" a line; '#' starts a
    comment line. */
std::map<juce::String, juce::String> listedIn (const juce::File& file, juce::Point<int> size)
{
    std::map<juce::String, juce::String> listed;
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    juce::String reason;
    for (auto line : lines)
    {
        if (line.trimStart().startsWithChar ('#'))
            reason = line.trimStart().substring (1).trim();
        else if (line.trim().isNotEmpty() && line.trim().startsWith (sizeName (size) + " |"))
            listed[line.trim()] = reason;
    }
    return listed;
}

std::set<juce::String> knownBreaches (juce::Point<int> size)
{
    std::set<juce::String> known;
    for (const auto& [k, reason] : listedIn (juce::File (ONDAVELL_PAGE_RULES_KNOWN), size))
        known.insert (k);
    return known;
}

/** Text in colours a page's own description gives (not the style table's), kept as given under
    the figure: one "SIZE | style N | contrast | path" a line under the "# reason" of its family.
    The list holds only what still happens. */
std::map<juce::String, juce::String> ownColours (juce::Point<int> size)
{
    return listedIn (juce::File (ONDAVELL_PAGE_RULES_KNOWN).getSiblingFile ("own-colours.txt"), size);
}

/** What the rules found, with the pages each breach shows on and its first measure. */
struct Found
{
    juce::StringArray pages;
    juce::String detail;
};
using FoundMap = std::map<juce::String, Found>;

void record (FoundMap& found, const juce::String& k, const juce::String& page, const juce::String& detail)
{
    auto& f = found[k];
    if (f.pages.isEmpty())
        f.detail = detail;
    f.pages.addIfNotAlreadyThere (page);
}

/** The window's picture, twice a moment apart: the pixels that changed between the two are
    live figures (a meter, a clock) and are left out of the comparison. */
struct Still
{
    juce::Image picture, live;
};

Still stillPicture (juce::Rectangle<int> area)
{
    Still s;
    const auto first = ScreenCapture::take (area);
    guitest::runFor (300);
    s.picture = ScreenCapture::take (area);
    s.live = juce::Image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    if (first.isValid() && s.picture.isValid())
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                if (first.getPixelAt (x, y) != s.picture.getPixelAt (x, y))
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            s.live.setPixelAt (x + dx, y + dy, juce::Colours::white);
    return s;
}

/** Pixels of `now` that differ from the still picture outside its live figures. */
int leftBehind (const Still& still, const juce::Image& now, juce::Rectangle<int> inside)
{
    if (! still.picture.isValid() || ! now.isValid())
        return 0;
    int n = 0;
    inside = inside.getIntersection (still.picture.getBounds());
    for (int y = inside.getY(); y < inside.getBottom(); ++y)
        for (int x = inside.getX(); x < inside.getRight(); ++x)
            if (still.live.getPixelAt (x, y).getAlpha() == 0 && ! guitest::near (now.getPixelAt (x, y), still.picture.getPixelAt (x, y), 8))
                ++n;
    return n;
}

/** Opens a popup menu over the middle of `face`, closes it, and returns how many pixels of the
    menu's place still differ from the picture before once the window has had time to repaint
    (-1 when the menu never showed). Only the menu's neighbourhood is read back from the display. */
int menuLeavesDrawing (juce::Component& face)
{
    const auto window = face.getScreenBounds();
    const auto target = juce::Rectangle<int> (window.getCentreX() - 60, window.getCentreY() - 40, 10, 10);
    const auto area = juce::Rectangle<int> (target.getX() - 20, target.getY() - 20, 320, 240).getIntersection (window);
    const auto before = stillPicture (area);
    juce::PopupMenu menu;
    for (auto* text : { "First item", "Second item", "Third item", "Fourth item" })
        menu.addItem (text, [] {});
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (target));
    juce::Rectangle<int> menuPlace;
    const bool shown = guitest::runUntil ([&]
    {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c != nullptr && c->isShowing()
                && dynamic_cast<juce::ResizableWindow*> (c) == nullptr && c->getScreenBounds().intersects (area))
                menuPlace = c->getScreenBounds().getIntersection (area);
        return ! menuPlace.isEmpty() && leftBehind (before, ScreenCapture::take (area), menuPlace - area.getPosition()) > 0;
    }, 5000);
    juce::PopupMenu::dismissAllActiveMenus();
    if (! shown)
        return -1;
    const auto inside = menuPlace - area.getPosition();
    guitest::runUntil ([&] { return leftBehind (before, ScreenCapture::take (area), inside) == 0; }, 1500);
    return leftBehind (before, ScreenCapture::take (area), inside);
}

/** The pages of the editor, the routing page (in a window of its own over the editor's), the
    front panel and its browser, and the save dialog. */
struct PageCase
{
    juce::String name;
    enum Kind { editor, front, window } kind;
};

std::vector<PageCase> allPages()
{
    std::vector<PageCase> pages;
    for (const auto& n : allPageNames())
        if (n != "bar/packs")   // a window of its own
            pages.push_back ({ n, PageCase::editor });
    pages.push_back ({ "routing", PageCase::editor });
    pages.push_back ({ "front", PageCase::front });
    for (const auto& n : BrowserActions::pages())
        pages.push_back ({ n, PageCase::front });
    for (const auto& n : SaveDialogPage::names())
        pages.push_back ({ n, PageCase::window });
    for (const auto& n : MidiViewPages::names())
        pages.push_back ({ n, PageCase::window });
    return pages;
}

void loadBank (OndavellProcessor& p)
{
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    juce::String error;
    if (bank.existsAsFile())
        SoundEngines (p).samplerLayers[0].loadSF2 (bank, error);
}

/** Shows the page, at `size` when one is given, checks it and closes what it opened; the
    breaches go into found. */
void checkPage (const PageCase& page, juce::Point<int> size, int style, FoundMap& found, FoundMap& kept)
{
    auto take = [&] (juce::Component& root, juce::Component& face)
    {
        guitest::runFor (150);
        std::vector<PageRules::Breach> keptHere;
        for (const auto& b : PageRules::check (root, &keptHere))
            record (found, key (size, style, b.rule, b.path), page.name, b.detail);
        // One line per style pair and style: the first text found in it, with its ratio.
        for (const auto& b : keptHere)
            record (kept, sizeName (size) + " | style " + juce::String (style) + " | " + b.rule, page.name, b.path + ": " + b.detail);
        // A menu over the front panel, an engine page, the mixer and a browser: each repaints
        // through its own window or overlay.
        if (! juce::StringArray { "front", "browser", "sampler", "mixer" }.contains (page.name))
            return;
        const int left = menuLeavesDrawing (face);
        if (left != 0)
            record (found, key (size, style, "menu", "PopupMenu"), page.name,
                    left < 0 ? juce::String ("the menu never showed") : juce::String (left) + " pixels left drawn after the menu closed");
    };
    if (page.kind == PageCase::editor)
    {
        guitest::EditorHarness h;
        loadBank (h.processor);
        // A master trim, so that the mixer's master strip shows its text.
        MixerValues (h.processor).niveauDb.store (-3.5f);
        h.editor->refreshAllFromState (true);
        if (size.x > 0)
            h.facade().setSize (size.x, size.y);
        ASSERT_TRUE (h.editor->getPageOpener().open (page.name)) << page.name;
        if (page.name == "routing")
        {
            // Laid over the editor's window at its size, from the start sound's routings.
            auto& routing = h.editor->getSideWindows().getRoutingPage();
            ASSERT_NE (h.editor->getSideWindows().getMatrixWindow(), nullptr);
            take (routing, routing);
            h.editor->getSideWindows().showMatrix (false);
        }
        else
            take (h.facade(), h.facade());
        juce::PopupMenu::dismissAllActiveMenus();
    }
    else if (page.kind == PageCase::front)
    {
        guitest::FacadeHarness h;
        if (size.x > 0)
            h.facade->setSize (size.x, size.y);
        if (page.name != "front" && h.panel().openNavigator)
        {
            h.panel().openNavigator();
            BrowserActions::showPage (*CatalogueNavigator::of (h.panel().getCatalogue()), page.name);
        }
        take (*h.facade, *h.facade);
    }
    else
    {
        OwnedProcessor processor;
        audioProcessor (*processor).prepareToPlay (48000.0, 512);
        loadBank (*processor);
        auto content = SaveDialogPage::handles (page.name) ? SaveDialogPage::build (page.name, *processor)
                                                            : MidiViewPages::build (page.name, *processor);
        ASSERT_NE (content, nullptr) << page.name;
        guitest::TestWindow win (*content, content->getWidth(), content->getHeight());
        take (*content, *content);
    }
}

/** Every page in every style at one window size, against the known breaches of that size. The
    save dialog's and the MIDI views' windows keep their own size: they are checked at the
    window's own size only. */
void checkEveryPage (juce::Point<int> size)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    // The window takes the size it takes on a 1920 x 1080 screen.
    TailleFenetre::fakeScreen() = [] (juce::Rectangle<int>) { return juce::Rectangle<int> (0, 0, 1920, 1080); };
    // The application's pacing of repaints: a window repaints what a closed menu uncovered only
    // through it.
    RepaintPacer pacer;
    FractalView::setSteppedClock (true);
    FoundMap found, kept;
    const auto pages = allPages();
    for (int style = 0; style < 3; ++style)
    {
        // As the style menu does: the shared looks fill their colours again.
        Styles::choisir (style);
        for (const auto& page : pages)
        {
            if (size.x > 0 && page.kind == PageCase::window)
                continue;
            SCOPED_TRACE (sizeName (size) + ", style " + juce::String (style) + ", page " + page.name);
            const auto start = juce::Time::getMillisecondCounter();
            checkPage (page, size, style, found, kept);
            std::cout << sizeName (size) << " style " << style << " " << page.name << ": " << (juce::Time::getMillisecondCounter() - start)
                      << " ms" << std::endl;
        }
    }
    Styles::choisir (0);
    FractalView::setSteppedClock (false);
    TailleFenetre::fakeScreen() = nullptr;

    // Text in the style table's own colours under the figure: kept as the table gives it, and
    // reported as measured.
    for (const auto& [k, f] : kept)
        std::cout << "style pair: " << k << "  (" << f.detail << "; pages " << f.pages.joinIntoString (" ") << ")" << std::endl;

    const auto own = ownColours (size);
    for (const auto& [k, reason] : own)
    {
        if (auto f = found.find (k); f != found.end())
        {
            std::cout << "own colours: " << k << "  (" << f->second.detail << "; pages " << f->second.pages.joinIntoString (" ")
                      << "): " << reason << std::endl;
            found.erase (f);
        }
        else
            ADD_FAILURE() << k << " no longer happens: take it off own-colours.txt";
    }

    const auto known = knownBreaches (size);
    for (const auto& [k, f] : found)
    {
        std::cout << (known.count (k) ? "known: " : "NEW:   ") << k << "  (" << f.detail << "; pages " << f.pages.joinIntoString (" ")
                  << ")" << std::endl;
        EXPECT_TRUE (known.count (k) > 0) << k << ": " << f.detail << " on pages " << f.pages.joinIntoString (" ");
    }
    for (const auto& k : known)
        EXPECT_TRUE (found.count (k) > 0) << k << " no longer happens: take it off known-breaches.txt";
}
} // namespace

TEST (PageRules, EveryPageInEveryStyle)
{
    checkEveryPage ({});
}

TEST (PageRules, EveryPageInEveryStyleAt1000x700)
{
    checkEveryPage ({ 1000, 700 });
}
