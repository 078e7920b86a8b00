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

/** A row's default as a field of type T holds it: a switch is on for any default but 0, a number
    takes the default as it is. Thread: any. */
template <typename T>
constexpr T rowDefault (const ParamDesc& row) noexcept
{
    if constexpr (std::is_same_v<T, bool>)
        return row.defaultValue != 0.0;
    else
        return (T) row.defaultValue;
}

/** Stores a row's default into its field (rowDefault). Thread: any (allocates nothing). */
template <typename T>
void storeRowDefault (const ParamDesc& row, std::atomic<T>& field) noexcept
{
    field.store (rowDefault<T> (row));
}
