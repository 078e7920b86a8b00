// This file reaches the framework's own X connection, whose declarations come with the framework's
// X headers: it is compiled without the precompiled header, which has them left out.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/XEventWake.h"

#if JUCE_LINUX
namespace juce
{
/** The framework's hidden message window (its clipboard requests are the framework's own). */
extern ::Window juce_messageWindowHandle;
}

namespace
{
/** The framework's handler of one X event, which it keeps private. An explicit instantiation may
    name a private member; the friend function hands its address out. */
using Receive = void (*) (XEvent&);
Receive frameworkReceive();
template <Receive handler>
struct Handler
{
    friend Receive frameworkReceive() { return handler; }
};
template struct Handler<&juce::XWindowSystem::windowMessageReceive>;

::Display* display()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}
} // namespace
#endif

namespace XEventWake
{
#if JUCE_LINUX
int waiting()
{
    auto* d = display();
    if (d == nullptr)
        return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued (d, QueuedAlready);
}

bool wake()
{
    auto* d = display();
    if (d == nullptr)
        return false;
    auto& x = *juce::X11Symbols::getInstance();
    // What the framework's own reader does with each event, for those already in the queue (no
    // read from the connection: only what a round trip left behind). What comes to the
    // message window (its clipboard traffic) is the framework's alone: it goes back into the queue for its reader.
    std::vector<XEvent> kept;
    int handled = 0;
    for (;;)
    {
        XEvent e;
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            if (x.xEventsQueued (d, QueuedAlready) == 0)
                break;
            x.xNextEvent (d, &e);
        }
        if (e.xany.window == juce::juce_messageWindowHandle)
        {
            kept.push_back (e);
            continue;
        }
        frameworkReceive() (e);
        ++handled;
    }
    if (! kept.empty())
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            XPutBackEvent (d, &*it);
    }
    return handled > 0;
}
#else
int waiting() { return 0; }
bool wake() { return false; }
#endif
} // namespace XEventWake
