#pragma once

#include "course_ends.h"
#include "tables.h"

#include "map_geometry/course_path.h"
#include "map_geometry/rule_numbers.h"

#include "river_data/data_error.h"
#include "river_data/map_material.h"

#include <string>
#include <vector>

/// A line of the layers, not in the course, that may draw a reach a short record says Natural
/// Earth lacks.
struct TShortfallLine {
    const TNamedLine *Line = nullptr;
    TShortfall::TEnd End = TShortfall::TEnd::Upper;
    double EndKm = 0;   ///< from the course's end to the source or outlet
    double ReachKm = 0; ///< from the line's nearest point to the source or outlet
};

/// The course's end at each short record, the path's first point for an upper one and its last
/// for a lower one, and every line not taken (course or arm) that comes within ShortfallNearKm of
/// that end, or joins the course, and reaches more than ShortfallGainKm nearer the source or the
/// outlet than the end. None for an unsourced river, whose points are not known.
std::vector<TShortfallLine> ShortfallLines(const std::vector<TGeoLine> &course, const TCoursePath &path,
                                           const TCourseRow &row, const TSourceRow &source,
                                           const std::vector<TNamedLine> &lines,
                                           const std::vector<const TNamedLine *> &taken);

/// Whether a reason for leaving a line out is of a kind that answers for a short record: another
/// river by name ("another river, the Ouham"), a distributary or a canal.
bool AnswersShortfall(const std::string &reason);

/// An error at the row for each line that the row does not leave out with such a reason.
std::vector<TDataError> UnprovedShortfalls(const TCourseRow &row, const std::vector<TShortfallLine> &found,
                                           const std::string &tablePath);
