#include "ui/final_message.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// The box's own details area shows some 45 characters of a line and six lines; a review is
// read line by line, so it gets the width of its longest line and up to ReviewLinesShown lines.
void FitDetails(QTextEdit *details, const QScreen *screen)
{
    // Measured in the font the box will show, which polishing decides.
    details->ensurePolished();
    details->setLineWrapMode(QTextEdit::NoWrap);
    const QSizeF text = details->document()->size(); // unwrapped: the longest line by all lines
    const int frame = 2 * details->frameWidth();
    const int margins = 2 * static_cast<int>(std::ceil(details->document()->documentMargin()));
    int width = static_cast<int>(std::ceil(text.width())) + frame + details->verticalScrollBar()->sizeHint().width();
    if (screen)
        width = std::min(width, screen->availableGeometry().width() * 3 / 4);
    const int mostShown = ReviewLinesShown * QFontMetrics(details->font()).lineSpacing() + margins;
    details->setMinimumWidth(width);
    // The box gives its details a fixed height of its own.
    details->setFixedHeight(std::min(static_cast<int>(std::ceil(text.height())), mostShown) + frame);
}

} // namespace

QString PractiseCaption(std::size_t missed)
{
    return missed == 0 ? QString() : QStringLiteral("Practise the missed (%1)").arg(missed);
}

bool ShowFinalMessage(QWidget *parent, const QString &caption, const QString &text, const QString &review,
                      const QString &practiseCaption)
{
    QMessageBox message(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    message.setTextFormat(Qt::PlainText);
    message.setDetailedText(review);
    if (auto *details = message.findChild<QTextEdit *>())
        FitDetails(details, parent ? parent->screen() : message.screen());
    QPushButton *practise = nullptr;
    if (!practiseCaption.isEmpty()) {
        // Beside the details' button, which has the same role; Enter and Escape stay with OK,
        // as when OK is the box's only answer.
        practise = message.addButton(practiseCaption, QMessageBox::ActionRole);
        practise->setObjectName(QString::fromLatin1(PractiseButtonName));
        message.setDefaultButton(QMessageBox::Ok);
        message.setEscapeButton(QMessageBox::Ok);
    }
    message.exec();
    return practise && message.clickedButton() == practise;
}
