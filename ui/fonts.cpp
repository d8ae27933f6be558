#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

QFont WithPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

QFont QuizFont(const QFont &base, int pixelSize)
{
    // The layout's fixed widths fit Segoe UI and Arial-wide faces; wider faces clip the lists.
    QFont font = base;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"), base.family()});
    return WithPixelSize(font, pixelSize);
}

QFont QuizFixedFont(int pixelSize)
{
    const QString consolas = QStringLiteral("Consolas");
    if (QFontDatabase::families().contains(consolas))
        return WithPixelSize(QFont(consolas), pixelSize);
    return WithPixelSize(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixelSize);
}
