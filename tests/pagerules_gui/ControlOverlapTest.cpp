// No control a player can click lies over another, and none is out of reach, on every page of the
// editor and on the front panel, at 1000 x 700, 1202 x 908 and 1920 x 1080. A control's place is
// what its parents leave of it on screen; one a viewport clips away is reached by scrolling, one
// anything else clips away wholly is out of reach. Every breach fails, named
// "SIZE | overlap|reach | path [| path]" with the pages it was seen on.
#include "support/GuiTestSupport.h"
#include "support/EditorHarness.h"
#include "ui/editor/PageTable.h"
#include "ui/kit/ControlTooltips.h"
#include "ui/kit/OpaqueCover.h"
#include "ui/kit/TailleFenetre.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{
juce::String pathOf (const juce::Component& c, const juce::Component& root)
{
    juce::StringArray names;
    for (auto* p = &c; p != nullptr && p != &root; p = p->getParentComponent())
        names.insert (0, p->getName().isNotEmpty() ? p->getName() : juce::String (typeid (*p).name()));
    return names.joinIntoString ("/");
}

/** A showing control and what of it shows on screen; `scrolled` when a viewport clips it. */
struct Placed
{
    juce::Component* c;
    juce::Rectangle<int> shown;
    bool inViewport;
};

void collect (juce::Component& c, juce::Rectangle<int> clip, bool inViewport, std::vector<Placed>& out)
{
    if (! c.isVisible())
        return;
    const auto screen = c.getScreenBounds();
    const auto shown = screen.getIntersection (clip);
    if (ControlTooltips::isControl (c) && c.isEnabled())
        out.push_back ({ &c, shown, inViewport });
    // A viewport scrolls what it clips, and so does a view the window moves by a transform (the
    // editor's canvas under its scroll bars).
    const bool viewport = dynamic_cast<juce::Viewport*> (&c) != nullptr || c.isTransformed();
    for (auto* child : c.getChildren())
        collect (*child, shown, inViewport || viewport, out);
}

bool within (const juce::Component& inner, const juce::Component& outer)
{
    return outer.isParentOf (&inner);
}

/** The child of `parent` that holds `c` (c itself when it is a child). */
juce::Component* branchOf (juce::Component& c, juce::Component& parent)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (p->getParentComponent() == &parent)
            return p;
    return nullptr;
}

/** True when the control drawn later lies wholly on the other (a chip's small buttons on it):
    both are reached, the one on top where it stands and the other around it. */
bool placedOnTheOther (const Placed& a, const Placed& b)
{
    auto drawnLater = [] (juce::Component& x, juce::Component& y)
    {
        for (auto* parent = x.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
            if (parent->isParentOf (&y))
            {
                auto* bx = branchOf (x, *parent);
                auto* by = branchOf (y, *parent);
                return bx != nullptr && by != nullptr && parent->getIndexOfChildComponent (bx) > parent->getIndexOfChildComponent (by);
            }
        return false;
    };
    return a.shown != b.shown
        && ((b.shown.contains (a.shown) && drawnLater (*a.c, *b.c)) || (a.shown.contains (b.shown) && drawnLater (*b.c, *a.c)));
}

/** True when the rounded card that `c` fills opaquely holds the whole of `area` (on screen): the
    card is convex, so it holds the rectangle when it holds its four corners. */
bool cardCovers (const juce::Component& c, const OpaqueCard& card, juce::Rectangle<int> area)
{
    const auto [inside, radius] = card.opaqueCard();
    juce::Path shape;
    shape.addRoundedRectangle (inside + c.getScreenPosition().toFloat(), radius);
    const auto r = area.toFloat();
    for (const auto corner : { r.getTopLeft(), r.getTopRight(), r.getBottomLeft(), r.getBottomRight() })
        if (! shape.contains (corner))
            return false;
    return true;
}

/** True when a and b stand in two branches of their common parent and the branch drawn later is
    an overlay over the other (opaque, a call-out box, or a card that fills a rounded rectangle
    opaquely) that covers where they cross: the control below is covered while the overlay shows,
    as it is meant to be. */
bool coveredByAnOverlay (juce::Component& a, juce::Component& b, juce::Rectangle<int> crossing)
{
    for (auto* parent = a.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        if (! parent->isParentOf (&b))
            continue;
        auto* ba = branchOf (a, *parent);
        auto* bb = branchOf (b, *parent);
        if (ba == nullptr || bb == nullptr || ba == bb)
            return false;
        auto* above = parent->getIndexOfChildComponent (ba) > parent->getIndexOfChildComponent (bb) ? ba : bb;
        if (auto* card = dynamic_cast<const OpaqueCard*> (above))
            return cardCovers (*above, *card, crossing);
        return (above->isOpaque() || dynamic_cast<juce::CallOutBox*> (above) != nullptr)
               && above->getScreenBounds().contains (crossing);
    }
    return false;
}

/** The breaches of the showing controls under root: "overlap | A | B" for two controls (neither
    holding the other) whose shown places cross by more than 2 px each way, "reach | A" for a
    control clipped away wholly outside any viewport. */
std::set<juce::String> breaches (juce::Component& root)
{
    std::vector<Placed> placed;
    collect (root, root.getScreenBounds(), false, placed);
    std::set<juce::String> found;
    for (size_t i = 0; i < placed.size(); ++i)
    {
        const auto& a = placed[i];
        if (a.shown.isEmpty())
        {
            if (! a.inViewport)
                found.insert ("reach | " + pathOf (*a.c, root));
            continue;
        }
        for (size_t j = i + 1; j < placed.size(); ++j)
        {
            const auto& b = placed[j];
            if (b.shown.isEmpty() || within (*a.c, *b.c) || within (*b.c, *a.c))
                continue;
            const auto both = a.shown.getIntersection (b.shown);
            if (both.getWidth() > 2 && both.getHeight() > 2 && ! coveredByAnOverlay (*a.c, *b.c, both)
                && ! placedOnTheOther (a, b))
                found.insert ("overlap | " + pathOf (*a.c, root) + " | " + pathOf (*b.c, root));
        }
    }
    return found;
}

} // namespace

TEST (ControlOverlap, NoControlOverAnotherNorOutOfReachAtThreeSizes)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    TailleFenetre::fakeScreen() = [] (juce::Rectangle<int>) { return juce::Rectangle<int> (0, 0, 1920, 1080); };
    for (const juce::Point<int> size : { juce::Point<int> (1000, 700), juce::Point<int> (1202, 908), juce::Point<int> (1920, 1080) })
    {
        const auto sizeName = juce::String (size.x) + "x" + juce::String (size.y);
        SCOPED_TRACE (sizeName.toStdString());
        std::map<juce::String, juce::StringArray> found;
        {
            guitest::EditorHarness h;
            h.facade().setSize (size.x, size.y);
            for (const auto& page : allPageNames())
            {
                if (page == "bar/packs")   // a window of its own
                    continue;
                // What the page before opened (a call-out, a menu) closes first.
                juce::PopupMenu::dismissAllActiveMenus();
                juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
                guitest::runFor (30);
                if (! h.editor->getPageOpener().open (page))
                    continue;
                guitest::runFor (60);
                for (const auto& b : breaches (h.facade()))
                    found[sizeName + " | " + b].addIfNotAlreadyThere (page);
                juce::PopupMenu::dismissAllActiveMenus();
            }
        }
        {
            guitest::FacadeHarness h;
            h.facade->setSize (size.x, size.y);
            guitest::runFor (60);
            for (const auto& b : breaches (*h.facade))
                found[sizeName + " | " + b].addIfNotAlreadyThere ("front");
        }
        for (const auto& [k, pages] : found)
            ADD_FAILURE() << k << "  (pages " << pages.joinIntoString (" ") << ")";
    }
    TailleFenetre::fakeScreen() = nullptr;
}
