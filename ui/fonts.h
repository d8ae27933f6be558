#pragma once

#include <QFont>

/// The windows' face at the pixel size: a face with the widths the layout was drawn for where
/// the system has one, else the toolkit's default face.
QFont QuizFont(const QFont &base, int pixelSize);

/// "Consolas" where the system has it, else the system's fixed-width font; at the pixel size.
QFont QuizFixedFont(int pixelSize);

/// The font with its character height set to the pixel size.
QFont WithPixelSize(QFont font, int pixelSize);
