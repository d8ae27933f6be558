#pragma once

#include "river_data/records.h"

#include <string>

/// The folder of the continent list files, relative to the working directory.
inline const std::string DataFolder = "./data/";

/// "./data/countries_XX.txt" for the continent of the given index.
std::string CountriesFilePath(int continent, const std::string &folder = DataFolder);
/// "./data/outflow_XX.txt" for the continent of the given index.
std::string OutflowFilePath(int continent, const std::string &folder = DataFolder);

/// Replaces Continents with the six continents' codes, names and lists. Throws
/// TInputOutputError; the continents before the failing one are then whole, the failing one
/// has only its code and name, the later ones are empty.
void ReadContinents(TAllContinentData &Continents, const std::string &folder = DataFolder);
