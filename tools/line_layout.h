#pragma once

#include <string>
#include <vector>

/// What is wrong with the fixed columns of one river data line as it stands in the file: a
/// control character, a line too short for the countries, a field that does not start in its
/// first column, a number that is not right-aligned digits, a non-blank gap column, blanks
/// other than spaces around a text. Empty when the layout is right.
std::vector<std::string> CheckLineLayout(const std::string &line);
