#pragma once
#include "ui/editor/PageTable.h"

namespace samplertest
{
/** The tab number of the page named `name` in the page table (0 when there is none). */
inline int tabOf (const char* name)
{
    const auto& rows = pageRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (juce::String (rows[i].name) == name)
            return (int) i;
    return 0;
}
} // namespace samplertest
