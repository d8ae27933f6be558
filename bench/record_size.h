#pragma once

#include "river_data/records.h"

#include <cstddef>

/// The bytes the records themselves hold: each vector's elements (size times element size; room
/// reserved beyond them is never touched) and the buffer of every string that has outgrown its
/// inline one (capacity plus terminator). No allocator overhead: the peak RSS is set against it.
std::size_t RecordsOwnBytes(const TRivers &rivers);
