#pragma once

/** Hands the window system's events that already wait in the program to the framework.

    On Linux the framework reads the X server's events when its connection has bytes to read. But
    every round trip to the server (asking whether a window is minimised, making a window, reading
    a property) reads the events that came before the reply into the client library's queue too,
    and those no longer make the connection readable: they wait until the next event arrives on
    the wire, in practice the next mouse move. So the area a closed menu, call-out or file chooser
    uncovered stayed drawn with it (its exposure waited in that queue), until the mouse passed.
    A message sent to oneself does not help: the next round trip reads it ahead in turn. `wake`
    hands the events already in the queue to the framework's own handler of an X event, as its
    reader would, without reading from the connection. Thread: message. */
namespace XEventWake
{
/** Handles the events waiting in the queue; true when there were any. Cheap when none wait (no
    round trip). Elsewhere than Linux, false. */
bool wake();

/** The number of events waiting in the queue that the framework has not handled (0 elsewhere
    than Linux or without a display). */
int waiting();
}
