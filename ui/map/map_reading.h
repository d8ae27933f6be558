#pragma once

#include <functional>
#include <memory>
#include <string>

class TCourses;
struct TMapPaths;

/// What reading the map for the window gave: the paths to draw, or where and why the map was
/// refused.
struct TMapReading {
    std::shared_ptr<const TMapPaths> Paths; ///< none when refused
    std::shared_ptr<const TCourses> Courses; ///< the courses as the map round judges clicks on them
    std::string Place;                      ///< where it was refused; empty: the map file itself
    std::string Message;                    ///< why it was refused
};

/// Reads the map material and the river list below the working directory, applies the rules the
/// drawing relies on (the map holds records, every river of the list has an entry, every basin
/// country a shape) and projects the shapes. Safe to run off the window's thread: it touches no
/// widget and throws nothing.
TMapReading ReadMapForWindow();

/// A job that gives the map's reading; the window runs it on a thread of its own.
using TMapReader = std::function<TMapReading()>;
