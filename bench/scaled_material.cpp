#include "scaled_material.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

std::ofstream AppendTo(const std::string &path)
{
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return file;
}

struct TPoint {
    double Lon = 0, Lat = 0;
};

std::vector<TPoint> ParsePoints(const std::string &text)
{
    std::vector<TPoint> points;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        TPoint point;
        if (std::sscanf(word.c_str(), "%lf,%lf", &point.Lon, &point.Lat) == 2)
            points.push_back(point);
    }
    return points;
}

// The polyline's points moved to count evenly spaced places along its vertices.
std::vector<TPoint> Densified(const std::vector<TPoint> &line, std::size_t count)
{
    std::vector<TPoint> points;
    const std::size_t segments = line.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double at = double(i) * double(segments) / double(count - 1);
        const std::size_t segment = std::min(segments - 1, std::size_t(at));
        const double t = at - double(segment);
        const TPoint &a = line[segment], &b = line[segment + 1];
        points.push_back({a.Lon + t * (b.Lon - a.Lon), a.Lat + t * (b.Lat - a.Lat)});
    }
    return points;
}

} // namespace

std::string CopyShippedMaterial(const std::string &scratch, const std::string &name)
{
    const std::filesystem::path folder = std::filesystem::path(scratch) / name;
    std::filesystem::create_directories(folder / "data");
    for (const auto &file : std::filesystem::directory_iterator("data"))
        std::filesystem::copy_file(file.path(), folder / "data" / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return folder.string();
}

void AddListEntries(const std::string &folder, std::size_t entries)
{
    std::ofstream outflows = AppendTo(folder + "/data/outflow_SA.txt");
    std::ofstream countries = AppendTo(folder + "/data/countries_SA.txt");
    char line[64];
    for (std::size_t i = 0; i < entries; ++i) {
        const int length = std::snprintf(line, sizeof line, "Río Número %zu\n", i);
        (i % 2 ? countries : outflows).write(line, length);
    }
}

// Small triangles spread evenly over the globe by a golden-angle walk, as records of the kind.
void AddTriangles(const std::string &folder, const char *record, std::size_t count)
{
    std::ofstream map = AppendTo(folder + "/data/map.txt");
    char line[96];
    for (std::size_t i = 0; i < count; ++i) {
        const double lon = -179 + std::fmod(double(i) * 0.618033988749895 * 358, 358);
        const double lat = -80 + 160 * double(i) / double(count);
        const int length = std::snprintf(line, sizeof line, "%s %.2f,%.2f %.2f,%.2f %.2f,%.2f\n", record, lon, lat,
                                         lon + 0.05, lat, lon, lat + 0.05);
        map.write(line, length);
    }
}

// The map with its first course's record replaced by the lines the writer gives.
template <typename TWriteCourse>
void ReplaceFirstCourse(const std::string &folder, TWriteCourse write)
{
    const std::string path = folder + "/data/map.txt";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    std::string line;
    bool replaced = false;
    while (std::getline(in, line)) {
        if (!replaced && line.rfind("course ", 0) == 0) {
            write(line.substr(7), out);
            replaced = true;
            continue;
        }
        out << line << '\n';
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << out.str();
}


void AddLandRings(const std::string &folder, std::size_t rings)
{
    AddTriangles(folder, "land", rings);
}

void AddLakes(const std::string &folder, std::size_t lakes)
{
    AddTriangles(folder, "lake", lakes);
}

void SplitFirstCourse(const std::string &folder, std::size_t lines)
{
    ReplaceFirstCourse(folder, [lines](const std::string &course, std::ostream &out) {
        const std::vector<TPoint> points = Densified(ParsePoints(course), lines + 1);
        char text[128];
        for (std::size_t i = 0; i < lines; ++i) {
            std::snprintf(text, sizeof text, "course %.4f,%.4f %.4f,%.4f\n", points[i].Lon, points[i].Lat,
                          points[i + 1].Lon, points[i + 1].Lat);
            out << text;
        }
    });
}

void ScatterFirstCourse(const std::string &folder, std::size_t lines)
{
    ReplaceFirstCourse(folder, [lines](const std::string &, std::ostream &out) {
        // Runs of 0.2 degrees a degree apart, in a square of runs about the equator: even at its
        // corners a run lies over 50 km from the next.
        const std::size_t runs = (lines + 9) / 10;
        const std::size_t side = std::max<std::size_t>(1, std::size_t(std::ceil(std::sqrt(double(runs)))));
        char text[128];
        for (std::size_t i = 0; i < lines; ++i) {
            const std::size_t run = i / 10;
            const double lon = double(run % side) - double(side) / 2 + 0.02 * double(i % 10);
            const double lat = double(run / side) - double(side) / 2;
            std::snprintf(text, sizeof text, "course %.4f,%.4f %.4f,%.4f\n", lon, lat, lon + 0.02, lat);
            out << text;
        }
    });
}
