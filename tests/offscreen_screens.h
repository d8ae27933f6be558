#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

/// Makes Qt's offscreen platform, once the application starts, show window frames and the
/// screens given (the entries of its configuration's "screens" list, in JSON); the configuration
/// is written into the folder. False when it cannot be written.
inline bool UseOffscreenScreens(const QTemporaryDir &folder, const QString &screens)
{
    if (!folder.isValid())
        return false;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [%1]})").arg(screens).toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    return true;
}
