#pragma once

#include "river_data/records.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class TCourses;
struct TMapPaths;

/// What reading the map for the window gave: the paths to draw, or where and why the map was
/// refused, or that the reading was given up.
struct TMapReading {
    /// None when refused or given up; its rivers are those of the list, each with its entry.
    std::shared_ptr<const TMapPaths> Paths;
    std::shared_ptr<const TCourses> Courses; ///< the courses as the map round judges clicks on them
    std::string Place;                      ///< where it was refused; empty: the map file itself
    std::string Message;                    ///< why it was refused
    bool GivenUp = false;                   ///< stopped because the flag was set
};

/// Reads the map material below the working directory, checks it against the river list as the
/// quiz loaded it (every river of the list has an entry, every basin country a shape; messages
/// name the list's lines) and projects the shapes. Looks at the flag between records and
/// between shapes, and gives up once it is set. Safe to run off the window's thread: it touches
/// no widget, reads no state but its arguments, and throws nothing.
TMapReading ReadMapForWindow(const TRivers &listed, const std::atomic<bool> &stopped);

/// A job that gives the map's reading; the window runs it on a thread of the pool.
using TMapReader = std::function<TMapReading(const std::atomic<bool> &stopped)>;

/// ReadMapForWindow over the list, which the job keeps: the window that runs it never sees the
/// list, only what the atlas gives it.
TMapReader MapReaderFor(TRivers listed);
