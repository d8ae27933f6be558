#pragma once

#include <map>
#include <string>
#include <vector>

/// The figures one measurement gives, by name.
using TFigures = std::map<std::string, double>;

/// Runs this program again, as a fresh process, for one measurement (the arguments after the
/// program name, starting with --orvana1-measure=...). Throws std::runtime_error when it fails.
TFigures RunMeasurement(const std::vector<std::string> &arguments);

/// When the command line asks for a measurement, runs it, prints its figures as "name value"
/// lines and returns the exit code; returns -1 when it asks for none.
int RunMeasurementIfAsked(int argc, char **argv);
