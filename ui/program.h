#pragma once

#include <QIcon>
#include <QString>

/// The program's version, as the build gives it ("1.0").
QString ProgramVersion();

/// The month and year of the program's release, in English ("April 2020").
QString ProgramReleaseMonth();

/// The program's window icon, drawn at the sizes window frames and task bars ask for.
QIcon ProgramIcon();
