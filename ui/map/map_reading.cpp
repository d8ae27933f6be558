#include "ui/map/map_reading.h"

#include "quiz/courses.h"
#include "river_data/data_error.h"
#include "river_data/map_material.h"
#include "river_data/map_structure.h"
#include "river_data/rivers_file.h"
#include "ui/map/paths.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

TMapReading ReadMapForWindow(const TRivers &listed, const std::atomic<bool> &stopped)
{
    TMapReading reading;
    try {
        std::optional<TMapMaterial> material = ReadMapMaterialUnless(stopped);
        if (!material) {
            reading.GivenUp = true;
            return reading;
        }
        if (const auto broken = FirstMapBreak(*material, listed, RiversFilePath, MapFilePath)) {
            reading.Place = DescribePlace({broken->Path, broken->Line});
            reading.Message = broken->Message;
            return reading;
        }
        // Entries for rivers that are not in the list are check's finding; the window can never
        // show them, and keeping them would make its every step cost their number.
        std::unordered_set<std::string> names;
        for (const TRiver &river : listed)
            names.insert(river.Name);
        material->Rivers.erase(std::remove_if(material->Rivers.begin(), material->Rivers.end(),
                                              [&](const TMapRiver &river) { return !names.count(river.Name); }),
                               material->Rivers.end());
        std::optional<TMapPaths> paths = BuildMapPathsUnless(*material, stopped);
        if (!paths) {
            reading.GivenUp = true;
            return reading;
        }
        reading.Paths = std::make_shared<const TMapPaths>(std::move(*paths));
        reading.Courses = std::make_shared<const TCourses>(*material);
    } catch (const TDataError &error) {
        reading.Place = DescribePlace(error.Place());
        reading.Message = error.Message();
    } catch (const std::exception &error) {
        reading.Message = error.what();
    }
    return reading;
}

TMapReader MapReaderFor(TRivers listed)
{
    return [listed = std::move(listed)](const std::atomic<bool> &stopped) { return ReadMapForWindow(listed, stopped); };
}
