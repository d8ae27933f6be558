#pragma once

#include <QFont>

/// "Consolas" where the system has it, else the system's fixed-width font; at the pixel size.
QFont QuizFixedFont(int pixelSize);

/// The font with its character height set to the pixel size.
QFont WithPixelSize(QFont font, int pixelSize);
