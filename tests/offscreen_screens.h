#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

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

/// Runs the test on one offscreen screen of a laptop, 1280 pixels wide and height high, with frames.
template <typename TTest>
int RunOnLaptopScreen(int height, int argc, char *argv[])
{
    const QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, QStringLiteral(R"({"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": %1,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0})").arg(height)))
        return 1;
    QApplication application(argc, argv);
    TTest test;
    return QTest::qExec(&test, argc, argv);
}
