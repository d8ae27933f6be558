#pragma once

// The source tree's texts as the tests that hold them to the code's numbers read them.

#include <QByteArray>
#include <QFile>
#include <QString>

/// The text with its "#" comment marks and line breaks folded into single blanks, so that a
/// phrase is found however the lines wrap.
inline QString Words(const QByteArray &text)
{
    QString words;
    for (QString line : QString::fromUtf8(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'#'))
            line = line.mid(1);
        words += line.trimmed() + u' ';
    }
    return words.simplified();
}

/// A file of the source tree by its path there; empty when it cannot be read.
inline QByteArray FileText(const QString &path)
{
    QFile file(QStringLiteral(ORVANA1_SOURCE_DIR "/") + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
