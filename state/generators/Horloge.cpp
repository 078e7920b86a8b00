/*
 * Holds one shared pointer, not owned, that decides whether callers get the installed clock or the
 * system one.
 */
#include "state/generators/Horloge.h"

namespace PlimTrap
{
namespace
{
const Horloge* installed = nullptr;
}

const Horloge& Horloge::current()
{
    static const Horloge system;
    return installed != nullptr ? *installed : system;
}

void Horloge::installer (const Horloge* clock) { installed = clock; }
} // namespace PlimTrap
