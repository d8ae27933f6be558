#pragma once

#include "finding.h"
#include "map_geometry/lake_index.h"
#include "map_geometry/rule_numbers.h"
#include "material_rules.h"

#include "river_data/map_material.h"

#include <string>
#include <vector>

/// How far, in km, the end of a course may lie from the river's source or its outlet, and a
/// mouth mark off the course from the outlet, for a river of the listed length (CourseEndKm,
/// CourseEndShare).
double CourseEndToleranceKm(int listedKm);

/// The findings on where the courses begin and end and the way between: a line of a course off
/// its one path from source to outlet; a course with neither source and outlet
/// records nor an unsourced one; a course that stops short of its source or its outlet, or draws
/// too little of the listed length, with no short record to say why; a short record for an end
/// the course reaches, one longer than the listed length, or one whose length does not fit the
/// straight distance from the course's end to that end's point (ShortReachWinding); a mouth mark
/// off the course too far from the outlet, or on land.
TFindings CheckCourseEnds(const TMaterial &material, const TMapMaterial &map, const TLakeIndex &lakes,
                          const std::string &mapPath);
