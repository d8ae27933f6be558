#pragma once

#include "finding.h"
#include "material_rules.h"

#include "river_data/map_material.h"

#include <string>

/// The findings on the rivers' routes, each at its record's line: a country not among the
/// river's basin countries, or one its course does not reach after the stretch before; a city
/// farther than CityReachKm from the course, or before the city named before it along the course;
/// a river flowed into that the river list does not name as the outflow; a tributary whose
/// outflow is another, or that joins before the one named before it; a tributary of the list not
/// named.
TFindings CheckRoutes(const TMaterial &material, const TMapMaterial &map, const std::string &mapPath);
