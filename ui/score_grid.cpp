#include "ui/score_grid.h"

#include "ui/fonts.h"

#include <QHeaderView>
#include <QProxyStyle>

namespace {

// "Questions" in a fixed-width face at 17 pixels needs nearly all of the 95-pixel heading
// column; the style's usual cell margins would cut it.
class TNarrowCellStyle : public QProxyStyle {
public:
    explicit TNarrowCellStyle(QObject *owner)
    {
        setParent(owner);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

TScoreGrid::TScoreGrid(QWidget *parent) : QTableWidget(parent)
{
    // Hidden headers are not measured as each row and column arrives.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setFont(QuizFixedFont(17));
    setStyle(new TNarrowCellStyle(this));
}

void TScoreGrid::ArrangeCells()
{
    setColumnWidth(0, 95);
    setColumnWidth(1, 61);
    const int rows = rowCount();
    const int rowsHeight = height() - 2 * frameWidth();
    for (int row = 0; row < rows; ++row)
        setRowHeight(row, rowsHeight / rows + (row < rowsHeight % rows ? 1 : 0));
    // The headings take the button's colours as a pair, so that their text stays readable in
    // any palette.
    for (int row = 0; row < rows; ++row) {
        item(row, 0)->setBackground(palette().button());
        item(row, 0)->setForeground(palette().buttonText());
    }
}
