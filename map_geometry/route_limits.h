#pragma once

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
