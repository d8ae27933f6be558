#include "ui/regional_settings.h"

#include <QLocale>

std::string ThousandsSeparator()
{
    const QString separator = QLocale::system().groupSeparator();
    return separator.isEmpty() ? std::string(",") : separator.toStdString();
}
