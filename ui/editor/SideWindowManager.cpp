// The frame's floating windows. Each close button posts its handler to the message loop, so the
// handlers hold a weak reference to the manager and do nothing once it has gone.
#include "ui/editor/SideWindowManager.h"
#include "ui/kit/Page.h"
#include "ui/editor/FrameButtons.h"
#include "ui/style/Palette.h"
#include "ui/front/PanneauInfo.h"
#include "ui/routing/RoutingMatrixEditor.h"

namespace
{
// The opaque flag follows the colour's alpha: JUCE expects an opaque component to fill every pixel
// it covers, which a translucent background would not do. Alpha 0xff gives an opaque window, 0x80
// does not.
void colourWindow (juce::DocumentWindow& w, juce::Colour background)
{
    w.setBackgroundColour (background);
    w.setOpaque (background.getAlpha() == 0xff);
}
} // namespace

// Both tab tables get their final size here and are indexed by tab number. The routing page is
// built once and kept, so it can be used through getRoutingPage while its window is closed.
SideWindowManager::SideWindowManager (OndavellProcessor& processor, juce::LookAndFeel& look, size_t tabCount)
    : windowLook (look), tabDetached (tabCount, false), detachedWindows (tabCount), routingPage (std::make_unique<RoutingMatrixEditor> (processor))
{
    routingPage->onClose = [this] { closeMatrix(); };
}

// The routing page is declared after the windows, so it would be destroyed before them. Deleting
// the windows first keeps the routing window from outliving the page it shows.
SideWindowManager::~SideWindowManager()
{
    closeAll();
}

// Tells no owner: neither onInfoClosed nor onMatrixClosed runs, and tabDetached keeps its values,
// so isDetached can still be true where getDetachedWindow returns null.
void SideWindowManager::closeAll()
{
    for (auto& w : detachedWindows)
        w.reset();
    matrixWindow.reset();
    infoWindow.reset();
}

// Expects a valid n and a docked tab; OndavellEditor::detachTab checks both before calling. The
// page's component becomes the window's content without being owned by it, so it survives the
// window and can be detached again.
void SideWindowManager::detach (int n, Page& page, const juce::String& title)
{
    auto& shown = page.getPageComponent();
    page.moveInto (shown);
    tabDetached[(size_t) n] = true;
    page.setPageShown (true);

    // The hosts are never laid out in the main window: their first window is the smallest.
    const auto size = page.getDetachedSize();
    // Each side is raised on its own: a page asking for 300 x 900 opens at 420 x 900.
    const int w = juce::jmax (size.x, 420), h = juce::jmax (size.y, 320);
    auto window = std::make_unique<DetachedTabWindow> (title);
    window->setLookAndFeel (&windowLook);
    colourWindow (*window, SynthUI::PAGE);
    shown.setVisible (true);
    // False keeps the window from taking the content's size; centreWithSize sets it on the next
    // line.
    window->setContentNonOwned (&shown, false);
    window->centreWithSize (w, h);
    window->keepOnScreen();
    juce::WeakReference<SideWindowManager> self (this);
    // The handler keeps the tab number by value and leaves the window alone: it goes only when the
    // owner answers with reattach.
    window->onClose = [self, n]
    {
        if (self != nullptr && self->onTabWindowClosed)
            self->onTabWindowClosed (n);
    };
    window->setVisible (true);
    detachedWindows[(size_t) n] = std::move (window);
}

// Undoes detach. The content moves home before the window is deleted, and the window lets go of
// the shared look first. The window may already be gone, hence the test, while n itself must be in
// range.
void SideWindowManager::reattach (int n, Page& page, juce::Component& home)
{
    page.moveInto (home);
    if (auto& w = detachedWindows[(size_t) n])
        w->setLookAndFeel (nullptr);
    detachedWindows[(size_t) n].reset();
    tabDetached[(size_t) n] = false;
}

// Asking for the window while one is open builds a new one, which replaces the old at the end.
// Closing it by this call does not run onInfoClosed; only the close button does.
void SideWindowManager::showInfo (bool show, juce::Component& editor)
{
    if (! show)
    {
        infoWindow.reset();
        return;
    }
    auto window = std::make_unique<DetachedTabWindow> ("INFO");
    colourWindow (*window, SynthUI::CARD);
    auto panel = std::make_unique<PanneauInfo> (editor);
    // The window owns the panel and, with true, sizes itself around it, so the width read below is
    // already the final one.
    window->setContentOwned (panel.release(), true);
    window->setResizeLimits (240, 140, 700, 600);
    if (auto* top = editor.getTopLevelComponent())
    {
        // Beside the window where the screen has room, else on its other side; on a screen the
        // window fills, over its pages below the frame's buttons, so INFO, RESET and BACK stay
        // in sight.
        const auto frame = top->getScreenBounds();
        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (frame);
        // Without a display the frame stands in for the screen; neither side then has room and the
        // window goes over the pages.
        const auto room = display != nullptr ? display->userArea : frame;
        const int w = window->getWidth();
        // With a screen 0 to 1920 wide and a window of 300, a frame from 100 to 1100 puts it at
        // 1108. A frame from 800 to 1800 would need 2108, so it goes left, to 492. A frame filling
        // the screen gives -308 on the left, so it lands inside, at 1604.
        auto at = juce::Point<int> (frame.getRight() + 8, frame.getY() + 40);
        if (at.x + w > room.getRight())
            at.x = frame.getX() - 8 - w;
        if (at.x < room.getX())
        {
            int below = frame.getY() + 40;
            // The buttons are known only after connectButtons, and a hidden one does not push the
            // window down.
            if (buttons != nullptr)
                for (juce::Component* c : { (juce::Component*) &buttons->info, (juce::Component*) &buttons->resetAll,
                                            (juce::Component*) &buttons->back })
                    if (c->isShowing())
                        below = juce::jmax (below, c->getScreenBounds().getBottom() + 8);
            at = { juce::jmin (frame.getRight(), room.getRight()) - w - 16, below };
        }
        window->setTopLeftPosition (at);
    }
    window->keepOnScreen();
    juce::WeakReference<SideWindowManager> self (this);
    window->onClose = [self]
    {
        if (self == nullptr)
            return;
        self->infoWindow.reset();
        if (self->onInfoClosed)
            self->onInfoClosed();
    };
    window->setVisible (true);
    infoWindow = std::move (window);
}

// Closing goes through closeMatrix, so onMatrixClosed runs here too, unlike showInfo. An open
// window is reused where the user left it; only a new one is placed.
void SideWindowManager::showMatrix (bool show)
{
    if (! show)
    {
        closeMatrix();
        return;
    }
    if (matrixWindow == nullptr)
    {
        auto window = std::make_unique<DetachedTabWindow> ("Routing Matrix");
        window->setLookAndFeel (&windowLook);
        colourWindow (*window, DS::BG0);
        window->setContentNonOwned (routingPage.get(), false);
        placeMatrix (*window);
        juce::WeakReference<SideWindowManager> self (this);
        window->onClose = [self] { if (self != nullptr) self->closeMatrix(); };
        matrixWindow = std::move (window);
    }
    // The routes are read again at each showing, also when the window was already open, since they
    // may have changed elsewhere.
    routingPage->resyncRoutes();
    routingPage->setVisible (true);
    matrixWindow->setVisible (true);
    matrixWindow->toFront (true);
}

juce::Rectangle<int> SideWindowManager::matrixBounds (juce::Rectangle<int> frame)
{
    // Its design size where the editor's window holds it, else the window less a margin, in the
    // window's middle: the close button, the counts and "+ Add route" stay over the editor.
    constexpr int margin = 12;
    // A 1000 x 700 frame gives 976 x 676. A frame smaller than the margins gives a negative size,
    // which the next line raises to 1.
    const int w = juce::jmin (1040, frame.getWidth() - 2 * margin), h = juce::jmin (720, frame.getHeight() - 2 * margin);
    return juce::Rectangle<int> (juce::jmax (w, 1), juce::jmax (h, 1)).withCentre (frame.getCentre());
}

void SideWindowManager::placeMatrix (DetachedTabWindow& window)
{
    const auto* top = matrixFrame != nullptr ? matrixFrame->getTopLevelComponent() : nullptr;
    // Before connectButtons, or while the editor is not on screen, there is no frame to fit, so
    // the window opens at its design size in the middle of the screen.
    if (top == nullptr || ! top->isShowing())
    {
        window.setResizeLimits (860, 480, 4000, 3000);
        window.centreWithSize (1040, 720);
        window.keepOnScreen();
        return;
    }
    const auto r = matrixBounds (top->getScreenBounds());
    // The minimums shrink with the frame: for 800 x 450 the window is 776 x 426, and fixed limits
    // of 860 x 480 would force it larger than that.
    window.setResizeLimits (juce::jmin (860, r.getWidth()), juce::jmin (480, r.getHeight()), 4000, 3000);
    window.setBounds (r);
    window.keepOnScreen();
}

// Shared by the window's close button, the routing page's onClose and showMatrix (false). The page
// may be the caller, which works because the window does not own it. Does no harm when no window
// is open, but onMatrixClosed still runs.
void SideWindowManager::closeMatrix()
{
    if (matrixWindow != nullptr)
        matrixWindow->setLookAndFeel (nullptr);
    matrixWindow.reset();
    if (onMatrixClosed)
        onMatrixClosed();
}

juce::StringArray SideWindowManager::lines() const
{
    juce::StringArray lines;
    auto add = [&lines] (const juce::DocumentWindow* w)
    {
        if (w == nullptr)
            return;
        const auto* c = w->getContentComponent();
        // Reports the content's size, without title bar and borders; the window's own size is used
        // only when it has no content.
        const auto size = c != nullptr ? c->getBounds() : w->getBounds();
        lines.add ("window: " + w->getName() + " " + juce::String (size.getWidth()) + "x" + juce::String (size.getHeight()));
    };
    for (const auto& w : detachedWindows)
        add (w.get());
    add (infoWindow.get());
    add (matrixWindow.get());
    return lines;
}

// The click handlers open or close by the button's toggle state, so each button must toggle when
// clicked. The close callbacks reset that state without notification, so they do not set off
// another click. Buttons and frame are held by reference and must outlive these handlers.
void SideWindowManager::connectButtons (FrameButtons& frameButtons, juce::Component& frame)
{
    buttons = &frameButtons;
    matrixFrame = &frame;
    auto& info = frameButtons.info;
    auto& matrix = frameButtons.matrix;
    info.setTooltip ("Open a small window beside the plugin: it explains the knob or button under the mouse");
    info.onClick = [this, &info, &frame] { showInfo (info.getToggleState(), frame); };
    onInfoClosed = [&info] { info.setToggleState (false, juce::dontSendNotification); };
    matrix.setTooltip (juce::CharPointer_UTF8 ("Matrice de modulation g\xc3\xa9n\xc3\xa9rale (Source \xe2\x86\x92 Destination)"));
    matrix.onClick = [this, &matrix] { showMatrix (matrix.getToggleState()); };
    onMatrixClosed = [&matrix] { matrix.setToggleState (false, juce::dontSendNotification); };
}

void SideWindowManager::openRouting()
{
    // Lit without notification, so the window is opened once, by the call below, and not also by
    // the button's handler.
    if (buttons != nullptr)
        buttons->matrix.setToggleState (true, juce::dontSendNotification);
    showMatrix (true);
}
