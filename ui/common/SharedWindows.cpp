/*
 * Stores the maker that get returns, without owning it.
 */
#include "ui/common/SharedWindows.h"

namespace
{
SharedWindows* installed = nullptr;
}

SharedWindows* SharedWindows::get() { return installed; }

void SharedWindows::install (SharedWindows* maker) { installed = maker; }
