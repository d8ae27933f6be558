#pragma once

#include <QTableWidget>

/// The 2 x 4 score grid: headings and counts in a fixed-width face, without headers. Set up
/// before the stored layout adds its rows, columns and items, so that they are laid out once.
class TScoreGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TScoreGrid(QWidget *parent = nullptr);

    /// Gives the columns their widths, lets the rows fill the grid's height and shades the
    /// heading column; once the stored rows, columns and items exist.
    void ArrangeCells();
};
