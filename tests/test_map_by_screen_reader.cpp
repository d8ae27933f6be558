#include "main_window_access.h"

#include "quiz/atlas.h"
#include "river_data/rivers_file.h"
#include "ui/map/map.h"
#include "ui/orvana1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

constexpr std::uint32_t Seed = 7;
const QString QuizFolder = QStringLiteral(ORVANA1_TEST_DATA "/map_quiz");
const QString DottedNameFolder = QStringLiteral(ORVANA1_TEST_DATA "/map_dotted_name");

// The facts of the fixture's rivers, as its rivers.txt gives them.
const QString DeltaFacts = QStringLiteral(
    "Delta\nLength 1,200\u00A0km, drainage area 50,000\u00A0km², discharge 400\u00A0m³/s, outflow Alpha, "
    "continent Europe.\nBasin countries: Westland.\n\nFrom its source in Westland the Delta flows past Midford "
    "into the Alpha.\n\nIt flows into the Alpha, drawn dashed.");
const QString WorldFirstSentence = QStringLiteral("The world.");

// The child of the interface whose name is the text, searched depth first.
QAccessibleInterface *ChildNamed(QAccessibleInterface *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (!child)
            continue;
        if (child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface *found = ChildNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// The map as a screen reader reaches it: only through the accessibility interfaces.
class TestMapByScreenReader : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choosingRiverShowsIt_data();
    void choosingRiverShowsIt();
    void listNamedAsItsLabel();
    void describedByWholeName();

private:
    QAccessibleInterface *Face(const char *name) const;

    std::unique_ptr<TfOrvana1> Window;
    std::unique_ptr<TfMap> Map;
};

void TestMapByScreenReader::init()
{
    QVERIFY(QDir::setCurrent(QuizFolder));
    std::vector<TSeenBox> seen;
    Window = ShowMainWindow(Seed, seen);
    QVERIFY(seen.empty());
    Map = std::make_unique<TfMap>(MapReaderFor(Window->Quiz().Rivers()), Window.get());
    fMap = Map.get();
    FindNamed<QAction>(Window.get(), "mHelpMap")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Map.get()));
    QTRY_VERIFY(FindNamed<QWidget>(Map.get(), "pbMap")->isVisible());
}

void TestMapByScreenReader::cleanup()
{
    Map.reset();
    Window.reset();
}

QAccessibleInterface *TestMapByScreenReader::Face(const char *name) const
{
    return QAccessible::queryAccessibleInterface(FindNamed<QWidget>(Map.get(), name));
}

void TestMapByScreenReader::choosingRiverShowsIt_data()
{
    QTest::addColumn<bool>("byAction");
    QTest::newRow("the entry's action") << true;
    QTest::newRow("selecting the row") << false;
}

void TestMapByScreenReader::choosingRiverShowsIt()
{
    QFETCH(bool, byAction);
    QAccessibleInterface *list = Face("lbJudged");
    QAccessibleInterface *map = Face("pbMap");
    QCOMPARE(map->role(), QAccessible::Graphic);
    QCOMPARE(map->text(QAccessible::Description), WorldFirstSentence);

    QAccessibleInterface *entry = ChildNamed(list, QStringLiteral("Delta"));
    QVERIFY(entry);
    if (byAction) {
        QAccessibleActionInterface *actions = entry->actionInterface();
        QVERIFY(actions);
        QVERIFY(!actions->actionNames().isEmpty());
        actions->doAction(actions->actionNames().constFirst());
    } else {
        QAccessibleTableInterface *table = list->tableInterface();
        QVERIFY(table);
        QVERIFY(table->selectRow(entry->tableCellInterface()->rowIndex()));
    }
    QVERIFY(entry->state().selected);
    QCOMPARE(map->text(QAccessible::Description), QStringLiteral("Delta"));

    // Tab from the list, past the picture, reaches the facts as text.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Map.get());
    QTRY_COMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget()), list);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QAccessibleInterface *facts = window->focusChild();
    QVERIFY(facts);
    QCOMPARE(facts->role(), QAccessible::StaticText);
    QCOMPARE(facts->text(QAccessible::Name), DeltaFacts);
    QVERIFY(facts->state().focused);
}

void TestMapByScreenReader::listNamedAsItsLabel()
{
    QCOMPARE(Face("lbJudged")->text(QAccessible::Name), QStringLiteral("Rivers"));
    QCOMPARE(FindNamed<QLabel>(Map.get(), "laJudged")->text(), QStringLiteral("Rivers:"));
    QTest::mouseClick(FindNamed<QPushButton>(Window.get(), "btQuestion"), Qt::LeftButton);
    QCOMPARE(Face("lbJudged")->text(QAccessible::Name), QStringLiteral("Rivers judged"));
    QCOMPARE(FindNamed<QLabel>(Map.get(), "laJudged")->text(), QStringLiteral("Rivers judged:"));
    // The open question's river is named nowhere in the picture's description.
    QCOMPARE(Face("pbMap")->text(QAccessible::Description), WorldFirstSentence);
}

void TestMapByScreenReader::describedByWholeName()
{
    // A map of its own, outside a quiz, over a list whose one river's name holds a full stop.
    Map.reset();
    QVERIFY(QDir::setCurrent(DottedNameFolder));
    TRivers rivers;
    ReadRivers(rivers);
    QCOMPARE(rivers.size(), std::size_t(1));
    TAtlas atlas;
    atlas.Entries.push_back({rivers.front(), std::nullopt, {}});
    Map = std::make_unique<TfMap>(MapReaderFor(rivers));
    fMap = Map.get();
    Map->FollowAtlas(atlas);
    Map->show();
    QTRY_VERIFY(FindNamed<QWidget>(Map.get(), "pbMap")->isVisible());

    QAccessibleInterface *entry = ChildNamed(Face("lbJudged"), QStringLiteral("St. Delta"));
    QVERIFY(entry);
    QVERIFY(Face("lbJudged")->tableInterface()->selectRow(entry->tableCellInterface()->rowIndex()));
    QCOMPARE(Face("pbMap")->text(QAccessible::Description), QStringLiteral("St. Delta"));
}

QTEST_MAIN(TestMapByScreenReader)
#include "test_map_by_screen_reader.moc"
