#include "load_in_folder.h"
#include "quiz/selection.h"
#include "ui/help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <memory>

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowSettings();
    void closeOnlyHides();
    void polishedWhenFirstShown();
    void headingsInOrder();
    void layoutConventions();
    void listLinesFitTheBox();
    void figuresOfTheShippedData();

private:
    QStringList Lines() const;

    std::unique_ptr<TfHelp> Help;
    QPlainTextEdit *Memo = nullptr;
};

void TestHelpWindow::init()
{
    Help = std::make_unique<TfHelp>();
    Memo = Help->findChild<QPlainTextEdit *>("Memo1");
    QVERIFY(Memo);
}

void TestHelpWindow::cleanup()
{
    Help.reset();
}

QStringList TestHelpWindow::Lines() const
{
    return Memo->toPlainText().split(u'\n');
}

void TestHelpWindow::windowSettings()
{
    QCOMPARE(Help->windowTitle(), QStringLiteral("Orvana quiz"));
    QCOMPARE(Help->pos(), QPoint(448, 238));
    QCOMPARE(Help->size(), QSize(1001, 524));
    QVERIFY(Help->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(Help->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!Help->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!Help->isVisible());

    QCOMPARE(Memo->geometry(), QRect(6, 10, 988, 465));
    QVERIFY(Memo->isReadOnly());
    QCOMPARE(Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(Memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(Memo->focusPolicy() & Qt::TabFocus, 0);
    // The underlines and indents line up only in a fixed-width font.
    const QFontMetrics metrics(Memo->font());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("    ")), metrics.horizontalAdvance(QStringLiteral("====")));
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
    QCOMPARE(Memo->font().pixelSize(), 17);

    const auto *close = Help->findChild<QPushButton *>("btClose");
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(close->geometry(), QRect(900, 488, 94, 31));
}

void TestHelpWindow::closeOnlyHides()
{
    Help->show();
    QVERIFY(QTest::qWaitForWindowExposed(Help.get()));
    Memo->verticalScrollBar()->setValue(Memo->verticalScrollBar()->maximum());
    const int scrolled = Memo->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);

    QTest::mouseClick(Help->findChild<QPushButton *>("btClose"), Qt::LeftButton);
    QVERIFY(!Help->isVisible());
    Help->show();
    QVERIFY(Help->isVisible());
    // The same window comes back, text and place in it kept.
    QCOMPARE(Memo->verticalScrollBar()->value(), scrolled);
    QVERIFY(Help->close());
    QVERIFY(!Help->isVisible());
}

void TestHelpWindow::polishedWhenFirstShown()
{
    // The hidden window is left alone by the event loop, which first paints the main window.
    QCoreApplication::processEvents();
    QVERIFY(!Help->testAttribute(Qt::WA_WState_Polished));
    Help->show();
    QVERIFY(Help->testAttribute(Qt::WA_WState_Polished));
}

void TestHelpWindow::headingsInOrder()
{
    const QStringList lines = Lines();
    QStringList headings;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        static const QRegularExpression underline(QStringLiteral("^(=+|-+)$"));
        if (!lines[i].isEmpty() && underline.match(lines[i + 1]).hasMatch())
            headings << lines[i + 1].left(1) + lines[i];
    }
    const QStringList expected{
        "=\"Orvana1\" application help.", "=Menu \"Quiz\".", "=Menu \"Options\".", "-Number of questions.",
        "-Quiz river list.", "-Outflow entry.", "-River length in miles.", "=Menu \"Help\".", "-Help.", "-About.",
        "=The \"Orvana1\" data.", "=\"Invalid\" quiz selections.",
    };
    QCOMPARE(headings, expected);
}

void TestHelpWindow::layoutConventions()
{
    const QStringList lines = Lines();
    QCOMPARE(lines.first(), QStringLiteral("\"Orvana1\" application help."));
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString &before = lines[i - 1];
        const QString where = QStringLiteral("line %1: \"%2\"").arg(i + 1).arg(line);
        QVERIFY2(line == line.trimmed() || line.startsWith("  - ") || line.startsWith("    "), qPrintable(where));
        if (!line.isEmpty() && (line.count(u'=') == line.size() || line.count(u'-') == line.size())) {
            QVERIFY2(line.size() == before.size(), qPrintable(where + " does not underline its heading exactly"));
            if (line.startsWith(u'='))
                QVERIFY2(i + 1 < lines.size() && lines[i + 1].isEmpty(), qPrintable(where));
            else
                QVERIFY2(i + 1 < lines.size() && !lines[i + 1].isEmpty(), qPrintable(where));
        }
        if (line.startsWith("    ")) {
            QVERIFY2(!line.startsWith("     "), qPrintable(where));
            QVERIFY2(before.startsWith("  - ") || before.startsWith("    "), qPrintable(where + " continues nothing"));
        }
        // A paragraph is one line: two text lines in a row only open a list or follow a heading.
        const bool text = !line.isEmpty() && !line.startsWith(' ') && line.count(u'=') != line.size() &&
                          line.count(u'-') != line.size();
        const bool textBefore = !before.isEmpty() && !before.startsWith(' ');
        const bool underlined = i + 1 < lines.size() && !lines[i + 1].isEmpty() &&
                                (lines[i + 1].count(u'=') == lines[i + 1].size() ||
                                 lines[i + 1].count(u'-') == lines[i + 1].size());
        if (text && textBefore && !underlined)
            QVERIFY2(before.count(u'-') == before.size(), qPrintable(where + " runs on from the line before"));
    }
}

void TestHelpWindow::listLinesFitTheBox()
{
    // Lines broken by hand must not be broken again by the box.
    Help->show();
    QVERIFY(QTest::qWaitForWindowExposed(Help.get()));
    const QFontMetrics metrics(Memo->font());
    const int room = Memo->viewport()->width() - 2 * static_cast<int>(Memo->document()->documentMargin());
    for (const QString &line : Lines()) {
        if (line.startsWith(' '))
            QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
    }
}

void TestHelpWindow::figuresOfTheShippedData()
{
    const QString root = QStringLiteral(ORVANA1_SOURCE_DIR);
    if (!QFile::exists(root + "/data/rivers.txt"))
        QSKIP("the shipped data folder is not there");
    TRivers rivers;
    TAllContinentData continents;
    LoadRiverDataIn(root, rivers, continents);
    if (QTest::currentTestFailed())
        return;

    const QString text = Memo->toPlainText();
    QVERIFY2(!text.contains(QStringLiteral("{{")), "a placeholder is left in the help text");
    QVERIFY(text.contains(QStringLiteral("The full list has %1 rivers.").arg(rivers.size())));
    const int drainage = CountAvailableRivers(rivers, TQuizKind::DrainageArea, "AF", TRiverList::AF);
    const int discharge = CountAvailableRivers(rivers, TQuizKind::Discharge, "AF", TRiverList::AF);
    QVERIFY2(text.contains(QStringLiteral("allow %1 drainage-area and only %2 discharge questions")
                               .arg(drainage)
                               .arg(discharge)),
             qPrintable(QStringLiteral("the shipped data give %1 and %2").arg(drainage).arg(discharge)));
}

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
