#pragma once

/// The six quiz kinds, numbered as the Quiz menu lists them.
enum class TQuizKind { Length = 1, DrainageArea, Discharge, Outflow, Continent, Countries };
