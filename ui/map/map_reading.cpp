#include "ui/map/map_reading.h"

#include "river_data/data_error.h"
#include "river_data/map_material.h"
#include "river_data/map_structure.h"
#include "river_data/record_lines.h"
#include "river_data/rivers_file.h"
#include "ui/map/paths.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

TMapReading ReadMapForWindow()
{
    TMapReading reading;
    try {
        TMapMaterial material = ReadMapMaterial();
        // The quiz read the same list at start; read once more here, it costs a pass over the
        // file and keeps the window from holding the quiz's rivers.
        TRivers rivers;
        ReadRivers(rivers);
        const TFileLines lines = ReadRecordLines(RiversFilePath, IsRiverLine);
        if (const auto broken = FirstMapBreak(material, rivers, lines.Lines, RiversFilePath, MapFilePath)) {
            reading.Place = DescribePlace({broken->Path, broken->Line});
            reading.Message = broken->Message;
            return reading;
        }
        // Entries for rivers that are not in the list are check's finding; the window can never
        // show them, and keeping them would make its every step cost their number.
        std::unordered_set<std::string> listed;
        for (const TRiver &river : rivers)
            listed.insert(river.Name);
        material.Rivers.erase(std::remove_if(material.Rivers.begin(), material.Rivers.end(),
                                             [&](const TMapRiver &river) { return !listed.count(river.Name); }),
                              material.Rivers.end());
        reading.Paths = std::make_shared<const TMapPaths>(BuildMapPaths(material));
    } catch (const TDataError &error) {
        reading.Place = DescribePlace(error.Place());
        reading.Message = error.Message();
    } catch (const std::exception &error) {
        reading.Message = error.what();
    }
    return reading;
}
