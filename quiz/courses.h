#pragma once

#include "river_data/map_material.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

/// A point of the map's plane: x the longitude, y the latitude southwards, both in degrees.
struct TPlanePoint {
    double X = 0;
    double Y = 0;
};

/// The map's plane (an equirectangular projection; a view corrects its east-west stretch).
TPlanePoint PlaneOf(const TGeoPoint &point);

/// How near counts on the plane: within Radius degrees north-south, an east-west difference
/// counting EastWest times as much, as a view at that latitude draws it.
struct TPlaneTolerance {
    double Radius = 0;
    double EastWest = 1;
};

/// A rectangle of the plane.
struct TPlaneBox {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

/// One line of a course on the plane, with its bounds.
struct TCourseLine {
    std::vector<TPlanePoint> Points;
    TPlaneBox Box;
};

/// A river's course on the plane as the map draws it, and the places of its end.
struct TRiverCourse {
    std::string Name;
    std::vector<TCourseLine> Lines; ///< its course's lines, then its delta's arms
    /// Where its delta's arms reach the sea, each one's end away from the course.
    std::vector<TPlanePoint> ArmEnds;
    /// The mouth mark; where the material has none, the end of the course nearest the outlet
    /// (without an outlet, the last point of its last line).
    TPlanePoint End;
    /// Whether End is the material's mouth mark.
    bool EndIsMouth = false;
    TPlaneBox Box; ///< of the lines and End
};

/// The distance from the point to the course's lines, measured as the tolerance measures.
double DistanceToLines(const TRiverCourse &course, const TPlanePoint &point, double eastWest);

/// Of the course's End and its arms' ends, the one nearest the point on the ground.
TPlanePoint NearestEnd(const TRiverCourse &course, const TPlanePoint &point);

/// The point of the course's lines nearest the point, measured as the tolerance measures.
TPlanePoint NearestPointOn(const TRiverCourse &course, const TPlanePoint &point, double eastWest);

/// The distance from the point to the other, measured as the tolerance measures.
double PlaneDistance(const TPlanePoint &a, const TPlanePoint &b, double eastWest);

/// The distance on the ground in kilometres between two points of the plane a few hundred km
/// apart at most (the plane's degrees taken at their middle latitude).
double GroundKm(const TPlanePoint &a, const TPlanePoint &b);

/// Whether the point lies within the tolerance of the course's lines or of its mouth mark.
bool OnCourse(const TRiverCourse &course, const TPlanePoint &point, const TPlaneTolerance &tolerance);

/// The courses of every river of the map material that has one, held on the plane once for
/// judging where a learner pointed.
class TCourses {
public:
    TCourses() = default;
    explicit TCourses(const TMapMaterial &material);

    /// The course of the river of that name; none when the material has no course for it.
    const TRiverCourse *Find(const std::string &name) const;
    /// The river but the one excepted whose line passes nearest the point, within the tolerance;
    /// "" for none.
    std::string NearestRiver(const TPlanePoint &point, const TPlaneTolerance &tolerance,
                             const std::string &except = std::string()) const;
    const std::vector<TRiverCourse> &All() const { return Courses; }

private:
    std::vector<TRiverCourse> Courses;
    std::unordered_map<std::string, std::size_t> ByName;
};
