#pragma once
#include "ui/editor/DetachedTabWindow.h"
#include <functional>
#include <memory>
#include <vector>

class FrameButtons;
class OndavellProcessor;
class Page;
class RoutingMatrixEditor;

/** The frame's floating windows: a window per detached tab (POP OUT), the INFO window and the
    routing window (MATRIX) with the routing page it shows. It owns the windows and the routing
    page; a window never owns a tab's component, and the manager deletes a window on a later turn
    of the message loop after its close button, once its owner has been told. Thread: message. */
class SideWindowManager
{
public:
    /** The windows of detached tabs and the routing window are drawn with `windowLook`;
        `tabCount` is the number of tabs that can go out. */
    SideWindowManager (OndavellProcessor&, juce::LookAndFeel& windowLook, size_t tabCount);
    ~SideWindowManager();

    /** Deletes every window (before the components they show go). */
    void closeAll();

    /** Moves the component of tab n's page into a window of that title, sized to the page's
        detached size (at least 420 x 320) and shown. */
    void detach (int n, Page& page, const juce::String& title);
    /** Moves tab n's page back into `home` and deletes its window. */
    void reattach (int n, Page& page, juce::Component& home);
    bool isDetached (int n) const noexcept { return n >= 0 && n < (int) tabDetached.size() && tabDetached[(size_t) n]; }
    /** The window of a detached tab (null when docked or outside the table). */
    DetachedTabWindow* getDetachedWindow (int n) const noexcept
    {
        return n >= 0 && n < (int) detachedWindows.size() ? detachedWindows[(size_t) n].get() : nullptr;
    }
    /** A detached tab's close button: the owner docks tab n again. */
    std::function<void (int)> onTabWindowClosed;

    /** Opens the INFO window beside the top-level window of `editor` (whose controls it explains),
        or closes it. */
    void showInfo (bool show, juce::Component& editor);
    DetachedTabWindow* getInfoWindow() const noexcept { return infoWindow.get(); }
    /** The INFO window's close button, after the window went. */
    std::function<void()> onInfoClosed;

    /** Opens (and brings forward) the routing window with its routes read again, or closes it. */
    void showMatrix (bool show);
    DetachedTabWindow* getMatrixWindow() const noexcept { return matrixWindow.get(); }
    /** The routing window closed by its own button or the routing page's: after the window went. */
    std::function<void()> onMatrixClosed;
    /** The routing page the MATRIX window shows. */
    RoutingMatrixEditor& getRoutingPage() noexcept { return *routingPage; }

    /** The frame's INFO and MATRIX buttons open and close the INFO window (beside `frame`) and the
        routing window, and go off when their window closes. */
    void connectButtons (FrameButtons&, juce::Component& frame);
    /** Opens the routing window as the MATRIX button does (after connectButtons). */
    void openRouting();

    /** Where the routing window opens over a top-level window at `frame` (screen bounds): its
        1040 x 720 where that holds it, else the frame less a 12-pixel margin, centred on it.
        Thread: any. */
    static juce::Rectangle<int> matrixBounds (juce::Rectangle<int> frame);

    /** Lines "window: <title> <w>x<h>" for every open window. */
    juce::StringArray lines() const;

private:
    void closeMatrix();
    /** Sizes and places the routing window inside the editor's window (on the screen). */
    void placeMatrix (DetachedTabWindow&);

    juce::LookAndFeel& windowLook;
    FrameButtons* buttons = nullptr;
    juce::Component* matrixFrame = nullptr;   ///< the editor the routing window opens over
    std::vector<bool> tabDetached;
    std::vector<std::unique_ptr<DetachedTabWindow>> detachedWindows;
    std::unique_ptr<DetachedTabWindow> infoWindow;
    std::unique_ptr<DetachedTabWindow> matrixWindow;
    std::unique_ptr<RoutingMatrixEditor> routingPage;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SideWindowManager)
    JUCE_DECLARE_NON_COPYABLE (SideWindowManager)
};
