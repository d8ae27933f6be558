#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QString>

/// The map window's list of rivers. Typing finds the next entry that starts with the letters
/// typed, as any list does, but without regard to accents or case, as the quiz takes a typed
/// outflow: "sao" finds "São Francisco".
class TRiverChoice : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;

    /// Letters typed soon after each other extend the search; an empty text starts a new one.
    void keyboardSearch(const QString &search) override;

private:
    QString Typed;
    QElapsedTimer SinceTyped;
};

/// The text as the list's search compares it: lower case, the accents the quiz folds folded.
QString SearchFolded(const QString &text);
