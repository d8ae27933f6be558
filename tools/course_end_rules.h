#pragma once

#include "finding.h"
#include "map_geometry/lake_index.h"
#include "material_rules.h"

#include "river_data/map_material.h"

#include <string>
#include <vector>

/// How far, in km, the end of a course may lie from the river's source or its outlet, and a
/// mouth mark off the course from the outlet: a few tens of km, and 1.5% of the listed length
/// for a long river, whose headwaters Natural Earth simplifies more.
double CourseEndToleranceKm(int listedKm);
/// How close, in km, a mouth mark must lie to a course's end to count as on it.
constexpr double MouthOnCourseKm = 5;
/// How far inland of the map's simplified coast, in km, a mouth mark still counts as on the sea.
constexpr double ShoreToleranceKm = 5;
/// The share of the listed length a course must draw, measured along its path, unless a
/// short record says which reach it lacks or the course reaches both its source and its outlet.
constexpr double DrawnLengthShare = 0.6;


/// The findings on where the courses begin and end and the way between: a line of a course off
/// its one path from source to outlet; a course with neither source and outlet
/// records nor an unsourced one; a course that stops short of its source or its outlet, or draws
/// too little of the listed length, with no short record to say why; a short record for an end
/// the course reaches; a mouth mark off the course too far from the outlet, or on land.
TFindings CheckCourseEnds(const TMaterial &material, const TMapMaterial &map, const TLakeIndex &lakes,
                          const std::string &mapPath);
