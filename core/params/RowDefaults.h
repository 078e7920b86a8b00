#pragma once
#include "core/params/ParamDesc.h"
#include <array>
#include <atomic>
#include <cstddef>

/** Stores each row's default into the field at the same position of `fields`.
    Thread: any (allocates nothing). */
template <std::size_t N>
void storeRowDefaults (const std::array<ParamDesc, N>& rows, const std::array<std::atomic<float>*, N>& fields) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        fields[i]->store ((float) rows[i].defaultValue);
}
