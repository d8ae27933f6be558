#pragma once

#include "finding.h"
#include "material_rules.h"

/// The share of a course's points that counts as inside its basin: the rest may be a wrong
/// match or a missing basin country.
constexpr double CourseInBasinShare = 0.9;
/// How far outside its basin countries a course point may lie and still count as inside, in
/// km: border rivers run on the border, and the shapes are simplified.
constexpr double BorderToleranceKm = 5;
/// The widest gap between the lines of one course, in km, that still counts as joined: more,
/// unless a lake of the map lies between, is a reach missing from the map, and the river's
/// entry must say so with a gap record.
constexpr double CourseGapKm = 25;

/// The map findings for ./data/map.txt: none when the file is not there (the quiz runs without
/// its map), its load error when it does not read.
TFindings CheckMapFile(const TMaterial &material);
