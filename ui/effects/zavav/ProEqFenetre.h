#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/TooltipsOnMove.h"
#include "effects/proeq/ProEqParametres.h"
#include <functional>

namespace ProEqUI
{
class Panneau;

/** The floating Zav AV window of one effect slot: its content is the editor panel on the slot's
    settings. The close button deletes the window (and so the panel, which ends any band solo).
    Thread: message. */
class Fenetre : public juce::DocumentWindow
{
public:
    /** Titled "Zav AV - FX " and the slot number counted from 1, page-coloured, close button only,
        with the native title bar. */
    explicit Fenetre (int slotNumber);
    void closeButtonPressed() override;
    Panneau* panneau() const;

private:
    TooltipsOnMove tooltips { *this, TooltipsOnMove::standardDelayMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fenetre)
};

/** What an effect-chain row holding a Zav AV keeps of its window: a weak reference to it, so that
    EDIT opens at most one window per row, and the window's end when the row itself goes away.
    Thread: message. */
class WindowLink
{
public:
    WindowLink() = default;
    /** Deletes the window when it is still open. */
    ~WindowLink();

    /** The EDIT action: brings the open window to the front, or builds one on the slot's settings
        (slotIndex counted from 0) whose panel calls surChangement after every edit, sized to the
        980 x 600 panel, resizable within 760 x 460 .. 2400 x 1600, centred, always on top, shown.
        Returns the window. */
    Fenetre& ouvrir (ProEq::Parametres& parametres, int slotIndex, std::function<void()> surChangement);

    /** The open window, or null. */
    Fenetre* window() const noexcept { return openWindow.getComponent(); }

private:
    juce::Component::SafePointer<Fenetre> openWindow;

    JUCE_DECLARE_NON_COPYABLE (WindowLink)
};
} // namespace ProEqUI
