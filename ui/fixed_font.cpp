#include "ui/fixed_font.h"

#include <QFontDatabase>
#include <QStringList>

QFont WithPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

QFont QuizFixedFont(int pixelSize)
{
    const QString consolas = QStringLiteral("Consolas");
    if (QFontDatabase::families().contains(consolas))
        return WithPixelSize(QFont(consolas), pixelSize);
    return WithPixelSize(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixelSize);
}
