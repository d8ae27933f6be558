#pragma once

// Helpers shared by the data tests: fixture folders, files written byte for byte, lists.

#include <QtTest>

#include <string>
#include <vector>

/// The fixture folder of a situation under tests/data.
inline QString Fixture(const QString &situation)
{
    return QStringLiteral(ORVANA1_TEST_DATA "/") + situation;
}

/// Writes exactly these bytes; fails the running test when it cannot.
inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArrayList ToList(const std::vector<std::string> &texts)
{
    QByteArrayList list;
    for (const std::string &text : texts)
        list << QByteArray::fromStdString(text);
    return list;
}
