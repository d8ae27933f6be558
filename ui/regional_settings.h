#pragma once

#include <string>

/// The thousands separator of the user's regional settings; "," where they give none.
std::string ThousandsSeparator();
