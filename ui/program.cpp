#include "ui/program.h"

QString ProgramVersion()
{
    return QStringLiteral(ORVANA1_VERSION);
}

QString ProgramReleaseMonth()
{
    return QStringLiteral(ORVANA1_RELEASE_MONTH);
}

QIcon ProgramIcon()
{
    // Rendered from packaging/org.orvana1.quiz.svg by scripts/render-icons, so that the program
    // needs no SVG support at run time. Frames and task bars draw a window's icon at 64 pixels
    // at most; larger views take the icon theme's PNGs, which the desktop entry names. Each size
    // here is decoded and sent to the window system before the window first appears: 128 and
    // 256 pixels would be nine tenths of that.
    static const QIcon icon = [] {
        QIcon sizes;
        for (int size : {16, 22, 24, 32, 48, 64})
            sizes.addFile(QStringLiteral(":/icons/org.orvana1.quiz-%1.png").arg(size), QSize(size, size));
        return sizes;
    }();
    return icon;
}
