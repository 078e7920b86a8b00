#pragma once

/** The renderer's heap, set up before the processor is built. Thread: render's main. */
namespace RenderHeap
{
/** Grows the heap once to hold what a render builds (its engines, banks and buffers, tens of
    megabytes) and asks the kernel to back it with large pages where it can: a render's start was
    spent mostly in the faults of first touching its memory one 4 KiB page at a time. Large blocks
    come from this heap too, and freed memory stays in it for the next. Changes no value; where
    the kernel has no large pages the advice does nothing. */
void reserveOnLargePages();
} // namespace RenderHeap
