#include "ui/map/river_choice.h"

#include "quiz/outflows.h"

#include <QApplication>

QString SearchFolded(const QString &text)
{
    return QString::fromStdString(FoldAccents(text.toLower().toStdString()));
}

void TRiverChoice::keyboardSearch(const QString &search)
{
    if (search.isEmpty()) {
        Typed.clear();
        return;
    }
    const bool continued = SinceTyped.isValid() && SinceTyped.elapsed() < QApplication::keyboardInputInterval();
    SinceTyped.start();
    // The same letter again steps to the next entry with it, as Qt's own search does.
    const bool stepping = !continued || (Typed.size() == 1 && Typed == search);
    Typed = continued && !stepping ? Typed + search : search;
    const QString wanted = SearchFolded(Typed);
    const int rows = count();
    const int current = currentRow();
    const int first = current < 0 ? 0 : stepping ? current + 1 : current;
    for (int step = 0; step < rows; ++step) {
        const int row = (first + step) % rows;
        if (SearchFolded(item(row)->text()).startsWith(wanted)) {
            setCurrentRow(row);
            return;
        }
    }
}
