#pragma once

#include <string>

// The numbers of the map rules: the check applies them, and the generator's free-end scan and
// short-record proof the join and their own. Each is said here once; check's help and the map file's header are written
// from them, and a test holds docs/map-material.md, data/SOURCES.md and the course table's
// header to them.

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
/// How far the end of a course may lie from the river's source or its outlet, and a mouth mark
/// off the course from the outlet: CourseEndKm, or CourseEndShare of the listed length for a
/// long river, whose headwaters Natural Earth simplifies more.
constexpr double CourseEndKm = 30;
constexpr double CourseEndShare = 0.015;
/// How close, in km, a mouth mark must lie to a course's end to count as on it.
constexpr double MouthOnCourseKm = 5;
/// How far inland of the map's simplified coast, in km, a mouth mark still counts as on the sea.
constexpr double ShoreToleranceKm = 5;
/// The share of the listed length a course must draw, measured along its path, unless a
/// short record says which reach it lacks or the course reaches both its source and its outlet.
constexpr double DrawnLengthShare = 0.6;
/// How many times the straight distance from a course's end to its source or outlet the reach
/// a short record states may run: a river winds, but a reach stated far longer, or shorter than
/// that distance (both within the course end's tolerance), cannot be the reach the course lacks.
constexpr double ShortReachWinding = 2;

/// How near, in km, a line's end must lie to another line of the course to join it there: Natural
/// Earth's lines share their points where they meet, and the map's simplified lines stray a
/// couple of km from them.
constexpr double JoinKm = 3;
/// How near, in km, two free ends of a course must lie to one lake's shore to join through it:
/// the river layers are drawn at 1:10m, the map's lakes at 1:50m.
constexpr double LakeShoreKm = 10;
/// A stretch of line off a course's path shorter than this, in km, is the overhang of a join,
/// not a stray.
constexpr double StrayKm = 5;
/// How near, in km, a line's end must lie to a free end of a course to be a continuation: more
/// than a join, since Natural Earth leaves a few km between a river and the lines it splits
/// into (the Danube ends 11 km above its delta arms).
constexpr double ContinuationKm = 15;
/// How near, in km, a course's end must lie to its mouth mark to be its mouth.
constexpr double MouthEndKm = 10;
/// How near, in km, a line must come to the end of a course where a short record says a reach
/// is missing for the record to answer for it, when it reaches nearer the source or outlet than
/// that end by more than ShortfallGainKm, more than the map's simplification moves an end. A
/// line that joins the course anywhere (within JoinKm) counts too: a headstream the course
/// should run up may join below its end.
constexpr double ShortfallNearKm = 15;
constexpr double ShortfallGainKm = 5;

// The routes': the generator derives them by these, the check holds them to them.
/// How near the course a city or town must lie to be passed, in km: a city on the bank of a
/// large river lies a few km from its drawn line, which runs mid-stream and is simplified.
constexpr double CityReachKm = 10;
/// The most cities a route names: capitals always, then the largest.
constexpr int MostCities = 12;
/// How near a country's shape, in km, a course point must lie to run along it: a river forming
/// a border is drawn within a couple of km of it.
constexpr double BorderReachKm = 3;
/// A stretch of a route, in one country or along one border, shorter than this in km is a
/// brief touch and left out.
constexpr double TouchKm = 25;
/// How far apart, in km, the points are at which a route looks for the countries.
constexpr double RouteStepKm = 2;
/// How far, in km, the mark of a river's mouth may lie from the sea or the lake it ends in.
constexpr double IntoReachKm = 50;
/// How near, in km, the course must come to a country in the data check to run through it: the
/// map's country shapes are simplified by a few km.
constexpr double RouteCheckReachKm = 10;

/// A distance of a rule as the texts write it: "25 km", "1.5 km".
std::string KmWords(double km);
/// A share of a rule as the texts write it: "90%", "1.5%".
std::string ShareWords(double share);
/// A factor of a rule as the texts write it: "2 times", "2.5 times".
std::string TimesWords(double times);
