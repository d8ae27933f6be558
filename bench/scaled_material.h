#pragma once

#include <cstddef>
#include <string>

/// A copy of the shipped ./data in a folder of its own below the scratch folder, to be grown
/// by the writers below; returns the folder that holds data/.
std::string CopyShippedMaterial(const std::string &scratch, const std::string &name);

/// Adds distinct entries to the South American lists, half to the outflows, half to the
/// countries; the quiz's own entries stay where they are.
void AddListEntries(const std::string &folder, std::size_t entries);

/// Adds small land rings spread over the globe to the map, about 20 bytes each.
void AddLandRings(const std::string &folder, std::size_t rings);

/// Cuts the first course of the map into this many two-point lines that join end to end,
/// as a course drawn from many short pieces is.
void SplitFirstCourse(const std::string &folder, std::size_t lines);

/// Replaces the first course of the map by this many short lines in runs of ten that join end
/// to end, each run on a grid of one degree, tens of km from the next: a course of many gaps.
void ScatterFirstCourse(const std::string &folder, std::size_t lines);

/// Adds small lakes spread over the globe to the map, about 60 bytes each.
void AddLakes(const std::string &folder, std::size_t lakes);
