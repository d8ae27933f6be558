#pragma once

#include "finding.h"
#include "material_rules.h"

#include "river_data/map_material.h"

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

/// Whether a point lies inside rings filled even-odd.
bool InsideRings(const std::vector<TGeoLine> &rings, const TGeoPoint &point);

/// The distance in km from a point to the nearest edge of the rings (a flat-earth estimate,
/// good for the few km of the border tolerance).
double DistanceToRingsKm(const std::vector<TGeoLine> &rings, const TGeoPoint &point);

/// Every map rule the map material breaks for the rivers of the material: a river of the list
/// without an entry, or an entry for no river; an entry with neither a course nor a reason; a
/// basin country without a shape; a course that lies outside its basin countries; a course
/// whose lines leave a gap that no lake bridges and no gap record states, or a gap record for
/// lines that join.
TFindings CheckMapMaterial(const TMaterial &material, const TMapMaterial &map, const std::string &mapPath);

/// The map findings for ./data/map.txt: none when the file is not there (the quiz runs without
/// its map), its load error when it does not read.
TFindings CheckMapFile(const TMaterial &material);
