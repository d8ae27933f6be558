#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The first of the faces that the system has, or empty. Looked up by name in the installed list:
// a font asking for a face the system lacks makes Qt sort every installed font for a fallback.
QString FirstInstalled(std::initializer_list<QLatin1String> preferred)
{
    QStringList installed = QFontDatabase::families();
    // A family offered by several foundries is listed as "family [foundry]".
    for (QString &family : installed) {
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        if (foundry > 0)
            family.truncate(foundry);
    }
    for (QLatin1String family : preferred) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return QString();
}

} // namespace

QFont WithPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

QFont QuizFont(const QFont &base, int pixelSize)
{
    // The layout's fixed widths fit Segoe UI and Arial-wide faces; wider faces clip the lists.
    static const QString family =
        FirstInstalled({QLatin1String("Segoe UI"), QLatin1String("Liberation Sans"), QLatin1String("Arimo"),
                        QLatin1String("Arial"), QLatin1String("Nimbus Sans")});
    QFont font = base;
    if (!family.isEmpty())
        font.setFamily(family);
    return WithPixelSize(font, pixelSize);
}

QFont QuizFixedFont(int pixelSize)
{
    static const QString consolas = FirstInstalled({QLatin1String("Consolas")});
    if (!consolas.isEmpty())
        return WithPixelSize(QFont(consolas), pixelSize);
    return WithPixelSize(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixelSize);
}
