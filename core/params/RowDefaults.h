#pragma once
#include "core/params/ParamDesc.h"
#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

/** Stores each row's default into the field at the same position of `fields`.
    Thread: any (allocates nothing). */
template <std::size_t N>
void storeRowDefaults (const std::array<ParamDesc, N>& rows, const std::array<std::atomic<float>*, N>& fields) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        fields[i]->store ((float) rows[i].defaultValue);
}

/** Stores a row's default into its field: a switch is on for any default but 0, a whole number
    takes the default as it is. Thread: any (allocates nothing). */
template <typename T>
void storeRowDefault (const ParamDesc& row, std::atomic<T>& field) noexcept
{
    if constexpr (std::is_same_v<T, bool>)
        field.store (row.defaultValue != 0.0);
    else
        field.store ((T) row.defaultValue);
}
