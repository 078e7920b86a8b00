#pragma once

namespace Physique
{
/** Four floats processed together (the GCC and Clang vector extension). Arrays read through it
    are 16-byte aligned and used in multiples of four. */
typedef float v4 __attribute__ ((vector_size (16)));
} // namespace Physique
